#pragma once

#include "game/campaign/map/region.h"

// Both of these sit on the object that holds the city panels, and do their work when the map is first shown.

namespace quorrel {

/// Lays its children out side by side, each as wide as the screen. It stops, with an error in the log, at one that
/// lacks its "BlackBg" or "LockedBg".
class MapRegionsPositioner final : public engine::Component {
public:
    void Position();

private:
    void OnCreate() override { Position(); }
};

namespace Menu {

/// Gives every city its pins. The first city's are placed by hand instead, since the guided steps refer to them.
class RegionsPinsPopulator final : public engine::Component {
public:
    struct PinPrefab {
        static void Describe(engine::Type<PinPrefab>& type);

        engine::Ref<engine::SceneObject> pinInstance;
        Region::PinType pinType = Region::PinType::Main;
    };

    static void Describe(engine::Type<RegionsPinsPopulator>& type);

private:
    void OnCreate() override { Init(); }
    void Init();

    std::vector<PinPrefab> _pinPrefabs;
};

}  // namespace Menu
}  // namespace quorrel
