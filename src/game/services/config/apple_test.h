#pragma once

#include "engine/scene/component.h"

namespace quorrel {

/// A flag, set by the remote configuration's section "AppleTest", under which features hide or change content.
/// The application root owns it.
class AppleTest : public engine::Tracked {
public:
    struct Config {
        static void Describe(engine::Type<Config>& type);

        bool enabled = false;
    };

    AppleTest();

    /// Raised when the stored value changes, whatever `Enabled` reads.
    engine::Event<> Changed;

    /// Always false unless the edition has the switch on.
    bool Enabled() const;
    void SetEnabled(bool enabled);

private:
    void OnConfigChanged();

    bool _enabled = false;
};

/// Shows an object only while the flag is on. Until it has been given the flag, that counts as off.
class AppleTestEnabler : public engine::Component {
public:
    static void Describe(engine::Type<AppleTestEnabler>& type);

    void SetAppleTest(engine::Ref<AppleTest> appleTest);

private:
    void OnEnable() override { Refresh(); }
    void Refresh();

    engine::Ref<AppleTest> _appleTest;
    engine::Ref<engine::SceneObject> _object;
};

}  // namespace quorrel
