#pragma once

#include <string>
#include <vector>

#include "engine/scene/object.h"

namespace engine {
class Material;
}

namespace widgets {
class Picture;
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

/// Puts a mod's icon or a numbered background on a picture or a material. Both are pictures in the mods' bundle, an
/// icon named as its kind's icon and a background by its number's name, and arrive on their target as soon as the
/// bundle gives them: the mod manager asks for one every frame until it comes, and a target gone by then is left alone.
/// A number without a name changes nothing.
class ModBgTextures {
public:
    static void Describe(engine::Type<ModBgTextures>& type);

    void SetModUiIcon(widgets::Picture& picture, const Player::Mods::ModData& mod) const;
    void SetModUiBg(widgets::Picture& picture, AllModIconBgs background) const;
    void SetModModelBg(engine::Material& material, AllModIconBgs background) const;
    void SetModModelIcon(engine::Material& material, const Player::Mods::ModData& mod) const;

private:
    /// The name of the background of each number, or none.
    const std::string* BgName(AllModIconBgs background) const;

    /// Names of pictures in the mods' bundle, indexed by background number.
    std::vector<std::string> _modIconBgNames;
};

}  // namespace quorrel::Menu::Mods
