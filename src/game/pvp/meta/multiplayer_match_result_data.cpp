/*
 * Turns the result of one match into a tagged save object and back. Save writes every field, while
 * Load takes what it finds, so tags missing from a save leave the fields as they were: zeros and
 * empty strings in a newly made object. A field added later needs its tag in both methods, or it
 * will be lost between sessions.
 */
#include "game/pvp/meta/multiplayer_match_result_data.h"

namespace quorrel::Game::Multiplayer {

MultiplayerMatchResultData::MultiplayerMatchResultData(int index, int result, int playerScore, int opponentScore,
                                                       std::string playerId, std::string opponentId,
                                                       std::string matchId)
    : _index(index),
      _result(result),
      _playerScore(playerScore),
      _opponentScore(opponentScore),
      _playerId(std::move(playerId)),
      _opponentId(std::move(opponentId)),
      _matchId(std::move(matchId)) {}

SaveValue MultiplayerMatchResultData::Save(const SaveDocument&) const {
    SaveObject object;
    object.Set(SaveTag::Result, _result);
    object.Set(SaveTag::PlayerScore, _playerScore);
    object.Set(SaveTag::OpponentScore, _opponentScore);
    object.Set(SaveTag::PlayerId, _playerId);
    object.Set(SaveTag::OpponentId, _opponentId);
    object.Set(SaveTag::MatchId, _matchId);
    object.Set(SaveTag::Index, _index);
    return object;
}

void MultiplayerMatchResultData::Load(const SaveValue& value, const SaveDocument&) {
    // A value of another kind changes nothing, and the caller is not told.
    if (!value.IsObject()) {
        return;
    }
    const SaveObject& object = value.AsObject();
    // Pairs each tag with the address of its field, so that one loop body serves them all. The
    // list needs a single element type, which is why numbers and strings go through separate
    // loops.
    for (auto [tag, field] : {std::pair{SaveTag::Result, &_result}, std::pair{SaveTag::PlayerScore, &_playerScore},
                              std::pair{SaveTag::OpponentScore, &_opponentScore}, std::pair{SaveTag::Index, &_index}}) {
        if (object.Has(tag)) {
            *field = object[tag].AsInt();
        }
    }
    for (auto [tag, field] : {std::pair{SaveTag::PlayerId, &_playerId}, std::pair{SaveTag::OpponentId, &_opponentId},
                              std::pair{SaveTag::MatchId, &_matchId}}) {
        if (object.Has(tag)) {
            *field = object[tag].AsString();
        }
    }
}

}  // namespace quorrel::Game::Multiplayer
