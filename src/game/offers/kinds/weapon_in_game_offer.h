#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "game/offers/kinds/offers.h"

namespace quorrel {

/// The suggestion after a lost mission, kind 3 of the offers container. Once the fifth story mission of the first
/// city is won it counts every level loaded, and at a limit it arms itself: the next lost mission suggests the weapon
/// that suits the player's campaign level and is the easiest to pay for, in a dialog that leads to the arsenal. It
/// gives no discount. A tuned level number past the first city's list counts as not completed.
class WeaponInGameOffer final : public IOffer {
public:
    enum class SaveTag { LastOfferedItems = 0, PlayCount = 1, CanShowOffer = 2, CurrentMaxPlayCount = 3 };

    struct OneTimeOffersConfig {
        static void Describe(engine::Type<OneTimeOffersConfig>& type);

        bool Enabled = true;
        std::vector<std::string> Ignored;  // category names or unique ids
        int LastItemIgnoreCount = 2;
        int LevelNumberToStartCount = 4;  // index in the first city's story missions
        int PlayCountStart = 0;
        int MaxOffersPerSession = 5;
        std::vector<int> MaxPlayCounts{10, 10, 10, 15};
        float SessionThresholdMinutes = 5;
        int MaxOffersToReset = 3;  // read by nothing
    };

    /// The remote section "WeaponInGameOffer", or the defaults.
    static std::shared_ptr<const OneTimeOffersConfig> Config();

    void Init() override;
    void DeInit() override;
    void OnStartSession() override;
    void OnEndSession() override;
    /// Armed.
    bool CanShowOffer() const override { return _canShowOffer; }

    /// The weapon to suggest now, which disarms the kind; or none.
    engine::Ref<WeaponData> GenerateWeaponOffer();
    /// The weapon last suggested, for the rest of the run.
    const engine::Ref<WeaponData>& CurrentOffer() const { return _currentOffer; }

    int PlayCount() const { return _playCount; }
    /// The count at which it arms; with no limits tuned, never.
    int MaxPlayCount() const;

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

private:
    void OnLevelLoaded(const std::string& level, int number);
    bool StartLevelCompleted(int index) const;
    static bool IsUsableNow(const WeaponData& weapon);
    engine::Ref<WeaponData> ChooseWeapon(const OneTimeOffersConfig& config) const;

    std::vector<std::string> _lastOfferedItemIDs;
    int _playCount = -1;  // −1 until the first count
    bool _canShowOffer = false;
    engine::Ref<WeaponData> _currentOffer;
    int _currentMaxPlayCountIndex = 0;
    engine::DateTime _lastSessionTime;
    int _offerShowCount = 0;
    int _maxPlayCountOverride = -1;
};

}  // namespace quorrel
