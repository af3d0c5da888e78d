/*
 * Turns kills and headshots into points and writes them into the participants' records. A score is
 * built as a list of reasons, then summed into the record of the one who earned it. A kill's
 * points depend on the killer's streak and last killer as they stood before it, so the score must
 * be worked out before either record is updated.
 */
#include "game/pvp/match/score/arena_score.h"

#include <algorithm>
#include <cmath>

#include "game/pvp/match/arena_player.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {

namespace {

constexpr int KillBase = 10;
constexpr float TierStep = 2.35f;  // points for each tier above the first
constexpr int StreakStep = 5;
constexpr int MaxStreakBonus = 30;

}  // namespace

PlayerScoreInfo::PlayerScoreInfo(int kills, int deaths, int score, int streak, IArenaPlayer* lastKiller) {
    Update(kills, deaths, score, streak, lastKiller);
}

void PlayerScoreInfo::Update(int kills, int deaths, int score, int streak, IArenaPlayer* lastKiller) {
    _kills = kills;
    _deaths = deaths;
    _score = score;
    _streak = streak;
    _lastKiller = lastKiller;
}

void PlayerScoreInfo::Update(const PlayerScoreInfo& other) {
    Update(other._kills, other._deaths, other._score, other._streak, other._lastKiller);
}

void PlayerScoreInfo::UpdateOnKill(int score, IArenaPlayer* killed) {
    // Cleared first, so that a revenge nobody has read yet is not reported again for this kill.
    _killType = KillType::None;
    ++_kills;
    _score += score;
    ++_streak;
    if (killed != nullptr && killed == _lastKiller) {
        _killType = KillType::Revenge;
        // Revenge is used up here: killing the same opponent again pays none until they have
        // killed this participant once more.
        _lastKiller = nullptr;
    }
}

void PlayerScoreInfo::UpdateOnDeath(IArenaPlayer* killer) {
    _streak = 0;
    // A newer killer replaces an older one, so revenge can be taken only on the latest.
    _lastKiller = killer;
    ++_deaths;
}

KillType PlayerScoreInfo::GetKillType() {
    return std::exchange(_killType, KillType::None);
}

void ArenaScore::AddScorePart(ScorePart part) {
    if (part.score > 0) {
        parts.push_back(std::move(part));
    }
}

int ArenaScore::TotalScore() const {
    int total = 0;
    for (const ScorePart& part : parts) {
        total += part.score;
    }
    return total;
}

ArenaScore ArenaScoreCalculator::GetKillScore(int victimTier, int killerStreak) {
    const float tierBonus = static_cast<float>(victimTier - 1) * TierStep;
    // The streak is the one before this kill, so the third kill in a row is the first to pay:
    // streaks 0 and 1 give 0, 2 gives 5, and 7 or more gives the full 30.
    const int streakBonus = std::clamp(StreakStep * killerStreak - StreakStep, 0, MaxStreakBonus);
    ArenaScore score;
    // Tier 3 adds 2 x 2.35 = 4.7, rounded to 5, for 15 points; tier 1 pays the bare 10.
    score.AddScorePart({"ReasonKill", KillBase + static_cast<int>(std::nearbyint(tierBonus))});
    score.AddScorePart({"ReasonStreak", streakBonus});
    return score;
}

ArenaScore ArenaScoreCalculator::GetKillerScore(IArenaPlayer& killer, IArenaPlayer& killed, int killerStreak,
                                                bool headShot) {
    const WeaponData* weapon = killed.CurrentWeapon();
    // A victim with no weapon counts as tier 1.
    ArenaScore score = GetKillScore(weapon != nullptr ? weapon->MaxTier() : 1, killerStreak);
    if (killer.ScoreInfo().LastKiller() == &killed) {
        score.AddScorePart({"ReasonRevenge", REVENGE_VALUE});
    }
    if (headShot) {
        score.AddScorePart({"ReasonHeadshot", HEAD_SHOT_VALUE});
    }
    return score;
}

ArenaScore ArenaScoreCalculator::GetHeadshotScore() {
    ArenaScore score;
    score.AddScorePart({"ReasonHeadshot", HEAD_SHOT_VALUE});
    return score;
}

ArenaScore ArenaScoreCalculator::OnArenaPlayerKilled(IArenaPlayer& killer, IArenaPlayer& killed, bool headShot,
                                                     PlayerScoreInfo*& killerScore, PlayerScoreInfo*& killedScore) {
    killerScore = &killer.ScoreInfo();
    // With a streak of 3, a revenge headshot on a tier 2 victim gives 12 + 10 + 10 + 2 = 34.
    // `UpdateOnKill` must come after this, since it raises the streak and clears the last killer.
    ArenaScore score = GetKillerScore(killer, killed, killerScore->Streak(), headShot);
    killerScore->UpdateOnKill(score.TotalScore(), &killed);
    killedScore = &killed.ScoreInfo();
    killedScore->UpdateOnDeath(&killer);
    return score;
}

ArenaScore ArenaScoreCalculator::OnArenaPlayerHeadshot(IArenaPlayer& shooter, PlayerScoreInfo*& shooterScore) {
    ArenaScore score = GetHeadshotScore();
    shooterScore = &shooter.ScoreInfo();
    // Must stay equal to the total of `GetHeadshotScore`, or the record and the returned parts
    // would disagree. Kills and streak stay as they are.
    shooterScore->UpdateScore(HEAD_SHOT_VALUE);
    return score;
}

}  // namespace quorrel
