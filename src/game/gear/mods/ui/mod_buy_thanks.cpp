/*
 * Plays the thanks for a bought mod: a box opening, then a reveal of the mod, then the closing of
 * all its windows. ModStoreBuyThanks drives it as a small state machine through UpdateState, and
 * the two popups report back to it when their part is over. OpenGatchaBoxUi reports
 * FinishedBoxAnim after the animation and a hold, after a skip, or at once when there is no 3D
 * stage; NewSingleModUi reports DismissPopup when its window is left. Init has to supply the mod
 * before the thanks is enabled, because enabling starts the opening. Both popups work on the same
 * stage and its single token, so a step leaves the stage ready for the next one.
 */
#include "game/gear/mods/ui/mod_buy_thanks.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/base/maths.h"
#include "engine/base/rotation.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/gear/mods/mod_data.h"
#include "game/gear/mods/mod_item.h"
#include "game/gear/mods/mod_manager.h"
#include "game/gear/mods/ui/mod_assets.h"
#include "game/gear/mods/ui/mod_store.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "widgets/interface_camera.h"
#include "widgets/label.h"
#include "widgets/localization.h"
#include "widgets/picture.h"
#include "widgets/sprite.h"

namespace quorrel::Menu::Mods {
namespace {

using Player::Mods::ModItem;
namespace Localization = widgets::Localization;

const engine::Registered<OpenGatchaBoxUi> box;
const engine::Registered<NewSingleModUi> reveal;
const engine::Registered<ModStoreBuyThanks> thanks;

/// The share of a fly-in that goes sideways, and the pause before it goes up or down.
constexpr float SidewaysShare = 0.6f;
constexpr float PauseShare = 0.1f;
/// Frames the owned grid takes to settle before its corner is read.
constexpr int GridSettleFrames = 3;

/// The short way round from one angle to another, in degrees.
float TurnToward(float from, float to, float fraction) {
    // Adding 540 (a full turn plus a half) keeps the fmod argument positive for ordinary angles,
    // and the result lies from -180 up to 180. From 350 to 10: 10 - 350 + 540 = 200, less 180
    // gives +20, so the turn ends at 370, the same heading as 10, instead of going 340 degrees
    // back.
    const float delta = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
    return from + delta * engine::Clamp01(fraction);
}

/// Where a widget's middle shows on the screen, in pixels from the bottom left.
engine::Vector2 ScreenPointOf(const engine::SceneObject& place) {
    const engine::Ref<widgets::InterfaceCamera> camera = widgets::InterfaceCamera::Of(place);
    if (!camera) {
        return {};
    }
    // The rectangle's centre is used because an object's position need not be the middle of what
    // it draws. An object without a widget has no rectangle, so its position stands in.
    const engine::Ref<widgets::Widget> widget = place.Get<widgets::Widget>();
    return camera->WorldToScreen(widget ? engine::Vector3(widget->RectIn(nullptr).Center(), 0) : place.Position());
}

}  // namespace

void OpenGatchaBoxUi::Describe(engine::Type<OpenGatchaBoxUi>& type) {
    type.Base<PopupWindow>();
    type.Field("modBuyThanks", &OpenGatchaBoxUi::_modBuyThanks).Required();
    type.Field("skipAreaGo", &OpenGatchaBoxUi::_skipAreaGo).Required();
    // Not required, as the class gives it a default of 0.6 seconds.
    type.Field("holdTime", &OpenGatchaBoxUi::_holdTime);
    type.Method("SkipPressed", &OpenGatchaBoxUi::SkipPressed);
}

void OpenGatchaBoxUi::OnEnable() {
    PopupWindow::OnEnable();
    _skipAreaGo->SetActive(true);
    if (Mod3DModelView* stage = Mod3DView()) {
        _gatchaBoxEvents = stage->GatchaBoxEvents();
        // Removing before adding keeps one subscription however often the window is enabled; a
        // second one would start the hold twice for one animation.
        _gatchaBoxEvents->GatchaAnimEnd.Remove(this, &OpenGatchaBoxUi::OnGatchaAnimEnd);
        _gatchaBoxEvents->GatchaAnimEnd.Add(this, &OpenGatchaBoxUi::OnGatchaAnimEnd);
    }
}

void OpenGatchaBoxUi::BeginOpening() {
    Show();
    // A hold left from an earlier opening would otherwise report the end in the middle of this
    // one.
    _hold.Stop();
    // Without a stage nothing plays, so the flag stays false and the thanks ignores skip taps.
    _animating = Mod3DView() != nullptr;
}

void OpenGatchaBoxUi::StartOpenGatchaAnimation(ModItem& mod) {
    BeginOpening();
    if (Mod3DModelView* stage = Mod3DView()) {
        stage->SetUpSingleAnimate(mod);
    } else {
        // No end event can come without a stage, so the end is reported here. When the thanks
        // started this from its own UpdateState, that call is still running and is entered again.
        _modBuyThanks->UpdateState(GatchaBoxAnim::FinishedBoxAnim);
    }
}

void OpenGatchaBoxUi::StartOpenGatchaAnimation(const std::vector<engine::Ref<ModItem>>& mods) {
    BeginOpening();
    if (Mod3DModelView* stage = Mod3DView()) {
        stage->SetUpMultipleAnimate(mods);
    } else {
        _modBuyThanks->UpdateState(GatchaBoxAnim::FinishedBoxAnim);
    }
}

void OpenGatchaBoxUi::OnGatchaAnimEnd() {
    // EndOpening and OnDisable clear the flag, so an end event that arrives after a skip or a
    // close starts no hold.
    if (_animating) {
        _hold = Start(HoldOpenedBox());
    }
}

engine::Routine OpenGatchaBoxUi::HoldOpenedBox() {
    co_await engine::RealSeconds(_holdTime);
    // Cleared before the report, so that a late tap can't skip an opening that has already
    // finished.
    _animating = false;
    _skipAreaGo->SetActive(false);
    if (_gatchaBoxEvents) {
        _gatchaBoxEvents->Owner().SetActive(false);
    }
    _modBuyThanks->UpdateState(GatchaBoxAnim::FinishedBoxAnim);
}

void OpenGatchaBoxUi::SkipPressed() {
    // This popup keeps no mod of its own. The tap goes to the thanks, which knows the mod and
    // comes back through SkipAnimation with it.
    _modBuyThanks->SkipAnimation();
}

// Ends the opening without reporting it; the callers do that once the mod is on display. The hold
// is stopped and the flag cleared before SkipAnim, so an end event raised by the skip itself would
// not lead to a second report.
void OpenGatchaBoxUi::EndOpening() {
    _skipAreaGo->SetActive(false);
    _hold.Stop();
    _animating = false;
    if (Mod3DModelView* stage = Mod3DView()) {
        stage->SkipAnim();
    }
}

void OpenGatchaBoxUi::SkipAnimation(ModItem& mod) {
    EndOpening();
    // The token must be in its final place before the report, since the report swaps this popup
    // for the reveal, which shows and later flies that same token.
    SetUpAndShow(mod);
    _modBuyThanks->UpdateState(GatchaBoxAnim::FinishedBoxAnim);
}

void OpenGatchaBoxUi::SkipAnimation(const std::vector<engine::Ref<ModItem>>& mods) {
    EndOpening();
    SetUpAndShow(mods);
    _modBuyThanks->UpdateState(GatchaBoxAnim::FinishedBoxAnim);
}

void OpenGatchaBoxUi::SetUpAndShow(ModItem& mod) {
    if (Mod3DModelView* stage = Mod3DView()) {
        stage->SetUpSingleDisplay(&mod, stage->ModStorePopupPos());
    }
    if (!Owner().IsActive()) {
        Show();
    }
}

void OpenGatchaBoxUi::SetUpAndShow(const std::vector<engine::Ref<ModItem>>& mods) {
    if (Mod3DModelView* stage = Mod3DView()) {
        stage->SetUpMultipleDisplay(mods, stage->PackStorePopupPos());
    }
    if (!Owner().IsActive()) {
        Show();
    }
}

void OpenGatchaBoxUi::OnDisable() {
    _skipAreaGo->SetActive(false);
    _animating = false;
    // The events object belongs to the stage and may go on raising events while this window is
    // hidden.
    if (_gatchaBoxEvents) {
        _gatchaBoxEvents->GatchaAnimEnd.Remove(this, &OpenGatchaBoxUi::OnGatchaAnimEnd);
    }
    PopupWindow::OnDisable();
}

void NewSingleModUi::Describe(engine::Type<NewSingleModUi>& type) {
    type.Base<PopupWindow>();
    type.Field("modStore", &NewSingleModUi::_modStore).Required();
    type.Field("modStoreScreen", &NewSingleModUi::_modStoreScreen).Required();
    type.Field("modBuyThanks", &NewSingleModUi::_modBuyThanks).Required();
    type.Field("contentGO", &NewSingleModUi::_contentGO).Required();
    type.Field("descriptionBg", &NewSingleModUi::_descriptionBg);
    type.Field("modNameLbl", &NewSingleModUi::_modNameLbl).Required();
    type.Field("modTypeLbl", &NewSingleModUi::_modTypeLbl).Required();
    type.Field("modDescLbl", &NewSingleModUi::_modDescLbl).Required();
    type.Field("modLvlLbl", &NewSingleModUi::_modLvlLbl).Required();
    type.Field("tempModDuration", &NewSingleModUi::_tempModDuration).Required();
    type.Field("btnConfirmSingle", &NewSingleModUi::_btnConfirmSingle).Required();
    type.Field("multipleBtnsContainer", &NewSingleModUi::_multipleBtnsContainer).Required();
    type.Field("ownedModsTopLeft", &NewSingleModUi::_ownedModsTopLeft).Required();
    type.Field("modelMoveCurve", &NewSingleModUi::_modelMoveCurve);
    type.Field("modelMoveDuration", &NewSingleModUi::_modelMoveDuration);
    type.Method("OnPressedConfirm", &NewSingleModUi::OnPressedConfirm);
    type.Method("OnPressedGoToMods", &NewSingleModUi::OnPressedGoToMods);
}

// Fills the labels and keeps the mod, which AnimateModel later needs to find its cell. It must run
// before the window is shown, or the labels would still hold the previous mod.
void NewSingleModUi::SetUpInfo(ModItem& mod) {
    _modObj = &mod;
    const Player::Mods::ModData& info = *mod.ModInfo();
    _modNameLbl->SetText(info.Title());
    _modTypeLbl->SetText(info.ModTypeString());
    _modLvlLbl->SetText(Localization::Format("ModLvl", mod.CurrentLevel()));
    _modDescLbl->SetText(mod.ModDesciption());
    mod.UpdateStats();
    _tempModDuration->Owner().SetActive(mod.IsTemporary());
    if (mod.IsTemporary()) {
        // The cast is unchecked: it relies on a temporary item carrying TemporaryModData.
        _tempModDuration->SetText(static_cast<const Player::Mods::TemporaryModData&>(info).DurationString());
    }
}

// Decides both which buttons OnEnable shows and what they do when pressed, so the two stay in
// agreement. The store must be present, active and enabled to count.
bool NewSingleModUi::InsideStore() const {
    return _modStore && _modStore->Owner().IsActive() && _modStore->Enabled();
}

void NewSingleModUi::OnCreate() {
    ModPopupWindow::OnCreate();
    Start(ShowStorePopupBg({_descriptionBg}));
}

void NewSingleModUi::OnEnable() {
    PopupWindow::OnEnable();
    if (InsideStore()) {
        Start(GetTargetPosition());
    }
    if (Mod3DModelView* stage = Mod3DView()) {
        stage->Owner().SetActive(true);
    }
    _btnConfirmSingle->SetActive(InsideStore());
    _multipleBtnsContainer->SetActive(!InsideStore());
}

void NewSingleModUi::OnDisable() {
    _contentGO->SetActive(true);
    // AnimateModel fades the whole window out, so the alpha is put back here or the next reveal
    // would open invisible.
    if (const engine::Ref<widgets::Widget> root = Owner().Get<widgets::Widget>()) {
        root->SetAlpha(1);
    }
    PopupWindow::OnDisable();
}

engine::Routine NewSingleModUi::GetTargetPosition() {
    for (int frame = 0; frame < GridSettleFrames; ++frame) {
        co_await engine::NextFrame();
    }
    _animTargetWorldPos = _ownedModsTopLeft->Position();
}

void NewSingleModUi::OnPressedConfirm() {
    // A second press during the flight would start another routine moving the same token.
    if (_flying.IsRunning()) {
        return;
    }
    Mod3DModelView* stage = Mod3DView();
    // These checks are what allow AnimateModel to dereference the stage and the mod without
    // testing them. If one fails, the window closes without a flight.
    if (InsideStore() && stage != nullptr && _modObj) {
        _flying = Start(AnimateModel());
        return;
    }
    CloseFlow();
}

void NewSingleModUi::CloseFlow() {
    if (Mod3DModelView* stage = Mod3DView()) {
        stage->Owner().SetActive(false);
    }
    _modBuyThanks->UpdateState(GatchaBoxAnim::DismissPopup);
}

// Flies the token to its grid cell in two legs, first sideways with the change of depth, then
// vertically, and closes the flow when the sound is over. Positions are interpolated in screen
// space, because the target is a point of the interface while the token is seen through the
// stage's own camera.
engine::Routine NewSingleModUi::AnimateModel() {
    Mod3DModelView& stage = *Mod3DView();
    engine::Camera& camera = *stage.ModCamera();
    Mod3DModel& token = *stage.SingleMod();
    engine::SceneObject& place = token.Owner();
    const engine::Vector3 start = camera.WorldToScreenPoint(stage.ModStorePopupPos());
    // Only the depth of the owned place is used; the x and y of the target come from the grid
    // cell.
    const float endDepth = camera.WorldToScreenPoint(stage.ModStoreOwnedPos()).z;
    // If the store has no cell for the mod, the grid's top left corner is the target.
    const engine::Ref<engine::SceneObject> cell = _modStore->GetOwnedModUiTransform(*_modObj);
    const engine::Vector2 target = cell ? ScreenPointOf(*cell) : ScreenPointOf(*_ownedModsTopLeft);
    // With the default duration of 1 second the legs take 0.6 and 0.3 seconds, with a pause of 0.1
    // between them.
    const float sideways = SidewaysShare * _modelMoveDuration;
    const float pause = PauseShare * _modelMoveDuration;
    const float upright = _modelMoveDuration - sideways - pause;
    const engine::Ref<widgets::Widget> root = Owner().Get<widgets::Widget>();

    // The token's own spin would fight the turn set below.
    token.SetMustRotate(false);
    engine::SceneObject& mesh = token.ModMeshGO() ? *token.ModMeshGO() : place;
    const float startTurn = engine::ToEuler(mesh.Rotation()).y;
    stage.GatchaAudioPlayer()->PlayModMovementSound();
    // The counter advances before it is used and the loop runs until it has passed the end, so the
    // last step is clamped to 1 and lands on the curve's end value. With a leg of 0.6 and frames
    // of 0.25, the counter goes 0.25, 0.5, 0.75, and the last gives 1.
    for (float counter = 0; counter <= sideways;) {
        counter += engine::Time::RealDelta();
        const float c = _modelMoveCurve.Evaluate(engine::Clamp01(counter / sideways));
        // The current height is read back and kept, so this leg changes only x and depth.
        const float y = camera.WorldToScreenPoint(place.Position()).y;
        place.SetPosition(
            camera.ScreenToWorldPoint({start.x + (target.x - start.x) * c, y, start.z + (endDepth - start.z) * c}));
        mesh.SetRotation(engine::FromEuler({0, TurnToward(startTurn, 0, c), 0}));
        // The fade follows plain time and not the curve, and is complete when the sideways leg
        // ends.
        if (root) {
            root->SetAlpha(1 - engine::Clamp01(counter / sideways));
        }
        co_await engine::NextFrame();
    }
    co_await engine::RealSeconds(pause);
    for (float counter = 0; counter <= upright;) {
        counter += engine::Time::RealDelta();
        const float c = _modelMoveCurve.Evaluate(engine::Clamp01(counter / upright));
        // Now x and depth are held where the first leg left them, and only the height moves.
        const engine::Vector3 now = camera.WorldToScreenPoint(place.Position());
        place.SetPosition(camera.ScreenToWorldPoint({now.x, start.y + (target.y - start.y) * c, now.z}));
        co_await engine::NextFrame();
    }
    // The token stands in the cell now; the grid's own picture of it takes over once the swish ends.
    if (const engine::Ref<engine::SceneObject>& mesh = Mod3DView()->SingleMod()->ModMeshGO()) {
        mesh->SetActive(false);
    }
    _modStore->MustUpdateOwnedModsUi();
    // CloseFlow switches off the stage the audio player comes from, so it waits for the sound.
    // With audio disabled there is nothing to wait for.
    while (App::AudioEnabled() && Mod3DView()->GatchaAudioPlayer()->IsPlaying()) {
        co_await engine::NextFrame();
    }
    CloseFlow();
}

void NewSingleModUi::OnPressedGoToMods() {
    if (InsideStore()) {
        return;
    }
    // Closed before the screen changes, so neither the stage nor the popups are left over the mods
    // screen. If no Control is found, closing is all that happens.
    CloseFlow();
    if (const engine::Ref<Control> control = Control::Find()) {
        control->ShowScreen(_modStoreScreen);
    }
}

void ModStoreBuyThanks::Describe(engine::Type<ModStoreBuyThanks>& type) {
    type.Base<BuyThanks>();
    type.Field("modStore", &ModStoreBuyThanks::_modStore).Required();
    type.Field("boxOpenUi", &ModStoreBuyThanks::_boxOpenUi).Required();
    type.Field("newModInfoUi", &ModStoreBuyThanks::_newModInfoUi).Required();
    type.Method("SkipAnimation", &ModStoreBuyThanks::SkipAnimation);
}

void ModStoreBuyThanks::Init(const std::vector<engine::Ref<ModItem>>& mods) {
    // Thrown before the assignment, so a failed call leaves the earlier mod in place. Mods after
    // the first are ignored.
    if (mods.empty() || !mods.front()) {
        throw engine::Error("ModStoreBuyThanks: Tried to init with no Mod");
    }
    _modObj = mods.front();
}

void ModStoreBuyThanks::OnEnable() {
    BuyThanks::OnEnable();
    UpdateState(GatchaBoxAnim::StartBoxAnim);
}

void ModStoreBuyThanks::SkipAnimation() {
    // Once the opening is over the tap does nothing; otherwise the finished state would be entered
    // a second time.
    if (_modObj && _boxOpenUi->IsAnimating()) {
        _boxOpenUi->SkipAnimation(*_modObj);
    }
}

// Runs the step that belongs to a state. The current state isn't stored, so callers are
// responsible for the order, and a popup may call back in before the first call returns.
void ModStoreBuyThanks::UpdateState(GatchaBoxAnim state) {
    switch (state) {
        case GatchaBoxAnim::StartBoxAnim:
            // A reveal still open from an earlier purchase would cover the new box.
            if (_newModInfoUi->Owner().IsActive()) {
                _newModInfoUi->Dismiss(true);
            }
            if (_modObj) {
                _boxOpenUi->StartOpenGatchaAnimation(*_modObj);
            }
            break;
        case GatchaBoxAnim::FinishedBoxAnim:
            if (_boxOpenUi->CanDismiss()) {
                _boxOpenUi->Dismiss(false);
            }
            _newModInfoUi->SetUpInfo(*_modObj);
            _newModInfoUi->Show();
            break;
        case GatchaBoxAnim::DismissPopup:
            // The thanks itself goes last, after the popups it controls. Inactive windows are
            // passed over, so the box that was dismissed when the reveal came up isn't dismissed
            // again.
            for (PopupWindow* popup :
                 {static_cast<PopupWindow*>(_newModInfoUi.Pointer()), static_cast<PopupWindow*>(_boxOpenUi.Pointer()),
                  static_cast<PopupWindow*>(this)}) {
                if (popup->Owner().IsActive() && popup->CanDismiss()) {
                    popup->Dismiss(false);
                }
            }
            break;
        default:
            engine::Log::Error("ModStorebuyThanks: Invalid State!!!");
            break;
    }
}

void ModStoreBuyThanks::OnDisable() {
    // Brings the store's grid up to date also when the thanks closes without the flight, which
    // does its own update.
    if (_modStore) {
        _modStore->MustUpdateOwnedModsUi();
    }
    BuyThanks::OnDisable();
}

}  // namespace quorrel::Menu::Mods
