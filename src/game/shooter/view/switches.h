// Components by which a scene or template follows the tests and the remote configuration.
#pragma once

#include "engine/scene/callbacks.h"
#include "engine/scene/component.h"

namespace engine {
class Texture;
}

namespace quorrel {

/// While its object is active, the player's drags choose the vertical direction.
class UnlockAndLockYAxisSetting : public engine::Component {
private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Keeps its object for the players in the test of that choice, or for those outside it.
class ABTestDynamicYEnabler : public engine::Component {
public:
    static void Describe(engine::Type<ABTestDynamicYEnabler>& type);

private:
    void OnEnable() override;

    bool _activeWithTest = false;
};

/// Keeps its object for the big-screen layout, or for the ordinary one.
class BigScreenUiChooser : public engine::Component {
public:
    static void Describe(engine::Type<BigScreenUiChooser>& type);

private:
    void OnEnable() override;

    bool _activeOnBigScreen = false;
};

/// On creation, runs `On` if reloads are to be shown in full, and else `Off`.
class ABReload : public engine::Component {
public:
    /// The remote configuration's section "Reload".
    struct ReloadAnimationConfig {
        static void Describe(engine::Type<ReloadAnimationConfig>& type);

        /// What holds while the section is absent: the plain reload.
        static const ReloadAnimationConfig Default;

        bool animated = false;
    };

    static void Describe(engine::Type<ABReload>& type);
    static ReloadAnimationConfig Config();

    engine::Callbacks On;
    engine::Callbacks Off;

private:
    void OnCreate() override;
};

/// Shows or hides an optional piece of scenery, or gives its renderer the newer reticle.
class ABTestVisualEnhancement : public engine::Component {
public:
    enum class VisualEnhancementType { rain = 0, newScope = 1, airParticles = 2, volumetricLights = 3 };

    /// The remote configuration's section "VFX".
    struct CrossHairConfig {
        static void Describe(engine::Type<CrossHairConfig>& type);

        bool rain = true;
        bool newScope = true;
        bool airParticles = true;
        bool volumetricLights = true;
    };

    static void Describe(engine::Type<ABTestVisualEnhancement>& type);

private:
    void OnStart() override;

    VisualEnhancementType _visualEnhancementType = VisualEnhancementType::rain;
    engine::Ref<engine::Texture> _newCrossHair;
};

}  // namespace quorrel
