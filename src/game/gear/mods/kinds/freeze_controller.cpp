/*
 * Shatters a frozen target: stops the ice smoke, sets off the blast and plays its feedback, after
 * the kill cam if one is running. ShatterExplosion is the entry and starts DoExplosionFeedback,
 * which plays the feedback itself or leaves it to WaitKillCam. While that listener is attached
 * _isWaiting is set, which tells OnDisable whether there is one to remove.
 */
#include "game/gear/mods/kinds/freeze_controller.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/type.h"
#include "game/gear/mods/mod_data.h"
#include "game/mission/level_controller.h"
#include "game/world/effects/explosion.h"

namespace quorrel::Player::Mods {
namespace {

const engine::Registered<FreezeController> registered;

}  // namespace

void FreezeController::Describe(engine::Type<FreezeController>& type) {
    type.Field("explosion", &FreezeController::_explosion);
    type.Field("iceSmoke", &FreezeController::_iceSmoke);
}

void FreezeController::OnCreate() {
    if (_iceSmoke) {
        _iceSmoke->SetActive(true);
    }
}

void FreezeController::OnDisable() {
    // Being disabled during the kill cam drops the postponed feedback.
    if (std::exchange(_isWaiting, false)) {
        if (const engine::Ref<EventManager> events = EventManager::Instance()) {
            events->NotifEvent.Remove(this, &FreezeController::WaitKillCam);
        }
    }
}

void FreezeController::ShatterExplosion() {
    if (_iceSmoke) {
        _iceSmoke->SetActive(false);
    }
    // The target is the object this one hangs under, noted before the blast for PlayFeedback to
    // use later.
    _targetHit = Owner().Parent();
    if (_explosion) {
        _explosion->Explode();
        Start(DoExplosionFeedback());
    }
}

engine::Routine FreezeController::DoExplosionFeedback() {
    const engine::Ref<EventManager> events = EventManager::Instance();
    if (!LevelController::Instance() || !events) {
        co_return;
    }
    co_await engine::NextFrame();
    // Checked a frame after the blast, so that a kill cam begun in between is noticed.
    if (InKillCam()) {
        events->NotifEvent.Remove(this, &FreezeController::WaitKillCam);
        events->NotifEvent.Add(this, &FreezeController::WaitKillCam);
        _isWaiting = true;
    } else {
        PlayFeedback();
    }
}

void FreezeController::WaitKillCam(const EventManager::Event& event) {
    if (event.eventType != EventManager::EventType::KillCamEnded) {
        return;
    }
    if (const engine::Ref<EventManager> events = EventManager::Instance()) {
        events->NotifEvent.Remove(this, &FreezeController::WaitKillCam);
    }
    _isWaiting = false;
    PlayFeedback();
}

void FreezeController::PlayFeedback() {
    // The target may have gone while the kill cam ran.
    if (_explosion && _targetHit) {
        _explosion->DoFeedback(_targetHit);
    }
}

}  // namespace quorrel::Player::Mods
