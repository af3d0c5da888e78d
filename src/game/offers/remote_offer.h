#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/scene/component.h"
#include "game/persistence/save/saveable.h"

namespace engine {
class Texture;
}

namespace quorrel {

class RemoteOfferClient;

/// The offers service's banners for this player, on the application root. It downloads them at the start, on each
/// return to the foreground and after `ExpireInterval`, fetches their pictures, remembers for each banner id how often
/// it was declined and whether it was claimed, and reports a banner's end to the service. The menus show what
/// `AvailableBanners` gives, in the custom banner popup.
///
/// A list that is not a JSON array of banners, or has a member of the wrong kind, counts as empty; a failed download
/// keeps the last list. A picture that cannot be fetched leaves the banner with its title and text.
///
/// A claim is saved in the banner's status before its request leaves, and the gift that the service confirms is
/// given in the same save that ends the claim, so that a game stopped at any moment gives it exactly once. A claim
/// that an earlier run left unanswered is sent again at the next download, before the list: the service's answer,
/// a success or a 409 that echoes the claim's own id, gives it then. Any other 409 gives nothing, since the banner
/// was claimed elsewhere: by another install of the same user id, or from a stale list.
class RemoteOffer final : public engine::Component, public ISaveable {
public:
    static constexpr const char* BundleId = "com.quibbix.quorrel";

    enum class ActionType { ShowScreen = 0, BuyItem = 1, ShowWeapon = 2, GiveItem = 3, GivePack = 4 };
    enum class SaveTag { BannerStatus = 0 };

    /// How a report ended: failed; done, with the gift given for a claim; or done before, elsewhere, with nothing to
    /// give.
    enum class Report { Failed, Done, DoneBefore };

    struct RemoteOfferConfig {
        static void Describe(engine::Type<RemoteOfferConfig>& type);
        static const RemoteOfferConfig Default;

        bool Enabled = true;
        float ExpireInterval = 900;  // real seconds
    };

    struct BannerItem {
        static void Describe(engine::Type<BannerItem>& type);

        std::string ID;
        int Amount = 1;
        float Discount = 0;  // fraction
        std::string ExpirationDateString;
    };

    /// A claim sent to the service and not yet settled: what its banner gives, since the service lists a claimed
    /// banner no more.
    struct PendingClaim {
        enum class SaveTag { Action = 0, ID = 1, Amount = 2, ExpirationDateString = 3, ClaimId = 4 };

        int Action = static_cast<int>(ActionType::GiveItem);
        BannerItem Item;
        /// Drawn once for the claim and sent with each try of it, so that a 409 that echoes it is this install's.
        std::string ClaimId;
    };

    struct BannerStatus {
        enum class SaveTag { Id = 0, ShowAttemps = 1, LastShowTime = 2, Claimed = 3, Claim = 4 };

        std::string Id;
        int ShowAttemps = 0;
        /// Zero ticks when never.
        engine::DateTime LastShowTime;
        bool Claimed = false;
        std::optional<PendingClaim> Claim;
    };

    struct BannerDescriptor {
        static void Describe(engine::Type<BannerDescriptor>& type);

        std::string id;
        std::string AcceptLabel = "OK";
        std::string DeclineLabel = "CLOSE";
        bool ShowDeclineButton = true;
        bool ShowDeclineConfirmation = false;
        std::string Title;
        std::string Content;
        std::string ImgURL;
        int Action = static_cast<int>(ActionType::GiveItem);
        int MaxShowAttempts = 3;
        float ShowAttemptsInterval = 0;  // seconds
        int Width = 756;
        int Height = 504;
        bool BuyInSoftCurrency = false;
        BannerItem Item;
        std::vector<BannerItem> ExtraItems;
        std::string Screen;
        std::string SubScreen;

        /// Not on the wire: attached after the download, and fetched after it.
        std::shared_ptr<BannerStatus> Status;
        engine::Ref<engine::Texture> Picture;
    };
    using Banner = std::shared_ptr<BannerDescriptor>;

    struct BannerList {
        static void Describe(engine::Type<BannerList>& type);

        std::vector<BannerDescriptor> List;
    };

    static void Describe(engine::Type<RemoteOffer>& type);

    /// Reads the service's answer; anything but a JSON array of banners gives none.
    static std::vector<Banner> ReadBanners(const std::string& body);

    /// Raised at the end of every download run, whether or not it succeeded.
    engine::Event<> BannerDownloaded;

    void SetClient(std::shared_ptr<const RemoteOfferClient> client) { _client = std::move(client); }
    /// The downloaded banners that may show now, in the service's order.
    std::vector<Banner> AvailableBanners();
    /// False for none. A banner that was claimed or declined too often is reported again and not shown.
    bool CanShowBanner(const Banner& banner);
    /// Reports the banner's end. On success a claim is saved, with its gift when it is a gift banner, and uploaded,
    /// and the banner leaves the list.
    void SendOfferResult(const Banner& banner, bool claimed, std::function<void(Report report)> result = {});
    std::shared_ptr<BannerStatus> FindStatusById(const std::string& id) const;

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnPause(bool paused) override;

    static RemoteOfferConfig Config();
    void Download();
    engine::Routine DownloadRoutine();
    /// Sends again the claims that an earlier run saved and never heard answered, and ends once they are answered.
    engine::Routine SettleLeftOverClaims();
    /// Sends the claim saved in `status`, with its id, so that a 409 that echoes the id is its own.
    void SendClaim(const std::shared_ptr<BannerStatus>& status, std::function<void(Report)> result);
    void OnOffers(bool success, const std::optional<std::string>& body);
    engine::Routine DownloadAllImages();
    engine::Routine DownloadImage(Banner banner);
    static bool HasEnoughTimePassed(const Banner& banner);

    bool _downloading = false;
    double _downloadTime = 0;  // real seconds since start
    std::shared_ptr<const RemoteOfferClient> _client;
    std::unique_ptr<std::map<std::string, std::shared_ptr<BannerStatus>>> _bannerStatusList;
    std::vector<Banner> _downloadedBanners;
};

}  // namespace quorrel
