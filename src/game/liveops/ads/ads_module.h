#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/singleton.h"
#include "game/services/config/module_data.h"

/// The maker's own ads module: providers of adverts register with it, and a remote rule set ("OvixAds") says which of
/// them shows the next interstitial or video, how often and to whom, and whether a one-time advert of another game
/// opens at the start. In this edition no advertising network registers, and the game's adverts come from the
/// publisher; the module still starts, follows its rules and serves the calls of `Ads::Control`. Rules that name no
/// registered provider show nothing, and every show answers false.
namespace quorrel::Ovix::Modules {

namespace AdsModule {

using Completion = std::function<void(bool)>;

class IProvider {
public:
    virtual ~IProvider() = default;
    virtual void Initialize() = 0;
    virtual std::string Id() const = 0;
};

class IInterstitial : public virtual IProvider {
public:
    virtual void Show(const std::string& placement, Completion completed) = 0;
    virtual bool IsReady() const = 0;
    virtual void Cache() = 0;
};

class IVideo : public virtual IProvider {
public:
    virtual void Show(const std::string& placement, Completion completed) = 0;
    virtual bool IsReady() const = 0;
};

class ICrosspromo {
public:
    virtual ~ICrosspromo() = default;
    /// The provider calls it when it has an advert of another game ready.
    virtual void SetCacheEventHandler(std::function<void()> handler) = 0;
};

class IVideoCrosspromo : public IVideo, public ICrosspromo {};
class IInterstitialCrosspromo : public IInterstitial, public ICrosspromo {};

/// The events that the module reports, each by a short code.
namespace AdsAnalytics {

enum class InterstitialEvent {
    Request = 0,
    View = 1,
    Fail = 2,
    Click = 3,
    Close = 4,
    Cache = 5,
    NotView = 6,
    TryShow = 7
};
enum class VideoEvent {
    Request = 0,
    Cache = 1,
    Fail = 2,
    Start = 3,
    View = 4,
    NotView = 5,
    Click = 6,
    Close = 7,
    TryShow = 8
};

std::string EventCode(InterstitialEvent event);
std::string EventCode(VideoEvent event);
std::string ProviderCode(const std::string& providerId);
void LogAdEvent(InterstitialEvent event, const std::string& providerId, const std::string& placement);
void LogAdEvent(VideoEvent event, const std::string& providerId, const std::string& placement);
void LogOfferWallViewEvent(const std::string& providerId, const std::string& placement);
void LogEvent(const std::string& code, const std::string& type, const std::string& providerId,
              const std::string& placement);

}  // namespace AdsAnalytics
}  // namespace AdsModule

class Ads final : public AutoCreateManager<Ads> {
public:
    enum class Ad { Interstitial = 0, Video = 1 };

    /// Provider ids in priority lists, by priority.
    struct ProviderPriorities {
        static void Describe(engine::Type<ProviderPriorities>& type);

        std::vector<std::string> videos;
        std::vector<std::string> interstitials;
    };

    /// The rule set: the remote section "OvixAds".
    struct AdsConfig {
        static void Describe(engine::Type<AdsConfig>& type);

        /// One line for each field: its name, ": " and its value.
        std::string ToString() const;

        bool enable = true;
        bool autoInitProviders = true;
        bool surveyEnable = true;
        int surveyMaxPerSession = 1;
        bool intersitialsEnable = true;
        bool intersitialsAllowFirstSession = true;
        bool intersitialsShowForPayingUser = false;
        int interstitialsMinIntervalSec = 2;
        /// 0 or less: no cap.
        int interstitialsMaxImpressionsPerSession = 5;
        bool interstitialPrioritizeCrosspromo = false;
        bool crossPromoOpeningOneTimeAdEnable = false;
        std::string crossPromoOpeningOneTimeAdCurrentCampaign;
        bool videosEnable = true;
        bool videosAllowFirstSession = true;
        bool videosShowRegularForPayingUser = false;
        bool videosPrioritizeCrosspromo = false;
        int videosMaxImpressionsPerSession = 0;
        ProviderPriorities providers;
        ProviderPriorities crosspromoProviders;
        std::map<std::string, std::map<std::string, std::string>> providersSetup;
    };

    using ConfigDelegate = std::function<AdsConfig()>;
    using FirstSessionDelegate = std::function<bool()>;

    static constexpr const char* KeyProviderFlurry = "flurry";
    static constexpr const char* KeyProviderHeyzap = "heyzap";
    static constexpr const char* KeyProviderLeadbolt = "leadbolt";
    static constexpr const char* KeyProviderMoPub = "mopub";
    static constexpr const char* KeyProviderStartapp = "startapp";
    static constexpr const char* KeyProviderHousePromo = "housepromo";
    static constexpr const char* KeyProviderCrossPromo = "xp";
    static constexpr const char* KeyProviderSurvey = "survey";

    static void Describe(engine::Type<Ads>& type);

    /// Either delegate makes a fresh module that keeps them.
    static void Initialize(ConfigDelegate config = {}, FirstSessionDelegate firstSession = {});
    /// The rules in use: the remote configuration's section, or else the module's defaults from its data asset.
    static AdsConfig Config();
    /// Once, and only while the rules are on.
    static void RegisterProvider(AdsModule::IProvider* provider);
    static const std::vector<AdsModule::IProvider*>& RegisteredProviders();
    /// Does nothing, and calls nothing, while the rules are off.
    static void Show(Ad ad, const std::string& placement, AdsModule::Completion completed);
    static bool HasAvailableVideos();
    static void CacheInterstitial();
    static void InitializeProviders();
    static void SetActiveOneTimeAd(bool active);

    bool CanShowInterstitial() const;
    /// Whether the rules in use let one more interstitial show, whoever shows it: `shownInSession` since the game
    /// last came to the front, `secondsSinceLast` of real time since the last one (or since the start).
    static bool RulesAllowInterstitial(int shownInSession, double secondsSinceLast);
    bool CanShowVideo() const;
    bool firstSession() const { return _firstSessionDelegate && _firstSessionDelegate(); }

    template <class Kind>
    static bool IsEnable(const AdsModule::IProvider& provider);
    template <class Kind>
    static int GetPriority(const AdsModule::IProvider& provider);

private:
    void OnStart() override;
    void OnPause(bool paused) override;
    void OnDestroy() override;
    void OnConfigChanged();
    /// The record that `Config` reads. Without a remote section it is the module's own default record, which lives
    /// as long as the module, so that a change made in memory holds until the configuration changes.
    static std::shared_ptr<AdsConfig> Rules();
    void InitializeInstanceProviders();
    template <class Kind>
    void SetUp(AdsModule::IProvider& provider, std::vector<Kind*>& list, bool& initialized, bool& used);
    template <class Kind>
    bool HasAvailableCrosspromo(bool showForPayingUser, bool prioritize, bool ready) const;
    bool TryShowInterstitial(const std::string& placement, const AdsModule::Completion& completed);
    template <class Kind>
    bool ShowInterstitialFrom(std::vector<Kind*>& list, const std::string& placement,
                              const AdsModule::Completion& completed);
    template <class Kind>
    void CacheList(const std::vector<Kind*>& list) const;
    void TryToShowVideo(const std::string& placement, const AdsModule::Completion& completed);
    void TriggerOneTimeAd();

    std::vector<AdsModule::IProvider*> m_registeredProviders;
    std::vector<AdsModule::IInterstitial*> m_interstitials;
    std::vector<AdsModule::IVideo*> m_videos;
    std::vector<AdsModule::IInterstitialCrosspromo*> m_interstitialsCrosspromo;
    std::vector<AdsModule::IVideoCrosspromo*> m_videosCrosspromo;
    int m_numInterstitialsShownInSession = 0;
    int m_numVideoShownInSession = 0;
    double m_lastInterstitialShowTime = 0;  // real seconds since the start
    bool m_remoteConfigChanged = false;
    bool m_oneTimeEnable = true;
    ConfigDelegate _configDelegate;
    FirstSessionDelegate _firstSessionDelegate;
    std::shared_ptr<AdsConfig> _defaultRules;
};

namespace AdsModule {

/// The module's default rule set, from the asset "AdsData".
class AdsData final : public ModuleData {
public:
    static constexpr const char* ResourceName = "AdsData";

    static void Describe(engine::Type<AdsData>& type);
    static engine::Ref<AdsData> Data();

    engine::Json configObject() const override;

    Ads::AdsConfig adsConfig;
};

}  // namespace AdsModule
}  // namespace quorrel::Ovix::Modules
