/*
 * Checks the order in which the menus' resolver does its work: the menu control first, then the
 * clans interactor, then the battle tokens. A probe component placed in a small menus scene adds a
 * word to a list on each call, and the test compares the list once the scene has loaded.
 */
#include <string>
#include <vector>

#include "engine/scene/type.h"
#include "game/clans/clans_interactor_dependent.h"
#include "game/core/app.h"
#include "game/store/currency.h"
#include "game_support/game_test.h"

namespace quorrel {

/// Notes what the menus' resolver hands it, and when their control is ready, in the order they come.
class ResolverProbe : public engine::Component,
                      public IClansInteractorDependent,
                      public IBattleTokenInteractorDependent {
public:
    // Makes the method known by name, so that the scene's event can call it as
    // "Probe:ControlReady".
    static void Describe(engine::Type<ResolverProbe>& type) {
        type.Method("ControlReady", &ResolverProbe::ControlReady);
    }

    void ControlReady(engine::Ref<engine::SceneObject>) { told.emplace_back("control"); }
    void SetClansInteractor(Game::Clans::ClansInteractor*) override { told.emplace_back("clans"); }
    // Compares addresses, so a copy of App's interactor would be noted as "other tokens".
    void SetBattleTokensInteractor(const BattleTokensInteractor& interactor) override {
        told.emplace_back(&interactor == &App::BattleTokensInteractor() ? "tokens" : "other tokens");
    }

    std::vector<std::string> told;
};

namespace {

// Has to exist before the scene is read, since the scene names this component by its type.
const engine::Registered<ResolverProbe> registered;

using MenusResolverTest = support::GameTest;

TEST_F(MenusResolverTest, SetsUpTheControlBeforeHandingOnTheServicesAndTheArenaCurrencyLast) {
    StartApp();
    // Written before GotoMenus, so that the load picks up this scene. "Bare" is listed as a
    // dependent but has no component to take the tokens. The resolver has to pass over it, and the
    // list shows a single "tokens".
    WriteContent("scenes/MenusUI.json", R"({"objects": [
        {"name": "Resolver", "components": {"ModulesVantor.DependencyInjection.MenusResolver": {
            "menusControl": "Menus", "clansObjets": ["/Probe"], "battleTokenDependents": ["/Probe", "/Bare"],
            "menuControlInitializationEvent": [{"call": "Probe:ControlReady", "with": "Menus"}]}}},
        {"name": "Probe", "components": {"ResolverProbe": {}}},
        {"name": "Bare"},
        {"name": "Menus", "components": {"Widget": {"anchor": "fill"}, "Menu.Control": {
            "initialScreen": "Home", "hubScreen": "Home", "backButton": "Back", "windowManager": "Windows",
            "popupsWindowManager": "Popups"}}, "children": [
            {"name": "Screens", "children": [
                {"name": "Home", "components": {"Menu.Screen": {"windows": ["HomeWindow"]}}}]},
            {"name": "Windows", "components": {"Menu.WindowManager": {}}, "children": [
                {"name": "HomeWindow", "template": "windows/Window"}]},
            {"name": "Popups", "components": {"Menu.WindowManager": {}}},
            {"name": "Back"}]}]})");
    App::GotoMenus();
    FinishSceneChange();
    const auto probe = engine::Scenes::Find("Probe")->Get<ResolverProbe>();
    EXPECT_THAT(probe->told, testing::ElementsAre("control", "clans", "tokens"));
}

}  // namespace
}  // namespace quorrel
