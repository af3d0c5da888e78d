#pragma once

#include "game/services/config/module_data.h"

namespace quorrel::Ovix::Modules {

namespace TumbarelModule {

class TumbarelData : public ModuleData {
public:
    static constexpr const char* ResourceName = "TumbarelData";

    static void Describe(engine::Type<TumbarelData>& type);

    bool enable = true;
    std::vector<std::string> apps;
};

}  // namespace TumbarelModule

/// The in-house analytics library on the Java side.
namespace Tumbarel {

/// If its settings enable it, starts the modules that it needs and then the library, whose failure is ignored.
void Initialize();

}  // namespace Tumbarel
}  // namespace quorrel::Ovix::Modules
