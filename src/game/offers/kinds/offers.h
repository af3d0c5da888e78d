#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/scene/component.h"
#include "game/persistence/save/saveable.h"

namespace quorrel {

namespace Framework {
class IRandom;
}

class OneTimeOffer;
class PvpOneTimeOffer;
class PvpWeaponOneTimeOffer;
class WeaponData;
class WeaponInGameOffer;
class VideoBonus;
class WeaponSale;
class WorldOpsOneTimeOffer;
class WorldOpsThompsonOffer;

/// One kind of timed offer, as the offers container drives it. Kinds are plain objects that the container owns.
class IOffer : public ISaveable, public engine::Tracked {
public:
    /// Attaches to what the kind listens to; called once, when the container starts.
    virtual void Init() = 0;
    /// Detaches again, when the container goes while the application root still exists.
    virtual void DeInit() = 0;
    /// A play session may have begun: the container's start and every return from the background.
    virtual void OnStartSession() = 0;
    /// The application goes to the background.
    virtual void OnEndSession() = 0;
    /// Whether the kind would show an offer now, by its own rule.
    virtual bool CanShowOffer() const = 0;
};

/// The one container of the timed offer kinds, on the application root (`App::Offers()`). It makes each kind on first
/// use, drives their sessions from its start and the application's pauses, steps the weapon sale every frame, ends the
/// Thompson offer when its time is up, and keeps the state of all but the video bonus and the arena weapon offer in the
/// save under "Offers". A save value of any other shape leaves every kind as constructed.
class Offers final : public engine::Component, public ISaveable {
public:
    enum class SaveTag {
        OneTimeOffer = 0,
        WorldOpsOneTimeOffer = 1,
        WeaponSale = 2,
        WeaponInGameOffer = 3,
        WorldOpsThompsonOffer = 4,
        PvpOneTimeOffer = 5
    };

    /// One product at one discount, with how far its discounted prices lie from the player's money: (price − money)
    /// / money, negative when it is affordable, none when not worked out.
    template <class T>
    struct OfferCard {
        OfferCard(engine::Ref<T> product, int discountInt) : Product(std::move(product)), DiscountInt(discountInt) {}

        /// The fraction that goes into the product's discount.
        float Discount() const { return static_cast<float>(DiscountInt) / 100.0f; }

        engine::Ref<T> Product;
        int DiscountInt = 0;  // percent
        std::optional<float> SoftDelta;
        std::optional<float> HardDelta;
        std::optional<float> PvpCurDelta;
    };
    using WeaponCard = OfferCard<WeaponData>;

    static void Describe(engine::Type<Offers>& type);

    Offers();
    ~Offers() override;

    quorrel::OneTimeOffer& OneTimeOffer() const;
    quorrel::WorldOpsOneTimeOffer& WorldOpsOneTimeOffer() const;
    quorrel::PvpOneTimeOffer& PvpOneTimeOffer() const;
    quorrel::WeaponInGameOffer& WeaponInGameOffer() const;
    quorrel::WeaponSale& WeaponSale() const;
    /// Kept for the run only: neither saved nor loaded.
    quorrel::VideoBonus& VideoBonus() const;
    /// Spelled as the save and its callers know it.
    WorldOpsThompsonOffer& WorldOpsThomsonOffer() const;
    PvpWeaponOneTimeOffer& PvpWeaponOffer() const;

    /// The kinds in the order in which every life-cycle call reaches them.
    const std::vector<IOffer*>& CurrentOffers();

    engine::Ref<WeaponData> WeaponOneTimeOffer();
    engine::Ref<WeaponData> WorldOpsWeaponOneTimeOffer();
    /// The player-versus-player one-time offer's, not the arena weapon offer's.
    engine::Ref<WeaponData> PvpWeaponOneTimeOffer();

    /// Ends the Thompson offer once the trusted clock has gone the given seconds on from now, however the time passes,
    /// the game's time in the background included. A later schedule replaces an earlier one, so that starting the
    /// offer again is not cut short by the first end; an end already past ends it on the next frame.
    void ScheduleThompsonDisable(float seconds);
    void DisableThompsonOffer();

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

    /// The offers' own draws, apart from the general source, so that an offer changes nothing that a mission draws.
    static Framework::IRandom& Random();

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnPause(bool paused) override;
    void OnDestroy() override;

    // Made on first use, saving included.
    mutable std::unique_ptr<quorrel::OneTimeOffer> _oneTimeOffer;
    mutable std::unique_ptr<quorrel::WorldOpsOneTimeOffer> _worldOpsOneTimeOffer;
    mutable std::unique_ptr<quorrel::PvpOneTimeOffer> _pvpOneTimeOffer;
    mutable std::unique_ptr<quorrel::WeaponInGameOffer> _weaponInGameOffer;
    mutable std::unique_ptr<quorrel::WeaponSale> _weaponSale;
    mutable std::unique_ptr<quorrel::VideoBonus> _videoBonus;
    mutable std::unique_ptr<WorldOpsThompsonOffer> _thompsonOffer;
    mutable std::unique_ptr<quorrel::PvpWeaponOneTimeOffer> _pvpWeaponOffer;
    std::vector<IOffer*> _currentOffers;
    std::optional<engine::DateTime> _thompsonDisableAt;
};

}  // namespace quorrel
