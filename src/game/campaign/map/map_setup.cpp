/*
 * Arranges the city panels in a row and puts the pins on them, each job running once when its
 * component is created. Panels are placed by relative anchors in the order of the children, and
 * pins at the waypoints that each region gives for a pin type.
 */
#include "game/campaign/map/map_setup.h"

#include "engine/scene/type.h"
#include "widgets/widget.h"

namespace quorrel {

using engine::Ref;
using engine::SceneObject;

const engine::Registered<MapRegionsPositioner, Menu::RegionsPinsPopulator> registered;

void MapRegionsPositioner::Position() {
    float screens = 0;
    for (const Ref<SceneObject>& panel : Owner().Children()) {
        if (!panel->FindChild("BlackBg")) {
            engine::Log::Error("No black bg at object");
            return;
        }
        if (!panel->FindChild("LockedBg")) {
            engine::Log::Error("No locked bg at object");
            return;
        }
        widgets::Widget& widget = *panel->Get<widgets::Widget>();
        widget.SetAnchor(widgets::Edge::Left, widgets::Anchor{.relative = screens});
        // The increment makes one panel's right edge the next one's left: the first spans 0 to 1,
        // the second 1 to 2.
        widget.SetAnchor(widgets::Edge::Right, widgets::Anchor{.relative = ++screens});
    }
}

namespace Menu {

void RegionsPinsPopulator::PinPrefab::Describe(engine::Type<PinPrefab>& type) {
    type.Field("pinInstance", &PinPrefab::pinInstance).Required();
    type.Field("pinType", &PinPrefab::pinType);
}

void RegionsPinsPopulator::Describe(engine::Type<RegionsPinsPopulator>& type) {
    type.Field("pinPrefabs", &RegionsPinsPopulator::_pinPrefabs);
}

void RegionsPinsPopulator::Init() {
    // Inactive panels are included, or cities hidden at this moment would stay without pins.
    for (const Ref<Region>& region : Owner().GetAllInChildren<Region>(engine::Inactive::Include)) {
        for (const PinPrefab& prefab : _pinPrefabs) {
            const Ref<SceneObject> place = region->GetPinWaypoint(prefab.pinType);
            if (place && region->Owner().SiblingIndex() > 0) {
                widgets::AddChild(*place, *prefab.pinInstance);
            }
        }
        // Runs after the loop so that the new pins are already in place, and for the first city
        // too, which gets none from it.
        region->AdoptPins();
    }
}

}  // namespace Menu
}  // namespace quorrel
