#pragma once

#include "engine/scene/component.h"

namespace quorrel {

/// All that the scene "Main" holds: it creates the application root.
class AppInitializer : public engine::Component {
    void OnCreate() override;
};

/// All that the scene "Resetter" holds. On its first frame it destroys the root, and everything else but the services
/// that belong to the process, and loads "Main" again.
class Resetter : public engine::Component {
    void OnStart() override;
};

}  // namespace quorrel
