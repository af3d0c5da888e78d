/*
 * Supplies the game's language and the device's model and system version from the engine and the
 * localization.
 */
#include "game/services/device/region.h"

#include "engine/platform/device.h"
#include "engine/scene/type.h"
#include "widgets/localization.h"

namespace quorrel::Ovix {

const engine::Registered<Region> registered;

const std::string& Region::GameLanguage() {
    return widgets::Localization::Language();
}

std::string Region::LocaleOf(std::string_view language) {
    // The match is exact, capitals included, so "chinesesoft" gives "en".
    return language == "ChineseSoft" ? "zh" : "en";
}

const std::string& DeviceInfo::Model() {
    return engine::Device().model;
}

const std::string& DeviceInfo::SystemVersion() {
    return engine::Device().operatingSystem;
}

}  // namespace quorrel::Ovix
