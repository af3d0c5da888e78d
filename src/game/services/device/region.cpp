#include "game/services/device/region.h"

#include "engine/platform/device.h"
#include "engine/scene/type.h"

namespace quorrel::Ovix {

const engine::Registered<Region> registered;

const std::string& DeviceInfo::Model() {
    return engine::Device().model;
}

const std::string& DeviceInfo::SystemVersion() {
    return engine::Device().operatingSystem;
}

}  // namespace quorrel::Ovix
