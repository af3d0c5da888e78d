#pragma once

#include <string>

#include "game/persistence/save/saveable.h"

namespace quorrel {

/// A ranking prize that a ranking service has announced and the player has not yet collected. Its owner (the
/// tournament, the arena, a clan) keeps at most one and saves it inside its own save object. Loading reads what it
/// finds: a value of the wrong kind reads as empty or 0, and a missing key keeps the field as it was.
class TournamentRewardResource : public ISaveable {
public:
    enum class SaveTag { Id = 0, Index = 1, Position = 2, TournamentId = 3 };

    TournamentRewardResource() = default;
    TournamentRewardResource(std::string id, int index, int position, std::string tournamentId = {})
        : Id(std::move(id)), Index(index), Position(position), TournamentId(std::move(tournamentId)) {}

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

    /// The prize's id on its service, sent back to collect it.
    std::string Id;
    /// The reward tier it pays, 0 the best.
    int Index = 0;
    /// The rank it was won for.
    int Position = 0;
    /// The ranking period it belongs to, where the service says so.
    std::string TournamentId;
};

}  // namespace quorrel
