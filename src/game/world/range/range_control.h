#pragma once

#include <vector>

#include "game/core/utils/ranges.h"
#include "game/mission/event_manager.h"

namespace quorrel {

/// Turns a level into a shooting range. From the mission's start it sets up a wave of plates on its lanes, some of
/// them sliding, and a new wave as soon as every plate of the last one has gone; it never stops by itself, so a range
/// mission ends through its scripts. The lanes are in world coordinates, wherever the range's object stands.
class RangeControl final : public engine::Component {
public:
    /// A line across the range, centred on x = 0.
    struct Lane {
        static void Describe(engine::Type<Lane>& type);

        engine::Vector3 Min() const { return {-Amplitude / 2, Height, Distance}; }
        engine::Vector3 Max() const { return {Amplitude / 2, Height, Distance}; }
        engine::Vector3 Center() const { return {0, Height, Distance}; }

        float Amplitude = 0;  // metres across
        float Distance = 0;   // world z
        float Height = 0;     // world y
    };

    static void Describe(engine::Type<RangeControl>& type);

    /// No plate of the wave is active; so is an empty wave.
    bool IsWaveCleared() const;
    void NewWave();

private:
    /// Plates after the third on a lane stand as deep as the fourth.
    static constexpr int MostStacked = 3;

    void OnStart() override;
    void OnUpdate() override;

    std::vector<Lane> _lanes;
    VantorUtils::Range _waveSize;
    float _targetSpacing = 0;  // metres along z between the plates of a lane
    engine::Ref<engine::SceneObject> _targetTemplate;
    float _movingChance = 0;                // 0 to 1
    VantorUtils::Range _movingTargetSpeed;  // metres a second
    VantorUtils::Range _height;             // metres above the lane

    std::vector<engine::Ref<engine::SceneObject>> _currentWave;
    bool _running = false;
    std::vector<int> _laneCount;
};

}  // namespace quorrel
