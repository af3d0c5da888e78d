#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/event.h"
#include "game/offers/kinds/offers.h"
#include "game/weapons/weapon_params.h"

namespace quorrel {

class ItemData;

/// Puts a few weapons that the player does not own on sale for a while, and writes each card's discount into its
/// weapon, so that every price in the menus shows it. The remote section "WeaponSale" tunes it, and can also put one
/// tier on a "blowout" or run custom promotions of named weapons. The container makes and drives it; the hub, the
/// arsenal and the banners ask it for the best discount. Remote values are taken as they come: a category outside
/// 1 to 4 or a cap list too short has no slots, an unknown weapon id is skipped, and a date that does not read lies
/// far in the past.
class WeaponSale : public IOffer {
public:
    using Card = Offers::OfferCard<WeaponData>;

    enum class SaveTag {
        CurrentSales = 0,
        WeaponSale = 1,
        WeaponID = 2,
        Discount = 3,
        LastSessionTime = 4,
        LastSaleGenerationTime = 5,
        UsableWeaponsBefore = 6
    };

    struct PromotionItem {
        static void Describe(engine::Type<PromotionItem>& type);

        /// The inventory's weapon of that id, looked up once; none if there is no such weapon.
        engine::Ref<WeaponData> Weapon() const;

        std::string WeaponId;
        int Discount = 0;  // percent

    private:
        mutable std::optional<engine::Ref<WeaponData>> _weapon;
    };

    struct Promotion {
        static void Describe(engine::Type<Promotion>& type);

        bool HasExpireDate() const { return !ExpiresAt.empty(); }
        /// In local time.
        engine::DateTime ExpiresAtTime() const;
        bool IsExpired() const;
        engine::TimeSpan TimeLeft() const;
        int MaxDiscount() const;
        bool HasAvailableWeapons() const;

        std::string PromotionId;
        /// Shown as it stands; it is no text key.
        std::string PromotionTitle;
        std::string PromotionDescription;
        std::string ExpiresAt;
        std::vector<PromotionItem> Items;
    };

    /// The remote section "WeaponSale".
    struct OneTimeOffersConfig {
        static void Describe(engine::Type<OneTimeOffersConfig>& type);

        bool Enabled = true;
        std::vector<int> Discounts{10, 15, 20, 25, 30};
        /// Category names or weapon ids.
        std::vector<std::string> Ignored;
        std::vector<float> DeltaRequirements{0.1f, 0.15f, 0.2f};
        std::vector<int> DeltaOrder{0, 2, 1};
        bool OnlyBetterWeapons = true;
        int LastItemIgnoreCount = 2;
        int StartAtLevel = 4;
        float MinutesToReset = 360;
        float SessionThresholdMinutes = 10;
        float WeaponsSalesPercent = 0.3f;
        int MaxSales = 5;
        /// Indexed by category number minus 1.
        std::vector<int> MaxSalesPerCategory{2, 2, 1, 1};
        std::vector<int> MaxSelectPerCategory{4, 4, 2, 2};
        float PrevSalesBias = 0.3f;
        bool OverrideSalesEnabled = false;
        int OverrideTier = 9;
        int OverrideDiscount = 50;  // percent
        std::vector<Promotion> CustomPromotion;
    };

    WeaponSale() = default;
    WeaponSale(const WeaponSale&) = delete;
    WeaponSale& operator=(const WeaponSale&) = delete;

    static std::shared_ptr<OneTimeOffersConfig> Config();

    void Init() override;
    void DeInit() override;
    void OnStartSession() override;
    void OnEndSession() override;
    bool CanShowOffer() const override { return false; }
    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

    /// The container's step of each frame: a change of the blowout switch draws anew.
    void Update();

    bool HasSale() const { return _salesCardList && !_salesCardList->empty(); }
    const std::optional<std::vector<Card>>& SalesCardList() const { return _salesCardList; }
    /// A fraction; 0 without a sale.
    float GetBestDiscount() const;
    /// None without a sale.
    WeaponCategory GetBestSaleCategory() const;
    engine::Ref<WeaponData> GetBestDiscountWeapon() const;
    bool IsOnBlowout() const { return Config()->OverrideSalesEnabled; }
    bool HasPromotion() const { return !Config()->CustomPromotion.empty(); }
    std::vector<Promotion> GetPromotions() const { return Config()->CustomPromotion; }
    std::vector<Promotion> ValidPromotions() const;
    /// The arsenal's categories have opened.
    void ArsenalEntered();

    bool SalesOverride() const { return IsOnBlowout(); }
    void SetSalesOverride(bool on) { Config()->OverrideSalesEnabled = on; }
    engine::DateTime LastSaleGenerationTime() const { return _lastSaleGenerationTime; }
    engine::DateTime NextSaleGenerationTime() const;
    engine::TimeSpan TimeRemainingToNextSale() const;

    void GenerateNewSales();
    /// Greater first; infinities tie, and a card whose gap is not a number comes last.
    static bool CompareByDelta(const Card& first, const Card& second);

private:
    void NewSession();
    void OnMenuLoaded();
    void OnABTestsChanged();
    void OnItemAmountChanged(ItemData& item, int oldAmount, int newAmount);
    /// The best of the sorted candidates of each category, up to its cap, in category order. Other categories are left
    /// out.
    static std::vector<Card> SelectCardInCategories(std::vector<Card> sorted, std::vector<int> caps);
    void GenerateOverrideSales();
    void ApplyDiscounts();
    void CheckAndDoPromotions();
    void ResetOwnDiscounts();
    void Discount(WeaponData& weapon, float discount);

    engine::DateTime _lastSessionTime;
    engine::DateTime _lastSaleGenerationTime;
    std::optional<std::vector<Card>> _salesCardList;
    bool _lastOverride = false;
    std::string _usableWeaponsBefore;
    /// The weapons whose discount the sale wrote last, so that a new sale clears no other offer's.
    std::vector<engine::Ref<WeaponData>> _discounted;
};

}  // namespace quorrel
