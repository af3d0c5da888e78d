/*
 * Reaches the game's own levels through the running application's profile and wins them in list
 * order. `id` must exist, since the result is dereferenced, and `count` must not exceed the list's
 * length.
 */
#include "game_support/levels.h"

#include "game/core/app.h"
#include "game/persistence/profile/profile.h"

namespace support {

quorrel::LevelData& Level(std::string_view id) {
    return *quorrel::App::User()->Regions().FindUniqueIdLevel(id);
}

void WinLevels(const quorrel::LevelList& list, int count) {
    for (int number = 0; number < count; ++number) {
        list[number]->Start();
        list[number]->Win();
    }
}

void WinLevels(const quorrel::LevelList& list) {
    WinLevels(list, list.Count());
}

}  // namespace support
