/*
 * Pins the numbers of the arena scoring rules where they are applied: in the calculator, in the
 * kill feed and in the messenger that plays the server's part. The calculator changes the
 * participants' score records as it scores, so a step in a test builds on the streak, last killer
 * and points left by the step before. The victims' patent makes a kill worth the tier 1 value of
 * 10.
 */
#include "game/pvp/match/level/arena_ingame_controller.h"
#include "game/pvp/match/messengers/arena_character_messenger.h"
#include "game/pvp/match/score/arena_score.h"
#include "participant_fixture.h"

namespace quorrel {
namespace {

using test::Participant;

// Keeps the parts in their own order, so a comparison checks the order as well as the reasons and
// points.
std::vector<std::pair<std::string, int>> Parts(const ArenaScore& score) {
    std::vector<std::pair<std::string, int>> parts;
    for (const ScorePart& part : score.parts) {
        parts.emplace_back(part.reason, part.score);
    }
    return parts;
}

TEST(ArenaScoreRules, AKillIsWorthTheVictimsTierAndTheKillersStreak) {
    // Indexed by `tier - 1`: tier 1 pays 10 and tier 12 pays 36, in steps of two or three points.
    const std::vector<int> byTier{10, 12, 15, 17, 19, 22, 24, 26, 29, 31, 34, 36};
    for (int tier = 1; tier <= 12; ++tier) {
        EXPECT_EQ(ArenaScoreCalculator::GetKillScore(tier, 0).TotalScore(), byTier[tier - 1]) << "tier " << tier;
    }
    // Indexed by the streak itself. The bonus starts with 5 at a streak of 2, grows by 5 for each
    // further kill and stays at 30 from 7 on.
    const std::vector<int> byStreak{0, 0, 5, 10, 15, 20, 25, 30, 30};
    for (int streak = 0; streak < static_cast<int>(byStreak.size()); ++streak) {
        const ArenaScore score = ArenaScoreCalculator::GetKillScore(1, streak);
        // Tier 1 alone is worth 10, so the rest is the bonus: at a streak of 4, 25 - 10 = 15.
        EXPECT_EQ(score.TotalScore() - 10, byStreak[streak]) << "streak " << streak;
        // A bonus of nothing is no part at all.
        EXPECT_EQ(score.parts.size(), byStreak[streak] > 0 ? 2u : 1u);
    }
}

TEST(ArenaScoreRules, RevengeIsTakenOnceAndReadOnce) {
    Participant killer("killer");
    Participant victim("victim");
    PlayerScoreInfo* killerScore = nullptr;
    PlayerScoreInfo* victimScore = nullptr;
    // Here `victim` does the killing, so it goes first, with `victimScore` in the killer's place.
    // This gives `killer` somebody to take revenge on.
    ArenaScoreCalculator::OnArenaPlayerKilled(victim, killer, false, victimScore, killerScore);
    EXPECT_EQ(killer.ScoreInfo().Deaths(), 1);
    EXPECT_EQ(killer.ScoreInfo().LastKiller(), &victim);
    EXPECT_EQ(killer.ScoreInfo().Streak(), 0);

    // Sets the record outright: 40 points, a streak of 2 and `victim` as last killer. The streak
    // held before the kill sets the bonus, so the parts are 10 + 5 + 10 + 2 = 27.
    killer.ScoreInfo().Update(2, 1, 40, 2, &victim);
    const ArenaScore revenge =
        ArenaScoreCalculator::OnArenaPlayerKilled(killer, victim, true, killerScore, victimScore);
    EXPECT_EQ(Parts(revenge),
              (std::vector<std::pair<std::string, int>>{
                  {"ReasonKill", 10}, {"ReasonStreak", 5}, {"ReasonRevenge", 10}, {"ReasonHeadshot", 2}}));
    EXPECT_EQ(killer.ScoreInfo().Score(), 40 + 27);
    EXPECT_EQ(killer.ScoreInfo().LastKiller(), nullptr);
    // Reading the kill type clears it, so the second read gives `None`.
    EXPECT_EQ(killer.ScoreInfo().GetKillType(), KillType::Revenge);
    EXPECT_EQ(killer.ScoreInfo().GetKillType(), KillType::None);

    // The last kill raised the streak to 3, so its bonus is now 10 instead of 5.
    const ArenaScore again = ArenaScoreCalculator::OnArenaPlayerKilled(killer, victim, false, killerScore, victimScore);
    EXPECT_EQ(again.TotalScore(), 10 + 10);  // kill and streak, no second revenge
}

// The revenge clears the killer's last killer before the feed recomputes the kill: it must still show what was paid.
TEST(ArenaScoreRules, TheKillFeedShowsARevengeKillAsTheRulesPaidIt) {
    Participant killer("killer");
    Participant victim("victim");
    killer.ScoreInfo().Update(0, 1, 0, 0, &victim);
    PlayerScoreInfo* killerScore = nullptr;
    PlayerScoreInfo* victimScore = nullptr;
    // A streak of 0 adds no part, which leaves 10 + 10 + 2 = 22. This has to run before
    // `KillFeedScore`, so that the feed meets a last killer already cleared.
    const int paid =
        ArenaScoreCalculator::OnArenaPlayerKilled(killer, victim, true, killerScore, victimScore).TotalScore();
    const auto [shown, type] = ArenaIngameController::KillFeedScore(killer, victim, true);
    EXPECT_EQ(paid, 22);
    EXPECT_EQ(shown.TotalScore(), paid);
    EXPECT_EQ(Parts(shown), (std::vector<std::pair<std::string, int>>{
                                {"ReasonKill", 10}, {"ReasonRevenge", 10}, {"ReasonHeadshot", 2}}));
    EXPECT_EQ(type, KillType::Revenge);
}

TEST(ArenaScoreRules, AHeadshotThatDoesNotKillAddsTwoAndNothingElse) {
    Participant shooter("shooter");
    PlayerScoreInfo* score = nullptr;
    EXPECT_EQ(ArenaScoreCalculator::OnArenaPlayerHeadshot(shooter, score).TotalScore(), 2);
    EXPECT_EQ(score, &shooter.ScoreInfo());
    EXPECT_EQ(shooter.ScoreInfo().Score(), 2);
    EXPECT_EQ(shooter.ScoreInfo().Kills(), 0);
    EXPECT_EQ(shooter.ScoreInfo().Streak(), 0);
}

// Damage that leaves exactly nothing kills, so it must score the kill; a corpse must score nothing at all.
TEST(ArenaScoreRules, TheSimulatedServerScoresAKillAtZeroAndNothingOnTheDead) {
    struct Case {
        double health;
        double damage;
        bool headShot;
        int kills;
        int score;
    };
    // 30 - 29 leaves 1: no kill, and 2 points for a headshot only. 30 - 30 and 30 - 31 kill, for
    // 10 and for 10 + 2. Targets that start at 0 or -5 bring nothing, even for a headshot.
    for (const Case& shot : {Case{30, 29, false, 0, 0}, Case{30, 29, true, 0, 2}, Case{30, 30, false, 1, 10},
                             Case{30, 31, true, 1, 12}, Case{0, 50, false, 0, 0}, Case{-5, 50, true, 0, 0}}) {
        Participant shooter("shooter");
        Participant target("target", shot.health);
        ArenaCharacterMessengerAnalyzed messenger;
        // Filled by the listener. It is dereferenced below, so the event must have fired by the
        // time `SendShot` returns.
        std::optional<IArenaPlayer*> validatedTarget;
        const engine::Tracked listener;
        messenger.OnShotValidated.Add(&listener, [&](const std::string&, IArenaPlayer* hit, bool, bool, double damage) {
            validatedTarget = hit;
            // The verdict takes effect here: the shooter applies the damage to the target, or does
            // nothing when the target is null.
            shooter.OnShotValidated("", hit, false, true, damage);
        });
        EXPECT_FALSE(messenger.SendShot(shooter, &target, shot.headShot, true, shot.damage).empty());
        EXPECT_EQ(shooter.ScoreInfo().Kills(), shot.kills) << shot.health << " - " << shot.damage;
        EXPECT_EQ(shooter.ScoreInfo().Score(), shot.score) << shot.health << " - " << shot.damage;
        EXPECT_EQ(target.ScoreInfo().Deaths(), shot.kills);
        // A corpse is not hit again.
        EXPECT_EQ(*validatedTarget, shot.health > 0 ? &target : nullptr);
    }
}

TEST(ArenaScoreRules, AMissIsValidatedWithoutATargetAndScoresNothing) {
    Participant shooter("shooter");
    ArenaCharacterMessengerAnalyzed messenger;
    int validated = 0;
    const engine::Tracked listener;
    messenger.OnShotValidated.Add(&listener, [&](const std::string& id, IArenaPlayer* target, bool, bool hit, double) {
        ++validated;
        EXPECT_EQ(id.size(), 36u);
        EXPECT_EQ(target, nullptr);
        EXPECT_FALSE(hit);
    });
    messenger.SendShot(shooter, nullptr, false, false, 0);
    // Shows that the listener ran exactly once; without this, its inner checks would also pass by
    // not being called.
    EXPECT_EQ(validated, 1);
    EXPECT_EQ(shooter.ScoreInfo().Score(), 0);
}

}  // namespace
}  // namespace quorrel
