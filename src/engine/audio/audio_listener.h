#pragma once

#include "engine/scene/component.h"

namespace engine {

/// The ears of the scene, as a rule on its camera. Of several, the one enabled last hears. With none, spatial sources
/// are heard from the origin.
class AudioListener : public Component {
private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
