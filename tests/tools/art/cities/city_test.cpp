/*
 * Reads a town's recipe from the installed content, builds the city with the seed its job gives
 * for that name, and examines the model, navigation mesh, places and walks that come out. The
 * fixture loads the props first, because reading a city recipe needs them. Two tests use fixed
 * towns to check repeatability and error messages. The parameterised tests run once for each town
 * listed at the end and check that people and cars can get about.
 */
#include "art/cities/city.h"

#include <gtest/gtest.h>

#include "art/cities/road_graph.h"
#include "art/driver/job.h"
#include "art/kit/gltf_writer.h"
#include "engine/base/files.h"
#include "engine/navigation/nav_mesh_query.h"
#include "engine/scene/runtime.h"
#include "support/errors.h"

namespace art::cities {
namespace {

class CityTest : public testing::TestWithParam<std::string> {
protected:
    // The library has to be full before Read is called, since a recipe names its props and an
    // unknown name is an error.
    CityTest() {
        for (const Recipe& file : job.ReadRecipes("props")) {
            props.Read(file.json);
        }
    }

    /// The real recipe, with one piece of its text replaced.
    CityRecipe Read(const std::string& name, std::string_view from = {}, std::string_view to = {}) {
        std::string text = engine::ReadFile(recipes / "cities/towns" / (name + ".json"));
        // With the default arguments, find gives 0 and an empty range is replaced by nothing, so
        // the text stays as it is. Only the first match is replaced. If `from` is not in the
        // recipe, find gives npos and replace throws std::out_of_range, so a case cannot quietly
        // test an unaltered recipe.
        text.replace(text.find(from), from.size(), to);
        return ReadCityRecipe(name, engine::JsonReader::Parse(text, name + ".json"), props);
    }

    City Build(const std::string& name) { return BuildCity(Read(name), job.Seed(name)); }

    // Must stay above `job`, whose initialiser uses it: members are initialised in the order of
    // their declaration.
    std::filesystem::path recipes = engine::Folders::InstalledContent().front() / "recipes";
    Job job{"cities", {.recipes = recipes}};
    PropLibrary props;
};

TEST_F(CityTest, TheSameSeedGivesTheSameBytes) {
    const auto bytesOf = [](const City& city) { return EncodeGlb(city.model) + city.navigation.Encode(); };
    const CityRecipe recipe = Read("Desert");
    const std::string first = bytesOf(BuildCity(recipe, 7));
    // Comparing inside EXPECT_TRUE keeps a failure from printing the two binary strings.
    EXPECT_TRUE(bytesOf(BuildCity(recipe, 7)) == first);
    EXPECT_FALSE(bytesOf(BuildCity(recipe, 8)) == first);
}

TEST_F(CityTest, ABadRecipeNamesItsFileAndPlace) {
    struct Case {
        const char* from;
        const char* to;
        const char* place;
        const char* problem;
    };
    // Each `from` must occur in the Harbour recipe, and its first occurrence must be the one
    // meant. `"rows": [42` is cut off after the number so that the rest of the array stays as it
    // was.
    const Case cases[] = {
        {R"(["lighthouse"])", R"(["lightmouse"])", "blocks[Roads].props[0].put[0]", R"(no prop "lightmouse")"},
        {R"("F1:F2")", R"("F1:Z2")", "blocks[Roads].cells", R"(no cell "Z2")"},
        {R"("F1:F2")", R"("E1:F2")", "blocks[Roads]", "cell E1 is already in another block"},
        {R"("fill": "townhouse")", R"("fill": "hut")", "fill", R"(no style "hut")"},
        {R"("floors": [2, 4])", R"("floors": [2, 400])", "styles.townhouse.floors[1]", "expected 0 to 60"},
        {R"("rows": [42)", R"("rows": [20)", "blocks[0]", "too narrow for buildings"},
        {R"("hillHeight")", R"("hillHieght")", "horizon", "hillHieght"},
    };
    for (const Case& bad : cases) {
        EXPECT_ERROR(Read("Harbour", bad.from, bad.to), std::string("Harbour.json: ") + bad.place);
        EXPECT_ERROR(Read("Harbour", bad.from, bad.to), bad.problem);
    }
}

TEST_P(CityTest, PeopleCanReachEveryPlaceOnTheGroundAndStandOnEveryRoof) {
    const City city = Build(GetParam());
    const engine::NavMeshQuery navigation(city.navigation);
    std::set<std::string> names;
    for (const Place& place : city.places) {
        // The second member is false if the name was already in the set, so this fails on a
        // duplicate.
        EXPECT_TRUE(names.insert(place.name).second) << place.name;
        if (place.kind == PlaceKind::Roof) {
            // A roof only needs mesh within 0.5 of it; no path from the street is asked for.
            EXPECT_TRUE(navigation.NearestPoint(place.position, 0.5f)) << place.name;
        } else if (place.kind != PlaceKind::Vantage && place.kind != PlaceKind::Balcony) {
            const auto path = navigation.FindPath(city.walks.front().position, place.position);
            // A partial path also counts as a failure. ASSERT leaves the test here, because the
            // next line reads through `path`.
            ASSERT_TRUE(path && path->complete) << place.name;
            EXPECT_LT(engine::Distance(path->corners.back(), place.position), 0.6f) << place.name;
        }
    }
    for (const GraphNode& waypoint : city.walks) {
        EXPECT_FALSE(waypoint.next.empty()) << waypoint.name;
    }
}

TEST_P(CityTest, CarsComeAndGoOnlyOutOfPlayAndKeepToTheRoad) {
    const CityRecipe recipe = Read(GetParam());
    const Layout layout(recipe);
    const Graph roads = BuildRoadGraph(layout);
    // Indices of the nodes that some link leads to. A node missing from it is one where cars can
    // only appear; a node with an empty `next` is one where they can only vanish.
    std::set<size_t> reached;
    for (const GraphNode& node : roads) {
        for (const size_t next : node.next) {
            reached.insert(next);
            // Samples the middle of the link: for ends at (0, 0) and (10, 0), the point (5, 0)
            // must be road.
            EXPECT_EQ(layout.CoverAt(OnPlan(node.position + roads[next].position) / 2.0f), Cover::Road) << node.name;
        }
    }
    // Equal sizes would mean that every node has a link into it, leaving no place for cars to
    // enter.
    EXPECT_LT(reached.size(), roads.size()) << "no way in";
    for (size_t i = 0; i < roads.size(); ++i) {
        if (roads[i].next.empty() || !reached.contains(i)) {
            EXPECT_FALSE(layout.PlayArea().Contains(OnPlan(roads[i].position))) << roads[i].name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, CityTest, testing::Values("Harbour", "Downtown", "Desert"),
                         [](const auto& city) { return city.param; });

}  // namespace
}  // namespace art::cities
