/*
 * Moves three kinds of object on every frame: a boat to the height of the waves, a shark by the
 * keys held, and a rotor by adding to its angles. The boat's height is worked out afresh from
 * place and time, while the shark and the rotor build on where the last frame left them. The three
 * share no state.
 */
#include "game/world/traffic/water_and_air.h"

#include "engine/animation/animation.h"
#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "engine/scene/type.h"

namespace quorrel {
namespace {

using engine::Key;
using engine::Vector2;
using engine::Vector3;
using engine::Input::IsHeld;
namespace Axis = engine::Axis;

const engine::Registered<BoatBehaviour, SharkMovement, TurnHelices> registered;

constexpr float MapPixels = 1024;
constexpr float SeaLevel = -0.5f;
constexpr float FullAmplitude = 3;  // metres
constexpr float RadiansPerMetre = 0.1f;

constexpr float SharkFadeSeconds = 0.2f;
constexpr float SharkTurnRadius = 2;  // metres

}  // namespace

void BoatBehaviour::Describe(engine::Type<BoatBehaviour>& type) {
    type.Field("heightMap", &BoatBehaviour::_heightMap).Required();
    type.Field("vehicleLength", &BoatBehaviour::_vehicleLength);
    type.Field("seaRadius", &BoatBehaviour::_seaRadius);
}

// Takes the mean of the wave heights at bow and stern, so a wave that lifts one end and lowers the
// other by as much leaves the boat level with the sea. Only the height changes; the boat isn't
// tilted.
Vector3 BoatBehaviour::CalculateNewPos() const {
    const Vector3 middle = Owner().Position();
    const Vector3 toBow = Owner().Forward() * _vehicleLength;
    return {middle.x, SeaLevel + (WaveHeight(middle + toBow) + WaveHeight(middle - toBow)) / 2, middle.z};
}

float BoatBehaviour::WaveHeight(const Vector3& point) const {
    const Vector2 place(point.x, point.z);
    // The world's origin falls on the middle of the map: 0 gives pixel 512, a quarter of
    // `_seaRadius` gives 768, and half of it or more gives 1024.
    const Vector2 pixel = glm::clamp((place / _seaRadius + 0.5f) * MapPixels, 0.0f, MapPixels);
    const Vector2 fraction = glm::fract(pixel);
    const engine::Image& map = _heightMap->Pixels();
    const auto alpha = [&](int right, int up) {
        // The far edge gives pixel 1024, one past the last of a map that wide, and its neighbour
        // lies further still. Both are held to the last pixel.
        const int x = std::min(static_cast<int>(pixel.x) + right, map.Width() - 1);
        const int y = std::min(static_cast<int>(pixel.y) + up, map.Height() - 1);
        return map.Pixel(x, y).a;
    };
    const float amplitude =
        (engine::Lerp(alpha(0, 0), alpha(1, 0), fraction.x) + engine::Lerp(alpha(0, 1), alpha(1, 1), fraction.y)) / 2;
    // Crests lie 2π / 0.1, or about 63 metres, apart. Because the time is added to the distance,
    // they run inwards as it grows.
    const double phase = engine::Magnitude(place) * RadiansPerMetre + engine::Time::Game();
    // Where the alpha is 1 at all four pixels, the boat's ends move between 3.5 below and 2.5
    // above zero.
    return amplitude * FullAmplitude * static_cast<float>(std::sin(phase));
}

void SharkMovement::Describe(engine::Type<SharkMovement>& type) {
    type.Field("m_moveSpeed", &SharkMovement::m_moveSpeed);
    type.Field("n_moveSpeed", &SharkMovement::n_moveSpeed);
    type.Field("moveSpeed", &SharkMovement::_moveSpeed);
}

void SharkMovement::OnUpdate() {
    Get<engine::Animation>()->CrossFade(Swim(engine::Time::Delta()), SharkFadeSeconds);
}

std::string_view SharkMovement::Swim(float delta) {
    engine::SceneObject& shark = Owner();
    const auto ahead = [&](float speed, std::string_view clip) {
        shark.Translate(Axis::Forward * speed * delta);
        return clip;
    };
    // Swings the shark round a point 2 metres to its side. `side` flips both that point and the
    // axis, which makes a left turn the mirror of a right one. At 30 degrees a second a full
    // circle takes 12 seconds.
    const auto turn = [&](float side, std::string_view clip) {
        shark.RotateAround(shark.Position() + shark.Right() * side * SharkTurnRadius, Axis::Up * side,
                           n_moveSpeed * delta);
        return clip;
    };
    // Turns the shark where it is: it makes no headway while it pitches.
    const auto pitch = [&](float down, std::string_view clip) {
        shark.Rotate(Axis::Right * down * m_moveSpeed * delta);
        return clip;
    };
    // clang-format off
    if (IsHeld(Key::I)) { return ahead(m_moveSpeed, "FastSwim"); }
    if (IsHeld(Key::J)) { return turn(-1, "LT"); }
    if (IsHeld(Key::L)) { return turn(1, "RT"); }
    if (IsHeld(Key::O)) { return pitch(-1, "DiveOut"); }
    if (IsHeld(Key::P)) { return pitch(1, "DiveIn"); }
    if (IsHeld(Key::K)) { return ahead(m_moveSpeed, "Attack1"); }
    if (IsHeld(Key::M)) { return ahead(m_moveSpeed, "Attack2"); }
    if (IsHeld(Key::N)) { return ahead(m_moveSpeed, "Attack3"); }
    // clang-format on
    return ahead(_moveSpeed, "SlowSwim");
}

void TurnHelices::Describe(engine::Type<TurnHelices>& type) {
    type.Field("xRotation", &TurnHelices::_xRotation);
    type.Field("yRotation", &TurnHelices::_yRotation);
    type.Field("zRotation", &TurnHelices::_zRotation);
}

void TurnHelices::OnUpdate() {
    // Wrapping keeps the angles small, so that they don't lose precision over a long run. A step
    // of 20 from 350 gives 10, and one of -20 from 10 gives 350.
    _angles = glm::mod(_angles + Vector3(_xRotation, _yRotation, _zRotation) * engine::Time::Delta(), 360.0f);
    Owner().SetLocalEulerAngles(_angles);
}

}  // namespace quorrel
