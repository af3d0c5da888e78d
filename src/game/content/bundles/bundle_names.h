/*
 * Builds bundle names from the name of a font, weapon, image, popup or audio set. The manifest
 * looks for an exact match, so case and underscores count: a popup "Sale" gives "SalePopupBundle",
 * with no separator.
 */
#pragma once

#include <string>
#include <string_view>

#include <fmt/format.h>

/// The names of the bundles that hold one thing each.
namespace quorrel::BundleNames {

inline std::string FontBundle(std::string_view name) {
    return fmt::format("FontBundle_{0}", name);
}

inline std::string WeaponTexture(std::string_view weaponName) {
    return "WeaponTextures" + std::string(weaponName);
}

inline std::string ImageLockedTexture(std::string_view imageName) {
    return "RegionImageLocked_" + std::string(imageName);
}

inline std::string PopupBundle(std::string_view popupName) {
    return std::string(popupName) + "PopupBundle";
}

inline std::string AudioClipsBundle(std::string_view name) {
    return fmt::format("AudioClipsBundle_{0}", name);
}

}  // namespace quorrel::BundleNames
