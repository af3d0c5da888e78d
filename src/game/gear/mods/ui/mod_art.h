#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/object.h"

namespace engine {
class Renderer;
class Texture;
}  // namespace engine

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
    /// The faces of a token: the renderer's own material takes the colour, or the icon as a picture.
    void SetModModelBg(engine::Renderer& renderer, AllModIconBgs background) const;
    void SetModModelIcon(engine::Renderer& renderer, const Player::Mods::ModData& mod) const;

private:
    /// Theme colours, indexed by background number.
    std::vector<std::string> _modIconBgNames;
    /// Icons drawn once into pictures, by name; none where the icon set has no such icon.
    mutable std::map<std::string, engine::Ref<engine::Texture>, std::less<>> _iconPictures;
};

}  // namespace quorrel::Menu::Mods
