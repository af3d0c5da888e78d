/*
 * Takes one still picture of the mission's target and puts it on the output object's material.
 * TakePhoto waits for a frame to end, stores the subject in _target, has SetupCamera place the
 * cameras around it, may start a pose, and renders by hand a few frames later. SetupCamera reads
 * _target without a check, so the subject must be chosen first. The texture and the material stay
 * in members, so they can still be read once the shooter is inactive.
 */
#include "game/mission/random/photo_shooter.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/assets/assets.h"
#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/utils/random_generator.h"
#include "game/mission/level_controller.h"
#include "game/world/level_facts.h"
#include "game/world/quality/quality.h"
#include "game/world/targets/hitable.h"

namespace quorrel::RandomMission {
namespace {

const engine::Registered<PhotoShooter> registered;

// The mean of several draws gathers around one half, and the wrap in SetupCamera moves that crowd
// to the ends; a single draw would spread the turn evenly. Another number here also shifts what
// later users of the same random source get.
constexpr int DrawsForTheTurn = 3;

}  // namespace

void PhotoShooter::Describe(engine::Type<PhotoShooter>& type) {
    type.Field("photoCam", &PhotoShooter::_photoCam).Required();
    type.Field("photoCamAndroid", &PhotoShooter::_photoCamAndroid).Required();
    type.Field("photoCamNoFx", &PhotoShooter::_photoCamNoFx).Required();
    type.Field("distance", &PhotoShooter::_distance);
    type.Field("height", &PhotoShooter::_height);
    type.Field("yaw", &PhotoShooter::_yaw);
    type.Field("pitch", &PhotoShooter::_pitch);
    type.Field("textureSize", &PhotoShooter::_textureSize);
    type.Field("output", &PhotoShooter::_output).Required();
    type.Field("poseList", &PhotoShooter::_poseList);
    type.Field("hitablePhoto", &PhotoShooter::_hitablePhoto);
}

void PhotoShooter::SetupCamera() {
    Owner().SetPosition(_target->Position() + engine::Vector3(0.0f, _height, 0.0f));
    // The mean of three draws, moved by a half and wrapped, leans to the ends: a profile is likelier than a front view.
    Framework::IRandom& random = LevelFacts::Random();
    float sum = 0;
    for (int draw = 0; draw < DrawsForTheTurn; ++draw) {
        sum += random.Value();
    }
    // With a yaw of 30, draws adding up to 1.5 give a mean of 0.5, moved to 1.0 and wrapped to 0,
    // so the turn is -30 degrees. A sum of 0.6 gives 0.7 and a turn of 12.
    const float mean = sum / DrawsForTheTurn + 0.5f;
    const float u = mean - std::floor(mean);
    const float turn = engine::Lerp(-_yaw, _yaw, u);
    // The shooter looks against the target's facing, so a camera set back along its local z axis
    // stands in front of the target and looks at it.
    Owner().SetRotation(engine::LookRotation(-_target->Forward()) * engine::FromEuler({_pitch, turn, 0.0f}));
    for (const engine::Ref<engine::Camera>& camera : {_photoCam, _photoCamAndroid, _photoCamNoFx}) {
        camera->Owner().SetLocalPosition({0.0f, 0.0f, -_distance});
        camera->Owner().SetLocalRotation(engine::NoRotation);
    }
}

engine::Routine PhotoShooter::TakePhoto() {
    co_await engine::EndOfFrame();
    const LevelController& level = *LevelController::Instance();
    // Leaving here keeps the photo material empty, and the level controller then shows no photo.
    if (_hitablePhoto ? level.HitableList().empty() : level.TargetList().empty()) {
        engine::Log::Error("{} has nobody to photograph", Owner().Path());
        Owner().SetActive(false);
        co_return;
    }
    _target = _hitablePhoto ? engine::Ref(&level.HitableList().front()->Owner()) : level.TargetList().front();
    co_await engine::EndOfFrame();
    SetupCamera();
    if (!_hitablePhoto && !_poseList.empty()) {
        if (const auto animator = _target->GetInChildren<engine::Animator>()) {
            animator->Play(
                _poseList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_poseList.size())))]);
        }
    }
    // Play only starts the pose, so the animator gets a few frames to bring the figure into it
    // before the picture is taken.
    co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    _tex = engine::Assets::Create<engine::RenderTexture>(static_cast<int>(_textureSize.x),
                                                         static_cast<int>(_textureSize.y));
    engine::Camera& camera = App::Quality()->DisableRenderEffects() ? *_photoCamNoFx : *_photoCamAndroid;
    camera.SetTargetTexture(_tex);
    camera.Render();
    // Detached again so that the camera does not go on drawing into the finished picture.
    camera.SetTargetTexture(nullptr);
    _photoMat = _output->Get<engine::Renderer>()->OwnMaterial();
    _photoMat->SetMainTexture(_tex);
    Owner().SetActive(false);
}

}  // namespace quorrel::RandomMission
