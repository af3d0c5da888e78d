/*
 * Keeps the player's points as an accepted score plus a pending total, in which an unanswered
 * delta stays counted until it is settled. PrepareDelta picks the delta; ConcludeSentDelta or
 * DropSentDelta then settles it and moves the index on for the next one. Save and Load carry an
 * unanswered delta and its index into the next run, and Load ends by bringing the loaded counts
 * into agreement.
 */
#include "game/tournament/tournament_player.h"

#include <algorithm>
#include <limits>

#include "game/core/app.h"
#include "game/names/shown_names.h"
#include "game/persistence/save/save_utils.h"
#include "game/services/time/trusted_clock.h"
#include "game/tournament/tournament_client.h"

namespace quorrel {
namespace {

/// No week's loads and deltas come near this: a saved index beyond it is none the game wrote. It stays far below what
/// the service takes, so that every later load and delta of the week still has an index of its own there.
constexpr int64_t MostSavedIndex = AbstractTournamentClient::MostScoreIndex / 2;

int64_t ReachableIndex(const SaveValue& value) {
    return std::clamp<int64_t>(value.AsLong(), 0, MostSavedIndex);
}

}  // namespace

void TournamentPlayer::SetName(const std::string& name) {
    // The bounded names are compared, so an overlong name that is cut down to the current one does
    // not mark the record dirty.
    if (std::string bounded = BoundedName(name); bounded != _name) {
        _name = std::move(bounded);
        Dirty = true;
    }
}

void TournamentPlayer::ConcludeEarnings() {
    // Score() is the same before and after: 100 accepted and 30 pending become 130 and 0.
    _score += UnsyncedEarnedPoints;
    UnsyncedEarnedPoints = 0;
    ScoreIndex += 1;
}

void TournamentPlayer::ResetEarnings() {
    _score = 0;
    UnsyncedEarnedPoints = 0;
    ScoreIndex = 0;
    SentEarnedPoints = 0;
    SentScoreIndex = 0;
}

void TournamentPlayer::PrepareDelta() {
    if (!HasDeltaInDoubt()) {
        // The points stay in UnsyncedEarnedPoints while the delta is out; they leave it when the
        // delta is settled.
        SentEarnedPoints = std::min(UnsyncedEarnedPoints, AbstractTournamentClient::MostDeltaPoints);
        SentScoreIndex = ScoreIndex;
    }
}

void TournamentPlayer::ConcludeSentDelta() {
    // The points are added first, because DropSentDelta zeroes them. With 100 accepted, 50 pending
    // and 30 sent, this leaves 130 and 20.
    _score += SentEarnedPoints;
    DropSentDelta();
}

void TournamentPlayer::DropSentDelta() {
    UnsyncedEarnedPoints -= SentEarnedPoints;
    // After a load ScoreIndex is usually past the sent index, hence the larger of the two: saved
    // at 4 with a delta under 4, it loads as 5 and becomes 6 here.
    ScoreIndex = std::max(ScoreIndex, SentScoreIndex) + 1;
    SentEarnedPoints = 0;
    SentScoreIndex = 0;
}

SaveValue TournamentPlayer::Save(const SaveDocument& /*document*/) const {
    SaveObject object;
    object.Set(SaveTag::Id, Id.value_or(""));
    object.Set(SaveTag::Name, _name);
    object.Set(SaveTag::Score, _score);
    object.Set(SaveTag::Dirty, Dirty);
    object.Set(SaveTag::Registered, Registered);
    object.Set(SaveTag::NextEnergyDate, SaveUtils::SaveDateTime(NextEnergyDate.ToUniversalTime()));
    object.Set(SaveTag::UnsyncedEarnedPoints, UnsyncedEarnedPoints);
    object.Set(SaveTag::ScoreIndex, ScoreIndex);
    if (HasDeltaInDoubt()) {
        object.Set(SaveTag::SentEarnedPoints, SentEarnedPoints);
        object.Set(SaveTag::SentScoreIndex, SentScoreIndex);
    }
    return object;
}

void TournamentPlayer::Load(const SaveValue& value, const SaveDocument& /*document*/) {
    if (!value.IsObject()) {
        return;
    }
    const SaveObject& object = value.AsObject();
    if (object.Has(SaveTag::Id)) {
        const std::string& id = object[SaveTag::Id].AsString();
        // Save writes a missing id as an empty string; it has to come back as none, since the
        // manager tests Id for presence before sending.
        Id = id.empty() ? std::nullopt : std::optional(id);
    }
    if (object.Has(SaveTag::Name)) {
        _name = BoundedName(object[SaveTag::Name].AsString());
    }
    if (object.Has(SaveTag::Score)) {
        _score = std::max(0, object[SaveTag::Score].AsInt());
    }
    if (object.Has(SaveTag::Dirty)) {
        Dirty = object[SaveTag::Dirty].AsBool();
    }
    if (object.Has(SaveTag::Registered)) {
        Registered = object[SaveTag::Registered].AsBool();
    }
    if (object.Has(SaveTag::NextEnergyDate)) {
        const SaveValue& date = object[SaveTag::NextEnergyDate];
        NextEnergyDate =
            date.IsArray() ? SaveUtils::LoadDateTime(date, engine::DateTime::MinValue()) : App::DateTime().UtcNow();
    }
    if (object.Has(SaveTag::UnsyncedEarnedPoints)) {
        UnsyncedEarnedPoints = object[SaveTag::UnsyncedEarnedPoints].AsInt();
    }
    if (object.Has(SaveTag::ScoreIndex)) {
        // Each run sends its new deltas under new indexes; a delta in doubt keeps its own.
        ScoreIndex = ReachableIndex(object[SaveTag::ScoreIndex]) + 1;
    }
    if (object.Has(SaveTag::SentEarnedPoints)) {
        SentEarnedPoints = object[SaveTag::SentEarnedPoints].AsInt();
        SentScoreIndex = ReachableIndex(object[SaveTag::SentScoreIndex]);
    }
    // This comes last because the delta is bounded by the pending points; with this limit only
    // negative pending points are changed.
    KeepEarnable(std::numeric_limits<int>::max());
}

void TournamentPlayer::KeepEarnable(int64_t most) {
    // The pending points are bounded before the delta that is part of them. `most` must not be
    // negative, as std::clamp needs ordered bounds.
    UnsyncedEarnedPoints = static_cast<int>(std::clamp<int64_t>(UnsyncedEarnedPoints, 0, most));
    SentEarnedPoints =
        std::clamp(SentEarnedPoints, 0, std::min(UnsyncedEarnedPoints, AbstractTournamentClient::MostDeltaPoints));
    if (SentEarnedPoints == 0) {
        SentScoreIndex = 0;
    }
}

}  // namespace quorrel
