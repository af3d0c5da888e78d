/*
 * Turns a city's name into a parsed layout, by way of one process-wide table that takes entries
 * only while at least one holder is counted.
 */
#include "game/world/city_layout.h"

#include <map>

#include "engine/assets/content_files.h"
#include "engine/base/json_reader.h"

namespace quorrel {
namespace {

struct SharedLayouts {
    int holders = 0;
    std::map<std::string, engine::JsonReader, std::less<>> parsed;
};

SharedLayouts& Shared() {
    static SharedLayouts shared;
    return shared;
}

void LetGo() {
    SharedLayouts& shared = Shared();
    // Two overlapping holders count down from 2 to 1 to 0, and only the second release empties the
    // table.
    if (--shared.holders == 0) {
        shared.parsed.clear();
    }
}

}  // namespace

CityLayout::Sharing CityLayout::Share() {
    ++Shared().holders;
    return Sharing(&LetGo);
}

std::string CityLayout::Path(std::string_view city) {
    return "cities/" + std::string(city) + ".json";
}

engine::JsonReader CityLayout::Read(std::string_view city) {
    std::string path = Path(city);
    SharedLayouts& shared = Shared();
    // Without a holder no release would come to clear the table, so this parse is handed out and
    // not stored.
    if (shared.holders == 0) {
        return engine::JsonReader::Parse(engine::ContentFiles::Read(path), path);
    }
    if (const auto found = shared.parsed.find(path); found != shared.parsed.end()) {
        return found->second;
    }
    engine::JsonReader layout = engine::JsonReader::Parse(engine::ContentFiles::Read(path), path);
    // Comes after the parse, which still needs `path` and which by throwing leaves the table as it
    // was.
    shared.parsed.emplace(std::move(path), layout);
    return layout;
}

}  // namespace quorrel
