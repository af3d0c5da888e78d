/*
 * Turns an order to fire into timed bursts of flash, flying projectile and sound. An order only
 * stores its target, duration and a flag; the next update takes the flag and starts the one
 * routine that paces the shots, and that routine starts another to move each projectile. The
 * routines read the shared fields as they run, so a change to the duration also acts on a burst
 * under way.
 */
#include "game/world/people/killers/weapon.h"

#include "engine/audio/audio_source.h"
#include "engine/base/random.h"
#include "engine/scene/type.h"

namespace quorrel::Person {
namespace {

using engine::Vector3;

const engine::Registered<Weapon> registered;

constexpr float LethalPitch = 0.7f;
constexpr float LethalLoudWithin = 500;  // metres

}  // namespace

void Weapon::Describe(engine::Type<Weapon>& type) {
    type.Field("muzzle", &Weapon::_muzzle).Required();
    type.Field("projectile", &Weapon::_projectile);
    type.Field("projectileLifeTime", &Weapon::_projectileLifeTime);
    type.Field("shootRate", &Weapon::_shootRate);
    type.Field("projectileSpeed", &Weapon::_projectileSpeed);
    type.Field("burstSize", &Weapon::_burstSize);
    type.Field("burstInterval", &Weapon::_burstInterval);
    type.Field("shootFX", &Weapon::_shootFX);
    type.Field("shootInaccuracy", &Weapon::_shootInaccuracy);
    type.Field("shotSound", &Weapon::_shotSound);
    type.Method("StopShooting", &Weapon::StopShooting);
}

void Weapon::Validate() const {
    // The lower bound is tested because a shot's wait is 1 divided by the drawn rate, and the
    // smaller of the two is taken in case they are swapped. The sound methods use the AudioSource
    // without checking for it.
    if (std::min(_shootRate.Min, _shootRate.Max) <= 0 || !Get<engine::AudioSource>()) {
        throw engine::Error("A person's gun needs a shootRate above 0 and an AudioSource");
    }
}

void Weapon::OnStart() {
    ShowFlash(false);
    if (!_shotSound.empty()) {
        _currentShotSound = _shotSound[engine::Random::Range(0, static_cast<int>(_shotSound.size()))];
    }
    // Drawn once, so a gun keeps the same sound and pace for all its bursts.
    _currentShootRate = _shootRate.RandomValue();
}

void Weapon::ShootOnce(const Vector3& target, float duration) {
    // Until the update has started the bursts, a second order still replaces the first.
    if (!_shooting.IsRunning()) {
        _target = target;
        _duration = duration;
        _shoot = true;
        _currentBurst = DrawBurst();
    }
}

void Weapon::StopShooting() {
    // No elapsed time is below 0, so the bursts end at their next test, after the wait they are
    // in. Until then the gun counts as firing and ignores new orders.
    _duration = 0;
    ShowFlash(false);
}

void Weapon::OnUpdate() {
    if (std::exchange(_shoot, false)) {
        _shooting = Start(Bursts());
    }
}

int Weapon::DrawBurst() const {
    return _burstSize.IsZero() ? std::numeric_limits<int>::max() : static_cast<int>(_burstSize.RandomValue());
}

engine::Routine Weapon::Bursts() {
    const double start = engine::Time::Game();
    do {
        ShowFlash(true);
        if (_projectile) {
            Start(Projectile());
        }
        // A burst of 3 counts down to 2, 1 and 0: two short waits, then the flash goes out for the
        // long one. A size cut down to 0 still gives one shot.
        if (--_currentBurst > 0) {
            co_await engine::Seconds(1 / _currentShootRate);
        } else {
            ShowFlash(false);
            co_await engine::Seconds(_burstInterval.RandomValue());
            _currentBurst = DrawBurst();
        }
    } while (engine::Time::Game() - start < _duration);
    ShowFlash(false);
}

engine::Routine Weapon::Projectile() {
    const Vector3 muzzle = _muzzle->Position();
    // The error grows with distance: at 100 metres, an inaccuracy of 0.02 moves the aim by up to 2
    // metres.
    const float spread = engine::Distance(muzzle, _target) * _shootInaccuracy;
    const Vector3 direction = engine::Normalized(_target + engine::Random::InsideUnitSphere() * spread - muzzle);
    const engine::Ref<engine::SceneObject> projectile =
        engine::Instantiate(_projectile, {.position = muzzle, .rotation = engine::LookRotation(direction)});
    // Not left to this routine, which ends early if the gun is taken away.
    engine::Destroy(projectile, _projectileLifeTime);
    PlayShotSound();
    while (projectile) {
        projectile->SetPosition(projectile->Position() + direction * (_projectileSpeed * engine::Time::Delta()));
        co_await engine::NextFrame();
    }
}

void Weapon::HitShot() {
    engine::AudioSource& source = *Get<engine::AudioSource>();
    // Pitch and distance are not put back, so later shots from this source keep them.
    source.SetPitch(LethalPitch);
    source.SetMinDistance(LethalLoudWithin);
    PlayShotSound();
}

void Weapon::ShowFlash(bool show) const {
    if (_shootFX) {
        _shootFX->SetActive(show);
    }
}

void Weapon::PlayShotSound() const {
    Framework::AudioSourceExtensions::PlayOneShot(*Get<engine::AudioSource>(), _currentShotSound);
}

}  // namespace quorrel::Person
