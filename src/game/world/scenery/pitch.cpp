/*
 * Drives the pitch of an audio source either from the object's own movement or from the game's
 * time scale. The first compares the pose with the one remembered from the previous update, which
 * is first taken on start, and eases towards a target pitch. The second sets the pitch directly,
 * and only when the scale has changed.
 */
#include "game/world/scenery/pitch.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/scene/type.h"
#include "game/core/game_time.h"

namespace quorrel {
namespace {

const engine::Registered<SpeedPitch, TimeScaleToPitch> registered;

}  // namespace

void SpeedPitch::Describe(engine::Type<SpeedPitch>& type) {
    type.Field("pitchAdjustSpeed", &SpeedPitch::_pitchAdjustSpeed);
    type.Field("pitchOffset", &SpeedPitch::_pitchOffset);
    type.Field("translationSensivity", &SpeedPitch::_translationSensivity);
    type.Field("rotationSensivity", &SpeedPitch::_rotationSensivity);
}

void SpeedPitch::OnUpdate() {
    const float delta = engine::Time::Delta();
    // The speeds below are divided by this time. Returning before `RememberPose` also keeps the
    // old pose for the next frame that counts.
    if (delta == 0.0f) {
        return;
    }
    const float speed = engine::Distance(Owner().Position(), _lastPosition) / delta;
    const float turning = engine::Distance(Owner().EulerAngles(), _lastRotation) / delta;
    // Has to follow both measurements; any earlier and the distances would be zero.
    RememberPose();

    // At an offset of 1, a translation sensitivity of 0.1 and 5 metres a second, the target is
    // 1.5, and at half time scale 0.75.
    const float target =
        engine::Time::Scale() * (_pitchOffset + speed * _translationSensivity + turning * _rotationSensivity);
    const auto source = Get<engine::AudioSource>();
    source->SetPitch(engine::Lerp(source->Pitch(), target, _pitchAdjustSpeed * delta));
}

void SpeedPitch::RememberPose() {
    _lastPosition = Owner().Position();
    _lastRotation = Owner().EulerAngles();
}

void TimeScaleToPitch::Describe(engine::Type<TimeScaleToPitch>& type) {
    type.Field("power", &TimeScaleToPitch::_power);
}

void TimeScaleToPitch::OnUpdate() {
    if (GameTime::TimeScale() != _lastTimeScale) {
        _lastTimeScale = GameTime::TimeScale();
        // With a power of 0.5, a time scale of 0.25 gives a pitch of 0.5, so the sound slows less
        // than the game.
        Get<engine::AudioSource>()->SetPitch(std::pow(_lastTimeScale, _power));
    }
}

}  // namespace quorrel
