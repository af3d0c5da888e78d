#pragma once

#include <string>
#include <vector>

#include "engine/scene/object.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace widgets {
class Picture;
class Sprite;
}  // namespace widgets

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

/// Puts a mod's icon or a numbered background on a picture or a material. Icons are pictures in the mods' bundle,
/// named as each kind's icon, and arrive on their target as soon as the bundle gives them: the mod manager asks for
/// one every frame until it comes, and a target gone by then is left alone. Backgrounds are colours ("#RRGGBB" or the
/// theme's names), listed by number; a number without a colour, or with one that is neither, changes nothing.
class ModBgTextures {
public:
    static void Describe(engine::Type<ModBgTextures>& type);

    void SetModUiIcon(widgets::Picture& picture, const Player::Mods::ModData& mod) const;
    void SetModUiBg(widgets::Sprite& sprite, AllModIconBgs background) const;
    /// The faces of a token: the renderer's own material takes the colour.
    void SetModModelBg(engine::Renderer& renderer, AllModIconBgs background) const;
    void SetModModelIcon(engine::Material& material, const Player::Mods::ModData& mod) const;

private:
    /// Theme colours, indexed by background number.
    std::vector<std::string> _modIconBgNames;
};

}  // namespace quorrel::Menu::Mods
