/*
 * Keeps replacing waves of plates for as long as the range runs. A mission event sets a latch, and
 * from then on each update checks whether a plate of the current wave is still active. Plates
 * switch themselves off some time after a hit, and that inactive state is what lets the next wave
 * be drawn. Where plates stand and whether they slide is drawn at random from the lanes and ranges
 * bound in Describe.
 */
#include "game/world/range/range_control.h"

#include "engine/base/random.h"
#include "engine/scene/type.h"
#include "game/world/range/range_target.h"

namespace quorrel {
namespace {

const engine::Registered<RangeControl> registered;

}  // namespace

void RangeControl::Lane::Describe(engine::Type<Lane>& type) {
    type.Field("Amplitude", &Lane::Amplitude);
    type.Field("Distance", &Lane::Distance);
    type.Field("Height", &Lane::Height);
}

void RangeControl::Describe(engine::Type<RangeControl>& type) {
    type.Field("lanes", &RangeControl::_lanes);
    type.Field("waveSize", &RangeControl::_waveSize);
    type.Field("targetSpacing", &RangeControl::_targetSpacing);
    type.Field("targetTemplate", &RangeControl::_targetTemplate).Required();
    type.Field("movingChance", &RangeControl::_movingChance);
    type.Field("movingTargetSpeed", &RangeControl::_movingTargetSpeed);
    type.Field("height", &RangeControl::_height);
}

void RangeControl::OnStart() {
    EventManager::Instance()->NotifEvent.Add(this, [this](const EventManager::Event& event) {
        // Once set, the latch holds, because later events of other types are or-ed with it.
        _running = _running || event.eventType == EventManager::EventType::MissionStart;
    });
}

void RangeControl::OnUpdate() {
    if (_running && IsWaveCleared()) {
        NewWave();
    }
}

bool RangeControl::IsWaveCleared() const {
    // An empty reference counts as gone, so it cannot hold up the next wave.
    return std::ranges::none_of(_currentWave, [](const auto& plate) { return plate && plate->IsActive(); });
}

void RangeControl::NewWave() {
    for (const engine::Ref<engine::SceneObject>& plate : _currentWave) {
        // Fallen plates are only inactive, so without this they would pile up in the scene.
        engine::Destroy(plate.Pointer());
    }
    _currentWave.clear();
    const int size = _waveSize.RandomInt();
    _laneCount.assign(_lanes.size(), 0);
    // Returning here leaves an empty wave, which counts as cleared, so the next update draws
    // again.
    if (size < 1 || _lanes.empty()) {
        return;
    }
    for (int board = 0; board < size; ++board) {
        const int index = engine::Random::Range(0, static_cast<int>(_lanes.size()));
        const Lane& lane = _lanes[index];
        // With an Amplitude of 8, a draw of 0.75 gives x = 2. With a spacing of 1.5, the lane's
        // third plate stands 3 metres beyond its Distance.
        const engine::Vector3 position =
            engine::Lerp(lane.Min(), lane.Max(), engine::Random::Value()) +
            engine::Axis::Forward * (static_cast<float>(_laneCount[index]) * _targetSpacing) +
            engine::Axis::Up * _height.RandomValue();
        _laneCount[index] = std::min(_laneCount[index] + 1, MostStacked);
        const engine::Ref<engine::SceneObject> plate =
            engine::Instantiate(*_targetTemplate, {.position = position, .rotation = engine::NoRotation});
        _currentWave.push_back(plate);
        if (engine::Random::Value() < _movingChance) {
            const float half = lane.Amplitude / 2;
            // Each limit is drawn between the plate and its end of the lane: at x = 2 with an
            // Amplitude of 8, from -4 to 2 and from 2 to 4.
            plate->Get<RangeTarget>()->SetMoving(engine::Random::Range(-half, position.x),
                                                 engine::Random::Range(position.x, half),
                                                 _movingTargetSpeed.RandomValue());
        }
    }
}

}  // namespace quorrel
