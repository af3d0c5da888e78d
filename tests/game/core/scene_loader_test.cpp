/*
 * Follows scene changes through the app: the fade to black, the load, the callbacks and the fade
 * back. The fixture writes two tiny scenes, starts the game and then records the name of each
 * scene loaded, so the tests can compare the order of loads with the darkness of the overlay. They
 * also cover additive scenes, assets carried over between scenes, requests made during a load, and
 * a scene that does not exist.
 */
#include "engine/assets/assets.h"
#include "engine/render/material.h"
#include "game/core/app.h"
#include "game/core/components/screen_overlay.h"
#include "game_support/game_test.h"
#include "support/errors.h"
#include "widgets/interface_camera.h"

namespace quorrel {
namespace {

using testing::ElementsAre;

class SceneLoader : public support::GameTest {
protected:
    SceneLoader() {
        WriteContent("scenes/Roof.json", R"({"objects": [{"name": "Roof"}]})");
        WriteContent("scenes/Street.json", R"({"objects": [{"name": "Street"}]})");
        StartGame();
        // Subscribed after StartGame, so the scenes loaded while starting are not in the list.
        engine::Scenes::Loaded().Add(
            &listener, [this](engine::Scene& scene, engine::LoadMode) { loaded.push_back(scene.Name()); });
    }

    // The overlay's alpha: 0 shows the scene, 1 hides it fully.
    static float Darkness() { return App::ScreenOverlay()->Color().a; }

    engine::Tracked listener;
    std::vector<std::string> loaded;
};

TEST_F(SceneLoader, HoldsTheNewSceneUntilTheDelayedFadeHasEnded) {
    std::vector<float> progress;
    float darknessWhenLoaded = 0.0f;
    // With the time scale at zero the change must still finish, so neither delay nor fade may
    // depend on scaled time.
    engine::Time::SetScale(0.0f);
    App::LoadSceneAsync({.sceneName = "Roof",
                         .loaded = [&] { darknessWhenLoaded = Darkness(); },
                         .progress = [&](float value) { progress.push_back(value); },
                         .fadeOutDelay = 1.5f});
    // At sixty frames a second, 80 frames are about 1.3 seconds, still inside the delay of 1.5:
    // nothing has darkened or loaded, but input is already blocked.
    RunFrames(80);
    EXPECT_EQ(Darkness(), 0.0f);
    EXPECT_TRUE(loaded.empty());
    EXPECT_TRUE(engine::Scenes::Find("InputBlocker"));

    RunFrames(80);
    EXPECT_FALSE(App::Instance()->ChangingScene());
    // The loaded callback ran while the screen was fully black, so the swap is not seen.
    EXPECT_EQ(darknessWhenLoaded, 1.0f);
    EXPECT_EQ(Darkness(), 0.0f);
    EXPECT_THAT(progress, testing::IsSupersetOf({0.9f, 1.0f}));
    // A hit in the middle of the screen would mean that something still catches input.
    EXPECT_FALSE(widgets::InterfaceCamera::HitAny({640.0f, 360.0f}));
}

TEST_F(SceneLoader, CanPassThroughTheEmptyScene) {
    App::LoadSceneAsync({.sceneName = "Roof", .unloadCurrentFirst = true});
    FinishSceneChange();
    EXPECT_THAT(loaded, ElementsAre("EmptyScene", "Roof"));
}

TEST_F(SceneLoader, StaysBlackForAdditiveScenesAndExtraLoading) {
    // Both requests are made inside the loaded callback, before the screen clears, and so they
    // hold it black. The additive scene finishes by itself; the extra loading lasts until it is
    // switched off.
    App::LoadSceneAsync({.sceneName = "Roof", .loaded = [] {
                             App::LoadSceneAdditiveAsync("Street");
                             App::SetExtraLoading(true);
                         }});
    RunSeconds(3);
    EXPECT_THAT(loaded, ElementsAre("Roof", "Street"));
    EXPECT_EQ(Darkness(), 1.0f);
    EXPECT_TRUE(engine::Scenes::Find("Transitions/Loading"));
    App::SetExtraLoading(false);
    FinishSceneChange();
    EXPECT_FALSE(engine::Scenes::Find("Transitions/Loading"));
}

TEST_F(SceneLoader, KeepsWhatTheOldSceneSharesWithTheNewOnesScenesAndFreesTheRest) {
    WriteContent("materials/Shared.json", R"({"shader": "Unlit"})");
    WriteContent("materials/Left.json", R"({"shader": "Unlit"})");
    const auto renderer = [](std::string_view material) {
        return fmt::format(R"({{"components": {{"MeshRenderer": {{"mesh": "quad", "materials": ["{}"]}}}}}})",
                           material);
    };
    WriteContent("scenes/Before.json", fmt::format(R"({{"objects": [{}, {}]}})", renderer("Shared"), renderer("Left")));
    WriteContent("scenes/Awning.json", fmt::format(R"({{"objects": [{}]}})", renderer("Shared")));
    App::LoadSceneAsync({.sceneName = "Before"});
    FinishSceneChange();
    // Only the identifiers are kept. A reference held here would itself keep a material loaded,
    // which is why the one to Left is dropped before the change.
    const int shared = engine::Assets::Load<engine::Material>("Shared")->InstanceId();
    engine::Ref<engine::Material> left = engine::Assets::Load<engine::Material>("Left");
    const int leftId = left->InstanceId();
    left = nullptr;

    // The roof's scene is in before the awning's, which it asks for, is read.
    App::LoadSceneAsync({.sceneName = "Roof", .loaded = [] { App::LoadSceneAdditiveAsync("Awning"); }});
    FinishSceneChange();
    EXPECT_THAT(loaded, ElementsAre("Before", "Roof", "Awning"));
    // The same identifier means the material stayed loaded throughout; a different one means it
    // was freed and this call read it anew.
    EXPECT_EQ(engine::Assets::Load<engine::Material>("Shared")->InstanceId(), shared);
    EXPECT_NE(engine::Assets::Load<engine::Material>("Left")->InstanceId(), leftId);
}

TEST_F(SceneLoader, DropsARequestForTheMenusDuringALoad) {
    App::LoadSceneAsync({.sceneName = "Roof"});
    RunFrames(3);
    // The request is dropped, not put off: three seconds later only Roof has loaded. The same call
    // works once the change is over.
    App::GotoMenus();
    RunSeconds(3);
    EXPECT_THAT(loaded, ElementsAre("Roof"));
    App::GotoMenus();
    FinishSceneChange();
    EXPECT_THAT(loaded, ElementsAre("Roof", "MenusUI"));
}

TEST_F(SceneLoader, ComesBackToTheOldSceneWhenTheNewOneIsMissing) {
    // The callback must not run for a failed load. One error names the scene, the menus are active
    // again and the screen is clear.
    App::LoadSceneAsync({.sceneName = "Nowhere", .loaded = [] { ADD_FAILURE(); }});
    FinishSceneChange();
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("Nowhere")));
    EXPECT_EQ(engine::Scenes::Active()->Name(), "MenusUI");
    EXPECT_EQ(Darkness(), 0.0f);
}

}  // namespace
}  // namespace quorrel
