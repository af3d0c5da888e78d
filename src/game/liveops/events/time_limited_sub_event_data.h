#pragma once

#include <string_view>

#include "engine/base/date_time.h"
#include "engine/scene/object.h"

namespace engine {
template <class T>
class Type;
}

namespace quorrel {

class RepetitionLevelData;
class WeaponData;

/// One period of a time-limited event: a repeatable level to win `WinsToComplete` times before `ExpiresAt`, and the
/// rifle that pays for it. Its event lays out the expiry; the remote configuration may move it.
class TimeLimitedSubEventData {
public:
    static void Describe(engine::Type<TimeLimitedSubEventData>& type);

    const engine::Ref<RepetitionLevelData>& LevelData() const { return _levelData; }
    const engine::Ref<WeaponData>& PrizeWeapon() const { return _prizeWeapon; }
    engine::DateTime ExpiresAt() const { return _dateExpiresAt; }
    void SetExpiresAt(engine::DateTime date) { _dateExpiresAt = date; }
    int WinsToComplete() const { return _winsToComplete; }
    void SetWinsToComplete(int wins) { _winsToComplete = wins; }

    /// Reads an ISO 8601 date. One with a zone is that instant, one without is read as UTC. A text that is no date
    /// expires the sub-event at once, and is reported.
    void SetExpiresAtOverride(std::string_view text);
    static engine::DateTime ParseExpiry(std::string_view text);

    /// While the trusted clock is not validated, every sub-event counts as expired.
    bool IsExpired() const;
    /// The mission that the player plays next: the wins plus one.
    int LastUnlockedMission() const;
    bool IsComplete() const { return _winsToComplete < LastUnlockedMission(); }

private:
    engine::Ref<RepetitionLevelData> _levelData;
    engine::Ref<WeaponData> _prizeWeapon;
    engine::DateTime _dateExpiresAt;
    int _winsToComplete = 0;
};

}  // namespace quorrel
