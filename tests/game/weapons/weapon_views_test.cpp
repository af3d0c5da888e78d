/*
 * Runs weapon displays inside a started app and checks what a player would see: the weapon's place
 * in the picture, the length of attribute bars, a stand's angle and which lights are on. The
 * fixture starts the app before each test, because the interface pieces and the user's weapons
 * come from it. Interface pieces are spawned under a shared root template, while the stand and the
 * lights stand alone. Time passes only through the waiting and running helpers, so each check
 * follows one of them or a direct setter.
 */
#include "engine/render/camera.h"
#include "game/core/utils/bounds.h"
#include "game/weapons/info/weapon_info_param.h"
#include "game/weapons/view/turn_table.h"
#include "game/weapons/view/weapon_store.h"
#include "game/weapons/view/weapon_view.h"
#include "game_support/weapons.h"
#include "widgets/controls/progress_bar.h"

namespace quorrel {
namespace {

using engine::Ref;
using engine::SceneObject;

class WeaponViews : public support::GameTest {
protected:
    void SetUp() override { StartApp(); }

    // Takes a JSON fragment and makes it the only child of the interface root. The root is what
    // comes back, so callers search its children for the piece they asked for.
    Ref<SceneObject> SpawnInInterface(const std::string& object) {
        return Spawn(R"({"template": "ui/Root", "children": [)" + object + "]}");
    }

    // The curve from [0, 0] to [1, 1] leaves the proportion unbent, so a bar's fill can be worked
    // out by hand from the value and the full amount. Doubled braces are literal ones to fmt.
    Ref<SceneObject> SpawnBar(const std::string& param, float full) {
        return SpawnInInterface(fmt::format(R"({{"template": "weapons/menus/AttributeBar", "components": {{
            "Menu.WeaponInfoParam": {{"parameterText": "ParamNumber", "progressMaxValue": {}, "progressCurve": [[0, 0], [1, 1]],
                                     "paramType": "{}"}}}}}})",
                                            full, param));
    }

    static float Filled(const SceneObject& bar, std::string_view which) {
        return bar.FindDescendant(which)->Get<widgets::ProgressBar>()->Value();
    }
};

TEST_F(WeaponViews, APopupsViewFitsEveryWeaponIntoItsPicture) {
    const Ref<SceneObject> root = SpawnInInterface(R"({"template": "weapons/menus/WeaponView"})");
    WeaponView& view = *root->GetInChildren<WeaponView>();
    const engine::Camera& camera = *view.Owner().GetInChildren<engine::Camera>();
    // One view is reused for the whole list, so this also covers replacing a weapon. The count of
    // one store shows that the previous weapon is gone when the next is measured.
    for (WeaponData* weapon : App::User()->AllWeapons()) {
        SCOPED_TRACE(weapon->Name());
        view.SetWeapon(weapon);
        ASSERT_TRUE(WaitUntil([&] { return root->GetInChildren<WeaponStore>() != nullptr; }));
        ASSERT_EQ(root->GetAllInChildren<WeaponStore>().size(), 1);

        const engine::Bounds body = VantorUtils::GetBounds(*root->GetInChildren<WeaponStore>()->Body());
        for (const engine::Vector3& corner : {body.Min(), body.Max()}) {
            // Both corners are moved to the body's middle depth, so its width and height are
            // judged in a single plane. A viewport runs from 0 to 1, hence the middle of 0.5 with
            // a tolerance of 0.5.
            const engine::Vector3 point = camera.WorldToViewportPoint({corner.x, corner.y, body.center.z});
            EXPECT_NEAR(point.x, 0.5, 0.5);
            EXPECT_NEAR(point.y, 0.5, 0.5);
        }
    }
}

// A bar is as long as its value, or its inverse where less is better, and an upgrade always reaches beyond the present.
TEST_F(WeaponViews, BarsKeepToTheValuesProportionsAndUpgradesLengthenThem) {
    struct Case {
        const char* param;
        float full;
        void (WeaponParams::*set)(float);
        float current, upgraded, maxed;
        float currentBar, upgradedBar, maxedBar;
    };
    // Damage fills 300 / 1000 = 0.3 of its bar. Reloading is inverted, so 3 seconds fill 1 / 3 and
    // the better 2 seconds fill 1 / 2.
    const Case cases[] = {
        {"Damage", 1000, &WeaponParams::SetDamage, 300, 307, 400, 0.3f, 0.307f, 0.4f},
        {"Range", 1200, &WeaponParams::SetRange, 600, 660, 900, 0.5f, 0.55f, 0.75f},
        {"ReloadTime", 1, &WeaponParams::SetReloadTime, 3, 2.8f, 2, 1 / 3.0f, 1 / 2.8f, 0.5f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.param);
        const Ref<SceneObject> bar = SpawnBar(test.param, test.full);
        WeaponParams current, upgraded, maxed;
        (current.*test.set)(test.current);
        (upgraded.*test.set)(test.upgraded);
        (maxed.*test.set)(test.maxed);
        bar->GetInChildren<Menu::WeaponInfoParam>()->SetParams(current, &upgraded, &maxed);
        EXPECT_NEAR(Filled(*bar, "Current"), test.currentBar, 0.0001);
        EXPECT_NEAR(Filled(*bar, "Upgraded"), test.upgradedBar, 0.0001);
        EXPECT_NEAR(Filled(*bar, "Maxed"), test.maxedBar, 0.0001);
    }
}

// The same parameters serve as current, upgraded and maxed. The two previews then have to be
// empty, not merely as long as the current bar of 1 / 2 = 0.5.
TEST_F(WeaponViews, WithNothingToGainThereIsNoPreview) {
    const Ref<SceneObject> bar = SpawnBar("ReloadTime", 1);
    WeaponParams current;
    current.SetReloadTime(2);
    bar->GetInChildren<Menu::WeaponInfoParam>()->SetParams(current, &current, &current);
    EXPECT_FLOAT_EQ(Filled(*bar, "Current"), 0.5f);
    EXPECT_EQ(Filled(*bar, "Upgraded"), 0);
    EXPECT_EQ(Filled(*bar, "Maxed"), 0);
}

TEST_F(WeaponViews, AStandTurnsByItselfUntilItIsLocked) {
    TurnTable& stand =
        *Spawn(R"({"components": {"TurnTable": {"startRotationSpeed": 10, "resetTime": 8}}})")->Get<TurnTable>();
    // Ten degrees a second for two seconds make 20. Locking does not stop the stand where it is:
    // left to turn it would be near 40, but it comes to rest near 270.
    RunSeconds(2);
    EXPECT_NEAR(stand.CurrentAngle(), 20, 0.5);
    stand.SetLock(true);
    RunSeconds(2);
    EXPECT_NEAR(stand.CurrentAngle(), 270, 0.5);
}

TEST_F(WeaponViews, LightsFillUpAndThenAlternate) {
    const Ref<SceneObject> lights = Spawn(R"({"children": [{"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "D"}],
        "components": {"ChristmasWeaponAnimation": {"lights": ["A", "B", "C", "D"],
                                                    "animation": [[0, 0.5], [1, 0.5], [2, 2]]}}})");
    // Joins the names of the lit lights in child order, so one string shows both which are on and
    // which are off. It asks for a light's own active state, not its parent's.
    const auto lit = [&] {
        std::string names;
        for (const SceneObject* light : lights->Children()) {
            names += light->ActiveSelf() ? light->Name() : "";
        }
        return names;
    };
    // Half a second in, the first two of the four are lit. At 2.5 seconds every second one is,
    // beginning with B.
    RunSeconds(0.5);
    EXPECT_EQ(lit(), "AB");
    RunSeconds(2);
    EXPECT_EQ(lit(), "BD");
}

}  // namespace
}  // namespace quorrel
