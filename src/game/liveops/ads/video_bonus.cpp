/*
 * Counts level loads and, once enough have passed, unlocks a single gift to be earned with a
 * video. OnLevelLoaded raises _canShowOffer, GetGift works out what to give, and ShowedGift lowers
 * the flag so that counting resumes. One index, raised at each unlock, sets both how many loads
 * the next offer takes and, below HardOnlyRegion, whether a currency gift is soft or hard. Init
 * must be called for loads to be counted at all.
 */
#include "game/liveops/ads/video_bonus.h"

#include <algorithm>

#include "engine/base/random.h"
#include "engine/scene/type.h"
#include "game/campaign/level_list.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/liveops/ads/ads_control.h"
#include "game/persistence/profile/profile.h"
#include "game/services/config/remote_config.h"
#include "game/shooter/powerups/powerup_data.h"

namespace quorrel {
namespace {

/// The list, or the built-in one when it is empty or holds a number below `lowest`.
std::vector<int> Sound(const std::vector<int>& list, const std::vector<int>& builtIn, int lowest) {
    // The empty test is needed because all_of is true for an empty list. One bad number rejects
    // the whole list: {3, 0, 5} with a lowest of 1 gives the built-in one.
    const bool sound = !list.empty() && std::ranges::all_of(list, [lowest](int value) { return value >= lowest; });
    return sound ? list : builtIn;
}

int At(const std::vector<int>& list, int index) {
    // The last entry serves for indexes beyond the end: {3, 5, 8} at 7 gives 8. The list must not
    // be empty, or the upper bound would be -1.
    return list[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

}  // namespace

const VideoBonus::VideoBonusConfig VideoBonus::VideoBonusConfig::Default{};

void VideoBonus::VideoBonusConfig::Describe(engine::Type<VideoBonusConfig>& type) {
    type.Field("Enabled", &VideoBonusConfig::Enabled);
    type.Field("LevelNumberToStartCount", &VideoBonusConfig::LevelNumberToStartCount);
    type.Field("MaxPlayCounts", &VideoBonusConfig::MaxPlayCounts);
    type.Field("SoftCurrencies", &VideoBonusConfig::SoftCurrencies);
    type.Field("HardCurrencies", &VideoBonusConfig::HardCurrencies);
    type.Field("HardOnlyRegion", &VideoBonusConfig::HardOnlyRegion);
}

VideoBonus::VideoBonusConfig VideoBonus::VideoBonusConfig::Checked() const {
    VideoBonusConfig checked = *this;
    // A count of 0 would make a gift of every level load.
    checked.MaxPlayCounts = Sound(MaxPlayCounts, Default.MaxPlayCounts, 1);
    checked.SoftCurrencies = Sound(SoftCurrencies, Default.SoftCurrencies, 0);
    checked.HardCurrencies = Sound(HardCurrencies, Default.HardCurrencies, 0);
    return checked;
}

VideoBonus::~VideoBonus() {
    DeInit();
}

VideoBonus::VideoBonusConfig VideoBonus::Config() {
    const std::shared_ptr<VideoBonusConfig> config = Ovix::Modules::RemoteConfig::Get<VideoBonusConfig>("VideoBonus");
    return (config ? *config : VideoBonusConfig::Default).Checked();
}

void VideoBonus::Init() {
    App::LevelLoaded.Add(this, &VideoBonus::OnLevelLoaded);
}

void VideoBonus::DeInit() {
    App::LevelLoaded.RemoveAll(this);
}

void VideoBonus::SetPlayCount(int count) {
    // The limit depends on the index, so the index has to be in place first; Load restores them in
    // that order.
    _playCount = std::clamp(count, 0, MaxPlayCount());
}

void VideoBonus::SetCurrentPlayCountIndex(int index) {
    _currentMaxPlayCountIndex = std::clamp(index, 0, static_cast<int>(Config().MaxPlayCounts.size()) - 1);
}

int VideoBonus::MaxPlayCount() const {
    return At(Config().MaxPlayCounts, _currentMaxPlayCountIndex);
}

void VideoBonus::OnLevelLoaded(const std::string&, int) {
    const VideoBonusConfig config = Config();
    // Loads are not counted while an offer is waiting.
    if (!config.Enabled || _canShowOffer) {
        return;
    }
    if (!App::User()->Regions()[0]->NormalLevels().IsLevelComplete(config.LevelNumberToStartCount)) {
        return;
    }
    // From 0 with a count of 3, two loads return here and the third unlocks the offer.
    // MaxPlayCount must be read before the index moves on below.
    if (++_playCount < MaxPlayCount()) {
        return;
    }
    _canShowOffer = true;
    _playCount = 0;
    ++_currentMaxPlayCountIndex;
    App::SaveGame();
}

std::optional<VideoBonus::VideoGift> VideoBonus::GetGift() {
    if (!_canShowOffer || !App::Ads()->HasAvailableIncentivized()) {
        return std::nullopt;
    }
    return App::UsePowerups() ? PowerupGift() : CurrencyGift();
}

std::optional<VideoBonus::VideoGift> VideoBonus::GetDebugGift(bool currency) {
    // Skips both tests of GetGift, but a power-up drawn here still becomes _currentGiftItem and so
    // reaches the next save.
    return currency ? CurrencyGift() : PowerupGift();
}

VideoBonus::VideoGift VideoBonus::CurrencyGift() const {
    const VideoBonusConfig config = Config();
    const User::Profile& profile = *App::User();
    const int city = profile.Regions().Top() ? profile.Regions().Top()->Number() : 0;
    if (city < config.HardOnlyRegion) {
        // The index was already raised when the offer was unlocked: the unlock that takes it from
        // 0 to 1 gives hard currency, the next one soft.
        const bool soft = _currentMaxPlayCountIndex % 2 == 0;
        return {.Item = soft ? profile.SoftCurrencyData() : profile.HardCurrencyData(),
                .Amount = At(soft ? config.SoftCurrencies : config.HardCurrencies, city)};
    }
    // From HardOnlyRegion on, the hard list is read from its start again: with HardOnlyRegion at
    // 4, city 6 takes entry 2.
    return {.Item = profile.HardCurrencyData(), .Amount = At(config.HardCurrencies, city - config.HardOnlyRegion)};
}

std::optional<VideoBonus::VideoGift> VideoBonus::PowerupGift() {
    std::vector<engine::Ref<Player::Powerup::PowerupData>> powerups =
        App::User()->Inventory().All<Player::Powerup::PowerupData>();
    std::erase_if(powerups, [this](const auto& powerup) { return powerup == _lastGivenItem; });
    // With no other kind left, there is nothing to give.
    if (powerups.empty()) {
        return std::nullopt;
    }
    // Each call draws anew, so asking twice can name two different gifts; the last one drawn is
    // what Save keeps.
    _currentGiftItem = powerups[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(powerups.size())))];
    return VideoGift{.Item = _currentGiftItem, .Amount = 1};
}

void VideoBonus::ShowedGift() {
    _canShowOffer = false;
    // Saved at once, so that a restart does not bring the same offer back.
    App::SaveGame();
}

SaveValue VideoBonus::Save(const SaveDocument&) const {
    SaveObject object;
    object.Set(SaveTag::CurrentMaxPlayCount, _currentMaxPlayCountIndex);
    if (_playCount != -1) {
        object.Set(SaveTag::PlayCount, _playCount);
    }
    object.Set(SaveTag::CanShowOffer, _canShowOffer);
    // No power-up gift has been chosen in an edition without power-ups, and then there is none to keep back.
    if (_currentGiftItem) {
        // Stored under LastGivenItem, this gift becomes _lastGivenItem on loading, which
        // PowerupGift leaves out of the draw.
        object.Set(SaveTag::LastGivenItem, _currentGiftItem->UniqueId());
    }
    return object;
}

void VideoBonus::Load(const SaveValue& value, const SaveDocument&) {
    const SaveObject object = value.IsObject() ? value.AsObject() : SaveObject();
    // Past the end of the list it still tells soft gifts from hard ones; the count needed stays the last.
    _currentMaxPlayCountIndex = std::max(0, object[SaveTag::CurrentMaxPlayCount].AsInt());
    _canShowOffer = object[SaveTag::CanShowOffer].AsBool();
    if (object.Has(SaveTag::PlayCount)) {
        SetPlayCount(object[SaveTag::PlayCount].AsInt());
    }
    if (object.Has(SaveTag::LastGivenItem)) {
        _lastGivenItem = App::User()->Inventory().FindUniqueId(object[SaveTag::LastGivenItem].AsString());
    }
}

}  // namespace quorrel
