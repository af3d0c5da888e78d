// Aiming as a player does it: a finger on the screen, and an eye on where the shot would go.

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/mission/level_controller.h"
#include "game/shooter/camera_movement.h"
#include "game/shooter/character_shooter.h"
#include "game/world/people/person.h"
#include "playtest/command.h"
#include "playtest/interface.h"
#include "playtest/session.h"

namespace playtest {
namespace {

using engine::Ray;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using quorrel::LevelController;

/// Not the finger that taps.
constexpr int Finger = 1;
constexpr float PatienceSeconds = 15;
/// The share of the remaining turn that the finger makes in a second, and for a moving target, in a second squared.
constexpr float Gain = 9;
constexpr float TrackingGain = 20;
/// A steady lead is only learnt this near the target, in metres.
constexpr float TrackingWithin = 1;
/// Screen heights a second. Faster, the view would overshoot.
constexpr float TopSpeed = 2.4f;
constexpr float ToleranceMetres = 0.03f;
constexpr float SteadySeconds = 0.15f;
/// The frames between the last look at the aim and the shot: the one that lifts the finger, then the fire key's press
/// and its release, which fires. At 60 frames a second the target moves too little in them to matter; on longer
/// frames it is led by the rest.
constexpr float FramesToTheShot = 3;
constexpr float UnledFrameSeconds = 1.0f / 60;
/// The share a second by which the target's measured speed follows its steps, which a walk makes uneven.
constexpr float VelocityEasing = 4;
/// How far from the point that `expect-at` names an object may show, in screen heights.
constexpr float PlaceTolerance = 0.03f;

struct Order {
    explicit Order(const Arguments& arguments) : name(arguments[0]) {
        for (size_t index = 1; index < arguments.Count(); ++index) {
            const std::string& word = arguments[index];
            head = head || word == "head";
            straight = straight || word == "straight";
            if (word != "head" && word != "body" && word != "straight") {
                throw engine::Error("{} is none of head, body and straight", word);
            }
        }
    }

    std::string name;
    bool head = false;
    /// With the crosshair itself, whatever wind and drop will do.
    bool straight = false;
};

/// The first object of that name that is not a dead person.
Ref<SceneObject> FindTarget(const std::string& name) {
    for (const Ref<SceneObject>& object : Interface::FindActive(name)) {
        const Ref<quorrel::Person::Person> person = object->Get<quorrel::Person::Person>();
        if (object->Layer() != engine::Layers::Named("UI") && (!person || person->IsAlive())) {
            return object;
        }
    }
    return nullptr;
}

Ref<engine::Collider> ColliderOf(const SceneObject& target, bool head) {
    if (const Ref<quorrel::Person::Person> person = target.Get<quorrel::Person::Person>()) {
        return head ? person->HeadHitCollider() : person->BodyHitCollider();
    }
    return target.GetInChildren<engine::Collider>();
}

/// How the camera's response grows with a slow drag's speed, near 0.
float SlowDragSlope(const quorrel::Player::CameraMovement::Sensitivity& tuning) {
    return tuning.linearity + (tuning.power == 1 ? 1.0f : 0.0f);
}

Vector2 Bearing(const Vector3& direction) {
    const Vector3 unit = engine::Normalized(direction);
    return Vector2(std::atan2(unit.x, unit.z), std::asin(unit.y)) * engine::RadToDeg;
}

/// One finger's work, a frame at a time.
class Marksman {
public:
    Marksman(const Order& order, SceneObject& target)
        : _straight(order.straight), _target(&target), _collider(ColliderOf(target, order.head)) {
        engine::System::Get<engine::InputQueue>().FingerDown(Finger, _finger);
    }

    void Lift() const { engine::System::Get<engine::InputQueue>().FingerUp(Finger, _finger); }

    /// Moves the finger, or answers true once the aim has held for a moment.
    bool Step() {
        const Ray ray = LineOfFire();
        const float step = engine::Time::RealDelta();
        // A moving target is met where it will be when the shot goes, which is further on the longer the frames.
        const Vector3 mark = Mark();
        if (_lastMark && step > 0) {
            _velocity = engine::Lerp(_velocity, (mark - *_lastMark) / step, engine::Clamp01(step * VelocityEasing));
        }
        _lastMark = mark;
        const Vector3 ahead = _velocity * std::max(0.0f, step - UnledFrameSeconds) * FramesToTheShot;
        const Vector3 way = mark + ahead - ray.origin;
        const Vector2 turn(engine::DeltaAngle(Bearing(ray.direction).x, Bearing(way).x),
                           Bearing(way).y - Bearing(ray.direction).y);
        _missMetres = engine::Magnitude(turn) * engine::DegToRad * engine::Magnitude(way);
        _steadySeconds = _missMetres < ToleranceMetres && !Obstacle() ? _steadySeconds + step : 0;
        if (_steadySeconds >= SteadySeconds) {
            return true;
        }
        _lead = _missMetres < TrackingWithin ? _lead + turn * TrackingGain * step : _lead * 0.5f;
        Drag(turn * Gain + _lead, step);
        return false;
    }

    std::string Trouble() const {
        if (_missMetres < TrackingWithin && Obstacle()) {
            return fmt::format("{} is in the way", Obstacle()->Path());
        }
        return fmt::format("the aim stays {:.2f} m off", _missMetres);
    }

private:
    static quorrel::Player::CharacterShooter& Shooter() { return *LevelController::Instance()->Player(); }

    Vector3 Mark() const { return _collider ? _collider->WorldBounds().center : _target->Position(); }

    Ray LineOfFire() const {
        const engine::Camera& camera = Shooter().CameraMovement()->Camera();
        return _straight ? camera.ViewportPointToRay({0.5f, 0.5f}) : Shooter().AimRay();
    }

    /// What a shot would meet before it. Nothing is in the way of a mere place.
    Ref<SceneObject> Obstacle() const {
        const auto hit = engine::Physics::Raycast(LineOfFire(), engine::Infinity, Shooter().ShootMask());
        return _collider && hit && !hit->collider->Owner().IsChildOf(*_target) ? hit->object : nullptr;
    }

    void Drag(Vector2 degreesASecond, float step) {
        quorrel::Player::CameraMovement& camera = *Shooter().CameraMovement();
        const float degreesAScreen = camera.TouchSensivity() * SlowDragSlope(camera.Tuning()) / 60;
        const Vector2 speed = engine::ClampMagnitude(degreesASecond / degreesAScreen, TopSpeed);
        _finger += speed * step * engine::Screen::Size().y;
        engine::System::Get<engine::InputQueue>().FingerMove(Finger, _finger);
    }

    bool _straight;
    Ref<SceneObject> _target;
    Ref<engine::Collider> _collider;
    Vector2 _finger = engine::Screen::Size() * 0.5f;
    Vector2 _lead{0.0f};  // degrees a second
    std::optional<Vector3> _lastMark;
    Vector3 _velocity{0.0f};  // metres a second
    float _missMetres = 0;
    float _steadySeconds = 0;
};

const Command aim("aim", "NAME [head|body] [straight]", [](Session& session, const Arguments& arguments) {
    const Order order(arguments);
    const auto ready = [&] {
        const Ref<LevelController> level = LevelController::Instance();
        return level && level->State() == LevelController::LevelState::Sniping && FindTarget(order.name);
    };
    if (!session.RunUntil(ready, PatienceSeconds)) {
        throw engine::Error("no mission is being played with anything named {} in it", order.name);
    }
    Marksman marksman(order, *FindTarget(order.name));
    const bool onTarget = session.RunUntil([&] { return marksman.Step(); }, PatienceSeconds);
    marksman.Lift();
    session.RunFrames();
    if (!onTarget) {
        throw engine::Error(marksman.Trouble());
    }
});

/// Where the object shows through the player's camera, with its body for a person, as `aim` takes it.
const Command expectAt("expect-at", "NAME X Y", [](Session& session, const Arguments& arguments) {
    session.Game();
    const Ref<SceneObject> target = FindTarget(arguments[0]);
    const Ref<LevelController> level = LevelController::Instance();
    if (!target || !level || !level->Player()) {
        throw engine::Error("no mission is being played with anything named {} in it", arguments[0]);
    }
    const Ref<engine::Collider> collider = ColliderOf(*target, false);
    const Vector3 mark = collider ? collider->WorldBounds().center : target->Position();
    const Vector3 shown = level->Player()->CameraMovement()->Camera().WorldToScreenPoint(mark);
    const Vector2 wanted = Vector2(arguments.Number(1), arguments.Number(2)) * engine::Screen::Size();
    const float off = engine::Distance(Vector2(shown), wanted) / engine::Screen::Size().y;
    if (shown.z <= 0 || off > PlaceTolerance) {
        const Vector2 at = Vector2(shown) / engine::Screen::Size();
        throw engine::Error("{} shows at {:.3f} {:.3f}{}", arguments[0], at.x, at.y, shown.z <= 0 ? ", behind" : "");
    }
});

}  // namespace
}  // namespace playtest
