/*
 * Decides whether a shot asks for a pulse, which takes both the player's option and IsAvailable,
 * and saves that option.
 */
#include "game/services/device/haptics.h"

#include "engine/platform/device.h"
#include "engine/scene/type.h"

namespace quorrel::ModulesVantor::HapticPlugin {

const engine::Registered<HapticShooter> registered;

void HapticPlugin::TriggerFeedback(HapticFeedbackKind /*kind*/) {}

bool HapticShooter::IsAvailable() const {
    return engine::Device().platform == engine::Platform::IPhone && engine::Device().feelsTouchPressure && _isAbTestOn;
}

void HapticShooter::Shoot(HapticPlugin::HapticFeedbackKind kind) const {
    if (_isEnabled && IsAvailable()) {
        HapticPlugin::TriggerFeedback(kind);
    }
}

SaveValue HapticShooter::Save(const SaveDocument& /*document*/) const {
    SaveObject object;
    // Membership of the test is not saved, so it has to be set again through SetIsAbTestOn.
    object.Set(SaveTag::IsEnabled, _isEnabled);
    return object;
}

void HapticShooter::Load(const SaveValue& value, const SaveDocument& /*document*/) {
    // A save without this entry turns the option on, like a new object.
    _isEnabled = value.AsObject().Get(SaveTag::IsEnabled, true).AsBool();
}

}  // namespace quorrel::ModulesVantor::HapticPlugin
