/*
 * Builds a match result from loose JSON members, bringing each value to text first so that 7 and
 * "7" read alike.
 */
#include "game/pvp/match/match_end_result.h"

#include "engine/base/format.h"
#include "engine/base/text.h"

namespace quorrel::Game::Multiplayer {
namespace {

/// A JSON value as its text: a text as it is, anything else as JSON.
std::string TextForm(const engine::Json& value) {
    return value.IsString() ? value.AsString() : value.Dump();
}

}  // namespace

MatchEndResult MatchEndResult::FromArgs(const engine::Json::Object& args) {
    MatchEndResult result;
    for (const auto& [name, value] : args) {
        const std::string text = TextForm(value);
        if (name == "matchId") {
            result.matchId = text;
        } else if (name == "success") {
            // A JSON true dumps as "true" and passes as well; any other text gives false.
            result.success = engine::ToLower(text) == "true";
        } else if (name == "score" || name == "rank" || name == "scoreDelta") {
            const std::optional<int> number = engine::TryParseInt(text);
            int& field = name == "score" ? result.score : name == "rank" ? result.rank : result.scoreDelta;
            // Text that is no integer leaves the field as it was: "abc" for the rank keeps 0.
            field = number.value_or(field);
        }
    }
    return result;
}

}  // namespace quorrel::Game::Multiplayer
