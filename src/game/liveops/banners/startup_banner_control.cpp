/*
 * Decides whether a startup banner may appear and which kind has the turn, and keeps that state in
 * the save. `CanShowBanner` checks the configuration, the date, the kinds left and the player's
 * progress; `BannerTypeToShow` then moves `_bannerShowIndex` past kinds that are unavailable.
 * Showing a banner advances the index and blocks the rest of the day. Declines are counted per
 * kind and version, and a kind drops out when its count reaches the configured limit.
 */
#include "game/liveops/banners/startup_banner_control.h"

#include <algorithm>

#include "engine/base/enums.h"
#include "engine/base/format.h"
#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/liveops/banners/blast_from_the_past_banner.h"
#include "game/liveops/daily/daily_mission.h"
#include "game/liveops/events/time_limited_event_interactor.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/save/save_utils.h"
#include "game/services/analytics/promotion_events.h"
#include "game/services/config/remote_config.h"
#include "game/services/time/trusted_clock.h"
#include "game/tournament/tournament_manager.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {
namespace {

const engine::Registered<StartupBannerControl> registered;

using BannerType = StartupBannerControl::BannerType;
using SaveTag = StartupBannerControl::SaveTag;

// Bounds the array of older decline counts in the save, whose positions 0 to 6 are the values of
// `BannerType`.
constexpr int BannerTypeCount = 7;
// Below this index of the first city's top normal level, the map has no notices to present.
constexpr int FirstMapNoticeIndex = 4;
// Past this index the multi-kill missions and the first Spec Ops mission are open whatever the weapon.
constexpr int OpenSpecOpsIndex = 20;

// A region without a top level gives -1, which the progress tests treat as not far enough.
int TopIndex(const RegionData& region) {
    const engine::Ref<LevelData> top = region.NormalLevels().Top();
    return top ? top->Number() : -1;
}

// A list too short for the index counts as not completed, so callers need no size check of their
// own.
bool IsCompleted(const LevelList& levels, int index) {
    return index < levels.Count() && levels[index]->IsCompleted();
}

/// Whether the selected weapon, upgraded as it is, beats what the level asks; false without either.
bool SelectedWeaponBeats(const LevelData* level) {
    const engine::Ref<WeaponData> weapon = App::User()->SelectedWeapon();
    return weapon && level && weapon->UpgradedParams().IsBetterThan(level->WeaponRequirements());
}

}  // namespace

void StartupBannerControl::StartupBannerConfig::Describe(engine::Type<StartupBannerConfig>& type) {
    type.Field("Enabled", &StartupBannerConfig::Enabled);
    type.Field("BannerOrder", &StartupBannerConfig::BannerOrder);
    type.Field("BannerMaxDeclineCount", &StartupBannerConfig::BannerMaxDeclineCount);
    type.Field("MinLevelToShow", &StartupBannerConfig::MinLevelToShow);
}

// One instance, made on the first call and shared from then on; `Config` passes it on as the
// fallback.
std::shared_ptr<StartupBannerControl::StartupBannerConfig> StartupBannerControl::StartupBannerConfig::Default() {
    static const std::shared_ptr<StartupBannerConfig> defaults = std::make_shared<StartupBannerConfig>();
    return defaults;
}

void StartupBannerControl::Describe(engine::Type<StartupBannerControl>& /*type*/) {}

std::shared_ptr<StartupBannerControl::StartupBannerConfig> StartupBannerControl::Config() {
    return Ovix::Modules::RemoteConfig::Get<StartupBannerConfig>("StartupBanner", StartupBannerConfig::Default());
}

// Tells whether a kind can take a turn at all, apart from its declines. Three kinds always can,
// Monthly never can, and the others depend on their own feature being there and open.
bool StartupBannerControl::IsBannerEnabled(BannerType type) {
    switch (type) {
        case BannerType::Currency:
        case BannerType::Weapon:
        case BannerType::Region:
            return true;
        case BannerType::BlastFromThePast:
            return Menu::BlastFromThePastBanner::CanShow();
        case BannerType::Event: {
            const engine::Ref<TimeLimitedEventInteractor> events = App::TimeLimitedEventInteractor();
            return events && events->Enabled();
        }
        case BannerType::WorldOps: {
            const engine::Ref<TournamentManager> tournament = App::TournamentManager();
            return tournament && tournament->IsEnabled();
        }
        case BannerType::Monthly:
            return false;
    }
    // The kinds in `BannerOrder` are plain integers from the configuration, so a number that names
    // no kind ends here and counts as disabled.
    return false;
}

int StartupBannerControl::Version(BannerType type) const {
    // The region kind counts its declines afresh for each new last city of the game; the others never change.
    if (type != BannerType::Region) {
        return 0;
    }
    const engine::Ref<RegionData> last = App::User()->Regions().LastRegion();
    // A last region numbered 4 gives version 5, and no region gives 1, so this kind never uses the
    // 0 of the others.
    return (last ? last->Number() : 0) + 1;
}

// The count of the current version wins; if it is missing or 0, the older count without versions
// stands in. With an older count of 2 and nothing versioned this gives 2, and the next decline
// stores 3 under the version, which is used from then on.
int StartupBannerControl::DeclineCount(BannerType type) const {
    if (const auto versions = _declineCountsVersion.find(type); versions != _declineCountsVersion.end()) {
        if (const auto count = versions->second.find(Version(type));
            count != versions->second.end() && count->second != 0) {
            return count->second;
        }
    }
    const auto older = _declineCounts.find(type);
    return older == _declineCounts.end() ? 0 : older->second;
}

// Writes only the versioned count; the older ones stay as they were loaded.
void StartupBannerControl::SetDeclineCount(BannerType type, int count) {
    _declineCountsVersion[type][Version(type)] = count;
}

// A kind is left while its count is below the limit and it is enabled: at a limit of 3, the third
// decline ends it. An empty order has none left, so `CanShowBanner` refuses.
bool StartupBannerControl::HasBannerLeft() const {
    const std::shared_ptr<StartupBannerConfig> config = Config();
    return std::ranges::any_of(config->BannerOrder, [&](int kind) {
        const auto type = static_cast<BannerType>(kind);
        return DeclineCount(type) < config->BannerMaxDeclineCount && IsBannerEnabled(type);
    });
}

BannerType StartupBannerControl::CurrentBanner() const {
    const std::shared_ptr<StartupBannerConfig> config = Config();
    const std::vector<int>& order = config->BannerOrder;
    // Guards the remainder below against a division by zero.
    if (order.empty()) {
        return BannerType::Currency;
    }
    const int size = static_cast<int>(order.size());
    // The index is never wrapped where it is stored, only here. The second remainder keeps a
    // negative index in range: with four entries, 6 gives position 2 and -1 gives position 3.
    return static_cast<BannerType>(order[static_cast<size_t>(((_bannerShowIndex % size) + size) % size)]);
}

// Changes the index as it looks, so asking can move the turn. It advances only while the current
// kind is unavailable; once a usable one is reached, the remaining rounds change nothing. If no
// kind is usable, the index goes once around and the kind returned is unusable too, which is why
// `HasBannerLeft` has to be checked beforehand.
BannerType StartupBannerControl::BannerTypeToShow() {
    const std::shared_ptr<StartupBannerConfig> config = Config();
    for (size_t turn = 0; turn < config->BannerOrder.size(); ++turn) {
        const BannerType current = CurrentBanner();
        if (DeclineCount(current) >= config->BannerMaxDeclineCount || !IsBannerEnabled(current)) {
            ++_bannerShowIndex;
        }
    }
    return CurrentBanner();
}

engine::DateTime StartupBannerControl::CurrentDateTimeDay() const {
    return App::DateTime().UtcNow().Date();
}

// Tells whether the map still has a notice of its own to present, in which case the banner gives
// way. Progress is measured in the first region, whose top level index must be at least 5 before
// any notice counts.
bool StartupBannerControl::HasPendingMapPopups() const {
    const engine::Ref<User::Profile> user = App::User();
    const engine::Ref<RegionData> first = user->Regions()[0];
    if (!first) {
        return false;
    }
    const int index = TopIndex(*first);
    if (index <= FirstMapNoticeIndex) {
        return false;
    }
    const LevelList& special = first->SpecialLevels();
    const bool firstSpecOpsWon = IsCompleted(special, 0);
    const bool secondSpecOpsWon = IsCompleted(special, 1);
    const engine::Ref<RegionData> top = user->Regions().Top();
    // The Spec Ops notice compares the weapon with the top region's special level, while the last
    // condition below uses the first region's first one.
    const engine::Ref<LevelData> topSpecial = top ? top->SpecialLevels().Top() : nullptr;
    const engine::Ref<LevelData> firstSpecial = special.Count() > 0 ? special[0] : nullptr;

    const engine::Ref<DailyMission> daily = App::DailyMission();
    // A notice with a flag is pending while its flag is false and its condition holds. The last
    // line has no flag and stays true until the first Spec Ops mission is won: at index 21
    // whatever the weapon, at index 20 only with one that beats the level.
    return (!user->MultiKillNotify() && (secondSpecOpsWon || index > OpenSpecOpsIndex)) ||
           (!user->DailyNotify() && daily && daily->DailyMissionsEnabled()) ||
           (!user->SpecOpsNotify() && firstSpecOpsWon && SelectedWeaponBeats(topSpecial)) ||
           user->RegionUnlockNotify() != nullptr ||
           (!firstSpecOpsWon && (index > OpenSpecOpsIndex || SelectedWeaponBeats(firstSpecial)));
}

bool StartupBannerControl::CanShowBanner() const {
    const std::shared_ptr<StartupBannerConfig> config = Config();
    // The stored date itself still blocks; the time must be past it.
    if (!config->Enabled || App::DateTime().UtcNow() <= _nextBannerDate || !HasBannerLeft() || App::IsFirstSession()) {
        return false;
    }
    const engine::Ref<RegionData> first = App::User()->Regions()[0];
    // The comparison is strict, so a `MinLevelToShow` of 5 needs a top index of 6.
    return first && TopIndex(*first) > config->MinLevelToShow && !HasPendingMapPopups();
}

void StartupBannerControl::BannerShown(BannerType type, const engine::Json& parameters) {
    ++_bannerShowIndex;
    // The next day's midnight in UTC: a banner shown on Monday at 15:00 blocks until Tuesday
    // 00:00. The index and the date are both set before the save, so that a restart cannot bring
    // the same turn back.
    _nextBannerDate = CurrentDateTimeDay().AddDays(1);
    App::SaveGame();
    // Opens the analytics for one answer to this showing; accepting or declining closes them
    // again.
    _sentCurrentAnalytics = false;
    Analytics::PromoBannerShowed(std::string(engine::EnumName(type)), parameters);
}

void StartupBannerControl::AcceptBanner(BannerType type, const engine::Json& parameters) {
    // Only the first answer to a showing is sent, so repeated presses do not repeat the event.
    if (!_sentCurrentAnalytics) {
        Analytics::PromoBannerAccepted(std::string(engine::EnumName(type)), parameters);
    }
    _sentCurrentAnalytics = true;
    App::SaveGame();
}

void StartupBannerControl::DeclineBanner(BannerType type, const engine::Json& parameters) {
    if (!_sentCurrentAnalytics) {
        Analytics::PromoBannerCancel(std::string(engine::EnumName(type)), parameters);
    }
    _sentCurrentAnalytics = true;
    // Counted outside the analytics test, so a decline adds one even when an answer was already
    // sent. Reading through `DeclineCount` carries an older count over into the versioned one.
    SetDeclineCount(type, DeclineCount(type) + 1);
    App::SaveGame();
}

void StartupBannerControl::ConsumeBanner(BannerType type) {
    // A count equal to the limit already fails the tests in `HasBannerLeft` and
    // `BannerTypeToShow`.
    SetDeclineCount(type, Config()->BannerMaxDeclineCount);
}

SaveValue StartupBannerControl::Save(const SaveDocument& /*document*/) const {
    SaveObject object;
    object.Set(SaveTag::ShowCount, _bannerShowIndex);
    // The minimum value means that no date is set, and is left out of the save.
    if (_nextBannerDate != engine::DateTime::MinValue()) {
        object.Set(SaveTag::NextBannerDate, Ovix::Core::SaveUtils::SaveDateTime(_nextBannerDate));
    }
    SaveArray older;
    for (int kind = 0; kind < BannerTypeCount; ++kind) {
        const auto count = _declineCounts.find(static_cast<BannerType>(kind));
        // Kinds without a count are written as 0, so that the positions still match the enum.
        older.Add(count == _declineCounts.end() ? 0 : count->second);
    }
    object.Set(SaveTag::DeclineCounts, std::move(older));
    SaveObject versioned;
    // Two levels of keys, the kind and then the version as text, which `Load` parses back.
    for (const auto& [type, counts] : _declineCountsVersion) {
        SaveObject perVersion;
        for (const auto& [version, count] : counts) {
            perVersion.Set(engine::Format("{0}", version), count);
        }
        versioned.Set(type, std::move(perVersion));
    }
    object.Set(SaveTag::DeclineCountsVersion, std::move(versioned));
    return object;
}

// A key missing from the save leaves its field as it is, and a value that is no object changes
// nothing.
void StartupBannerControl::Load(const SaveValue& value, const SaveDocument& /*document*/) {
    if (!value.IsObject()) {
        return;
    }
    const SaveObject& object = value.AsObject();
    if (object.Has(SaveTag::ShowCount)) {
        _bannerShowIndex = object[SaveTag::ShowCount].AsInt();
    }
    if (object.Has(SaveTag::NextBannerDate)) {
        try {
            _nextBannerDate =
                Ovix::Core::SaveUtils::LoadDateTime(object[SaveTag::NextBannerDate], engine::DateTime::MinValue());
        } catch (const engine::Error&) {
            // A date that cannot be read counts as none, so it blocks no banner and the rest of
            // the save still loads.
            _nextBannerDate = engine::DateTime::MinValue();
        }
    }
    if (object.Has(SaveTag::DeclineCounts)) {
        const SaveArray& older = object[SaveTag::DeclineCounts].AsArray();
        // The smaller size is taken, so a shorter array leaves the remaining kinds alone and extra
        // entries are ignored.
        for (int kind = 0; kind < std::min(older.Count(), BannerTypeCount); ++kind) {
            _declineCounts[static_cast<BannerType>(kind)] = older[kind].AsInt();
        }
    }
    if (object.Has(SaveTag::DeclineCountsVersion)) {
        // Cleared first, so that counts absent from the save do not survive the load.
        _declineCountsVersion.clear();
        for (const auto& [name, counts] : object[SaveTag::DeclineCountsVersion].AsObject()) {
            const std::optional<BannerType> type = engine::ParseEnum<BannerType>(name);
            // A name that is no known kind is skipped together with its counts.
            if (!type) {
                continue;
            }
            std::map<int, int>& perVersion = _declineCountsVersion[*type];
            for (const auto& [version, count] : counts.AsObject()) {
                // A version that is no whole number is dropped.
                if (const std::optional<int> number = engine::TryParseInt(version)) {
                    perVersion[*number] = count.AsInt();
                }
            }
        }
    }
}

}  // namespace quorrel
