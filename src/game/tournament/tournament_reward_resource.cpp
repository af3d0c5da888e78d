/*
 * Writes the prize's fields into a save object under their tags and reads them back key by key.
 */
#include "game/tournament/tournament_reward_resource.h"

namespace quorrel {

SaveValue TournamentRewardResource::Save(const SaveDocument& /*document*/) const {
    SaveObject object;
    // Empty and 0 values are written too, so that loading into an object already in use overwrites
    // its old values.
    object.Set(SaveTag::Id, Id);
    object.Set(SaveTag::Index, Index);
    object.Set(SaveTag::Position, Position);
    object.Set(SaveTag::TournamentId, TournamentId);
    return object;
}

void TournamentRewardResource::Load(const SaveValue& value, const SaveDocument& /*document*/) {
    // Nothing is changed here, so the fields keep what they held before the call.
    if (!value.IsObject()) {
        return;
    }
    const SaveObject& object = value.AsObject();
    if (object.Has(SaveTag::Id)) {
        Id = object[SaveTag::Id].AsString();
    }
    if (object.Has(SaveTag::Index)) {
        Index = object[SaveTag::Index].AsInt();
    }
    if (object.Has(SaveTag::Position)) {
        Position = object[SaveTag::Position].AsInt();
    }
    if (object.Has(SaveTag::TournamentId)) {
        TournamentId = object[SaveTag::TournamentId].AsString();
    }
}

}  // namespace quorrel
