#pragma once

namespace quorrel {

/// A clan's badge. Each but `None` names the texture "Emblem<n>".
enum class ClanEmblem {
    None = 0,
    // clang-format off
    Emblem1, Emblem2, Emblem3, Emblem4, Emblem5, Emblem6, Emblem7, Emblem8, Emblem9, Emblem10, Emblem11,
    Emblem12, Emblem13, Emblem14, Emblem15, Emblem16, Emblem17, Emblem18, Emblem19, Emblem20, Emblem21, Emblem22,
    Emblem23, Emblem24, Emblem25, Emblem26, Emblem27, Emblem28, Emblem29, Emblem30, Emblem31, Emblem32, Emblem33,
    Emblem34, Emblem35, Emblem36, Emblem37, Emblem38, Emblem39, Emblem40, Emblem41, Emblem42, Emblem43, Emblem44,
    // clang-format on
};

}  // namespace quorrel
