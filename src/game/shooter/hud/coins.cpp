/*
 * Moves coins in two stages, a flip in place and then a flight along a curve, and destroys them at
 * the end. Both kinds share `BeginFlip` and `FlyFrom`, and differ in what times the flip and where
 * the flight is measured from. `SkullCoin` sets its clip times by hand on each update, while
 * `HeadshotCoin` waits in a routine for the animation to stop.
 */
#include "game/shooter/hud/coins.h"

#include "engine/animation/animation.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/core/per_run.h"

namespace quorrel {
namespace {

using engine::Vector3;

constexpr float FlightStep = 0.02f;

const engine::Registered<FlyingCoin> registered;
const engine::Registered<SkullCoin> registeredSkull;
const engine::Registered<HeadshotCoin> registeredHeadshot;

struct Arrivals {
    engine::Event<const Vector3&> event;
};

}  // namespace

void FlyingCoin::Describe(engine::Type<FlyingCoin>& type) {
    type.Field("flipSpeed", &FlyingCoin::_flipSpeed);
    type.Field("coinMoveTime", &FlyingCoin::_coinMoveTime);
    type.Field("coinCurve", &FlyingCoin::_coinCurve);
    type.Field("target", &FlyingCoin::_target);
    type.Field("offSet", &FlyingCoin::_offSet);
}

void FlyingCoin::BeginFlip() {
    Owner().SetLocalPosition(Vector3(0.0f));
    if (const auto animation = Get<engine::Animation>()) {
        animation->Play();
        for (engine::AnimationState& state : animation->States()) {
            state.speed = _flipSpeed;
        }
    }
}

bool FlyingCoin::FlyFrom(const Vector3& start) {
    // A target that is missing or has gone also ends the flight, so the caller destroys the coin
    // as if it had arrived.
    if (_time >= _coinMoveTime || !_target) {
        return false;
    }
    Owner().SetPosition(engine::Lerp(start, _target->Position() + _offSet, _coinCurve.Evaluate(_time / _coinMoveTime)));
    // Time grows by a fixed step per call: a move time of 0.5 takes about 25 frames at any frame
    // rate.
    _time += FlightStep;
    return true;
}

engine::Event<const Vector3&>& SkullCoin::OnDestroyCoin() {
    return PerRun<Arrivals>().event;
}

void SkullCoin::OnStart() {
    BeginFlip();
    _initialTime = engine::Time::Real();
}

void SkullCoin::OnUpdate() {
    // The flight starts only once the flip is over. It is given the present position as its start,
    // so each frame covers the curve's share of the distance that is left.
    if (!AdvanceFlip() && !FlyFrom(Owner().Position())) {
        // Listeners get the position before the coin is destroyed.
        OnDestroyCoin()(Owner().Position());
        engine::Destroy(&Owner());
    }
}

bool SkullCoin::AdvanceFlip() const {
    bool flipping = false;
    if (const auto animation = Get<engine::Animation>()) {
        const auto elapsed = static_cast<float>(engine::Time::Real() - _initialTime);
        for (engine::AnimationState& state : animation->States()) {
            // Clamping to the clip's length lets the flip end: at speed 2, a clip of one second is
            // done after half a real second.
            state.time = std::min(elapsed * state.speed, state.Length());
            flipping = flipping || state.time < state.Length();
        }
    }
    return flipping;
}

engine::Routine HeadshotCoin::FlipAndFly() {
    BeginFlip();
    const auto animation = Get<engine::Animation>();
    while (animation && animation->IsPlaying()) {
        co_await engine::NextFrame();
    }
    // Taken once, after the flip, so the whole flight is measured from one fixed point.
    const Vector3 start = Owner().Position();
    while (FlyFrom(start)) {
        co_await engine::NextFrame();
    }
    engine::Destroy(&Owner());
}

}  // namespace quorrel
