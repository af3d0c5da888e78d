// Coins that flip where they appear, fly to their target and are gone. The flip is the object's `Animation`, whose
// clips must end.
#pragma once

#include "engine/base/curve.h"
#include "engine/scene/component.h"

namespace quorrel {

class FlyingCoin : public engine::Component {
public:
    static void Describe(engine::Type<FlyingCoin>& type);

    const engine::Ref<engine::SceneObject>& Target() const { return _target; }
    void SetTarget(engine::SceneObject* target) { _target = target; }
    void SetOffSet(const engine::Vector3& offset) { _offSet = offset; }

protected:
    /// Goes to its parent's origin and starts the flip.
    void BeginFlip();
    /// One frame of the flight, whatever the frame's length. False when it has arrived.
    bool FlyFrom(const engine::Vector3& start);

private:
    float _flipSpeed = 1;
    float _coinMoveTime = 0;  // a frame counts as one physics step
    engine::Curve _coinCurve;
    engine::Ref<engine::SceneObject> _target;
    engine::Vector3 _offSet{0.0f};
    float _time = 0;
};

/// Flips in real time, and eases in to its target.
class SkullCoin : public FlyingCoin {
public:
    /// A coin has arrived, with its place.
    static engine::Event<const engine::Vector3&>& OnDestroyCoin();

private:
    void OnStart() override;
    void OnUpdate() override;
    bool AdvanceFlip() const;

    double _initialTime = 0;  // real seconds
};

/// Flips in game time.
class HeadshotCoin : public FlyingCoin {
private:
    void OnStart() override { Start(FlipAndFly()); }
    engine::Routine FlipAndFly();
};

}  // namespace quorrel
