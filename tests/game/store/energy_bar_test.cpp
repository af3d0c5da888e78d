#include "game/store/energy/energy_bar.h"

#include <gmock/gmock.h>

#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game_support/shopping_test.h"
#include "widgets/sprite.h"

namespace quorrel {
namespace {

using engine::Ref;

/// The top bar's energy bar on its own, over the campaign's energy.
class EnergyBarTest : public support::ShoppingTest {
protected:
    EnergyBarTest() {
        StartStore();
        App::User()->SetEnergy(3);
        bar = Spawn(R"({"template": "store/EnergyBar"})");
        RunSeconds(1);
    }

    /// The units of the campaign's row as they are drawn this frame: 1 filled, 0 empty, ~ on the way.
    std::string Units() const {
        std::string units;
        for (const Ref<EnergyBarTabUi>& unit :
             bar->FindDescendant("Units")->GetAllInChildren<EnergyBarTabUi>(engine::Inactive::Include)) {
            const float alpha = unit->Owner().FindDescendant("Fill")->Get<widgets::Sprite>()->Alpha();
            units += alpha > 0.99f ? '1' : alpha < 0.01f ? '0' : '~';
        }
        return units;
    }

    bool RowShows() const { return bar->FindDescendant("Units")->IsActive(); }

    Ref<engine::SceneObject> bar;
};

TEST_F(EnergyBarTest, ARowThatDoesNotShowKeepsItsUnitsAndComesBackRightAtOnce) {
    ASSERT_EQ(Units(), "1110000000");

    // Spent to nothing: the row gives way to the time, and its units are left as they were.
    App::User()->SetEnergy(0);
    EXPECT_FALSE(RowShows());
    EXPECT_TRUE(bar->FindDescendant("UnitsTime")->IsActive());
    EXPECT_EQ(Units(), "1110000000");
    RunSeconds(1);
    EXPECT_EQ(Units(), "1110000000");

    // Back at one unit, the row shows that unit alone, with no fading from the three it was left with.
    App::User()->SetEnergy(1);
    EXPECT_TRUE(RowShows());
    EXPECT_FALSE(bar->FindDescendant("UnitsTime")->IsActive());
    EXPECT_EQ(Units(), "1000000000");

    // Changed while the whole bar is hidden, it is right again the moment the bar shows.
    bar->SetActive(false);
    App::User()->SetEnergy(5);
    bar->SetActive(true);
    EXPECT_EQ(Units(), "1111100000");

    // Where it shows, a change still fades in rather than jumping.
    App::User()->SetEnergy(7);
    EXPECT_EQ(Units(), "1111100000");
    RunSeconds(1);
    EXPECT_EQ(Units(), "1111111000");
}

}  // namespace
}  // namespace quorrel
