/*
 * Feeds short recipes through the workshop and checks what is refused, what a decal covers and
 * where nodes end up. Recipes for whole models go through Make, which files each one in a
 * catalogue as "things/" and its name. The last test carries a model all the way: it is encoded,
 * written as content, spawned by the engine and measured there.
 */
#include "art/shapes/workshop.h"

#include <gtest/gtest.h>

#include "art/kit/gltf_writer.h"
#include "art/shapes/catalogue.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"
#include "support/errors.h"

namespace art {
namespace {

Catalogue Make(const std::string& recipe) {
    Catalogue catalogue;
    AddModels(catalogue, "things", engine::JsonReader::Parse(recipe, "things.json"), Workshop());
    return catalogue;
}

TEST(WorkshopTest, ABadShapeIsRefusedWithItsFileAndPlace) {
    const std::pair<std::string, std::string> cases[] = {
        {R"({"box": [1, 1, 1], "colour": "red"})", "colour"},
        {R"({"box": [1, 1, 1], "color": "mauve"})", "no colour \"mauve\""},
        {R"({"box": [1, 1, 1], "color": "#FF0000*x"})", "expected a number"},
        {R"({"at": [0, 0, 0], "box": [1, 1, 1]})", "begins with its kind"},
        {R"({"slab": [[0, 0], [1, 1]], "width": 1})", "3 entries or more"},
        {R"({})", "cannot be empty"},
        {R"("wheel")", "no piece \"wheel\""},
        {R"("loop")", "holds itself"},
    };
    for (const auto& [shape, problem] : cases) {
        // Puts the shape into an otherwise good recipe. The piece "loop" is present in all cases,
        // yet it may only be complained about in the last one, where a shape uses it.
        const std::string recipe = R"({"pieces": {"loop": ["loop"]}, "models": {"Box": {"shapes": [)" + shape + "]}}}";
        EXPECT_ERROR(Make(recipe), problem);
        EXPECT_ERROR(Make(recipe), "things.json: ");
    }
}

TEST(WorkshopTest, ADecalCoversOnlyWhatFacesItWithinItsOutline) {
    const Mesh ground = Workshop().Build(engine::JsonReader::Parse(R"([{"box": [2, 2, 2]}])", "box"));
    const Bounds decal = Workshop()
                             .Build(engine::JsonReader::Parse(
                                        R"([{"decal": [0.5, 0, 9, 0.25], "from": "front", "lift": 0.1}])", "decal"),
                                    ground)
                             .Extent();
    // The decal starts at x 0.5 and is 9 wide, but the box ends at x 1, so it is cut off there.
    // Its height of 0.25 fits and is kept. The front face lies at z 1, and the lift of 0.1 brings
    // the decal to 1.1. Both corners share that z, so no other side of the box was covered.
    EXPECT_TRUE(engine::Approximately(decal.Min(), Vector3(0.5f, 0.0f, 1.1f)));
    EXPECT_TRUE(engine::Approximately(decal.Max(), Vector3(1.0f, 0.25f, 1.1f)));
}

using WrittenModelTest = support::EngineTest;

TEST_F(WrittenModelTest, TheEngineFindsNodesWhereTheRecipePutThem) {
    const std::string recipe = R"({"models": {"Mast": {"shapes": [{"box": [1, 1, 1]}], "children": {
        "Arm": {"at": [1, 2, 3], "turn": [0, 90, 0], "children": {"Tip": {"at": [0, 0, 2], "active": false}}}}}}})";
    const std::string bytes = EncodeGlb(Make(recipe).at("things/Mast"));
    // Making and encoding the same recipe again must give the same bytes.
    EXPECT_EQ(EncodeGlb(Make(recipe).at("things/Mast")), bytes);

    // Has to come before Spawn, which looks the model up by this path.
    WriteContent("models/things/Mast.glb", bytes);
    const auto tip = Spawn(R"({"model": "things/Mast"})")->FindChild("Arm/Tip");
    // A quarter turn about the upright axis takes the tip's offset (0, 0, 2) to (2, 0, 0). Added
    // to the arm's (1, 2, 3), that gives (3, 2, 3).
    EXPECT_LT(engine::Distance(tip->Position(), Vector3(3, 2, 3)), 0.001f);
    EXPECT_FALSE(tip->ActiveSelf());
}

}  // namespace
}  // namespace art
