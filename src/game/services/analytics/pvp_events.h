#pragma once

#include <map>
#include <string>

namespace quorrel {
class IArenaPlayer;
class LevelData;
}  // namespace quorrel

namespace quorrel::Analytics {

/// The events of the arena and its matchmaking. The callers give the values; the counters of a match's messages are
/// kept here and start again after each finished match. Main thread only.
class PvpAnalytics {
public:
    static void PvpMapPinClicked();
    /// `reason` is why the match did not start, empty when it did.
    static void PvpStartClicked(const LevelData* pvpLevel, int playerScore, const std::string& reason);
    static void PvpMatchFound(const std::string& playerId, const std::string& source, bool isAnalyzed);
    /// "minimized" or "user".
    static void PvpCancelClick(const std::string& reason);
    static void PvpMatchmakingCanceled(const std::string& playerId);
    static void PvpMatchMakingError(const std::string& playerId, const std::string& reason);
    static void ArenaMissionStarted(const LevelData* level, const std::string& arenaEventId, int playCount,
                                    int playCountTotal, int avgElo, int avgScore, const std::string& matchId,
                                    float estimatedTime, float elapsedTime, int playerRank);
    static void ArenaSpawnError(const std::string& matchId, const std::string& playerId,
                                const std::string& playerPublicId, const std::map<std::string, int>& initialSpawns);
    static void ArenaMessageSent(bool success);
    static void ArenaOnPlayerRespawn(bool payedRespawn);
    static void ArenaNoTargetsLeft(const std::string& matchId, const std::string& playerId, const IArenaPlayer& player,
                                   const std::map<std::string, IArenaPlayer*>& players);
    struct MatchFinish {
        const LevelData* level = nullptr;
        std::string arenaEventId;
        std::string matchId;
        int playCount = 0;
        int playCountTotal = 0;
        int avgElo = 0;
        int avgScore = 0;
        int playerKillCount = 0;
        int playerDeathCount = 0;
        int playerFinishedPosition = 0;
        int matchTime = 0;
        int playerRank = 0;
        int delta = 0;
        double avgBotGR = 0;
        int highestBotGR = 0;
        double avgBotDmg = 0;
        int highestBotDmg = 0;
    };
    /// Then the share of the match's messages that went out, and the counters start again.
    static void ArenaMissionFinished(const MatchFinish& finish);
    static void PvpResultReported(bool success);
    static void PvpError(const std::string& playerId, const std::string& error);
    static void PvpEventFinished(const std::string& pvpEventId, int totalPlayCount);

    /// A match of one player against one other, online; this edition's arena has none, and nothing sends these.
    struct OneToOneMatch {
        const LevelData* level = nullptr;
        std::string pvpEventId;
        std::string matchId;
        int playCount = 0;
        int playCountTotal = 0;
        int playerElo = 0;
        int opponentElo = 0;
        int playerScore = 0;
        int opponentScore = 0;
        int playerRank = 0;
        bool isHost = false;
    };
    static void PvpMissionStarted(const OneToOneMatch& match, float estimatedTime, float elapsedTime, int lostCount);
    static void PvpMissionFinished(const OneToOneMatch& match, int matchTime, const std::string& reason, int delta);
    static void PvpDisconnect(const std::string& reason);

    static int MessagesSent() { return messagesSent; }
    static int MessagesSuccess() { return messagesSuccess; }

private:
    static inline int messagesSent = 0;
    static inline int messagesSuccess = 0;
};

}  // namespace quorrel::Analytics
