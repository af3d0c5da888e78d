#pragma once

#include <array>
#include <memory>
#include <optional>

#include "engine/scene/component.h"
#include "game/persistence/save/saveable.h"

namespace quorrel {

class WeaponData;
class WeaponSale;
class WorldOpsThompsonOffer;

/// The life of one kind of timed offer, as the container drives it. A kind is a plain object that also saves.
class IOffer : public ISaveable {
public:
    /// Attaches to what the kind listens to; once, as the container starts.
    virtual void Init() = 0;
    /// Detaches again; once, as the container goes.
    virtual void DeInit() = 0;
    /// A play session may have begun: the container's start and every return from the background.
    virtual void OnStartSession() = 0;
    /// The game goes to the background.
    virtual void OnEndSession() = 0;
    /// Whether the kind would show an offer now. The container never asks; each kind has its own rule.
    virtual bool CanShowOffer() const = 0;
};

/// The timed offers: one of each kind, made when first asked for, taken through the sessions of the game and saved
/// under the root key "Offers". It sits on the application root (`App::Offers()`). A save whose value there is not an
/// object leaves every kind as it was made.
class Offers : public engine::Component, public ISaveable {
public:
    enum class SaveTag {
        OneTimeOffer = 0,
        WorldOpsOneTimeOffer = 1,
        WeaponSale = 2,
        WeaponInGameOffer = 3,
        WorldOpsThompsonOffer = 4,
        PvpOneTimeOffer = 5
    };

    /// One product at one discount, and how far its discounted prices lie from the player's money.
    template <class T>
    struct OfferCard {
        OfferCard(engine::Ref<T> product, int discountInt) : Product(std::move(product)), DiscountInt(discountInt) {}

        /// The fraction that is written into the product.
        float Discount() const { return static_cast<float>(DiscountInt) / 100.0f; }

        engine::Ref<T> Product;
        /// In whole percent: 50 is half price.
        int DiscountInt = 0;
        /// (price × (1 − discount) − the player's amount) / the player's amount: below 0 the player can afford it.
        std::optional<float> SoftDelta;
        std::optional<float> HardDelta;
        std::optional<float> PvpCurDelta;
    };

    static void Describe(engine::Type<Offers>& type);

    quorrel::WeaponSale& WeaponSale();
    /// Spelled as the save and its callers know it.
    WorldOpsThompsonOffer& WorldOpsThomsonOffer();

    /// The kinds held, in the order in which each call of their life reaches them.
    std::array<IOffer*, 2> CurrentOffers();

    /// Ends the two-hour offer.
    void DisableThompsonOffer();

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnPause(bool paused) override;
    void OnDestroy() override;

    std::unique_ptr<quorrel::WeaponSale> _weaponSale;
    std::unique_ptr<WorldOpsThompsonOffer> _thompsonOffer;
};

}  // namespace quorrel
