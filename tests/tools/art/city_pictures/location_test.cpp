/*
 * Tests the finished cities as a player would meet them, once for each town. One test sweeps the
 * camera around each vantage and counts the triangles in view at two qualities. The other casts
 * physics rays to confirm that places have a floor under them and that the sight lines listed in
 * the location's data are open.
 */
#include "art/city_pictures/location.h"

#include <gtest/gtest.h>

#include "art/cities/place.h"
#include "art/driver/recipe_values.h"
#include "engine/physics/physics.h"
#include "engine/scene/scenes.h"

namespace art::cities {
namespace {

class BuiltCityTest : public testing::TestWithParam<std::string> {};

/// The shot turned to either side, from unzoomed to ten times.
std::vector<Shot> SweepOf(const Shot& ahead) {
    // Seven turns by four fields of view give 28 shots for each vantage. The last field is a
    // tenfold zoom on the first: tan(30°) is 0.577 and tan(3.3°) is 0.0577.
    std::vector<Shot> shots;
    for (const float turn : {-60.0f, -40.0f, -20.0f, 0.0f, 20.0f, 40.0f, 60.0f}) {
        // Only the offset from eye to target is turned, so the eye stays put and the target keeps
        // its distance.
        const Vector3 target = ahead.eye + engine::FromEuler(0.0f, turn, 0.0f) * (ahead.target - ahead.eye);
        for (const float fieldOfView : {60.0f, 32.0f, 16.0f, 6.6f}) {
            shots.push_back({ahead.eye, target, fieldOfView});
        }
    }
    return shots;
}

TEST_P(BuiltCityTest, EveryViewLeavesTrianglesForPeopleAndCars) {
    // A whole view may hold 30,000 triangles at the lowest quality and 60,000 at the highest.
    const std::pair<int, int> budgets[] = {{0, 24'000}, {2, 50'000}};
    Location location(GetParam());
    for (const engine::JsonReader& vantage : location.Data()["vantages"].Members()) {
        for (const Shot& shot : SweepOf(location.ViewFrom(vantage.Name()))) {
            location.Aim(shot);
            // The budgets leave 6,000 triangles free at quality 0 and 10,000 at quality 2. Both
            // counts are taken from the same aimed shot.
            for (const auto& [quality, budget] : budgets) {
                const int triangles = location.CountTriangles(quality);
                // Without this, a view that draws nothing would pass the budget.
                EXPECT_GT(triangles, 0);
                EXPECT_LE(triangles, budget)
                    << vantage.Name() << " at " << shot.fieldOfView << "°, quality " << quality;
            }
        }
    }
}

TEST_P(BuiltCityTest, BulletsReachWhatAVantageIsSaidToSeeAndEveryPlaceHasAFloor) {
    constexpr float Knee = 0.4f;
    const Location location(GetParam());
    const engine::JsonReader places = location.Data()["places"];
    for (const engine::JsonReader& place : places.Members()) {
        const Vector3 position = engine::Scenes::Find(fmt::format("Places/{}", place.Name()))->Position();
        EXPECT_LT(engine::Distance(position, ReadVector3(place["position"])), 0.02f) << place.Name();
        // The ray starts 0.4 above the place and points down, so a floor level with the place is
        // hit at 0.4. A miss is turned into 0, which is outside the tolerance and fails.
        const auto floor = engine::Physics::Raycast({position + engine::Axis::Up * Knee, engine::Axis::Down});
        EXPECT_NEAR(floor ? floor->distance : 0.0f, Knee, 0.05f) << place.Name();
    }
    for (const engine::JsonReader& vantage : location.Data()["vantages"].Members()) {
        const Vector3 eye = location.ViewFrom(vantage.Name()).eye;
        // Keeps the loop below from passing because the list is empty or nearly so.
        EXPECT_GT(vantage["inSight"].Elements().size(), 50u) << vantage.Name();
        for (const engine::JsonReader& name : vantage["inSight"].Elements()) {
            const Vector3 head = ReadVector3(places[name.String()]["position"]) + engine::Axis::Up * EyeHeight;
            // The ray is limited to the distance from eye to head, so what stands behind the
            // person does not count as a hit.
            EXPECT_FALSE(engine::Physics::Raycast({eye, head - eye}, engine::Distance(eye, head)))
                << vantage.Name() << " to " << name.String();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, BuiltCityTest, testing::Values("Harbour", "Downtown", "Desert"),
                         [](const auto& city) { return city.param; });

}  // namespace
}  // namespace art::cities
