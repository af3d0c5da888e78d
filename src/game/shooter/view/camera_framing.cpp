/*
 * Two independent components adjust the camera of their own object. One follows the level's events
 * and sets the width of the viewport; the other checks each frame whether the aspect or a wanted
 * size has changed, and converts horizontal sizes into the vertical ones that the camera takes.
 * They share no state but the camera itself.
 */
#include "game/shooter/view/camera_framing.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/type.h"
#include "game/mission/level_controller.h"
#include "game/shooter/camera_movement.h"
#include "game/ui/widgets/screen_adaptation.h"

namespace quorrel {
namespace {

using LevelState = LevelController::LevelState;

const engine::Registered<CameraViewport, CameraHorizontal> registered;

/// The field of view that shows `factor` times as much.
float Widen(float degrees, float factor) {
    // Angles do not scale linearly, so the factor is applied to the tangent of the half angle: 60
    // degrees widened by 2 gives about 98, and widening that by 1/2 gives 60 again.
    return 2 * std::atan(std::tan(degrees * engine::DegToRad * 0.5f) * factor) * engine::RadToDeg;
}

}  // namespace

void CameraViewport::Describe(engine::Type<CameraViewport>& type) {
    type.Field("applyOnPause", &CameraViewport::_applyOnPause);
}

void CameraViewport::OnStart() {
    const engine::Ref<LevelController> level = LevelController::Instance();
    if (!level) {
        return;
    }
    level->LevelEnded.Add(this, [this](auto&...) { Narrow(); });
    level->StateChanged.Add(this, [this](LevelState previous) { Setup(previous == LevelState::Paused); });
    level->LevelLoaded.Add(this, [this](auto&...) { Setup(false); });
    // The level may have loaded before the subscription above, so its state is applied at once.
    if (level->IsLoaded()) {
        Setup(false);
    }
}

void CameraViewport::Setup(bool wasPaused) {
    const LevelState state = LevelController::Instance()->State();
    // Without _applyOnPause the pause left the viewport alone, so there is nothing to restore on
    // the return to play.
    if (state == LevelState::Sniping && (!wasPaused || _applyOnPause)) {
        SetWidth(1);
    } else if (state == LevelState::Briefing || (state == LevelState::Paused && _applyOnPause)) {
        Narrow();
    }
}

void CameraViewport::Narrow() {
    // The scope's mask covers only the picture that the scope has chosen.
    if (const auto movement = Get<Player::CameraMovement>(); movement && movement->IsAiming()) {
        return;
    }
    SetWidth(SafeAreaImporter::HasSafeArea() ? 1 : 1 - LevelController::Instance()->SideBarProportion());
}

void CameraViewport::SetWidth(float share) {
    Get<engine::Camera>()->SetViewport({0, 0, share, 1});
}

void CameraHorizontal::Describe(engine::Type<CameraHorizontal>& type) {
    type.Field("fieldOfView", &CameraHorizontal::_fieldOfView);
    type.Field("orthographicSize", &CameraHorizontal::_orthographicSize);
}

void CameraHorizontal::OnStart() {
    const engine::Camera& camera = *Get<engine::Camera>();
    // Multiplying by the aspect turns half the height into half the width: 5 at an aspect of 2
    // becomes 10.
    if (_orthographicSize == 0) {
        _orthographicSize = camera.OrthographicSize() * camera.Aspect();
    }
    if (_fieldOfView == 0) {
        _fieldOfView = Widen(camera.FieldOfView(), camera.Aspect());
    }
}

void CameraHorizontal::OnLateUpdate() {
    engine::Camera& camera = *Get<engine::Camera>();
    const engine::Vector3 wanted(camera.Aspect(), _fieldOfView, _orthographicSize);
    // The exchange stores the new values and yields the old ones for the comparison. _computed
    // starts at zero, which no real aspect equals, so the first frame applies them.
    if (std::exchange(_computed, wanted) == wanted) {
        return;
    }
    if (camera.Orthographic()) {
        camera.SetOrthographicSize(_orthographicSize / camera.Aspect());
    } else {
        camera.SetFieldOfView(Widen(_fieldOfView, 1 / camera.Aspect()));
    }
}

}  // namespace quorrel
