/*
 * Chooses the weapons that go on sale, puts the discounts on them and lays the remote promotions
 * on top. Sessions, menu loads, a changed set of candidates, a purchase that empties the list and
 * the override switch can all lead to `GenerateNewSales`, which replaces the card list. Cards and
 * promotions both set prices through `Discount`, which notes the weapon in `_discounted` so that
 * the next `ApplyDiscounts` can take the discount back. That is why promotions must follow the
 * cards. The cards, generation time and candidate fingerprint are saved, and loading puts the card
 * discounts back.
 */
#include "game/offers/sales/weapon_sale.h"

#include <algorithm>
#include <cmath>
#include <ranges>

#include "engine/base/enums.h"
#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/core/utils/dates.h"
#include "game/core/utils/sampling.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/save/save_utils.h"
#include "game/services/config/remote_config.h"
#include "game/services/time/trusted_clock.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {
namespace {

using Card = WeaponSale::Card;
using SaveTag = WeaponSale::SaveTag;

constexpr int CategoryCount = 4;

engine::DateTime Now() {
    return App::DateTime().UtcNow();
}

/// The top normal level of the player's top city, which the sale's gates read.
engine::Ref<LevelData> TopLevel() {
    const engine::Ref<RegionData> region = App::User()->Regions().Top();
    return region ? region->NormalLevels().Top() : nullptr;
}

/// The slot of a category in the lists indexed by category number minus 1, or none outside 1 to 4.
std::optional<size_t> Slot(WeaponCategory category) {
    const int number = static_cast<int>(category);
    return number >= 1 && number <= CategoryCount ? std::optional<size_t>(number - 1) : std::nullopt;
}

/// How far the discounted price lies from the player's money. A balance of 0 gives an infinity, which rejects
/// nothing.
float Delta(double price, double discount, double balance) {
    // A price of 1000 at 0.3 off is 700: against a balance of 500 the gap is 0.4, against 1000 it
    // is -0.3. Zero or less thus means that the player can already pay. A free weapon with a
    // balance of 0 gives 0/0, which is not a number.
    return static_cast<float>((price * (1.0 - discount) - balance) / balance);
}

/// The smaller of the card's gaps; it has at least one, since a weapon without a price gets no card.
float Key(const Card& card) {
    if (card.SoftDelta && card.HardDelta) {
        // A gap that is not a number must not hide the other.
        if (std::isnan(*card.SoftDelta)) {
            return *card.HardDelta;
        }
        if (std::isnan(*card.HardDelta)) {
            return *card.SoftDelta;
        }
        return std::min(*card.SoftDelta, *card.HardDelta);
    }
    return card.SoftDelta ? *card.SoftDelta : card.HardDelta.value_or(NAN);
}

/// A discount outside this range, remote or saved, gives no card: a discount shown must be one that can be charged.
bool IsValidPercent(int discount) {
    return discount > 0 && discount < 100;
}

bool HasPrice(const WeaponData& weapon) {
    return weapon.HardCurrencyCost().has_value() || weapon.SoftCurrencyCost().has_value();
}

engine::Ref<WeaponData> FindWeapon(std::string_view id) {
    return App::User()->Inventory().FindUniqueId(id).As<WeaponData>();
}

}  // namespace

void WeaponSale::PromotionItem::Describe(engine::Type<PromotionItem>& type) {
    type.Field("WeaponId", &PromotionItem::WeaponId);
    type.Field("Discount", &PromotionItem::Discount);
}

engine::Ref<WeaponData> WeaponSale::PromotionItem::Weapon() const {
    // The inventory is searched on first use and the weapon found is kept, so a later change of
    // `WeaponId` would not be noticed.
    if (!_weapon) {
        _weapon = FindWeapon(WeaponId);
    }
    return *_weapon;
}

void WeaponSale::Promotion::Describe(engine::Type<Promotion>& type) {
    type.Field("PromotionId", &Promotion::PromotionId);
    type.Field("PromotionTitle", &Promotion::PromotionTitle);
    type.Field("PromotionDescription", &Promotion::PromotionDescription);
    type.Field("ExpiresAt", &Promotion::ExpiresAt);
    type.Field("Items", &Promotion::Items);
}

engine::DateTime WeaponSale::Promotion::ExpiresAtTime() const {
    // The result is in local time, so `IsExpired` and `TimeLeft` convert the UTC clock before they
    // use it. Comparing it with plain `Now()` would move the end by the time zone's offset.
    return VantorUtils::DateTimeParse(ExpiresAt).ToUniversalTime().ToLocalTime();
}

bool WeaponSale::Promotion::IsExpired() const {
    return HasExpireDate() && Now().ToLocalTime() >= ExpiresAtTime();
}

engine::TimeSpan WeaponSale::Promotion::TimeLeft() const {
    // Parses `ExpiresAt` without asking whether there is one, so check `HasExpireDate` first. The
    // result is negative once the promotion has ended.
    return ExpiresAtTime() - Now().ToLocalTime();
}

int WeaponSale::Promotion::MaxDiscount() const {
    int best = 0;
    for (const PromotionItem& item : Items) {
        best = std::max(best, item.Discount);
    }
    return best;
}

bool WeaponSale::Promotion::HasAvailableWeapons() const {
    return std::ranges::any_of(Items, [](const PromotionItem& item) {
        const engine::Ref<WeaponData> weapon = item.Weapon();
        // An id that matches no weapon counts like an owned weapon, so a promotion made up of just
        // these is not offered.
        return weapon && !weapon->Owned();
    });
}

void WeaponSale::OneTimeOffersConfig::Describe(engine::Type<OneTimeOffersConfig>& type) {
    type.Field("Enabled", &OneTimeOffersConfig::Enabled);
    type.Field("Discounts", &OneTimeOffersConfig::Discounts);
    type.Field("Ignored", &OneTimeOffersConfig::Ignored);
    type.Field("DeltaRequirements", &OneTimeOffersConfig::DeltaRequirements);
    type.Field("DeltaOrder", &OneTimeOffersConfig::DeltaOrder);
    type.Field("OnlyBetterWeapons", &OneTimeOffersConfig::OnlyBetterWeapons);
    type.Field("LastItemIgnoreCount", &OneTimeOffersConfig::LastItemIgnoreCount);
    type.Field("StartAtLevel", &OneTimeOffersConfig::StartAtLevel);
    type.Field("MinutesToReset", &OneTimeOffersConfig::MinutesToReset);
    type.Field("SessionThresholdMinutes", &OneTimeOffersConfig::SessionThresholdMinutes);
    type.Field("WeaponsSalesPercent", &OneTimeOffersConfig::WeaponsSalesPercent);
    type.Field("MaxSales", &OneTimeOffersConfig::MaxSales);
    type.Field("MaxSalesPerCategory", &OneTimeOffersConfig::MaxSalesPerCategory);
    type.Field("MaxSelectPerCategory", &OneTimeOffersConfig::MaxSelectPerCategory);
    type.Field("PrevSalesBias", &OneTimeOffersConfig::PrevSalesBias);
    type.Field("OverrideSalesEnabled", &OneTimeOffersConfig::OverrideSalesEnabled);
    type.Field("OverrideTier", &OneTimeOffersConfig::OverrideTier);
    type.Field("OverrideDiscount", &OneTimeOffersConfig::OverrideDiscount);
    type.Field("CustomPromotion", &OneTimeOffersConfig::CustomPromotion);
}

std::shared_ptr<WeaponSale::OneTimeOffersConfig> WeaponSale::Config() {
    // One record of defaults, so that the blowout switch, written by the sale itself, holds with no remote document.
    static const std::shared_ptr<OneTimeOffersConfig> defaults = std::make_shared<OneTimeOffersConfig>();
    return Ovix::Modules::RemoteConfig::Get<OneTimeOffersConfig>("WeaponSale", defaults);
}

void WeaponSale::Init() {
    App::MenusLoaded.Add(this, &WeaponSale::OnMenuLoaded);
    App::OnABTestsChanged.Add(this, &WeaponSale::OnABTestsChanged);
    App::User()->Inventory().ItemAmountChanged.Add(this, &WeaponSale::OnItemAmountChanged);
}

void WeaponSale::DeInit() {
    App::MenusLoaded.Remove(this, &WeaponSale::OnMenuLoaded);
    App::OnABTestsChanged.Remove(this, &WeaponSale::OnABTestsChanged);
    // Unlike `Init`, which needs the profile, this also works once the profile is gone.
    if (const engine::Ref<User::Profile> user = App::User()) {
        user->Inventory().ItemAmountChanged.Remove(this, &WeaponSale::OnItemAmountChanged);
    }
}

void WeaponSale::OnStartSession() {
    // The end of a session is kept in memory and not saved, so the first session of each run
    // counts as new. With a threshold of 30, coming back after 20 minutes continues the old
    // session and after 31 starts a new one.
    const bool returnedSoon =
        _lastSessionTime != engine::DateTime() &&
        (Now() - _lastSessionTime).TotalMinutes() <= static_cast<double>(Config()->SessionThresholdMinutes);
    if (!returnedSoon) {
        NewSession();
    }
}

void WeaponSale::OnEndSession() {
    _lastSessionTime = Now();
}

void WeaponSale::NewSession() {
    const std::shared_ptr<OneTimeOffersConfig> config = Config();
    // Cards outlive a session until they are older than `MinutesToReset`; the override ignores
    // their age.
    if ((Now() - _lastSaleGenerationTime).TotalMinutes() > static_cast<double>(config->MinutesToReset) ||
        config->OverrideSalesEnabled) {
        GenerateNewSales();
    }
}

void WeaponSale::OnMenuLoaded() {
    const engine::Ref<LevelData> top = TopLevel();
    // `StartAtLevel` gates just this path, where the menus find no sale. The other triggers do not
    // read it.
    if (top && top->Number() >= Config()->StartAtLevel && !HasSale()) {
        GenerateNewSales();
    }
    if (Config()->OverrideSalesEnabled) {
        GenerateNewSales();
    }
}

void WeaponSale::Update() {
    const bool on = Config()->OverrideSalesEnabled;
    // Generating can itself turn the switch off when no weapon matches the override. The next call
    // then sees on become off and generates an ordinary sale in its place.
    if (on != _lastOverride) {
        _lastOverride = on;
        GenerateNewSales();
    }
}

void WeaponSale::OnABTestsChanged() {
    std::vector<std::string> names;
    for (const engine::Ref<WeaponData>& weapon : App::User()->AllWeapons()) {
        if (weapon->CandidateForSales()) {
            names.push_back(weapon->Name());
        }
    }
    // Sorted so that the same candidates give the same fingerprint in whatever order the weapons
    // are listed. It is saved too, so a restart with an unchanged set does not throw the current
    // sale away.
    std::ranges::sort(names);
    std::string fingerprint;
    for (const std::string& name : names) {
        fingerprint += (fingerprint.empty() ? "" : ",") + name;
    }
    if (fingerprint != _usableWeaponsBefore) {
        _usableWeaponsBefore = fingerprint;
        GenerateNewSales();
    }
}

void WeaponSale::OnItemAmountChanged(ItemData& item, int oldAmount, int newAmount) {
    const auto* weapon = dynamic_cast<WeaponData*>(&item);
    // Just the step from 0 to 1 is a purchase that matters here; further copies and other items
    // leave the cards alone.
    if (!HasSale() || !weapon || oldAmount != 0 || newAmount != 1) {
        return;
    }
    const auto card = std::ranges::find_if(*_salesCardList, [&](const Card& each) {
        return each.Product && each.Product->UniqueId() == weapon->UniqueId();
    });
    if (card != _salesCardList->end()) {
        // Removes the card but not the discount. The weapon stays in `_discounted`, so the next
        // `ApplyDiscounts` sets it back to zero.
        _salesCardList->erase(card);
    }
    // Saved after the card is gone, so that the save does not list the bought weapon as on sale.
    App::SaveGame();
    if (_salesCardList->empty()) {
        // Buying the last card brings a new sale at once, without waiting for `MinutesToReset`.
        GenerateNewSales();
    }
}

bool WeaponSale::CompareByDelta(const Card& first, const Card& second) {
    const float a = Key(first);
    const float b = Key(second);
    // Larger gaps come first and values that are not numbers come last: 0.4, NaN, 2.0 sorts to
    // 2.0, 0.4, NaN. A bare `a > b` would make NaN equivalent to every number, which breaks the
    // ordering that the sort requires.
    if (std::isnan(a)) {
        return false;
    }
    return std::isnan(b) || a > b;
}

void WeaponSale::GenerateNewSales() {
    const std::shared_ptr<OneTimeOffersConfig> config = Config();
    // A disabled sale leaves the present cards and discounts as they are; nothing is cleared. The
    // test comes before the override, so it stops that too.
    if (!config->Enabled) {
        return;
    }
    if (config->OverrideSalesEnabled) {
        GenerateOverrideSales();
        return;
    }
    // A copy, because the slots are counted down below and the config record is shared.
    std::vector<int> slotsLeft = config->MaxSalesPerCategory;
    const auto soft = static_cast<double>(static_cast<float>(App::User()->SoftCurrency()));
    const auto hard = static_cast<double>(static_cast<float>(App::User()->HardCurrency()));
    const engine::Ref<LevelData> top = TopLevel();

    std::vector<Card> candidates;
    int weaponsWithCard = 0;
    for (const engine::Ref<WeaponData>& weapon : App::User()->AllWeapons()) {
        if (!weapon->CandidateForSales()) {
            continue;
        }
        // Damage equal to the level's requirement is enough. Without a top level this filter is
        // skipped.
        if (config->OnlyBetterWeapons && top && weapon->BaseParams().Damage() < top->WeaponRequirements().Damage()) {
            continue;
        }
        const std::string category(engine::EnumName(weapon->WeaponCategory()));
        // `Ignored` mixes category names and weapon ids, so one entry can exclude a whole category
        // or a single weapon.
        if (std::ranges::count(config->Ignored, category) > 0 ||
            std::ranges::count(config->Ignored, weapon->UniqueId()) > 0) {
            continue;
        }
        const std::optional<int64_t> softPrice = weapon->SoftCurrencyCost();
        const std::optional<int> hardPrice = weapon->HardCurrencyCost();
        if (!softPrice && !hardPrice) {
            continue;
        }
        std::vector<int> discounts = config->Discounts;
        // Shuffled so that the first discount to pass the checks below is a random choice; the
        // loop stops there, which gives a weapon at most one card.
        VantorUtils::Randomize(discounts, Offers::Random());
        for (const int discount : discounts) {
            if (!IsValidPercent(discount)) {
                continue;
            }
            Card card(weapon, discount);
            const double fraction = static_cast<double>(card.Discount());
            if (softPrice) {
                card.SoftDelta = Delta(static_cast<double>(*softPrice), fraction, soft);
            }
            if (hardPrice) {
                card.HardDelta = Delta(static_cast<double>(*hardPrice), fraction, hard);
            }
            // A discount is passed over when it would bring the weapon within reach in either
            // currency. For a price of 1000 and a balance of 800, 10 percent leaves 900, a gap of
            // 0.125, and is kept; 30 percent leaves 700, a gap of -0.125, and the next one is
            // tried. A gap that is not a number passes, since its comparison with 0 is false. If
            // no discount fits, the weapon gets no card and does not count towards the limit.
            if ((card.HardDelta && *card.HardDelta <= 0) || (card.SoftDelta && *card.SoftDelta <= 0)) {
                continue;
            }
            candidates.push_back(std::move(card));
            ++weaponsWithCard;
            break;
        }
    }

    // A limit of 0 means no sale, not one bounded only by the categories' slots.
    // In single precision, as the share is: ten weapons at 0.3 give three cards, not four.
    int limit =
        std::min(config->MaxSales,
                 static_cast<int>(std::ceil(static_cast<float>(weaponsWithCard) * config->WeaponsSalesPercent)));
    // The order decides which cards win the places in their category; the stable sort keeps the
    // weapons' own order among equal gaps.
    std::ranges::stable_sort(candidates, &WeaponSale::CompareByDelta);

    // Choosing takes two stages. This one keeps the cards with the largest gaps in each category,
    // the shuffle mixes them, and the loop below applies the sale's own limits. With a select cap
    // of 5 and a sales cap of 2, a category shows at most two cards drawn from its top five.
    std::vector<Card> selected = SelectCardInCategories(std::move(candidates), config->MaxSelectPerCategory);
    // The offers' own draws, so that a sale changes nothing that a mission draws.
    VantorUtils::Randomize(selected, Offers::Random());

    std::vector<Card> cards;
    for (Card& card : selected) {
        if (limit <= 0) {
            break;
        }
        const std::optional<size_t> slot = Slot(card.Product->WeaponCategory());
        if (!slot || *slot >= slotsLeft.size() || slotsLeft[*slot] < 1) {
            // A card whose category is full is skipped without using up the limit, so a later card
            // of another category can still take the place.
            continue;
        }
        --slotsLeft[*slot];
        cards.push_back(std::move(card));
        --limit;
    }
    _salesCardList = std::move(cards);
    // Must run before `CheckAndDoPromotions`: it takes back every discount noted in `_discounted`,
    // promotions included, and in the reverse order would wipe them as soon as they were set.
    ApplyDiscounts();
    _lastSaleGenerationTime = Now();
    CheckAndDoPromotions();
}

// Both arguments are taken by value because the cards are moved out and the caps counted down. The
// result is grouped by category and keeps the given order within each. With caps 1, 2, 0, 0 and
// cards of categories 2, 1, 2, 2, it returns the card of category 1, then the first two of
// category 2.
std::vector<WeaponSale::Card> WeaponSale::SelectCardInCategories(std::vector<Card> sorted, std::vector<int> caps) {
    std::array<std::vector<Card>, CategoryCount> buckets;
    for (Card& card : sorted) {
        const std::optional<size_t> slot = Slot(card.Product->WeaponCategory());
        if (slot && *slot < caps.size() && caps[*slot] > 0) {
            --caps[*slot];
            buckets[*slot].push_back(std::move(card));
        }
    }
    std::vector<Card> selected;
    for (std::vector<Card>& bucket : buckets) {
        std::ranges::move(bucket, std::back_inserter(selected));
    }
    return selected;
}

void WeaponSale::GenerateOverrideSales() {
    const std::shared_ptr<OneTimeOffersConfig> config = Config();
    std::vector<Card> cards;
    for (const engine::Ref<WeaponData>& weapon : App::User()->AllWeapons()) {
        // The player's money, the ignore list and the sale limits play no part here: each priced
        // candidate of the tier gets a card. A tier that does not parse as a number matches none.
        if (IsValidPercent(config->OverrideDiscount) && weapon->CandidateForSales() && HasPrice(*weapon) &&
            engine::TryParseInt(weapon->Tier()) == std::optional<int>(config->OverrideTier)) {
            cards.emplace_back(weapon, config->OverrideDiscount);
        }
    }
    _salesCardList = std::move(cards);
    ApplyDiscounts();
    if (!HasSale()) {
        // Written to the record that `Config` shares, which is how `Update` learns that the
        // override has ended. The generation time is not touched on this path, so the age of the
        // last ordinary sale still counts.
        config->OverrideSalesEnabled = false;
    }
}

void WeaponSale::ResetOwnDiscounts() {
    for (const engine::Ref<WeaponData>& weapon : _discounted) {
        if (weapon) {
            weapon->SetDiscount(0);
        }
    }
    _discounted.clear();
}

void WeaponSale::Discount(WeaponData& weapon, float discount) {
    weapon.SetDiscount(discount);
    // A weapon discounted by a card and then by a promotion is noted twice; the reset merely sets
    // it to zero twice.
    _discounted.emplace_back(&weapon);
}

void WeaponSale::ApplyDiscounts() {
    // Only what the last cards discounted is taken back: another offer's discount, just shown, stays as it was. A
    // new list with no card ends the last sale's discounts too, which would otherwise outlive their badges.
    ResetOwnDiscounts();
    if (!HasSale()) {
        return;
    }
    for (const Card& card : *_salesCardList) {
        if (card.Product) {
            Discount(*card.Product, card.Discount());
        }
    }
}

void WeaponSale::CheckAndDoPromotions() {
    // The record is held here: a range over a member of the returned pointer would outlive it.
    const std::shared_ptr<OneTimeOffersConfig> config = Config();
    for (const Promotion& promotion : config->CustomPromotion) {
        if (promotion.IsExpired()) {
            continue;
        }
        for (const PromotionItem& item : promotion.Items) {
            const engine::Ref<WeaponData> weapon = FindWeapon(item.WeaponId);
            const float discount = static_cast<float>(item.Discount) / 100.0f;
            // A promotion can raise a discount but not lower it. Over a card's 0.3, a promotion of
            // 50 sets 0.5, while one of 20 or 30 is skipped along with its expiry date.
            if (!weapon || !IsValidPercent(item.Discount) || weapon->Discount() >= discount) {
                continue;
            }
            Discount(*weapon, discount);
            if (promotion.HasExpireDate()) {
                weapon->SetDiscountExpireDate(promotion.ExpiresAtTime());
            }
        }
    }
}

float WeaponSale::GetBestDiscount() const {
    float best = 0;
    if (HasSale()) {
        for (const Card& card : *_salesCardList) {
            // A fraction, not a percentage, and taken from the cards alone: a larger promotion
            // discount does not show here. With no sale it is 0.
            best = std::max(best, card.Discount());
        }
    }
    return best;
}

engine::Ref<WeaponData> WeaponSale::GetBestDiscountWeapon() const {
    if (!HasSale()) {
        return nullptr;
    }
    const Card* best = nullptr;
    for (const Card& card : *_salesCardList) {
        if (!card.Product) {
            continue;
        }
        // Equal discounts go to the lower category number, and within one category to the earlier
        // card. With 30 percent in categories 3 and 1, the weapon of category 1 wins.
        if (!best || card.DiscountInt > best->DiscountInt ||
            (card.DiscountInt == best->DiscountInt &&
             static_cast<int>(card.Product->WeaponCategory()) < static_cast<int>(best->Product->WeaponCategory()))) {
            best = &card;
        }
    }
    return best ? best->Product : nullptr;
}

WeaponCategory WeaponSale::GetBestSaleCategory() const {
    const engine::Ref<WeaponData> weapon = GetBestDiscountWeapon();
    return weapon ? weapon->WeaponCategory() : WeaponCategory::None;
}

std::vector<WeaponSale::Promotion> WeaponSale::ValidPromotions() const {
    std::vector<Promotion> valid;
    const std::shared_ptr<OneTimeOffersConfig> config = Config();
    for (const Promotion& promotion : config->CustomPromotion) {
        if (!promotion.IsExpired() && promotion.HasAvailableWeapons()) {
            // Copied, so the result stays usable after the config record is replaced.
            valid.push_back(promotion);
        }
    }
    return valid;
}

void WeaponSale::ArsenalEntered() {
    if (HasPromotion()) {
        // Starts over from the cards, so a promotion that has ended since the last run loses its
        // discount and one that has arrived since gains it. The cards themselves stay the same.
        ApplyDiscounts();
        CheckAndDoPromotions();
    }
}

engine::DateTime WeaponSale::NextSaleGenerationTime() const {
    // Reaching this time generates nothing by itself; it is when the age check in `NewSession`
    // begins to pass, so the remaining time can be negative until a new session starts.
    return _lastSaleGenerationTime.AddMinutes(static_cast<double>(Config()->MinutesToReset));
}

engine::TimeSpan WeaponSale::TimeRemainingToNextSale() const {
    return NextSaleGenerationTime() - Now();
}

SaveValue WeaponSale::Save(const SaveDocument& /*document*/) const {
    // While the override is on, its cards are kept out of the save, and the generation time and
    // fingerprint are left out with them.
    if (Config()->OverrideSalesEnabled) {
        return {};
    }
    SaveObject object;
    if (_salesCardList) {
        SaveArray cards;
        for (const Card& card : *_salesCardList) {
            SaveObject entry;
            entry.Set(SaveTag::WeaponID, card.Product ? card.Product->UniqueId() : std::string());
            entry.Set(SaveTag::Discount, card.DiscountInt);
            cards.Add(std::move(entry));
        }
        object.Set(SaveTag::CurrentSales, std::move(cards));
    }
    if (_lastSaleGenerationTime.Ticks() != 0) {
        object.Set(SaveTag::LastSaleGenerationTime, Ovix::Core::SaveUtils::SaveDateTime(_lastSaleGenerationTime));
    }
    object.Set(SaveTag::UsableWeaponsBefore, _usableWeaponsBefore);
    return object;
}

void WeaponSale::Load(const SaveValue& value, const SaveDocument& /*document*/) {
    if (!value.IsObject()) {
        return;
    }
    const SaveObject& object = value.AsObject();
    _lastSaleGenerationTime = Ovix::Core::SaveUtils::LoadDateTime(object.Get(SaveTag::LastSaleGenerationTime, {}), {});
    std::vector<Card> cards;
    const SaveValue& saved = object[SaveTag::CurrentSales];
    if (saved.IsArray()) {
        for (const SaveValue& entry : saved.AsArray()) {
            if (!entry.IsObject()) {
                continue;
            }
            const SaveValue& id = entry.AsObject()[SaveTag::WeaponID];
            const int discount = entry.AsObject()[SaveTag::Discount].AsInt();
            // A save that was tampered with could otherwise price a weapon at nothing, or at less than nothing.
            if (!IsValidPercent(discount)) {
                continue;
            }
            // Needs the profile's inventory to be in place already, since the weapons are found
            // there by id. A card whose weapon is not found is dropped.
            if (const engine::Ref<WeaponData> weapon = id.IsString() ? FindWeapon(id.AsString()) : nullptr) {
                cards.emplace_back(weapon, discount);
            }
        }
    }
    if (object.Has(SaveTag::UsableWeaponsBefore) && object[SaveTag::UsableWeaponsBefore].IsString()) {
        _usableWeaponsBefore = object[SaveTag::UsableWeaponsBefore].AsString();
    }
    // When no card survives, the list is unset, not empty, so the next save leaves out
    // `CurrentSales`.
    _salesCardList = cards.empty() ? std::nullopt : std::optional(std::move(cards));
    // Restores the card discounts only; promotions come back with the next generated sale or
    // through `ArsenalEntered`.
    ApplyDiscounts();
}

}  // namespace quorrel
