#pragma once

#include "engine/assets/assets.h"
#include "engine/scene/type.h"
#include "game/campaign/progress_level_data.h"
#include "game/campaign/region_list.h"

namespace support {

/// A level that no region holds, with the fields of a level's file. The scenes and texts that it names need not exist.
template <class Level>
engine::Ref<Level> MakeLevel(std::string_view fields) {
    const engine::Ref<Level> level = engine::Assets::Create<Level>();
    const engine::Json json = engine::Json::Parse(fields);
    engine::ReadRecord(engine::TypeOf<Level>(), level.Pointer(), engine::JsonReader(json, "level"), {});
    return level;
}

/// One of the game's own levels, by its id.
quorrel::LevelData& Level(std::string_view id);

/// Starts and wins the first `count` levels of the list, without playing them.
void WinLevels(const quorrel::LevelList& list, int count);
void WinLevels(const quorrel::LevelList& list);

}  // namespace support
