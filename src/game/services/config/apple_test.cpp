/*
 * Shows or hides a scene object by a remote switch. A config change reaches AppleTest, which
 * raises Changed only when its value differs, and AppleTestEnabler then sets its object active or
 * not.
 */
#include "game/services/config/apple_test.h"

#include "engine/scene/type.h"
#include "game/core/edition.h"
#include "game/services/config/remote_config.h"

namespace quorrel {

using Ovix::Modules::RemoteConfig;

const engine::Registered<AppleTestEnabler> registered;

void AppleTest::Config::Describe(engine::Type<Config>& type) {
    type.Field("Enabled", &Config::enabled);
}

AppleTest::AppleTest() {
    RemoteConfig::Changed().Add(this, &AppleTest::OnConfigChanged);
    // Applies the current config at once, as the subscription only reports later changes.
    OnConfigChanged();
}

bool AppleTest::Enabled() const {
    // The edition has the last word: where it rules the test out, the remote value has no effect.
    return Edition::Current().appleTest && _enabled;
}

void AppleTest::SetEnabled(bool enabled) {
    if (std::exchange(_enabled, enabled) != enabled) {
        Changed();
    }
}

void AppleTest::OnConfigChanged() {
    SetEnabled(RemoteConfig::Get<Config>("AppleTest")->enabled);
}

void AppleTestEnabler::Describe(engine::Type<AppleTestEnabler>& type) {
    type.Field("object", &AppleTestEnabler::_object).Required();
}

void AppleTestEnabler::SetAppleTest(engine::Ref<AppleTest> appleTest) {
    // Leaves the old source before taking the new one, so only one drives the object. A null
    // source hides it.
    if (_appleTest) {
        _appleTest->Changed.RemoveAll(this);
    }
    _appleTest = std::move(appleTest);
    if (_appleTest) {
        _appleTest->Changed.Add(this, &AppleTestEnabler::Refresh);
    }
    Refresh();
}

void AppleTestEnabler::Refresh() {
    _object->SetActive(_appleTest && _appleTest->Enabled());
}

}  // namespace quorrel
