#pragma once

#include <string>
#include <vector>

namespace quorrel {

class IArenaPlayer;

/// The kind of a participant's last kill. The rules only ever give `None` and `Revenge`.
enum class KillType { None = 0, Headshot = 1, Revenge = 2, DoubleKill = 4, TrippleKill = 8 };

/// One participant's record of a match. `Score` -1 marks one who quit. Owned by the participant.
class PlayerScoreInfo {
public:
    PlayerScoreInfo() = default;
    PlayerScoreInfo(int kills, int deaths, int score, int streak, IArenaPlayer* lastKiller);

    int Kills() const { return _kills; }
    int Deaths() const { return _deaths; }
    int Score() const { return _score; }
    int Streak() const { return _streak; }
    /// Who killed this participant last, until this participant takes revenge. May be none.
    IArenaPlayer* LastKiller() const { return _lastKiller; }

    void Update(int kills, int deaths, int score, int streak, IArenaPlayer* lastKiller);
    /// Copies the five values, not the kill type.
    void Update(const PlayerScoreInfo& other);
    void UpdateOnKill(int score, IArenaPlayer* killed);
    void UpdateOnDeath(IArenaPlayer* killer);
    void UpdateScore(int amount) { _score += amount; }
    /// Reads the last kill's type once: it is `None` afterwards.
    KillType GetKillType();
    void SetWorstScore() { _score = -1; }

private:
    int _kills = 0;
    int _deaths = 0;
    int _score = 0;
    int _streak = 0;
    IArenaPlayer* _lastKiller = nullptr;
    KillType _killType = KillType::None;
};

/// One reason of a score: a text key and its points.
class ScorePart {
public:
    ScorePart(std::string reason, int score) : reason(std::move(reason)), score(score) {}

    std::string reason;
    int score;
};

/// A score made of its reasons, in the order they were earned.
class ArenaScore {
public:
    /// A part of 0 or less is dropped.
    void AddScorePart(ScorePart part);
    int TotalScore() const;

    std::vector<ScorePart> parts;
};

/// The arena's rules of scoring: a kill by the victim's weapon tier, streaks, revenge and headshots.
class ArenaScoreCalculator {
public:
    static constexpr int HEAD_SHOT_VALUE = 2;
    static constexpr int REVENGE_VALUE = 10;

    static ArenaScore GetKillScore(int victimTier, int killerStreak);
    static ArenaScore GetKillerScore(IArenaPlayer& killer, IArenaPlayer& killed, int killerStreak, bool headShot);
    static ArenaScore GetHeadshotScore();
    static ArenaScore GetPlayerHeadShotScore(const IArenaPlayer&) { return GetHeadshotScore(); }
    /// Scores the kill into both records, which it also hands back.
    static ArenaScore OnArenaPlayerKilled(IArenaPlayer& killer, IArenaPlayer& killed, bool headShot,
                                          PlayerScoreInfo*& killerScore, PlayerScoreInfo*& killedScore);
    /// A hit on the head that did not kill.
    static ArenaScore OnArenaPlayerHeadshot(IArenaPlayer& shooter, PlayerScoreInfo*& shooterScore);
};

}  // namespace quorrel
