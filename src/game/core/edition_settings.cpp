// The switches of the edition that the settings file may set, over the edition chosen by name.

#include "engine/base/json_reader.h"
#include "engine/scene/runtime.h"
#include "game/core/edition.h"

namespace quorrel {
namespace {

constexpr const char* ArenaOnline = "arenaOnline";

void Check(const engine::JsonReader& section) {
    section.AllowOnly({ArenaOnline});
    if (const std::optional<engine::JsonReader> online = section.Find(ArenaOnline)) {
        online->Bool();
    }
}

const engine::ConfigurationSection Section("edition", Check);

}  // namespace

void Edition::ApplySettings() {
    if (const std::optional<engine::JsonReader> online = Section.Read().Find(ArenaOnline)) {
        Current().arenaOnline = online->Bool();
    }
}

}  // namespace quorrel
