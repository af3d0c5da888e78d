#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/json.h"
#include "engine/scene/component.h"
#include "game/persistence/save/saveable.h"

namespace quorrel {

/// When a full-screen banner greets the player on entering the menus, and which: at most one a day (UTC), the kinds
/// in turns of a remote order, none of a kind declined too often, none in the first session nor while the map still
/// has notices of its own. It sits on the application root (`App::StartupBanner()`) and saves under "StartupBanners".
/// A remote order naming no kind, or a saved kind that is no kind, is skipped.
class StartupBannerControl : public engine::Component, public ISaveable {
public:
    enum class BannerType {
        Currency = 0,
        Weapon = 1,
        Region = 2,
        Monthly = 3,
        WorldOps = 4,
        Event = 5,
        BlastFromThePast = 6
    };
    enum class SaveTag { ShowCount = 0, NextBannerDate = 1, DeclineCounts = 2, DeclineCountsVersion = 3 };

    /// The remote section "StartupBanner".
    struct StartupBannerConfig {
        static void Describe(engine::Type<StartupBannerConfig>& type);
        static std::shared_ptr<StartupBannerConfig> Default();

        bool Enabled = true;
        std::vector<int> BannerOrder{0, 1, 5, 2, 4, 6};
        int BannerMaxDeclineCount = 3;
        /// The first city's top normal level must lie past this index.
        int MinLevelToShow = 5;
    };

    using DeclineCountVersionControl = std::map<BannerType, std::map<int, int>>;

    static void Describe(engine::Type<StartupBannerControl>& type);

    static std::shared_ptr<StartupBannerConfig> Config();
    static bool IsBannerEnabled(BannerType type);

    bool CanShowBanner() const;
    /// Moves past exhausted and disabled kinds, for at most one turn of the order.
    BannerType BannerTypeToShow();
    bool HasBannerLeft() const;
    BannerType CurrentBanner() const;
    engine::DateTime CurrentDateTimeDay() const;
    bool HasPendingMapPopups() const;
    int DeclineCount(BannerType type) const;
    int BannerShowIndex() const { return _bannerShowIndex; }
    engine::DateTime NextBannerDate() const { return _nextBannerDate; }

    void BannerShown(BannerType type, const engine::Json& parameters);
    void AcceptBanner(BannerType type, const engine::Json& parameters);
    void DeclineBanner(BannerType type, const engine::Json& parameters);
    /// The kind is not shown again for its present version.
    void ConsumeBanner(BannerType type);
    /// Moves the order on by one, as if a banner had been shown.
    void SkipBanner() { ++_bannerShowIndex; }
    void UnlockBanner() { _nextBannerDate = engine::DateTime::MinValue(); }

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

private:
    /// Of a kind's decline counts: a new one counts afresh.
    int Version(BannerType type) const;
    void SetDeclineCount(BannerType type, int count);

    int _bannerShowIndex = 0;
    engine::DateTime _nextBannerDate;
    /// The counts of older saves: only read.
    std::map<BannerType, int> _declineCounts;
    DeclineCountVersionControl _declineCountsVersion;
    bool _sentCurrentAnalytics = false;
};

}  // namespace quorrel
