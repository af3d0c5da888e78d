/*
 * Props that react to the player, to a walk animation or to events during a mission. Some act on
 * every update: the laser and the turning object ask for the player's position and skip the frame
 * if there is none, and the footprints follow the animator's cycle. The others act on a single
 * occasion, such as the start, a trigger being entered or a matching event. None of them holds on
 * to the player, who is looked up again when needed.
 */
#include "game/world/scenery/mission_props.h"

#include "engine/animation/animator.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/utils/sampling.h"
#include "game/mission/level_controller.h"
#include "game/shooter/character_shooter.h"
#include "game/world/quality/quality.h"

namespace quorrel {
namespace {

const engine::Registered<ExtraCharactersPlacer, VantorLaser, TurnToPlayer, CreateFootprint, ActionOnTriggerEnter,
                         ChangeMaterialOnAction>
    registered;

// Shares of the walk's cycle.
constexpr float LeftFootfall = 0.24f;
constexpr float RightFootfall = 0.74f;
// How long a footfall stays open for a print: the left one from 0.24 to 0.30 of the cycle, the
// right one from 0.74 to 0.80.
constexpr float FootfallLength = 0.06f;

// Empty as long as there is no level or the level has no player, so callers must test the result
// before they use it.
std::optional<engine::Vector3> PlayerPosition() {
    const auto level = LevelController::Instance();
    if (!level || !level->Player()) {
        return std::nullopt;
    }
    return level->Player()->Owner().Position();
}

}  // namespace

void ExtraCharactersPlacer::Describe(engine::Type<ExtraCharactersPlacer>& type) {
    type.Field("extras", &ExtraCharactersPlacer::_extras);
    type.Field("maxExtras", &ExtraCharactersPlacer::_maxExtras);
    type.Field("maxDistance", &ExtraCharactersPlacer::_maxDistance);
}

void ExtraCharactersPlacer::OnStart() {
    const auto shooter = engine::Scenes::Find<Player::CharacterShooter>();
    if (!shooter) {
        return;
    }
    // Filtering and shuffling work on a copy, which leaves the configured list as it is.
    auto candidates = _extras;
    std::erase_if(candidates, [&](const auto& extra) {
        const engine::Vector3 toExtra = extra->Position() - shooter->Owner().Position();
        // A negative dot product means more than 90 degrees away from where the shooter faces; an
        // extra exactly to the side still counts. With a maximum distance of 0, only an extra at
        // the shooter's own position is left.
        return engine::Magnitude(toExtra) > static_cast<float>(_maxDistance) ||
               engine::Dot(toExtra, shooter->Owner().Forward()) < 0.0f;
    });
    // Shuffled after the filter, so that taking the first few below is a random choice among the
    // suitable ones.
    VantorUtils::Randomize(candidates);
    // Multiplied before the integer division, which rounds down: 15 extras at 50 percent give 7,
    // whereas dividing first would give 0. The number of candidates caps the result, so the loop
    // stays inside the list.
    const int count =
        std::min(_maxExtras * App::Quality()->ExtraCharactersPercent() / 100, static_cast<int>(candidates.size()));
    for (int index = 0; index < count; ++index) {
        candidates[index]->SetActive(true);
    }
}

void VantorLaser::Describe(engine::Type<VantorLaser>& type) {
    type.Field("maxAngleOffset", &VantorLaser::_maxAngleOffset);
    type.Field("shakeSpeed", &VantorLaser::_shakeSpeed);
    type.Field("sightObject", &VantorLaser::_sightObject).Required();
    type.Field("recalculateThreshold", &VantorLaser::_recalculateThreshold);
    type.Method("ActivateSight", &VantorLaser::ActivateSight);
    type.Method("DeactivateSight", &VantorLaser::DeactivateSight);
}

void VantorLaser::OnUpdate() {
    const auto player = PlayerPosition();
    if (!player) {
        return;
    }
    // Covers a share of the remaining gap, so the aim slows down as it gets close. With a shake
    // speed of 1 and a frame of 0.02 seconds, a gap of 1 degree shrinks by 0.02. A larger value
    // makes the movement slower.
    const engine::Vector2 step = (_desiredOffset - _currentOffset) * engine::Time::Delta() / _shakeSpeed;
    _currentOffset += step;
    if (step.x < _recalculateThreshold && step.y < _recalculateThreshold) {
        _desiredOffset = engine::Random::InsideUnitCircle() * _maxAngleOffset;
    }
    // Looking straight at the player first discards the last frame's offset. Without that, the
    // rotation below would add up from frame to frame.
    Owner().LookAt(*player);
    Owner().Rotate({_currentOffset, 0.0f});
}

void TurnToPlayer::Describe(engine::Type<TurnToPlayer>& type) {
    type.Field("turnSpeed", &TurnToPlayer::_turnSpeed);
    type.Method("SetSpeed", &TurnToPlayer::SetSpeed);
}

void TurnToPlayer::OnUpdate() {
    if (const auto player = PlayerPosition()) {
        const engine::Quaternion facing = engine::LookRotation(*player - Owner().Position());
        // Turns by a share of the angle that is left, fast at first and then ever more slowly: at
        // speed 1 a frame of 0.02 seconds closes 2 percent of it. The facing is not flattened, so
        // the object also tilts towards a player above or below.
        Owner().SetRotation(engine::Slerp(Owner().Rotation(), facing, _turnSpeed * engine::Time::Delta()));
    }
}

void CreateFootprint::Describe(engine::Type<CreateFootprint>& type) {
    type.Field("footQuad", &CreateFootprint::_footQuad).Required();
}

void CreateFootprint::OnUpdate() {
    // Searched for on each update until one is found, so an animator that is added later is picked
    // up as well.
    if (!_animator) {
        _animator = Owner().GetInChildren<engine::Animator>();
        return;
    }
    const auto level = LevelController::Instance();
    if (!level || level->State() != LevelController::LevelState::Sniping) {
        return;
    }
    // Drops the cycles already completed: 3.25 becomes 0.25.
    const float cycle = engine::Repeat(_animator->CurrentState().normalizedTime, 1.0f);
    const float footfall = _isLeftFoot ? LeftFootfall : RightFootfall;
    if (cycle > footfall && cycle < footfall + FootfallLength) {
        const auto print =
            engine::Instantiate(_footQuad, {.position = Owner().Position(), .rotation = Owner().Rotation()});
        // The same quad serves both feet, mirrored along x for the left one.
        if (_isLeftFoot) {
            print->SetLocalScale({-1.0f, 1.0f, 1.0f});
        }
        // Switching feet keeps the following frames of the same footfall from printing again, as
        // the next print has to wait for the other foot's window. The first print is a right foot.
        _isLeftFoot = !_isLeftFoot;
    }
}

void ActionOnTriggerEnter::Describe(engine::Type<ActionOnTriggerEnter>& type) {
    type.Field("otherObjectTag", &ActionOnTriggerEnter::_otherObjectTag);
    type.Field("action", &ActionOnTriggerEnter::_action);
    type.Field("once", &ActionOnTriggerEnter::_once);
}

void ActionOnTriggerEnter::OnTriggerEnter(engine::Collider& other) {
    if (other.Owner().Tag() == _otherObjectTag && !(_once && _triggered)) {
        // Set before the action runs, so that an entry caused by the action itself cannot start a
        // once-only action again.
        _triggered = true;
        _action.PerformAction(&Owner());
    }
}

void ChangeMaterialOnAction::Describe(engine::Type<ChangeMaterialOnAction>& type) {
    type.Field("triggerEvent", &ChangeMaterialOnAction::_triggerEvent);
    type.Field("material", &ChangeMaterialOnAction::_material).Required();
}

void ChangeMaterialOnAction::OnCreate() {
    EventManager::Listen(this, [this](const EventManager::Event& event) { HandleNotifEvent(event); });
}

void ChangeMaterialOnAction::HandleNotifEvent(const EventManager::Event& event) {
    // Listening begins on creation and does not depend on the component being enabled, so events
    // that arrive while it is switched off are dropped here.
    if (IsActiveAndEnabled() && _triggerEvent.VerifyTo(event)) {
        Get<engine::Renderer>()->SetSharedMaterial(_material);
    }
}

}  // namespace quorrel
