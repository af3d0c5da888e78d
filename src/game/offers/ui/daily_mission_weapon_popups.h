#pragma once

#include <string>
#include <vector>

#include "game/core/audio/audio_clip_info.h"
#include "game/liveops/daily/daily_mission.h"
#include "game/offers/ui/one_time_offer_popup.h"

namespace quorrel {
class DailyMissionData;
}

namespace quorrel::Menu {

/// Introduces the weapon that a daily mission is played with, turning above the popup, when the mission starts. It
/// cannot be closed for its first moments.
class DailyMissionWeaponPopup : public Window {
public:
    static void Describe(engine::Type<DailyMissionWeaponPopup>& type);

    /// How many content texts there are, each a key "DailyMissionPopupContent" and its number from 1.
    static constexpr int ContentCount = 3;

    /// The title counts the day's wins; the content is one of three, by the level's seed.
    void SetInfo(const DailyMissionData& level, WeaponData& weapon);
    void SetInfo(const std::string& titleKey, const std::string& contentKey);
    bool CanDismiss() const { return _canDismiss; }
    /// Does nothing while it may not be dismissed.
    void OnClose();

protected:
    void OnLateEnable() override;

private:
    engine::Routine ViewTimer();

    engine::Ref<widgets::Label> _title;
    engine::Ref<widgets::Label> _weaponName;
    engine::Ref<widgets::Label> _content;
    float _minViewTime = 0;  // real seconds
    Framework::AudioClipInfo _openSound;
    Framework::AudioClipInfo _okSound;
    engine::Ref<WeaponPresenter> _weaponView;
    bool _canDismiss = true;
    engine::Ref<WeaponData> _weapon;
};

/// Offers the daily mission's weapon after the mission is won, at the discount of the time tier reached; the layout
/// of that tier shows the times of every tier. Otherwise it is the one-time offer popup.
class DailyMissionWeaponOffer : public OneTimeOfferPopup {
public:
    static void Describe(engine::Type<DailyMissionWeaponOffer>& type);

    static constexpr int TierCount = 3;

    /// Shows the layout of the result's tier alone, 0 to 2, with the player's time and every tier's times and
    /// discounts.
    void SetInfo(WeaponData& weapon, const std::string& title, const DailyMission::DailyMissionResult& result);
    const std::vector<engine::Ref<engine::SceneObject>>& Layouts() const { return _layouts; }

private:
    engine::Ref<widgets::Label> _missionTime;
    std::vector<engine::Ref<engine::SceneObject>> _layouts;
};

}  // namespace quorrel::Menu
