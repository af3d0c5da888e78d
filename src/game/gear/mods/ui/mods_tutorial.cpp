/*
 * Guides the player's first visit to the mod store with coroutines that alternate between one
 * shared dialog and a set of hint objects. ModsTutorial hears of screen changes and keeps a single
 * routine handle, which runs either the tournament part or the store part. A routine shows a hint
 * by activating its object and waits until that object is inactive again, so deactivation is the
 * signal that moves the tutorial on. Hints with a label play it backwards first and deactivate
 * when it has finished. Finish, reached from the store part's end or from Skip, marks the tutorial
 * as seen and releases the back key.
 */
#include "game/gear/mods/ui/mods_tutorial.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/gear/mods/kinds/action_mods.h"
#include "game/gear/mods/mod_data.h"
#include "game/gear/mods/mod_item.h"
#include "game/gear/mods/mod_manager.h"
#include "game/gear/mods/ui/mod_buy_thanks.h"
#include "game/gear/mods/ui/mod_cells.h"
#include "game/gear/mods/ui/mod_info_popup.h"
#include "game/gear/mods/ui/mod_store.h"
#include "game/persistence/profile/profile.h"
#include "game/tournament/tournament_manager.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "widgets/label.h"
#include "widgets/localization.h"
#include "widgets/picture.h"
#include "widgets/tween/tweeners.h"

namespace quorrel::Menu::Mods {
namespace {

using Player::Mods::ModManager;

const engine::Registered<ModOwnedTutorialUI> copy;
const engine::Registered<HintModStoreButton> storeButton;
const engine::Registered<HintBuyModsButton> buy;
const engine::Registered<HintModCells> cells;
const engine::Registered<HintModForceEquip> forceEquip;
const engine::Registered<ModsTutorial> tutorial;

/// How long the arrows point before the tutorial goes on.
constexpr float ArrowsSeconds = 3;
/// Tournament levels played before the tournament screen leads to the mods.
constexpr int PlaysBeforeMods = 4;
/// The tournament screen settles first.
constexpr float TournamentDelay = 0.5f;  // seconds

// The lambda holds its own copy of the reference, because the wait is checked long after this call
// has returned. A null component ends the wait at once.
engine::Wait WhileActive(const engine::Ref<engine::Component>& component) {
    return engine::While([component] { return component && component->Owner().ActiveSelf(); });
}

/// An explanation that comes by the clock waits for the finger to lift, so that a press under way ends on what it
/// began on rather than on the explanation.
engine::Wait WhileTouched() {
    return engine::While([] { return !engine::Input::Touches().empty(); });
}

/// The buy button's label sets off once the store's layout has settled.
constexpr int LabelSettleFrames = 3;
constexpr float BuyLabelSeconds = 0.5f;

/// The label plays back, and the hint goes when it is home; a hint that does not show goes at once.
template <class Hint>
void PlayLabelOut(Hint& hint, widgets::Tweener* label) {
    // A hidden hint has no slide to wait for, so DismissSelf runs directly. Skip relies on this
    // when it dismisses the store's hints without asking which of them shows.
    if (label == nullptr || !hint.Owner().IsActive()) {
        hint.DismissSelf();
        return;
    }
    // Taking the handler off before adding it leaves one subscription when the button is pressed
    // again during the slide; with two, DismissSelf would run twice.
    label->Finished.Remove(&hint, &Hint::DismissSelf);
    label->Finished.Add(&hint, &Hint::DismissSelf);
    label->PlayReverse();
}

// Called from DismissSelf so that the handler serves one dismissal. Left on the label, it could
// answer the end of a later play and hide the hint when it is next shown.
template <class Hint>
void StopListening(Hint& hint, widgets::Tweener* label) {
    if (label != nullptr) {
        label->Finished.Remove(&hint, &Hint::DismissSelf);
    }
}

}  // namespace

void ModOwnedTutorialUI::Describe(engine::Type<ModOwnedTutorialUI>& type) {
    type.Field("levelLbl", &ModOwnedTutorialUI::_levelLbl).Required();
    type.Field("levelBg", &ModOwnedTutorialUI::_levelBg).Required();
    type.Field("amountLbl", &ModOwnedTutorialUI::_amountLbl).Required();
    type.Field("amountBg", &ModOwnedTutorialUI::_amountBg).Required();
    type.Field("icon", &ModOwnedTutorialUI::_icon).Required();
    type.Field("itemBg", &ModOwnedTutorialUI::_itemBg).Required();
    type.Method("OnClickedModOwnedUI", &ModOwnedTutorialUI::OnClickedModOwnedUI);
}

void ModOwnedTutorialUI::Init(const ModOwnedUI& cell) {
    _modObj = cell.ModObj();
    Owner().SetPosition(cell.Owner().Position());
    const ModBgTextures& art = App::ModManager()->ModAssets().ModBgTextures();
    art.SetModUiIcon(*_icon, *_modObj->ModInfo());
    art.SetModUiBg(*_itemBg, _modObj->IsTemporary() ? AllModIconBgs::OwnedTemp : AllModIconBgs::OwnedUpg);
    art.SetModUiBg(*_levelBg, AllModIconBgs::Empty);
    art.SetModUiBg(*_amountBg, AllModIconBgs::Empty);
    _levelLbl->SetText(widgets::Localization::Format("ModLvl", _modObj->CurrentLevel()));
    // The label's parent is switched, so the badge around the amount goes too. A temporary mod
    // with an amount of 3 shows x3; for any other mod the text is still set but stays hidden.
    _amountLbl->Owner().Parent()->SetActive(_modObj->IsTemporary());
    _amountLbl->SetText(fmt::format("x{}", _modObj->Amount()));
}

void HintModStoreButton::Describe(engine::Type<HintModStoreButton>& type) {
    type.Field("labelTweenPos", &HintModStoreButton::_labelTweenPos).Required();
    type.Field("control", &HintModStoreButton::_control).Required();
    type.Field("modStore", &HintModStoreButton::_modStore).Required();
    type.Method("DismissHint", &HintModStoreButton::DismissHint);
}

void HintModStoreButton::OnEnable() {
    _labelTweenPos->PlayForward();
}

void HintModStoreButton::DismissHint() {
    // A press on the button while no hint shows leads nowhere of the hint's.
    if (Owner().IsActive()) {
        // Without the check above, PlayLabelOut would go straight to DismissSelf for a hidden
        // hint, and that opens the store.
        PlayLabelOut(*this, _labelTweenPos.Pointer());
    }
}

// The object is deactivated before the screen changes, which lets the tournament routine's last
// wait end; the store part is then started from OnScreenChanged.
void HintModStoreButton::DismissSelf() {
    StopListening(*this, _labelTweenPos.Pointer());
    Owner().SetActive(false);
    _control->ShowScreen(_modStore);
}

void HintBuyModsButton::Describe(engine::Type<HintBuyModsButton>& type) {
    type.Field("getModsLabelTweenPos", &HintBuyModsButton::_getModsLabelTweenPos).Required();
    type.Field("startPoint", &HintBuyModsButton::_startPoint).Required();
    type.Field("endPoint", &HintBuyModsButton::_endPoint).Required();
    type.Method("DismissHint", &HintBuyModsButton::DismissHint);
}

void HintBuyModsButton::OnEnable() {
    Start(TweenHintLabel());
}

engine::Routine HintBuyModsButton::TweenHintLabel() {
    widgets::SlideTweener& label = *_getModsLabelTweenPos;
    label.SetFactor(0);
    label.Sample(0);
    for (int frame = 0; frame < LabelSettleFrames; ++frame) {
        co_await engine::NextFrame();
    }
    // The tweener slides the label by an offset from where its anchors put it; the two places are in the world.
    const engine::SceneObject& parent = *label.Owner().Parent();
    const engine::Vector3 at = label.Owner().LocalPosition();
    // Present is the offset applied at the moment, so subtracting it gives the anchored place. A
    // label at (120, 40) with an offset of (20, 0) has its home at (100, 40); a start point at
    // local (60, 40) then gives a from offset of (-40, 0).
    const engine::Vector2 home = engine::Vector2(at.x, at.y) - label.Present();
    const auto offsetTo = [&](const engine::SceneObject& point) {
        const engine::Vector3 local = parent.InverseTransformPoint(point.Position());
        return engine::Vector2(local.x, local.y) - home;
    };
    label.SetFrom(offsetTo(*_startPoint));
    label.SetTo(offsetTo(*_endPoint));
    label.SetDuration(BuyLabelSeconds);
    label.PlayForward();
}

void HintBuyModsButton::DismissHint() {
    PlayLabelOut(*this, _getModsLabelTweenPos.Pointer());
}

void HintBuyModsButton::DismissSelf() {
    StopListening(*this, _getModsLabelTweenPos.Pointer());
    Owner().SetActive(false);
}

void HintModCells::Describe(engine::Type<HintModCells>& type) {
    type.Field("modStore", &HintModCells::_modStore).Required();
    type.Field("slots", &HintModCells::_slots);
    type.Field("hintLabel", &HintModCells::_hintLabel).Required();
    type.Field("highlight", &HintModCells::_highlight);
    type.Method("DismissHint", &HintModCells::DismissHint);
}

void HintModCells::OnEnable() {
    DisplayArrows(true);
    _hintLabel->PlayForward();
}

// _slots chooses the list: the equipped cells, or the owned ones. A slot gets an arrow only while
// its cell is active, whereas passing false clears the arrow on every cell of the list.
void HintModCells::DisplayArrows(bool shown) {
    if (_highlight) {
        _highlight->SetActive(shown);
    }
    if (_slots) {
        for (const engine::Ref<ModEquippedUI>& cell : _modStore->EquippedModUiList()) {
            cell->SetArrowPointerState(shown && cell->Owner().IsActive());
        }
    } else {
        for (const engine::Ref<ModOwnedUI>& cell : _modStore->OwnedModUiList()) {
            cell->SetArrowPointerState(shown);
        }
    }
}

void HintModCells::DismissHint() {
    DisplayArrows(false);
    PlayLabelOut(*this, _hintLabel.Pointer());
}

void HintModCells::DismissSelf() {
    StopListening(*this, _hintLabel.Pointer());
    Owner().SetActive(false);
}

void HintModForceEquip::Describe(engine::Type<HintModForceEquip>& type) {
    type.Field("modStore", &HintModForceEquip::_modStore).Required();
    type.Field("highlight", &HintModForceEquip::_highlight);
    type.Field("tutorialModTemplate", &HintModForceEquip::_tutorialModTemplate).Required();
    type.Field("modInfoPopup", &HintModForceEquip::_modInfoPopup).Required();
    type.Method("DismissHint", &HintModForceEquip::DismissHint);
}

void HintModForceEquip::OnEnable() {
    SetUpModUI();
    if (_highlight) {
        _highlight->SetActive(true);
    }
}

// With no owned mod there is nothing to copy, though OnEnable still lights the highlight.
// Otherwise the clone of the first cell is remembered in _hintModList so that DismissHint can
// destroy it.
void HintModForceEquip::SetUpModUI() {
    const std::vector<engine::Ref<ModOwnedUI>> owned = _modStore->OwnedModUiList();
    if (owned.empty()) {
        return;
    }
    const engine::Ref<engine::SceneObject> clone = engine::Instantiate(*_tutorialModTemplate, {&Owner()});
    clone->SetName("TutorialMod");
    clone->SetActive(true);
    _hintModList.push_back(clone);
    const engine::Ref<ModOwnedTutorialUI> cell = clone->Get<ModOwnedTutorialUI>();
    cell->Init(*owned.front());
    cell->PressedModOwnedTutorialUI.Add(this, &HintModForceEquip::OnClickedOwnedModTutorialUI);
}

void HintModForceEquip::OnClickedOwnedModTutorialUI(ModOwnedTutorialUI& copy) {
    OpenModInfo(*copy.ModObj());
}

void HintModForceEquip::OpenModInfo(Player::Mods::ModItem& mod) {
    _modInfoPopup->SetUpInfo(mod, true);
    _modInfoPopup->Show();
}

// There is no label to play back, so the hint is inactive when this returns. An entry may already
// be gone, hence the test before Destroy.
void HintModForceEquip::DismissHint() {
    if (_highlight) {
        _highlight->SetActive(false);
    }
    for (const engine::Ref<engine::SceneObject>& made : _hintModList) {
        if (made) {
            engine::Destroy(made);
        }
    }
    _hintModList.clear();
    Owner().SetActive(false);
}

void ModsTutorial::Describe(engine::Type<ModsTutorial>& type) {
    type.Field("control", &ModsTutorial::_control).Required();
    type.Field("modStoreScreen", &ModsTutorial::_modStoreScreen).Required();
    type.Field("tournamentScreen", &ModsTutorial::_tournamentScreen).Required();
    type.Field("tournamentPopups", &ModsTutorial::_tournamentPopups);
    type.Field("hintModStoreButton", &ModsTutorial::_hintModStoreButton).Required();
    type.Field("dialogPopup", &ModsTutorial::_dialogPopup).Required();
    type.Field("buyThanks", &ModsTutorial::_buyThanks).Required();
    type.Field("modInfoPopup", &ModsTutorial::_modInfoPopup).Required();
    type.Field("hintBuyModsButton", &ModsTutorial::_hintBuyModsButton).Required();
    type.Field("hintOwnedMods", &ModsTutorial::_hintOwnedMods).Required();
    type.Field("hintModForceEquip", &ModsTutorial::_hintModForceEquip).Required();
    type.Field("hintEquippedMods", &ModsTutorial::_hintEquippedMods).Required();
}

void ModsTutorial::OnCreate() {
    _control->ScreenChanged.Add(this, &ModsTutorial::OnScreenChanged);
}

// Picks the part of the tutorial that belongs to the screen. Once the profile says the tutorial
// has been seen, no part starts again; other screens neither start nor stop a routine.
void ModsTutorial::OnScreenChanged(Screen& screen) {
    if (!App::AllowMods() || App::User()->HasSeenModsTutorial()) {
        return;
    }
    const engine::Ref<TournamentManager> tournaments = App::TournamentManager();
    if (&screen == _tournamentScreen.Pointer() && tournaments && tournaments->TotalPlayCount() >= PlaysBeforeMods) {
        // Coming back to this screen starts its part afresh. The old routine is stopped first,
        // because two at once would share the dialog and the hint.
        _hintModStoreButton->Owner().SetActive(false);
        _tutorial.Stop();
        _inStore = false;
        _tutorial = Start(TournamentTutorial());
        return;
    }
    // A store part already under way is left alone, so another change to the same screen does not
    // send the player back to the first explanation. _inStore tells it from a running tournament
    // part, which has to give way.
    if (&screen != _modStoreScreen.Pointer() || (_inStore && _tutorial.IsRunning())) {
        return;
    }
    _tutorial.Stop();
    _hintModForceEquip->Store().ReleaseOwnedPresses();
    _inStore = true;
    for (HintDisplay* hint :
         std::initializer_list<HintDisplay*>{_hintBuyModsButton.Pointer(), _hintOwnedMods.Pointer(),
                                             _hintModForceEquip.Pointer(), _hintEquippedMods.Pointer()}) {
        hint->Owner().SetActive(false);
    }
    _tutorial = Start(StoreTutorial());
}

void ModsTutorial::ShowExplanation(std::string_view contentKey) const {
    _dialogPopup->SetInfo("ModTutorialTitle", contentKey);
    _dialogPopup->Show();
}

// The dialog opens as soon as this is called, before the result is awaited. The explanations share
// one dialog, so each has to be awaited before the next replaces its text.
engine::Wait ModsTutorial::Explain(std::string_view contentKey) const {
    ShowExplanation(contentKey);
    const engine::Ref<DialogPopup> dialog = _dialogPopup;
    return engine::While([dialog] { return dialog->Owner().ActiveSelf(); });
}

engine::Routine ModsTutorial::TournamentTutorial() {
    co_await engine::RealSeconds(TournamentDelay);
    // Moving on to some other screen does not stop this routine, so it looks for itself whether
    // the player is still here.
    if (_control->CurrentScreen() != _tournamentScreen) {
        co_return;
    }
    co_await engine::While([this] {
        return std::ranges::any_of(
            _tournamentPopups, [](const engine::Ref<Window>& popup) { return popup && popup->Owner().ActiveSelf(); });
    });
    co_await Explain("ModTutorialIntro");
    _hintModStoreButton->Owner().SetActive(true);
    co_await WhileActive(_hintModStoreButton);
}

engine::Routine ModsTutorial::StoreTutorial() {
    _guarding = true;
    _control->SetCanGoBackOverride([this] { return Skip(); });
    co_await Explain("ModTutorialStoreIntro");
    co_await Explain("ModTutorialFirstMod");
    _hintBuyModsButton->Owner().SetActive(true);
    co_await WhileActive(_hintBuyModsButton);
    // The thanks popup may not be up yet when the buy hint goes. Waiting for it to appear first
    // keeps the next wait from ending at once and running ahead of the box.
    co_await engine::While([this] { return !_buyThanks->Owner().ActiveSelf(); });
    co_await WhileActive(_buyThanks);
    // A mod pressed from the arrows on opens once the explanations that follow them have been read.
    _hintModForceEquip->Store().HoldOwnedPresses();
    _hintOwnedMods->Owner().SetActive(true);
    co_await engine::RealSeconds(ArrowsSeconds);
    _hintOwnedMods->DismissHint();
    co_await WhileTouched();
    co_await Explain("ModTutorialModTypes1");
    co_await Explain("ModTutorialModTypes2");
    co_await Explain("ModTutorialEquipMod");
    const engine::Ref<Player::Mods::ModItem> pressed = _hintModForceEquip->Store().ReleaseOwnedPresses();
    // The hint is activated before a held press opens the details, so the waits below find both in
    // use: first the hint must go, then the details must close.
    _hintModForceEquip->Owner().SetActive(true);
    if (pressed) {
        _hintModForceEquip->OpenModInfo(*pressed);
    }
    co_await WhileActive(_hintModForceEquip);
    co_await WhileActive(_modInfoPopup);
    _hintEquippedMods->Owner().SetActive(true);
    co_await engine::RealSeconds(ArrowsSeconds);
    _hintEquippedMods->DismissHint();
    co_await WhileTouched();
    // The back key that closes the last explanation asked to leave the screen, and does once it has closed.
    bool backPressed = false;
    ShowExplanation("ModTutorialEnd");
    // The key goes down in one frame and the dialog may close in a later one, so the press is
    // remembered across checks.
    co_await engine::While([&] {
        backPressed = backPressed || engine::Input::WentDown(engine::Key::Escape);
        return _dialogPopup->Owner().ActiveSelf();
    });
    // Finish comes before BackAction; otherwise the back action would still meet the override and
    // run Skip.
    Finish();
    if (backPressed) {
        _control->BackAction();
    }
}

bool ModsTutorial::Skip() {
    const engine::Ref<ModManager> manager = App::ModManager();
    // A player with no mods gets the first BodyBlowMod in the manager's list, and the loop stops
    // there so that one is added. Whoever owns a mod already gets nothing.
    if (manager && manager->OwnedMods().empty()) {
        for (const engine::Ref<Player::Mods::ModData>& info : manager->AllModInfos()) {
            if (info.As<Player::Mods::BodyBlowMod>()) {
                manager->AddOwnedMod(*info, 1);
                break;
            }
        }
    }
    // The routine is stopped before the hints go, since their deactivation is what its waits look
    // for and would carry it on to the next step.
    _tutorial.Stop();
    _hintModForceEquip->Store().ReleaseOwnedPresses();
    for (HintDisplay* hint :
         std::initializer_list<HintDisplay*>{_hintBuyModsButton.Pointer(), _hintOwnedMods.Pointer(),
                                             _hintModForceEquip.Pointer(), _hintEquippedMods.Pointer()}) {
        hint->DismissHint();
    }
    Finish();
    return true;
}

void ModsTutorial::Finish() {
    App::User()->SetHasSeenModsTutorial(true);
    // The exchange clears the flag as it reads it, so the override is taken off only if
    // StoreTutorial put it on, and a second call leaves the back key alone.
    if (std::exchange(_guarding, false)) {
        _control->SetCanGoBackOverride(nullptr);
    }
}

}  // namespace quorrel::Menu::Mods
