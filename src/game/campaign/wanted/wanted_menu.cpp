/*
 * Shows one card of targets and lets the player pick a photo, read its hints and start an
 * investigation. A press on a WantedPhoto goes up to WantedMenu::PhotoSelected, which changes the
 * selection and calls UpdateUI; that method redraws the photos, the text and the buttons from the
 * card data and WantedControl. Photos stay blank until they are told that they are ready, which
 * UpdateUI does and which OnEnable puts off while the card's bundles are missing. Drawing also has
 * effects: it uses up the news of eliminations and finished investigations, and it starts the
 * award of the prize.
 */
#include "game/campaign/wanted/wanted_menu.h"

#include <algorithm>

#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/campaign/wanted/wanted_card_data.h"
#include "game/campaign/wanted/wanted_control.h"
#include "game/campaign/wanted/wanted_download_status.h"
#include "game/core/app.h"
#include "game/core/utils/dates.h"
#include "game/persistence/profile/profile.h"
#include "game/services/time/trusted_clock.h"
#include "game/weapons/arsenal/buy_weapon_thanks.h"
#include "game/weapons/weapon_data.h"
#include "widgets/label.h"
#include "widgets/picture.h"
#include "widgets/sprite.h"
#include "widgets/tween/tweener.h"

namespace quorrel::Menu {
namespace {

using Wanted::WantedCardData;
using Wanted::WantedTargetData;
namespace Localization = widgets::Localization;

const engine::Registered<WantedMenu, WantedCard, WantedPhoto> registered;

constexpr float PrizeDelay = 1.5f;  // seconds

Wanted::WantedControl& Wanted() {
    return *App::WantedControl();
}

}  // namespace

void WantedMenu::Describe(engine::Type<WantedMenu>& type) {
    type.Base<Window>();
    type.Field("cardName", &WantedMenu::_cardName).Required();
    type.Field("cardDescription", &WantedMenu::_cardDescription).Required();
    type.Field("targetName", &WantedMenu::_targetName).Required();
    type.Field("hints", &WantedMenu::_hints).Required();
    type.Field("investigateButton", &WantedMenu::_investigateButton).Required();
    type.Field("investigationTime", &WantedMenu::_investigationTime).Required();
    type.Field("investigationTimerGroup", &WantedMenu::_investigationTimerGroup).Required();
    type.Field("investigationTimer", &WantedMenu::_investigationTimer).Required();
    type.Field("investigatingLabel", &WantedMenu::_investigatingLabel).Required();
    type.Field("hintGroup", &WantedMenu::_hintGroup).Required();
    type.Field("prizeGroup", &WantedMenu::_prizeGroup).Required();
    type.Field("prizeTitle", &WantedMenu::_prizeTitle).Required();
    type.Field("weaponThanks", &WantedMenu::_weaponThanks).Required();
    type.Field("downloadStatus", &WantedMenu::_downloadStatus).Required();
    type.Field("selectedCard", &WantedMenu::_selectedCard);
    type.Method("UpdateUI", &WantedMenu::UpdateUI);
    type.Method("OnInvestigate", &WantedMenu::OnInvestigate);
    type.Method("Deselect", &WantedMenu::Deselect);
}

// Gathered once, at the first call, with inactive cards included; exchange sets the flag and
// returns its old value. Cards added to the menu later are not picked up.
const std::vector<engine::Ref<WantedCard>>& WantedMenu::Cards() {
    if (!std::exchange(_cardsGathered, true)) {
        _cards = Owner().GetAllInChildren<WantedCard>(engine::Inactive::Include);
    }
    return _cards;
}

// Null when the index lies outside the list, which covers an empty list too.
engine::Ref<WantedCard> WantedMenu::CurrentCard() {
    const auto& cards = Cards();
    return _selectedCard >= 0 && _selectedCard < static_cast<int>(cards.size()) ? cards[_selectedCard] : nullptr;
}

void WantedMenu::OnEnable() {
    Window::OnEnable();
    Wanted().OnInvestigationFinished.Add(this, &WantedMenu::UpdateUI);
    const engine::Ref<WantedCard> card = CurrentCard();
    if (!card) {
        return;
    }
    if (card->Data()->IsReady()) {
        UpdateUI();
    } else {
        // The request only starts the work. OnUpdate asks the pending card until it is ready, then
        // forgets it and draws the menu once.
        _pendingCard = card->Data();
        _pendingCard->Request();
    }
    _downloadStatus->SetSelectedCard(card->Data());
}

void WantedMenu::OnDisable() {
    // Deselecting now means that the menu opens next time with no photo chosen.
    Deselect();
    // The control may already be gone when the menu is disabled, so it is tested here and not
    // reached through Wanted(), which dereferences it.
    if (const engine::Ref<Wanted::WantedControl> control = App::WantedControl()) {
        control->OnInvestigationFinished.RemoveAll(this);
    }
    Window::OnDisable();
}

void WantedMenu::OnUpdate() {
    if (_pendingCard && _pendingCard->IsReady()) {
        _pendingCard = nullptr;
        UpdateUI();
    }
    // The countdown changes all the time, so it is written here and not in UpdateUI. Without a
    // validated clock the time left means nothing, and the offline text takes its place.
    if (_investigationTimerGroup->IsActive()) {
        _investigationTimer->SetText(
            App::DateTime().Validated()
                ? Localization::Format("InvestigationTimeFormat",
                                       VantorUtils::FormatTimeSpan(Wanted().InvestigationTimeLeft()))
                : Localization::Get("OfflineTopBar"));
    }
}

std::string WantedMenu::HintsText(const WantedTargetData& target, const WantedCardData& card) const {
    const std::vector<std::string> hints = target.Hints();
    if (hints.empty()) {
        // Two reasons for having no hints are told apart: a boss whose card still has others to
        // eliminate, and any other target.
        return Localization::Get(target.IsBoss() && !card.BossUnlocked() ? "BossLocked" : "NoHints");
    }
    std::string text;
    for (const std::string& hint : hints) {
        text += "- " + hint + "\n\n";
    }
    // Drops the blank line after the last hint: two hints a and b end as "- a", an empty line and
    // "- b". The list is not empty here, so there are two characters to remove.
    text.resize(text.size() - 2);
    return text;
}

// Safe to call again at any time while the menu is open, and called after each change of selection
// or investigation. Does nothing without a current card.
void WantedMenu::UpdateUI() {
    const engine::Ref<WantedCard> card = CurrentCard();
    if (!card) {
        return;
    }
    const WantedCardData& data = *card->Data();
    // Readiness comes first, since a photo that is not ready hides its parts when it draws itself.
    for (const engine::Ref<WantedPhoto>& photo : card->Photos()) {
        photo->SetReady(true);
    }
    const engine::Ref<WantedTargetData> boss = data.BossData();
    // The award hangs on the boss being eliminated and the prize not being owned, not on an event,
    // so a win made elsewhere is rewarded when the menu next draws.
    if (boss && boss->Eliminated() && data.Prize() && !data.Prize()->Owned()) {
        Start(GivePrize(data.Prize()));
    }
    // Marking the selected photo also marks its finished investigation as seen, so this loop
    // changes the control's state as well as the borders.
    for (const engine::Ref<WantedPhoto>& photo : Cards().front()->Photos()) {
        photo->SetSelected(photo == _selectedPhoto);
    }
    _prizeTitle->SetText(data.Prize() ? data.Prize()->Title() : "");
    _hintGroup->SetActive(_selectedPhoto);
    _prizeGroup->SetActive(!_selectedPhoto);
    _cardName->SetText(data.Title());
    _cardDescription->SetText(data.Description());

    const Wanted::WantedControl& control = Wanted();
    const WantedTargetData* target = _selectedPhoto ? _selectedPhoto->Data().Pointer() : nullptr;
    if (target) {
        _targetName->SetText(target->LocalizedName());
        _investigationTime->SetText(
            VantorUtils::FormatTimeSpan(engine::TimeSpan::FromMinutes(target->NextInvestigationTime())));
        _hints->SetText(HintsText(*target, data));
        _selectedPhoto->UpdateUI();
    } else {
        _targetName->SetText("");
        _hints->SetText(Localization::Get("SelectTarget"));
    }
    // All of these must hold: nothing is running, a photo is chosen, its target has something left
    // to find, and a boss has been unlocked by eliminating the others.
    _investigateButton->SetActive(!control.IsInvestigating() && target && !target->FullyInvestigated() &&
                                  (!target->IsBoss() || data.BossUnlocked()));
    _investigationTimerGroup->SetActive(control.IsInvestigating());
    if (control.IsInvestigating() && control.TargetBeingInvestigated()) {
        // As it stands in every language.
        _investigatingLabel->SetText("INVESTIGATING " + control.TargetBeingInvestigated()->LocalizedName());
    }
}

void WantedMenu::PhotoSelected(WantedPhoto& photo) {
    if (_lockSelection) {
        return;
    }
    // A press on the photo already chosen takes the choice back, which brings the prize group in
    // place of the hints.
    _selectedPhoto = _selectedPhoto == &photo ? nullptr : engine::Ref<WantedPhoto>(&photo);
    // Listeners hear of the choice before the redraw, and get null when it was taken back.
    OnPhotoSelected(_selectedPhoto ? _selectedPhoto->Data().Pointer() : nullptr);
    UpdateUI();
}

// Checks only that a photo is chosen. The other conditions rest on UpdateUI, which hides the
// button when they fail, and Investigate itself ignores a call while another investigation runs.
void WantedMenu::OnInvestigate() {
    if (!_selectedPhoto) {
        return;
    }
    WantedTargetData& target = *_selectedPhoto->Data();
    Wanted().Investigate(target);
    OnInvestigationStarted(target);
    UpdateUI();
}

// Changes only the border and the selection; the text and groups stay as they are until the next
// UpdateUI.
void WantedMenu::Deselect() {
    if (_selectedPhoto) {
        _selectedPhoto->SetSelected(false);
    }
    _selectedPhoto = nullptr;
}

// The prize is taken by value so that the routine holds its own reference across the wait; one
// borrowed from the caller could be gone by then. The weapon is added before the delay. Afterwards
// it is selected only if the user may select it, while the thanks show either way.
engine::Routine WantedMenu::GivePrize(engine::Ref<WeaponData> prize) {
    prize->SetAmount(prize->Amount() + 1);
    co_await engine::Seconds(PrizeDelay);
    if (App::User()->CanSelectWeapon(prize)) {
        App::User()->SetSelectedWeapon(prize);
    }
    _weaponThanks->Show(*prize, prize->Title(), "", true);
}

void WantedCard::Describe(engine::Type<WantedCard>& type) {
    type.Field("cardData", &WantedCard::_cardData).Required();
    type.Field("photos", &WantedCard::_photos);
}

// A list set in the card's data is used as it stands. An empty one is filled by a search through
// the scenes, inactive photos included, which is not limited to this card's children. If nothing
// is found, the next call searches again.
const std::vector<engine::Ref<WantedPhoto>>& WantedCard::Photos() {
    if (_photos.empty()) {
        _photos = engine::Scenes::FindAll<WantedPhoto>(engine::Inactive::Include);
    }
    return _photos;
}

void WantedPhoto::Describe(engine::Type<WantedPhoto>& type) {
    type.Field("targetData", &WantedPhoto::_targetData).Required();
    type.Field("photo", &WantedPhoto::_photo).Required();
    type.Field("photoEliminated", &WantedPhoto::_photoEliminated).Required();
    type.Field("eliminatedGroup", &WantedPhoto::_eliminatedGroup).Required();
    type.Field("border", &WantedPhoto::_border).Required();
    type.Field("borderSelectedColor", &WantedPhoto::_borderSelectedColor);
    type.Field("investigationClock", &WantedPhoto::_investigationClock).Required();
    type.Field("bossLabel", &WantedPhoto::_bossLabel).Required();
    type.Field("hasNewInfo", &WantedPhoto::_hasNewInfo).Required();
    type.Field("eliminatedTweens", &WantedPhoto::_eliminatedTweens);
    type.Method("OnPressed", &WantedPhoto::OnPressed);
}

void WantedPhoto::OnCreate() {
    // An object at the top of the scene has no parent, and the card then stays unset.
    if (engine::SceneObject* parent = Owner().Parent()) {
        _parentCard = parent->GetInParents<WantedCard>(engine::Inactive::Include);
    }
}

void WantedPhoto::SetReady(bool ready) {
    _ready = ready;
    UpdateUI();
}

// Draws the photo from its target's state, or hides its parts while it is not ready. The news of
// an elimination is spent here, so its animation plays on the first ready draw after the event and
// not on later ones.
void WantedPhoto::UpdateUI() {
    if (!_ready) {
        // A braced list needs one element type, so the references are turned into plain pointers
        // to stand beside the addresses of the owners.
        for (const auto& hidden : {&_investigationClock->Owner(), _eliminatedGroup.Pointer(), &_photo->Owner(),
                                   _bossLabel.Pointer(), _hasNewInfo.Pointer()}) {
            hidden->SetActive(false);
        }
        return;
    }
    Wanted::WantedControl& control = Wanted();
    const WantedTargetData& target = *_targetData;
    (target.Eliminated() ? _photoEliminated : _photo)->SetTexture(target.Photo());
    // The tweens must start before the news is cleared, as this check is the only thing that sets
    // them off.
    if (control.CheckNotifyEleminated(&target)) {
        for (const engine::Ref<widgets::Tweener>& tween : _eliminatedTweens) {
            tween->SetEnabled(true);
            tween->PlayForward();
        }
        control.ClearNofifyElimination(&target);
    }
    _photo->Owner().SetActive(true);
    _eliminatedGroup->SetActive(target.Eliminated());
    _bossLabel->SetActive(target.IsBoss());
    _hasNewInfo->SetActive(control.NotifyInvestigation() == &target);
    // Only switches the clock on. OnUpdate switches it off once the control stops investigating,
    // and the flag spares the other photos that work.
    if (control.IsInvestigating() && control.TargetBeingInvestigated() == &target) {
        _investigationClock->Owner().SetActive(true);
        _investigating = true;
    }
}

// White is the border of a photo that is not chosen. Choosing one whose investigation has just
// finished counts as seeing the result, so the news is cleared in the control and the mark hidden
// at once.
void WantedPhoto::SetSelected(bool selected) {
    _border->SetColor(selected ? _borderSelectedColor : engine::Color{1, 1, 1, 1});
    // Tested for null because WantedMenu::OnDisable comes here through Deselect, when the control
    // may be gone.
    Wanted::WantedControl* control = App::WantedControl();
    if (selected && control && control->NotifyInvestigation() == _targetData) {
        control->SetNotifyInvestigation(nullptr);
        _hasNewInfo->SetActive(false);
    }
}

// Looks for the menu above it at each press and leaves the decision to it, as a photo does not
// know which other one is chosen. Outside a menu the press does nothing.
void WantedPhoto::OnPressed() {
    if (const engine::Ref<WantedMenu> menu = Owner().GetInParents<WantedMenu>(engine::Inactive::Include)) {
        menu->PhotoSelected(*this);
    }
}

void WantedPhoto::OnUpdate() {
    if (!_investigating) {
        return;
    }
    if (!Wanted().IsInvestigating()) {
        _investigating = false;
        _investigationClock->Owner().SetActive(false);
        return;
    }
    // The clock empties as time passes: with 30 of 120 minutes gone, progress is 0.25 and the fill
    // 0.75. While the trusted clock is not validated, it stands at 0.9.
    _investigationClock->SetFillAmount(1 - Wanted().InvestigationProgresss());
}

}  // namespace quorrel::Menu
