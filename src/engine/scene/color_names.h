#pragma once

#include <optional>
#include <string_view>

#include "engine/base/color.h"

namespace engine {

/// Lets files give a colour field a name in place of "#RRGGBB". Define one, `const`, in a source file.
struct ColorNames {
    explicit ColorNames(std::optional<Color> (*find)(std::string_view name));
};

}  // namespace engine
