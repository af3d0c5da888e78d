#pragma once

#include "engine/scene/component.h"
#include "game/persistence/save/saveable.h"

namespace quorrel::ModulesVantor::HapticPlugin {

namespace HapticPlugin {

enum class HapticFeedbackKind { Long = 0, Regular = 1, Short = 2 };

/// This edition has no motor to drive, so the pulse is not felt.
void TriggerFeedback(HapticFeedbackKind kind);

}  // namespace HapticPlugin

/// The pulse that goes with a shot, and the player's option for it. On the application root.
class HapticShooter : public engine::Component, public ISaveable {
public:
    enum class SaveTag { IsEnabled = 0 };

    bool IsEnabled() const { return _isEnabled; }
    void SetIsEnabled(bool enabled) { _isEnabled = enabled; }
    bool IsAbTestOn() const { return _isAbTestOn; }
    void SetIsAbTestOn(bool on) { _isAbTestOn = on; }

    /// Only on an iPhone that feels the pressure of a touch, and for a player in the test.
    bool IsAvailable() const;

    void Shoot(HapticPlugin::HapticFeedbackKind kind) const;

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

private:
    bool _isEnabled = true;
    bool _isAbTestOn = false;
};

}  // namespace quorrel::ModulesVantor::HapticPlugin
