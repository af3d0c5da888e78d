#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/scene/scene_object.h"
#include "game_support/game_test.h"

namespace quorrel {
namespace {

class GearDressingTest : public support::GameTest {
protected:
    GearDressingTest() {
        StartApp();
        RunFrames(1);
    }
};

// Gear is modelled on a standard body; cloned onto a person, its skin follows that person's joints.
TEST_F(GearDressingTest, APieceClonedOntoABodyFollowsThatBodysJoints) {
    const engine::Ref<engine::SceneObject> body =
        engine::Instantiate(engine::Assets::Load<engine::Model>("people/Soldier")->Root());
    body->SetPosition({10.0f, 0.0f, 5.0f});
    const engine::Ref<engine::SceneObject> hips = body->FindDescendant("Hips");
    ASSERT_TRUE(hips);

    // Cloned away from the body, the piece stands on the joints of its own standard body.
    const engine::Ref<engine::SceneObject> helmet = engine::Instantiate(
        *engine::Assets::LoadTemplate("GearCombatHelmet"), {.position = engine::Vector3(-20.0f, 0.0f, 0.0f)});
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> skins =
        helmet->GetAllInChildren<engine::SkinnedMeshRenderer>(engine::Inactive::Include);
    ASSERT_FALSE(skins.empty());
    engine::SkinnedMeshRenderer& skin = *skins.front();
    EXPECT_NEAR(skin.WorldBounds().center.x, -20.0f, 0.01f);

    EXPECT_GT(skin.BindToSkeleton(*body), 0);
    EXPECT_EQ(skin.BindToSkeleton(*body), 0);
    for (const engine::Ref<engine::SceneObject>& joint : skin.Joints()) {
        EXPECT_EQ(joint, body->FindDescendant(joint->Name())) << joint->Name();
    }
    EXPECT_LT(glm::distance(skin.WorldBounds().center, hips->Position()), 0.01f);
    body->SetPosition({10.0f, 0.0f, 8.0f});
    EXPECT_LT(glm::distance(skin.WorldBounds().center, hips->Position()), 0.01f);

    // Authored bounds replace the loose ones, about the first joint; one bone a vertex is allowed, four is the most.
    skin.SetLocalBounds(engine::Bounds{{0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f}});
    EXPECT_NEAR(skin.WorldBounds().extents.x, 1.0f, 0.01f);
    skin.SetQuality(0);
    EXPECT_EQ(skin.Quality(), 1);
}

}  // namespace
}  // namespace quorrel
