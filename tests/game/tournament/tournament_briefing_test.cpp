/*
 * Checks which texts of a tournament mission turn doubled braces into single ones. The fixture
 * writes a text table of its own, restarts the engine, chooses English and loads a briefing whose
 * mission code is the prefix of the table's keys.
 */
#include "game/tournament/tournament_briefing.h"

#include "engine/scene/scenes.h"
#include "support/engine_test.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

/// The words of a tournament mission whose texts hold doubled braces, in English.
class TournamentBriefingTest : public support::EngineTest {
protected:
    void SetUp() override {
        WriteContent("text/braced_tournament.json", R"({"columns": ["ChineseSoft", "English"], "texts": {
            "BracedBriefs": ["同上", "Stop {{them}}"],
            "BracedBriefsFull": ["同上", "Stop {{them}} all"],
            "BracedWin": ["同上", "{{Done}}"],
            "BracedLost": ["同上", "One {{got}} through"],
            "BracedLostTip": ["同上", "Aim {{first}}"],
            "BracedLostTip2": ["同上", "Aim {{again}}"]}})");
        // The table is written before the restart so that it is among the texts loaded, and the
        // language is set before the briefing exists.
        Reboot();
        widgets::Localization::SetLanguage("English");
        LoadScene(
            R"([{"name": "Level", "components": {"RandomMission.TournamentBriefing": {"missionCode": "Braced"}}}])");
    }
};

TEST_F(TournamentBriefingTest, TheBriefingTheWinAndTheSecondTipReadADoubledBraceAsOne) {
    auto& briefing = *engine::Scenes::Find<RandomMission::TournamentBriefing>();
    // The short briefing and the win message also come back in capitals, while the full briefing
    // keeps its case.
    EXPECT_EQ(briefing.GetBriefingShort(), "STOP {THEM}");
    EXPECT_EQ(briefing.GetBriefingFull(), "Stop {them} all");
    EXPECT_EQ(briefing.GetWinMessage(), "{DONE}");
    EXPECT_EQ(briefing.GetLostTipMessage(2), "Aim {again}");
    // The loss and the first tip are shown as they are written.
    EXPECT_EQ(briefing.GetLostMessage(), "One {{got}} through");
    EXPECT_EQ(briefing.GetLostTipMessage(1), "Aim {{first}}");
}

}  // namespace
}  // namespace quorrel
