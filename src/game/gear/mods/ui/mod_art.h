#pragma once

#include <string>
#include <vector>

#include "engine/scene/object.h"

namespace widgets {
class Sprite;
}

namespace quorrel::Player::Mods {
class ModData;
}

namespace quorrel::Menu::Mods {

/// The backgrounds of mod cells, by number: 4 and 5 are the faces of a token.
enum class AllModIconBgs {
    OwnedUpg = 0,
    OwnedTemp = 1,
    EquipUpg = 2,
    EquipTemp = 3,
    TokenUpg = 4,
    TokenTemp = 5,
    Empty = 6
};

/// Puts a mod's icon or a numbered background on a sprite. Icons are glyphs of the interface's icon set, named by
/// each kind; backgrounds are colours ("#RRGGBB" or the theme's names), listed by number. A number without a colour,
/// or with one that is neither, leaves the sprite as it was.
class ModBgTextures {
public:
    static void Describe(engine::Type<ModBgTextures>& type);

    void SetModUiIcon(widgets::Sprite& sprite, const Player::Mods::ModData& mod) const;
    void SetModUiBg(widgets::Sprite& sprite, AllModIconBgs background) const;

private:
    /// Theme colours, indexed by background number.
    std::vector<std::string> _modIconBgNames;
};

}  // namespace quorrel::Menu::Mods
