/*
 * Shows a pack of mods being unwrapped: a box opens, then the tokens glide to their places with
 * names and levels below. `ModPackStoreBuyThanks` drives it through `UpdateState`, from the box,
 * to the row, to closing both popups and itself. The mods must be given through `Init` before the
 * popup is shown, because enabling it starts the box at once. Whether the player skipped the box
 * is remembered there and handed to `NewMultipleModUi`, which then leaves out the glide. The
 * tokens live on the shared 3D stage, so closing also has to put that stage away.
 */
#include "game/gear/mods/ui/mod_pack_thanks.h"

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/maths.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/gear/mods/mod_data.h"
#include "game/gear/mods/mod_item.h"
#include "game/gear/mods/ui/mod_store.h"
#include "game/ui/windows/screen.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel::Menu::Mods {
namespace {

using Player::Mods::ModItem;

const engine::Registered<NewMultipleModUi> reveal;
const engine::Registered<ModPackStoreBuyThanks> thanks;

/// The share of the glide that goes sideways, and the pause before it rises.
constexpr float SidewaysShare = 0.6f;
constexpr float PauseShare = 0.1f;

}  // namespace

void NewMultipleModUi::Describe(engine::Type<NewMultipleModUi>& type) {
    type.Base<PopupWindow>();
    type.Field("contentGO", &NewMultipleModUi::_contentGO).Required();
    type.Field("modNames", &NewMultipleModUi::_modNames);
    type.Field("modLvls", &NewMultipleModUi::_modLvls);
    type.Field("modelMoveDuration", &NewMultipleModUi::_modelMoveDuration);
    type.Field("modelMoveCurve", &NewMultipleModUi::_modelMoveCurve);
}

// Call this before `Show`: the routine started on enabling reads `_skippedAnim`. The name labels
// set the count, so with four labels and two mods the last two are blanked rather than left with
// an earlier pack's text. An empty entry in the list is blanked too, and there may be fewer level
// labels than names.
void NewMultipleModUi::SetUpInfo(const std::vector<engine::Ref<ModItem>>& mods, bool skippedAnim) {
    for (size_t i = 0; i < _modNames.size(); ++i) {
        const bool shown = i < mods.size() && mods[i];
        _modNames[i]->SetText(shown ? mods[i]->ModInfo()->Title() : "");
        if (i < _modLvls.size()) {
            _modLvls[i]->SetText(shown ? widgets::Localization::Format("ModLvl", mods[i]->CurrentLevel()) : "");
        }
    }
    _skippedAnim = skippedAnim;
}

void NewMultipleModUi::OnEnable() {
    PopupWindow::OnEnable();
    Start(SetUpMod3DUI());
}

engine::Routine NewMultipleModUi::SetUpMod3DUI() {
    // The stage may not be there yet when the popup is enabled, so this looks again each frame
    // before touching it.
    while (Mod3DView() == nullptr) {
        co_await engine::NextFrame();
    }
    Mod3DView()->Owner().SetActive(true);
    // The labels stay hidden while the tokens travel; `AnimateModels` brings them back at its
    // pause.
    _contentGO->SetActive(false);
    if (_skippedAnim) {
        _contentGO->SetActive(true);
    } else {
        co_await AnimateModels();
    }
}

engine::Routine NewMultipleModUi::AnimateModels() {
    Mod3DModelView& stage = *Mod3DView();
    const std::vector<engine::Ref<Mod3DModel>>& tokens = stage.MultipleModList();
    const std::vector<engine::Vector3> ends = stage.PackStorePopupPos();
    std::vector<engine::Vector3> starts;
    // The starting places are read before anything moves, since both loops below measure from
    // them.
    for (const engine::Ref<Mod3DModel>& token : tokens) {
        starts.push_back(token->Owner().Position());
    }
    // Tokens without an end place, or places without a token, are left alone.
    const size_t count = std::min(tokens.size(), ends.size());
    // With a duration of 0.8 seconds this gives 0.48 sideways, 0.08 of pause and the remaining
    // 0.24 for the rise.
    const float sideways = SidewaysShare * _modelMoveDuration;
    const float pause = PauseShare * _modelMoveDuration;
    const float rising = _modelMoveDuration - sideways - pause;
    stage.GatchaAudioPlayer()->PlayModMovementSound();
    for (float counter = 0; counter <= sideways;) {
        // The counter advances before the curve is read, so the last pass goes beyond the limit
        // and is clamped to 1. The tokens therefore finish on the curve's end value whatever the
        // frame rate.
        counter += engine::Time::RealDelta();
        const float c = _modelMoveCurve.Evaluate(engine::Clamp01(counter / sideways));
        for (size_t i = 0; i < count; ++i) {
            const engine::Vector3 start = starts[i];
            tokens[i]->Owner().SetPosition(
                {start.x + (ends[i].x - start.x) * c, start.y, start.z + (ends[i].z - start.z) * c});
        }
        co_await engine::NextFrame();
    }
    _contentGO->SetActive(true);
    co_await engine::RealSeconds(pause);
    for (float counter = 0; counter <= rising;) {
        counter += engine::Time::RealDelta();
        const float c = _modelMoveCurve.Evaluate(engine::Clamp01(counter / rising));
        for (size_t i = 0; i < count; ++i) {
            // Sideways travel is over, so x and z are kept as they are and the height alone runs
            // from its start to its end.
            const engine::Vector3 now = tokens[i]->Owner().Position();
            tokens[i]->Owner().SetPosition({now.x, starts[i].y + (ends[i].y - starts[i].y) * c, now.z});
        }
        co_await engine::NextFrame();
    }
}

void NewMultipleModUi::Hide3DViewModels() {
    if (Mod3DModelView* stage = Mod3DView()) {
        stage->MultipleModsParentGo()->SetActive(false);
    }
}

void NewMultipleModUi::OnDisable() {
    // Undoes the hiding in `SetUpMod3DUI`, in case the popup closes before the glide has reached
    // its pause.
    _contentGO->SetActive(true);
    if (Mod3DModelView* stage = Mod3DView()) {
        stage->Owner().SetActive(false);
    }
    PopupWindow::OnDisable();
}

void ModPackStoreBuyThanks::Describe(engine::Type<ModPackStoreBuyThanks>& type) {
    type.Base<BuyThanks>();
    type.Field("modStore", &ModPackStoreBuyThanks::_modStore).Required();
    type.Field("modStoreWindow", &ModPackStoreBuyThanks::_modStoreWindow).Required();
    type.Field("boxOpenUi", &ModPackStoreBuyThanks::_boxOpenUi).Required();
    type.Field("newModInfoUi", &ModPackStoreBuyThanks::_newModInfoUi).Required();
    type.Method("SkipAnimation", &ModPackStoreBuyThanks::SkipAnimation);
    type.Method("GoToStore", &ModPackStoreBuyThanks::GoToStore);
}

void ModPackStoreBuyThanks::Init(const std::vector<engine::Ref<ModItem>>& mods) {
    _newModList = mods;
}

void ModPackStoreBuyThanks::OnEnable() {
    BuyThanks::OnEnable();
    _blockBack.Hold([this] { return BlockBack(); });
    _skippedAnim = false;
    // `_skippedAnim` is cleared before this, so a skip during an earlier pack does not cancel the
    // glide of the next.
    UpdateState(GatchaBoxAnim::StartBoxAnim);
}

// Returning false is what refuses the back key. The store ignores the refresh unless its window
// shows.
bool ModPackStoreBuyThanks::BlockBack() {
    _modStoreWindow->MustUpdateOwnedModsUi();
    return false;
}

// Does nothing once the box has stopped, so a late press cannot mark the pack as skipped. The flag
// is set ahead of the box's own skip, so that it already holds if the finished state is reported
// from within that call.
void ModPackStoreBuyThanks::SkipAnimation() {
    if (_boxOpenUi->IsAnimating()) {
        _skippedAnim = true;
        _boxOpenUi->SkipAnimation(_newModList);
    }
}

// The popups close even when no `Control` is found; then just the change of screen is left out.
void ModPackStoreBuyThanks::GoToStore() {
    if (const engine::Ref<Control> control = Control::Find()) {
        control->ShowScreen(_modStore);
    }
    UpdateState(GatchaBoxAnim::DismissPopup);
}

void ModPackStoreBuyThanks::UpdateState(GatchaBoxAnim state) {
    switch (state) {
        case GatchaBoxAnim::StartBoxAnim:
            // A row left open from an earlier pack goes at once, so that it does not stand over
            // the opening box.
            if (_newModInfoUi->Owner().IsActive()) {
                _newModInfoUi->Dismiss(true);
            }
            _boxOpenUi->StartOpenGatchaAnimation(_newModList);
            break;
        case GatchaBoxAnim::FinishedBoxAnim:
            if (_boxOpenUi->Owner().IsActive() && _boxOpenUi->CanDismiss()) {
                _boxOpenUi->Dismiss(false);
            }
            _newModInfoUi->SetUpInfo(_newModList, _skippedAnim);
            _newModInfoUi->Show();
            break;
        case GatchaBoxAnim::DismissPopup:
            // The casts bring two different popup types to one base, so that a single loop can
            // hold them.
            for (PopupWindow* popup : {static_cast<PopupWindow*>(_newModInfoUi.Pointer()),
                                       static_cast<PopupWindow*>(_boxOpenUi.Pointer())}) {
                if (popup->Owner().IsActive() && popup->CanDismiss()) {
                    popup->Dismiss(false);
                }
            }
            // `Dismiss` goes over the same two popups again; its checks pass by one that is
            // already inactive or cannot be dismissed.
            if (Owner().IsActive() && CanDismiss()) {
                Dismiss(false);
            }
            break;
        default:
            engine::Log::Error("ModPackStoreBuyThanks: Invalid State!!!");
            break;
    }
}

// The back key is freed and the row of tokens hidden before the popups go, and the base class
// closes this one last.
void ModPackStoreBuyThanks::Dismiss(bool instant) {
    _blockBack.Release();
    _newModInfoUi->Hide3DViewModels();
    for (PopupWindow* popup :
         {static_cast<PopupWindow*>(_newModInfoUi.Pointer()), static_cast<PopupWindow*>(_boxOpenUi.Pointer())}) {
        if (popup->Owner().IsActive() && popup->CanDismiss()) {
            popup->Dismiss(instant);
        }
    }
    BuyThanks::Dismiss(instant);
}

void ModPackStoreBuyThanks::OnDisable() {
    // The back key may close the popup past `Dismiss`; the guard goes with it all the same.
    _blockBack.Release();
    BuyThanks::OnDisable();
}

}  // namespace quorrel::Menu::Mods
