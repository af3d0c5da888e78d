/*
 * Bakes a small test scene into navigation data and checks the paths and nearest points found on
 * it, from the baker through the encoded form to the query and the Navigation functions. AddBlock
 * builds the triangles and BakeSquare the scene, whose coordinates the expected numbers depend on.
 * Moving a block there means working out those numbers again. The last test goes through a spawned
 * surface component instead of a query of its own.
 */
#include "engine/navigation/nav_mesh_query.h"

#include <gtest/gtest.h>

#include "engine/base/error.h"
#include "engine/navigation/nav_mesh_baker.h"
#include "engine/navigation/navigation.h"
#include "support/engine_test.h"
#include "support/errors.h"

namespace engine {
namespace {

/// Adds a box's top and four sides.
void AddBlock(std::vector<Vector3>& corners, Vector3 low, Vector3 high) {
    // Splits the quad into two triangles along the diagonal from a to c. The corners must be given
    // in order round the edge.
    const auto quad = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
        corners.insert(corners.end(), {a, b, c, a, c, d});
    };
    // The top's corners run round its edge, so that each one and the next, wrapping from the last
    // to the first, bound one side of the box.
    const std::array<Vector3, 4> top{{{low.x, high.y, low.z}, {low.x, high.y, high.z}, high, {high.x, high.y, low.z}}};
    quad(top[0], top[1], top[2], top[3]);
    for (std::size_t i = 0; i < top.size(); ++i) {
        const Vector3 a = top[i];
        const Vector3 b = top[(i + 1) % top.size()];
        quad(a, {a.x, low.y, a.z}, {b.x, low.y, b.z}, b);
    }
}

/// A 40 m square with a wall across its middle, a kerb and a house.
NavMeshData BakeSquare(const NavBakeSettings& settings = {}) {
    std::vector<Vector3> corners;
    AddBlock(corners, {-20, -1, -20}, {20, 0, 20});
    AddBlock(corners, {-0.3f, 0, -8}, {0.3f, 3, 8});
    AddBlock(corners, {3, 0, -20}, {20, 0.15f, 20});
    AddBlock(corners, {-18, 0, 10}, {-8, 12, 18});
    return BakeNavMesh(corners, settings);
}

TEST(NavMeshQuery, APathGoesRoundAWallAndUpAKerb) {
    const NavMeshQuery query(NavMeshData::Decode(BakeSquare().Encode()));
    // Both ends are off the surface in height: the start floats 1 m above the ground and the goal
    // lies under the 0.15 m kerb. The path's own ends are therefore compared with the ground below
    // and the kerb's top.
    const auto path = query.FindPath({-5, 1, 1}, {6, 0, 1});
    ASSERT_TRUE(path);
    EXPECT_TRUE(path->complete);
    ASSERT_GE(path->corners.size(), 3u);
    EXPECT_LT(glm::distance(path->corners.front(), {-5, 0, 1}), 0.16f);
    EXPECT_LT(glm::distance(path->corners.back(), {6, 0.15f, 1}), 0.16f);
    // The wall ends at z = 8 or -8, and the first turn has to clear it by some margin. Either way
    // round is accepted, hence the absolute value.
    EXPECT_GT(std::abs(path->corners[1].z), 8.2f);
}

TEST(NavMeshQuery, AnEndFarOffFailsAndACutOffEndGivesPartOfTheWay) {
    const NavMeshQuery query(BakeSquare());
    EXPECT_FALSE(query.FindPath({-5, 0, 0}, {30, 0, 0}));
    EXPECT_FALSE(query.FindPath({-5, 30, 0}, {5, 0, 0}));
    EXPECT_FALSE(query.FindPath({-5, 0, 0}, Vector3(NAN)));

    // The roof is 12 m up with no way to climb it, so the path stops on the ground. That is a
    // result marked incomplete, unlike the ends above, which are too far from any surface and give
    // none.
    const auto toRoof = query.FindPath({-5, 0, 0}, {-13, 12, 14});
    ASSERT_TRUE(toRoof);
    EXPECT_FALSE(toRoof->complete);
    EXPECT_LT(toRoof->corners.back().y, 1.0f);

    EXPECT_FALSE(query.NearestPoint({30, 0, 0}, 9));
    // The square ends at x = 20 and the walkable area a little inside it, near 19.3. From x = 30
    // that is about 10.7 m away, so a reach of 9 misses it and one of 12 finds it.
    EXPECT_NEAR(query.NearestPoint({30, 0, 0}, 12).value().x, 19.3f, 0.4f);
}

TEST(NavMeshBaker, KeepsOnlyGroundThatCanBeReached) {
    NavBakeSettings settings;
    settings.reachableFrom = {{-5, 0, 0}};
    const NavMeshQuery query(BakeSquare(settings));
    EXPECT_FALSE(query.NearestPoint({-13, 12, 14}, 2));
    // This point is on the floor enclosed by the house, which cannot be reached from the start
    // point any more than the roof can.
    EXPECT_FALSE(query.NearestPoint({-13, 0, 14}, 2));
    EXPECT_TRUE(query.FindPath({-5, 0, 0}, {15, 0, 15}).value().complete);

    // A start point that lies on no ground leaves nothing to keep, which is an error and not an
    // empty mesh.
    settings.reachableFrom = {{100, 0, 0}};
    EXPECT_THROW(BakeSquare(settings), Error);
    EXPECT_THROW(BakeNavMesh(std::vector<Vector3>{{0, 0, 0}, {0, 9, 0}, {9, 0, 9}}), Error);
}

TEST(NavMeshData, DamagedFilesAreRefusedOrHarmless) {
    const std::string good = BakeSquare().Encode();
    // Baking the same scene twice must give identical bytes.
    EXPECT_EQ(good, BakeSquare().Encode());
    for (std::size_t i = 0; i < good.size(); ++i) {
        // Cutting the data at every length, from nothing to one byte short, must be noticed.
        EXPECT_THROW(NavMeshData::Decode(good.substr(0, i)), Error);
    }
    std::size_t refused = 0;
    for (std::size_t i = 0; i < good.size(); ++i) {
        std::string damaged = good;
        // Flips two bits of a single byte. Some such changes may still decode, so the loop asks
        // only that decoding and searching either work or throw Error. Any other exception fails
        // the test.
        damaged[i] = static_cast<char>(damaged[i] ^ 0x41);
        try {
            NavMeshQuery(NavMeshData::Decode(damaged)).FindPath({-5, 0, 1}, {6, 0, 1});
        } catch (const Error&) {
            ++refused;
        }
    }
    EXPECT_GT(refused, 0u);
}

using NavigationTest = support::EngineTest;

TEST_F(NavigationTest, PathsExistWhileASurfaceIsEnabled) {
    WriteContent("navigation/TestSquare.nav", BakeSquare().Encode());
    const auto surface = Spawn(R"({"components": {"NavMeshSurface": {"mesh": "TestSquare"}}})");
    EXPECT_TRUE(Navigation::FindPath({-5, 0, 0}, {5, 0, 0}));
    EXPECT_TRUE(Navigation::NearestPoint({30, 0, 0}, 12));
    surface->SetActive(false);
    EXPECT_FALSE(Navigation::FindPath({-5, 0, 0}, {5, 0, 0}));

    // A file that holds only these four letters must fail on spawning, with an error that names
    // the file.
    WriteContent("navigation/TestTorn.nav", "QNAV");
    EXPECT_ERROR(Spawn(R"({"components": {"NavMeshSurface": {"mesh": "TestTorn"}}})"), "TestTorn.nav");
}

}  // namespace
}  // namespace engine
