// The layout file of a generated city, `cities/<name>.json`: its lanes, its track, its walks and its places.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/error.h"

namespace engine {
class JsonReader;
}

namespace quorrel {

/// Reads a city's layout for the roads, the railway and the streets. While what `Share` returns is alive, as it is
/// through the loading of a level, each file is parsed once and its readers share the document; the last of them to
/// end lets go of them all, so that nothing of it stays while the level is played. With none alive, every read parses
/// the file again. A missing or broken file throws as the parse does, each time, and nothing is kept of it.
class CityLayout {
public:
    using Sharing = engine::Finally<void (*)()>;

    /// Main thread only, like the reads.
    static Sharing Share();

    static std::string Path(std::string_view city);
    static engine::JsonReader Read(std::string_view city);
};

}  // namespace quorrel
