/*
 * Counts loaded levels up to a limit that arms the suggestion, then, on request, picks the weapon
 * with the smallest gap between price and money relative to that money. OnLevelLoaded sets the
 * armed flag and GenerateWeaponOffer clears it; while it is set, no level is counted. A suggestion
 * moves on to the next limit, puts the weapon into a short history that bars repeats, and saves.
 * The session's own count and the current weapon are not part of the save.
 */
#include "game/offers/kinds/weapon_in_game_offer.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/base/enums.h"
#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/campaign/level_list.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/services/config/remote_config.h"
#include "game/services/time/trusted_clock.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {
namespace {

// The gap as a share of the money: a price of 1500 against 1000 gives 0.5 and a price of 800 gives
// −0.2, so zero or less means the player can pay.
template <class Price, class Amount>
std::optional<float> Delta(std::optional<Price> price, Amount money) {
    if (!price) {
        return std::nullopt;
    }
    const auto amount = static_cast<float>(money);
    if (amount == 0) {
        // Infinitely far off, but never not a number.
        return *price > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
    }
    return (static_cast<float>(*price) - amount) / amount;
}

/// The smaller delta, or the one there is; no delta sorts before every number.
std::optional<float> Key(const std::optional<float>& soft, const std::optional<float>& hard) {
    // Being close in one currency is enough: 0.5 in soft and −0.1 in hard give −0.1.
    if (soft && hard) {
        return std::min(*soft, *hard);
    }
    return soft ? soft : hard;
}

bool Lists(const std::vector<std::string>& list, const std::string& value) {
    return std::ranges::find(list, value) != list.end();
}

}  // namespace

void WeaponInGameOffer::OneTimeOffersConfig::Describe(engine::Type<OneTimeOffersConfig>& type) {
    type.Field("Enabled", &OneTimeOffersConfig::Enabled);
    type.Field("Ignored", &OneTimeOffersConfig::Ignored);
    type.Field("LastItemIgnoreCount", &OneTimeOffersConfig::LastItemIgnoreCount);
    type.Field("LevelNumberToStartCount", &OneTimeOffersConfig::LevelNumberToStartCount);
    type.Field("PlayCountStart", &OneTimeOffersConfig::PlayCountStart);
    type.Field("MaxOffersPerSession", &OneTimeOffersConfig::MaxOffersPerSession);
    type.Field("MaxPlayCounts", &OneTimeOffersConfig::MaxPlayCounts);
    type.Field("SessionThresholdMinutes", &OneTimeOffersConfig::SessionThresholdMinutes);
    type.Field("MaxOffersToReset", &OneTimeOffersConfig::MaxOffersToReset);
}

std::shared_ptr<const WeaponInGameOffer::OneTimeOffersConfig> WeaponInGameOffer::Config() {
    static const auto fallback = std::make_shared<OneTimeOffersConfig>();
    return Ovix::Modules::RemoteConfig::Get<OneTimeOffersConfig>("WeaponInGameOffer", fallback);
}

void WeaponInGameOffer::Init() {
    // Hands the event a pointer to this object; DeInit removes the same pair of object and method.
    App::LevelLoaded.Add(this, &WeaponInGameOffer::OnLevelLoaded);
}

void WeaponInGameOffer::DeInit() {
    App::LevelLoaded.Remove(this, &WeaponInGameOffer::OnLevelLoaded);
}

void WeaponInGameOffer::OnStartSession() {
    // A short break continues the old session: with the default threshold of 5 minutes, a return
    // after 3 keeps the count and one after 6 clears it. The minimum time means that no session
    // has ended in this run.
    if (_lastSessionTime == engine::DateTime::MinValue() ||
        (App::DateTime().UtcNow() - _lastSessionTime).TotalMinutes() > Config()->SessionThresholdMinutes) {
        _offerShowCount = 0;
    }
}

void WeaponInGameOffer::OnEndSession() {
    _lastSessionTime = App::DateTime().UtcNow();
}

int WeaponInGameOffer::MaxPlayCount() const {
    // −1 means no override; any other value wins over the tuned list.
    if (_maxPlayCountOverride != -1) {
        return _maxPlayCountOverride;
    }
    const std::vector<int>& counts = Config()->MaxPlayCounts;
    if (counts.empty()) {
        return std::numeric_limits<int>::max();
    }
    // The index comes from the save and the list from the remote section, which may have become
    // shorter in between, so the index is clamped before use.
    return counts[std::clamp(_currentMaxPlayCountIndex, 0, static_cast<int>(counts.size()) - 1)];
}

bool WeaponInGameOffer::StartLevelCompleted(int index) const {
    const LevelList& levels = App::User()->Regions()[0]->NormalLevels();
    // The index is tuned remotely, so its bounds are tested before the element is read.
    return index >= 0 && index < levels.Count() && levels[index]->IsCompleted();
}

void WeaponInGameOffer::OnLevelLoaded(const std::string& /*level*/, int /*number*/) {
    const std::shared_ptr<const OneTimeOffersConfig> config = Config();
    if (!config->Enabled || _canShowOffer || !StartLevelCompleted(config->LevelNumberToStartCount)) {
        return;
    }
    // The tuned start applies only to a count that has never begun; after arming, the next round
    // starts from 0.
    if (_playCount == -1) {
        _playCount = config->PlayCountStart;
    }
    // With the default start of 0 and limit of 10, the tenth counted level arms the offer.
    if (++_playCount >= MaxPlayCount()) {
        _playCount = 0;
        _canShowOffer = true;
    }
}

engine::Ref<WeaponData> WeaponInGameOffer::GenerateWeaponOffer() {
    const std::shared_ptr<const OneTimeOffersConfig> config = Config();
    // A refusal here leaves the flag set, so a suggestion held back by the session limit stays
    // armed for a later session.
    if (!config->Enabled || !_canShowOffer || _offerShowCount >= config->MaxOffersPerSession) {
        return nullptr;
    }
    const engine::Ref<WeaponData> weapon = ChooseWeapon(*config);
    // Cleared even when no weapon fits, so a fruitless search costs a whole new round of counting,
    // at the same limit.
    _canShowOffer = false;
    if (!weapon) {
        return nullptr;
    }
    _currentOffer = weapon;
    // The newest id goes in front and the oldest drops off the end: with a limit of 2, a history
    // of B, A becomes C, B, and A may come again.
    _lastOfferedItemIDs.insert(_lastOfferedItemIDs.begin(), weapon->UniqueId());
    if (static_cast<int>(_lastOfferedItemIDs.size()) > config->LastItemIgnoreCount) {
        _lastOfferedItemIDs.pop_back();
    }
    // The default limits are thus used as 10, 10, 10, 15 and then 15 again each time. The inner
    // max keeps the upper bound at 0 for an empty list, since std::clamp requires bounds in order.
    _currentMaxPlayCountIndex =
        std::clamp(_currentMaxPlayCountIndex + 1, 0, std::max(static_cast<int>(config->MaxPlayCounts.size()) - 1, 0));
    ++_offerShowCount;
    // Comes after all the changes, so the cleared flag, the history and the new index are saved
    // together.
    App::SaveGame();
    return weapon;
}

bool WeaponInGameOffer::IsUsableNow(const WeaponData& weapon) {
    const engine::Ref<LevelData> level = App::User()->Regions().Top()->NormalLevels().Top();
    // Base damage has to reach the level's requirement, while the recommendation check looks at
    // the maxed parameters and has to be false.
    return level && weapon.BaseParams().Damage() >= level->WeaponRequirements().Damage() &&
           !level->HasRecommendedWeaponParams(weapon.MaxedParams());
}

engine::Ref<WeaponData> WeaponInGameOffer::ChooseWeapon(const OneTimeOffersConfig& config) const {
    const int64_t soft = App::User()->SoftCurrency();
    const int hard = App::User()->HardCurrency();
    engine::Ref<WeaponData> chosen;
    std::optional<float> chosenKey;
    // Kept apart from chosenKey, because a chosen weapon may itself have no key.
    bool anyChosen = false;
    for (const engine::Ref<WeaponData>& weapon : App::User()->AllWeapons()) {
        if (Lists(_lastOfferedItemIDs, weapon->UniqueId()) || !IsUsableNow(*weapon) || !weapon->CandidateForSales() ||
            Lists(config.Ignored, engine::EnumName(weapon->WeaponCategory())) ||
            Lists(config.Ignored, weapon->UniqueId())) {
            continue;
        }
        const std::optional<float> key =
            Key(Delta(weapon->SoftCurrencyCost(), soft), Delta(weapon->HardCurrencyCost(), hard));
        // A weapon with no price in either currency comes before any priced one and, once chosen,
        // stays. Equal keys keep the earlier weapon: 0.5, −0.2, −0.2 choose the second.
        const bool smaller = !anyChosen || (chosenKey && (!key || *key < *chosenKey));
        if (smaller) {
            chosen = weapon;
            chosenKey = key;
            anyChosen = true;
        }
    }
    return chosen;
}

SaveValue WeaponInGameOffer::Save(const SaveDocument& /*document*/) const {
    SaveObject object;
    object.Set(SaveTag::LastOfferedItems, SaveArray({_lastOfferedItemIDs.begin(), _lastOfferedItemIDs.end()}));
    object.Set(SaveTag::CurrentMaxPlayCount, _currentMaxPlayCountIndex);
    // −1 is left out, so that after loading into a fresh object the tuned start still applies.
    if (_playCount != -1) {
        object.Set(SaveTag::PlayCount, _playCount);
    }
    object.Set(SaveTag::CanShowOffer, _canShowOffer);
    return object;
}

void WeaponInGameOffer::Load(const SaveValue& value, const SaveDocument& /*document*/) {
    if (!value.IsObject()) {
        return;
    }
    const SaveObject& object = value.AsObject();
    // Emptied first, as the loop appends and a second load would otherwise double the history.
    _lastOfferedItemIDs.clear();
    for (const SaveValue& id : object[SaveTag::LastOfferedItems].AsArray()) {
        _lastOfferedItemIDs.push_back(id.AsString());
    }
    _currentMaxPlayCountIndex = object[SaveTag::CurrentMaxPlayCount].AsInt();
    _canShowOffer = object[SaveTag::CanShowOffer].AsBool();
    if (object.Has(SaveTag::PlayCount)) {
        _playCount = object[SaveTag::PlayCount].AsInt();
    }
}

}  // namespace quorrel
