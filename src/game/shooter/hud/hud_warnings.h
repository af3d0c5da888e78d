#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/core/audio/audio_clip_info.h"

namespace quorrel {

/// Shows the newest warning of the targets that have grown suspicious. Once the player is spotted, that stays until no
/// warning is left.
class HUDWarnings : public engine::Component {
public:
    enum class WarningType {
        None = 0,
        CautionRunning = 1,
        CautionMissed = 2,
        CautionBody = 3,
        CautionKill = 4,
        CautionDamage = 5,
        Spotted = 6,
    };

    static void Describe(engine::Type<HUDWarnings>& type);

    /// The id is the caller's own. A second warning under it replaces the first, in its place.
    void AddWarning(WarningType type, int id);
    void RemoveWarning(int id);
    WarningType CurrentWarning() const { return _currentWarning; }

private:
    struct Warning {
        WarningType type;
        int id;
    };

    void OnStart() override { UpdateWarning(); }
    void UpdateWarning();
    void PlaySound() const;

    engine::Ref<engine::SceneObject> _cautionRunning;
    engine::Ref<engine::SceneObject> _cautionMissed;
    engine::Ref<engine::SceneObject> _cautionBody;
    engine::Ref<engine::SceneObject> _cautionKill;
    engine::Ref<engine::SceneObject> _cautionDamage;
    engine::Ref<engine::SceneObject> _spotted;
    Framework::AudioClipInfo _cautionSound;
    Framework::AudioClipInfo _dangerSound;

    std::vector<Warning> _warnings;  // newest first
    WarningType _currentWarning = WarningType::None;
};

}  // namespace quorrel
