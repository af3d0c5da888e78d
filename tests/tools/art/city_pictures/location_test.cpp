#include "art/city_pictures/location.h"

#include <gtest/gtest.h>

#include "art/driver/recipe_values.h"

namespace art::cities {
namespace {

class BuiltCityTest : public testing::TestWithParam<std::string> {};

TEST_P(BuiltCityTest, EveryViewLeavesTrianglesForPeopleAndCars) {
    // A whole view may hold 30,000 triangles at the lowest quality and 60,000 at the highest.
    const std::pair<int, int> budgets[] = {{0, 24'000}, {2, 50'000}};
    Location location(GetParam());
    for (const engine::JsonReader& vantage : location.Data()["vantages"].Members()) {
        for (const float fieldOfView : {60.0f, 32.0f, 16.0f, 6.6f}) {
            Shot shot = location.ViewFrom(vantage.Name());
            shot.fieldOfView = fieldOfView;
            location.Aim(shot);
            for (const auto& [quality, budget] : budgets) {
                const int triangles = location.CountTriangles(quality);
                EXPECT_GT(triangles, 0);
                EXPECT_LE(triangles, budget) << vantage.Name() << " at " << fieldOfView << "°, quality " << quality;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, BuiltCityTest, testing::Values("Harbour", "Downtown", "Desert"),
                         [](const auto& city) { return city.param; });

}  // namespace
}  // namespace art::cities
