#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/date_time.h"
#include "engine/base/event.h"
#include "game/persistence/save/saveable.h"

namespace quorrel {

/// What the tournament knows of the local player: his id and name on the tournament service, the week's score that the
/// service has accepted, the points earned and not yet accepted, and the index to send with the next score delta.
/// The tournament manager owns it and saves it in its own save object. Loading takes what it can read.
class TournamentPlayer : public ISaveable {
public:
    enum class SaveTag {
        Id = 0,
        Name = 1,
        Score = 2,
        Dirty = 3,
        Registered = 4,
        // 5 to 7 stay reserved: the store once kept energy dates here.
        LastSpentEnergyDate = 5,
        LastGainedEnergyDate = 6,
        TournamentEnergy = 7,
        NextEnergyDate = 8,
        UnsyncedEarnedPoints = 9,
        ScoreIndex = 10,
        SentEarnedPoints = 11,
        SentScoreIndex = 12,
    };

    /// Nothing raises it here; the manager listens to it all the same.
    engine::Event<int, int> OnTournamentPlayerEnergyChanged;

    /// The accepted score with the points still pending.
    int Score() const { return _score + UnsyncedEarnedPoints; }
    int SyncedScore() const { return _score; }
    /// Sets the accepted score only.
    void SetScore(int score) { _score = score; }
    const std::string& Name() const { return _name; }
    /// Kept to `PlayerNameMostBytes`. A new name marks the record dirty; the same one changes nothing.
    void SetName(const std::string& name);

    /// The pending points join the score, and the next delta takes the next index.
    void ConcludeEarnings();
    void ResetEarnings();
    bool PlayedCurrentTournament() const { return ScoreIndex > 0; }

    /// Takes the pending points as the delta to send, as many as one delta may carry, unless one sent before is still
    /// unanswered: that one goes again, with its own index, so that the service can tell it from a new one.
    void PrepareDelta();
    bool HasDeltaInDoubt() const { return SentEarnedPoints != 0; }
    /// The service has the delta that was sent: its points join the score, and later deltas take later indexes.
    void ConcludeSentDelta();
    /// The service has refused the delta that was sent, for good: its points are given up, so that the later ones can
    /// go, under later indexes.
    void DropSentDelta();

    SaveValue Save(const SaveDocument& document) const override;
    /// Keeps the score and the indexes within what the game and its service can reach; the pending points are the
    /// manager's to bound (`KeepEarnable`).
    void Load(const SaveValue& value, const SaveDocument& document) override;
    /// Brings the pending points within 0..`most`, and the delta in doubt among them within what one delta carries.
    void KeepEarnable(int64_t most);

    /// These include the points of the delta in doubt.
    int UnsyncedEarnedPoints = 0;
    int64_t ScoreIndex = 0;
    /// The delta last sent and not yet answered; 0 points for none.
    int SentEarnedPoints = 0;
    int64_t SentScoreIndex = 0;
    /// None until the service has given one.
    std::optional<std::string> Id;
    int Rank = 0;
    bool Dirty = false;
    bool Registered = false;
    engine::DateTime NextEnergyDate = engine::DateTime::FromTicks(0, engine::DateTimeKind::Utc);

private:
    std::string _name;
    int _score = 0;
};

}  // namespace quorrel
