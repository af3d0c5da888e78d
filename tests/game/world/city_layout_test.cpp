/*
 * Checks when reading a city's layout returns a shared document and when it parses the file again.
 * Two kinds of evidence are used: equal addresses mean the same parsed document, and the number of
 * roads tells which version of the file was read. The first fixture writes small layouts of its
 * own, and the last test watches a real level load.
 */
#include "game/world/city_layout.h"

#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "engine/base/json_reader.h"
#include "game/core/app.h"
#include "game/mission/level_controller.h"
#include "game_support/game_test.h"
#include "game_support/levels.h"
#include "support/engine_test.h"

namespace quorrel {
namespace {

using testing::HasSubstr;

class CityLayoutTest : public support::EngineTest {
protected:
    void WriteLayout(const std::string& city, int lanes) {
        std::string roads;
        for (int lane = 0; lane < lanes; ++lane) {
            // The first road gets no comma before it, which keeps the JSON valid: two lanes give
            // L0, then a comma and L1.
            roads += fmt::format(R"({}"L{}": {{"position": [0, 0, 0], "next": []}})", lane == 0 ? "" : ", ", lane);
        }
        WriteContent(CityLayout::Path(city), fmt::format(R"({{"roads": {{{}}}}})", roads));
    }

    static int Lanes(const std::string& city) {
        return static_cast<int>(CityLayout::Read(city)["roads"].Members().size());
    }
};

TEST_F(CityLayoutTest, IsSharedByCityWhileASharingLivesAndReadAfreshOtherwise) {
    WriteLayout("North", 1);
    WriteLayout("South", 2);
    {
        const CityLayout::Sharing sharing = CityLayout::Share();
        EXPECT_EQ(&CityLayout::Read("North").Value(), &CityLayout::Read("North").Value());
        EXPECT_EQ(Lanes("North"), 1);
        EXPECT_EQ(Lanes("South"), 2);
        {
            // Ending an inner sharing must not drop what the outer one keeps. That is why the
            // rewritten file with 3 roads still reads as 1 until the outer scope closes.
            const CityLayout::Sharing nested = CityLayout::Share();
        }
        // The outer one still holds what was read.
        WriteLayout("North", 3);
        EXPECT_EQ(Lanes("North"), 1);
    }
    EXPECT_EQ(Lanes("North"), 3);
    // Both readers are alive while their addresses are compared, so the second cannot simply reuse
    // the memory of the first.
    EXPECT_NE(&CityLayout::Read("North").Value(), &CityLayout::Read("North").Value());

    // A new sharing begins empty and reads nothing ahead, so a file changed after Share but before
    // the first Read is seen as changed.
    const CityLayout::Sharing next = CityLayout::Share();
    WriteLayout("North", 4);
    EXPECT_EQ(Lanes("North"), 4);
}

TEST_F(CityLayoutTest, ABrokenOrMissingLayoutFailsEveryTimeAndIsNotKept) {
    const CityLayout::Sharing sharing = CityLayout::Share();
    WriteContent(CityLayout::Path("Broken"), R"({"roads": {)");
    // The second attempt proves that a failure leaves nothing behind that would pass for a layout.
    // The try block is there because the message has to name the file, which EXPECT_THROW cannot
    // check.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            CityLayout::Read("Broken");
            ADD_FAILURE() << "a broken layout was read";
        } catch (const engine::Error& error) {
            EXPECT_THAT(error.what(), HasSubstr("cities/Broken.json"));
        }
    }
    EXPECT_THROW(CityLayout::Read("Nowhere"), engine::Error);

    // The sharing from the top of the test is still alive, so a repaired file is picked up without
    // starting a new one.
    WriteLayout("Broken", 2);
    EXPECT_EQ(Lanes("Broken"), 2);
}

using CityLayoutInGameTest = support::GameTest;

TEST_F(CityLayoutInGameTest, ALevelsLoadSharesItsCitysLayoutAndKeepsNoneOnceLoaded) {
    StartApp();
    App::PlayLevel(&support::Level("DowntownStory01"));
    // The city's scene is already there while the level is still loading, and it is in this
    // stretch that the layout has to be shared.
    ASSERT_TRUE(RunUntil([] { return bool(engine::Scenes::Named("Downtown")); }));
    EXPECT_EQ(&CityLayout::Read("Downtown").Value(), &CityLayout::Read("Downtown").Value());

    ASSERT_TRUE(WaitUntil([] {
        const engine::Ref<LevelController> level = LevelController::Instance();
        return level && level->IsLoaded();
    }));
    FinishSceneChange();
    // The level's own load ends once the change of scene has.
    RunFrames(2);
    EXPECT_NE(&CityLayout::Read("Downtown").Value(), &CityLayout::Read("Downtown").Value());
}

}  // namespace
}  // namespace quorrel
