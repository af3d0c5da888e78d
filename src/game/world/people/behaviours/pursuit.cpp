/*
 * Sends a person after a missed shot, the player or the VIP. Each `SetOff` fixes a goal and
 * returns whether there is one, and `Run` heads for it. `GoStraightToPlayer` steers directly,
 * while the others plan routes through `PathRunner`. `GoToVip` alone updates its goal during the
 * run; the others keep the place taken at the start.
 */
#include "game/world/people/behaviours/pursuit.h"

#include "engine/navigation/navigation.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/type.h"
#include "game/shooter/character_shooter.h"
#include "game/world/level_facts.h"
#include "game/world/vip.h"

namespace quorrel::Person {
namespace {

using engine::Vector3;

const engine::Registered<FollowShot, GoStraightToPlayer, Pursuer, GoToClosestPointToPlayer, GoToVip> registered;

constexpr float SearchRadiusPerFailure = 1.5f;  // metres

}  // namespace

void FollowShot::Describe(engine::Type<FollowShot>& type) {
    type.Base<PathRunner>();
    type.Field("randomFollowOffset", &FollowShot::_randomFollowOffset);
}

void FollowShot::OnStart() {
    // The shooter is looked up only here, so without one at the start no miss is ever heard of.
    if (Player::CharacterShooter* shooter = LevelFacts::Shooter()) {
        shooter->ShotMiss.Add(this, &FollowShot::HandleShotHit);
    }
}

void FollowShot::HandleShotHit(const Vector3& point) {
    if (IsActiveAndEnabled()) {
        // Has to be stored before `Begin`, as `SetOff` aims at it. `Enable` would not do here,
        // since in this class it only stops the other movements.
        _impact = point;
        Begin();
    }
}

bool FollowShot::SetOff() {
    HeadFor(_impact + Steering::RandomOffset() * _randomFollowOffset);
    return true;
}

void FollowShot::OnPathEnd() {
    // Takes the place of the default `Arrive`: the person halts and looks round, and the next miss
    // can start the run again.
    Stop();
    Disable();
    LookAround(true);
}

void GoStraightToPlayer::Describe(engine::Type<GoStraightToPlayer>& type) {
    type.Base<Runner>();
    type.Field("yOffset", &GoStraightToPlayer::_yOffset);
    type.Field("onEscaped", &GoStraightToPlayer::_onArrived);
    type.Field("deactivateOnEscaped", &GoStraightToPlayer::_deactivateOnArrival);
    type.Field("destroyOnEscaped", &GoStraightToPlayer::_destroyOnArrival);
}

GoStraightToPlayer::GoStraightToPlayer() {
    _injurySpeedMultiplier = 1;
    _cautionSpeedThreshold = 0;
}

bool GoStraightToPlayer::SetOff() {
    const std::optional<Vector3> player = LevelFacts::PlayerPosition();
    if (player) {
        // The height is drawn once per run. For a player at height 1, the default range puts the
        // point between 4 and 6.
        _target = *player + engine::Axis::Up * _yOffset.RandomValue();
    }
    return player.has_value();
}

void GoStraightToPlayer::Run() {
    const Vector3 way = _target - Owner().Position();
    RunAlong(way);
    Steering::FaceTravel(Body(), _rotationSpeed);
    // Height counts here, unlike in `Flee`, because the goal lies in the air.
    if (engine::Magnitude(way) < _waypointThreshold) {
        Arrive();
    }
}

void Pursuer::Describe(engine::Type<Pursuer>& type) {
    type.Base<PathRunner>();
    type.Field("onEscaped", &Pursuer::_onArrived);
    type.Field("deactivateOnEscaped", &Pursuer::_deactivateOnArrival);
    type.Field("destroyOnEscaped", &Pursuer::_destroyOnArrival);
}

Vector3 Pursuer::NextTry(const Vector3& target, int failures, bool& failed) const {
    // While no ground is found the radius goes 0, 1.5, 3 and so on. Once some is found, the try
    // does not count as a failure, so the radius stops growing, and the next search plans to that
    // ground. Without any, the target stays as it was.
    const std::optional<Vector3> ground =
        engine::Navigation::NearestPoint(target, static_cast<float>(failures) * SearchRadiusPerFailure);
    failed = !ground;
    return ground.value_or(target);
}

void GoToClosestPointToPlayer::Describe(engine::Type<GoToClosestPointToPlayer>& type) {
    type.Base<Pursuer>();
}

void GoToClosestPointToPlayer::Disable() {
    // Also reached when another movement starts, through the base `Enable`.
    Pursuer::Disable();
    Body().SetKinematic(true);
}

bool GoToClosestPointToPlayer::SetOff() {
    const std::optional<Vector3> player = LevelFacts::PlayerPosition();
    if (player) {
        HeadFor(*player);
    }
    return player.has_value();
}

void GoToVip::Describe(engine::Type<GoToVip>& type) {
    type.Base<Pursuer>();
}

void GoToVip::Disable() {
    Pursuer::Disable();
    Stop();
}

bool GoToVip::SetOff() {
    const VIP* vip = VIP::Current();
    if (vip) {
        // Remembered so that `Run` can tell whether the VIP has moved since.
        _vipPosition = vip->Owner().Position();
        HeadFor(_vipPosition);
    }
    return vip != nullptr;
}

void GoToVip::Run() {
    const VIP* vip = VIP::Current();
    // The VIP may be gone in the middle of a run, which then ends without an arrival.
    if (!vip) {
        Disable();
        return;
    }
    // Only when they have moved, so that the ground found near a VIP who stands off the mesh is kept.
    if (const Vector3 position = vip->Owner().Position(); !engine::Approximately(position, _vipPosition)) {
        _vipPosition = position;
        // The present route is kept until the next search. As `WantsNewPath` is true here, one
        // falls due each time `_recalculateTime` has passed, by default every half second, even if
        // the person is not blocked.
        SetTarget(position);
    }
    Pursuer::Run();
}

}  // namespace quorrel::Person
