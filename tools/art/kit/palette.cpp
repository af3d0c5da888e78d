/*
 * Keeps colours by name, where setting a name again replaces its colour, and reads a name that
 * starts with '#' as a written-out colour without searching the map.
 */
#include "art/kit/palette.h"

#include "engine/base/error.h"

namespace art {

void Palette::Set(std::string name, const Color& color) {
    _colors[std::move(name)] = color;
}

Color Palette::Get(std::string_view name) const {
    if (name.starts_with('#')) {
        return engine::ParseColor(name);
    }
    const auto found = _colors.find(name);
    if (found == _colors.end()) {
        throw engine::Error("The palette has no colour \"" + std::string(name) + "\"");
    }
    return found->second;
}

}  // namespace art
