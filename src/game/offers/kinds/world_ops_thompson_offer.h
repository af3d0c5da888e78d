#pragma once

#include <string>

#include "engine/base/date_time.h"
#include "engine/base/ref.h"
#include "game/offers/kinds/offers.h"

namespace quorrel {

/// For two hours after a tournament registration, one fixed weapon is available at 60 % off, announced once a device
/// in the menus. It ends when the trusted clock reaches its end, however the time passed, and keeps its end and
/// whether it runs in the save. With no
/// weapon of its id in the inventory it still runs and saves, and changes no weapon.
class WorldOpsThompsonOffer : public IOffer {
public:
    enum class SaveTag {
        EndTimeDay = 0,
        EndTimeYear = 1,
        EndTimeMinute = 2,
        EndTimeHour = 3,
        EndTimeSecond = 4,
        EndTimeMonth = 5,
        OfferActive = 6
    };

    /// The menus' announcement of the offer.
    static constexpr const char* AnnouncementID = "WorldOpsKorea";

    WorldOpsThompsonOffer();

    void Init() override {}
    void DeInit() override {}
    void OnStartSession() override {}
    void OnEndSession() override {}
    bool CanShowOffer() const override { return false; }
    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

    /// Starts the offer, or starts it again with a new end.
    void ActivateOffer();
    void DisableOffer();

    bool OfferActive() const { return _offerActive; }
    engine::DateTime EndTime() const { return _endTime; }
    const std::string& ShownDiscount() const { return _shownDiscount; }

private:
    void Apply(bool active) const;
    /// Asks the container to end it when the trusted clock reaches `_endTime`.
    void ScheduleDisable() const;

    engine::DateTime _endTime;
    std::string _weaponID = "29b6f8d1";  // the Tarn, an assault rifle
    engine::TimeSpan _offerDuration = engine::TimeSpan::FromHours(2);
    float _discount = 0.6f;
    bool _offerActive = false;
    std::string _shownDiscount = "60";
};

}  // namespace quorrel
