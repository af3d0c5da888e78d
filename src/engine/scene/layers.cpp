/*
 * Turns layer names into numbers and masks and back, by a name's place in a JSON list. The list is
 * read and checked when `LayerNames` is constructed, and the lookups share it through
 * `System::Get`.
 */
#include "engine/scene/layers.h"

#include <algorithm>

#include "engine/assets/content_files.h"
#include "engine/base/error.h"
#include "engine/scene/system.h"
#include "engine/scene/type.h"

namespace engine {
namespace {

constexpr const char* LayersFile = "project/layers.json";

struct LayerNames final : System {
    LayerNames() {
        const JsonReader file = JsonReader::Parse(ContentFiles::Read(LayersFile), LayersFile);
        names = ReadAs<std::vector<std::string>>(file);
        // A layer needs its own bit in a 32-bit mask, so 32 names are accepted and a 33rd makes
        // the load fail.
        if (names.size() > Layers::Count) {
            file.Fail("too many layers");
        }
    }

    std::vector<std::string> names;
};

}  // namespace

int Layers::Named(std::string_view name) {
    const std::vector<std::string>& names = System::Get<LayerNames>().names;
    const auto found = std::ranges::find(names, name);
    if (found == names.end()) {
        throw Error("unknown layer \"{}\"", name);
    }
    // If a name is listed twice, the first place wins.
    return static_cast<int>(found - names.begin());
}

std::string Layers::NameOf(int layer) {
    const std::vector<std::string>& names = System::Get<LayerNames>().names;
    return layer >= 0 && layer < std::ssize(names) ? names[layer] : std::string();
}

LayerMask LayerMask::Of(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (const std::string_view name : names) {
        mask = mask | Only(Layers::Named(name));
    }
    return mask;
}

}  // namespace engine
