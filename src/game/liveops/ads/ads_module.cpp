/*
 * Decides which advert provider may show, and when, and reports each attempt to analytics.
 * Providers register first; InitializeInstanceProviders then sorts them into four lists, regular
 * and cross-promotion for videos and for interstitials, and initializes those that the config
 * enables. A show request passes the session rules, picks the regular or the cross-promotion list,
 * and goes to the first enabled, ready provider in priority order. Config is read anew at each
 * decision, so a provider already in a list can still be switched off. A separate path shows one
 * cross-promotion interstitial per campaign and remembers it in the stored settings.
 */
#include "game/liveops/ads/ads_module.h"

#include <algorithm>

#include "engine/base/format.h"
#include "engine/base/stored_settings.h"
#include "engine/base/text.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/persistence/settings_file.h"
#include "game/services/analytics/analytics_module.h"
#include "game/services/config/remote_config.h"
#include "game/services/device/region.h"
#include "game/store/billing/billing_module.h"

namespace quorrel::Ovix::Modules {
namespace {

using namespace AdsModule;

const engine::Registered<Ads, AdsData> registered;

// After the trusted clock and the tests, before the analytics.
const engine::AfterFirstScene initialize([] { Ads::Initialize(); }, 30);

constexpr std::string_view OneTimeAdPrefix = "Ovix.Ads.OneTimeAd";

bool PayingUser() {
    return Iap::IsPayingUser();
}

bool Lists(const std::vector<std::string>& list, const std::string& id) {
    return std::ranges::find(list, id) != list.end();
}

// Gives -1 for an id that is not listed.
int Position(const std::vector<std::string>& list, const std::string& id) {
    const auto found = std::ranges::find(list, id);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

template <class Kind>
bool AnyReady(const std::vector<Kind*>& list) {
    return std::ranges::any_of(
        list, [](const Kind* provider) { return Ads::IsEnable<Kind>(*provider) && provider->IsReady(); });
}

template <class Kind>
bool AnyEnabled(const std::vector<Kind*>& list) {
    return std::ranges::any_of(list, [](const Kind* provider) { return Ads::IsEnable<Kind>(*provider); });
}

// Lower positions come first. With the config list a, b and providers b, x, a, the keys are 1, -1,
// 0 and the order becomes x, a, b; the unlisted x leads but does no harm, because the show loops
// skip it through IsEnable.
template <class Kind>
void SortByPriority(std::vector<Kind*>& list) {
    std::ranges::stable_sort(list, {}, [](const Kind* provider) { return Ads::GetPriority<Kind>(*provider); });
}

}  // namespace

void Ads::ProviderPriorities::Describe(engine::Type<ProviderPriorities>& type) {
    type.Field("videos", &ProviderPriorities::videos);
    type.Field("interstitials", &ProviderPriorities::interstitials);
}

void Ads::AdsConfig::Describe(engine::Type<AdsConfig>& type) {
    type.Field("enable", &AdsConfig::enable);
    type.Field("autoInitProviders", &AdsConfig::autoInitProviders);
    type.Field("surveyEnable", &AdsConfig::surveyEnable);
    type.Field("surveyMaxPerSession", &AdsConfig::surveyMaxPerSession);
    type.Field("intersitialsEnable", &AdsConfig::intersitialsEnable);
    type.Field("intersitialsAllowFirstSession", &AdsConfig::intersitialsAllowFirstSession);
    type.Field("intersitialsShowForPayingUser", &AdsConfig::intersitialsShowForPayingUser);
    type.Field("interstitialsMinIntervalSec", &AdsConfig::interstitialsMinIntervalSec);
    type.Field("interstitialsMaxImpressionsPerSession", &AdsConfig::interstitialsMaxImpressionsPerSession);
    type.Field("interstitialPrioritizeCrosspromo", &AdsConfig::interstitialPrioritizeCrosspromo);
    type.Field("crossPromoOpeningOneTimeAdEnable", &AdsConfig::crossPromoOpeningOneTimeAdEnable);
    type.Field("crossPromoOpeningOneTimeAdCurrentCampaign", &AdsConfig::crossPromoOpeningOneTimeAdCurrentCampaign);
    type.Field("videosEnable", &AdsConfig::videosEnable);
    type.Field("videosAllowFirstSession", &AdsConfig::videosAllowFirstSession);
    type.Field("videosShowRegularForPayingUser", &AdsConfig::videosShowRegularForPayingUser);
    type.Field("videosPrioritizeCrosspromo", &AdsConfig::videosPrioritizeCrosspromo);
    type.Field("videosMaxImpressionsPerSession", &AdsConfig::videosMaxImpressionsPerSession);
    type.Field("providers", &AdsConfig::providers);
    type.Field("crosspromoProviders", &AdsConfig::crosspromoProviders);
    type.Field("providersSetup", &AdsConfig::providersSetup);
}

// Strings are written bare and all other values as JSON, one field to a line, as in "enable:
// true".
std::string Ads::AdsConfig::ToString() const {
    const engine::Json fields = engine::ToJson(*this);
    std::string lines;
    for (const auto& [name, value] : fields.AsObject()) {
        lines += name + ": " + (value.IsString() ? value.AsString() : value.Dump()) + "\n";
    }
    return lines;
}

void AdsData::Describe(engine::Type<AdsData>& type) {
    type.Field("adsConfig", &AdsData::adsConfig);
}

engine::Ref<AdsData> AdsData::Data() {
    return Load<AdsData>();
}

engine::Json AdsData::configObject() const {
    return engine::ToJson(Ads::Config());
}

void Ads::Describe(engine::Type<Ads>&) {}

// Passing either delegate destroys the current instance first, so the delegates start with fresh
// lists and counters. Both are assigned even when empty, so a later call without arguments clears
// delegates set before.
void Ads::Initialize(ConfigDelegate config, FirstSessionDelegate firstSession) {
    Analytics::Initialize();
    if ((config || firstSession) && Instance()) {
        engine::DestroyImmediate(&Instance()->Owner());
    }
    Instance()->_configDelegate = std::move(config);
    Instance()->_firstSessionDelegate = std::move(firstSession);
}

// Returns a copy, so changing the result alters nothing; lasting changes go through Rules or the
// delegate. A delegate takes precedence over the remote config.
Ads::AdsConfig Ads::Config() {
    if (const engine::Ref<Ads> ads = Instance(); ads && ads->_configDelegate) {
        return ads->_configDelegate();
    }
    return *Rules();
}

// The fallback is a copy of the asset's settings, made once per instance and passed to every
// lookup, so in-memory changes to it never touch the asset itself. Without an instance there is
// nowhere to keep it, and each call makes a new one.
std::shared_ptr<Ads::AdsConfig> Ads::Rules() {
    const engine::Ref<Ads> ads = Instance();
    if (!ads) {
        return RemoteConfig::Get<AdsConfig>("OvixAds", std::make_shared<AdsConfig>(AdsData::Data()->adsConfig));
    }
    if (!ads->_defaultRules) {
        ads->_defaultRules = std::make_shared<AdsConfig>(AdsData::Data()->adsConfig);
    }
    return RemoteConfig::Get<AdsConfig>("OvixAds", ads->_defaultRules);
}

// Null, duplicates and anything offered while adverts are disabled are ignored. Registering only
// records the pointer, without taking ownership; the provider can show nothing until
// InitializeInstanceProviders next runs.
void Ads::RegisterProvider(IProvider* provider) {
    std::vector<IProvider*>& registered = Instance()->m_registeredProviders;
    if (provider && Config().enable && std::ranges::find(registered, provider) == registered.end()) {
        registered.push_back(provider);
    }
}

const std::vector<IProvider*>& Ads::RegisteredProviders() {
    return Instance()->m_registeredProviders;
}

// Asks whether the config allows this provider in the role Kind, so one provider may be enabled in
// one role and not in another. Paying users lose the regular kinds unless the config says
// otherwise, while the cross-promotion kinds ignore payment here. For a payer with
// videosShowRegularForPayingUser off, IVideo gives false and IVideoCrosspromo can still give true.
template <class Kind>
bool Ads::IsEnable(const IProvider& provider) {
    const AdsConfig config = Config();
    if (!config.enable) {
        return false;
    }
    const std::string id = provider.Id();
    if constexpr (std::is_same_v<Kind, IVideoCrosspromo>) {
        return config.videosEnable && Lists(config.crosspromoProviders.videos, id);
    } else if constexpr (std::is_same_v<Kind, IInterstitialCrosspromo>) {
        return config.intersitialsEnable && Lists(config.crosspromoProviders.interstitials, id);
    } else if constexpr (std::is_same_v<Kind, IVideo>) {
        return config.videosEnable && !(PayingUser() && !config.videosShowRegularForPayingUser) &&
               Lists(config.providers.videos, id);
    } else if constexpr (std::is_same_v<Kind, IInterstitial>) {
        return config.intersitialsEnable && !(PayingUser() && !config.intersitialsShowForPayingUser) &&
               Lists(config.providers.interstitials, id);
    } else {
        return false;
    }
}

// The place in the config list is the priority, 0 being the first to be tried.
template <class Kind>
int Ads::GetPriority(const IProvider& provider) {
    const AdsConfig config = Config();
    if constexpr (std::is_same_v<Kind, IVideoCrosspromo>) {
        return Position(config.crosspromoProviders.videos, provider.Id());
    } else if constexpr (std::is_same_v<Kind, IInterstitialCrosspromo>) {
        return Position(config.crosspromoProviders.interstitials, provider.Id());
    } else if constexpr (std::is_same_v<Kind, IVideo>) {
        return Position(config.providers.videos, provider.Id());
    } else if constexpr (std::is_same_v<Kind, IInterstitial>) {
        return Position(config.providers.interstitials, provider.Id());
    } else {
        return 0;
    }
}

// The template bodies stand in this source file, so callers elsewhere can link only to the kinds
// instantiated here. A new kind needs its own lines as well as a branch in both templates.
template bool Ads::IsEnable<IVideo>(const IProvider&);
template bool Ads::IsEnable<IInterstitial>(const IProvider&);
template bool Ads::IsEnable<IVideoCrosspromo>(const IProvider&);
template bool Ads::IsEnable<IInterstitialCrosspromo>(const IProvider&);
template int Ads::GetPriority<IVideo>(const IProvider&);
template int Ads::GetPriority<IInterstitial>(const IProvider&);
template int Ads::GetPriority<IVideoCrosspromo>(const IProvider&);
template int Ads::GetPriority<IInterstitialCrosspromo>(const IProvider&);

void Ads::Show(Ad ad, const std::string& placement, Completion completed) {
    if (!Config().enable) {
        return;
    }
    if (ad == Ad::Interstitial) {
        Instance()->TryShowInterstitial(placement, completed);
    } else {
        Instance()->TryToShowVideo(placement, completed);
    }
}

// Asks the same rules as the show itself, so an offer is not made once the session cap is reached.
// At least one enabled provider must also be ready; for a payer without regular videos only
// cross-promotion ones count.
bool Ads::HasAvailableVideos() {
    const Ads& ads = *Instance();
    if (!ads.CanShowVideo()) {
        return false;
    }
    const bool regular = AnyReady(ads.m_videos);
    const bool crosspromo = AnyReady(ads.m_videosCrosspromo);
    return !PayingUser() || Config().videosShowRegularForPayingUser ? regular || crosspromo : crosspromo;
}

void Ads::CacheInterstitial() {
    Instance()->CacheList(Instance()->m_interstitials);
    Instance()->CacheList(Instance()->m_interstitialsCrosspromo);
}

void Ads::InitializeProviders() {
    Instance()->InitializeInstanceProviders();
    Instance()->TriggerOneTimeAd();
}

// Sets only the flag. The advert itself waits for the next call of TriggerOneTimeAd, such as a
// provider's cache event or a return to the app.
void Ads::SetActiveOneTimeAd(bool active) {
    Instance()->m_oneTimeEnable = active;
}

// Enabled is enough here, ready is not required: the show attempt must go ahead so that it can ask
// unready providers to cache.
bool Ads::CanShowInterstitial() const {
    return RulesAllowInterstitial(m_numInterstitialsShownInSession,
                                  engine::Time::Real() - m_lastInterstitialShowTime) &&
           (AnyEnabled(m_interstitials) || AnyEnabled(m_interstitialsCrosspromo));
}

// Takes the counters as arguments and works without an instance, in which case the session does
// not count as the first. A cap of zero or less means no limit. With a cap of 3 and an interval of
// 60, two shown and 60 seconds passed is allowed, while three shown, or 45 seconds, is refused.
bool Ads::RulesAllowInterstitial(int shownInSession, double secondsSinceLast) {
    const AdsConfig config = Config();
    const engine::Ref<Ads> ads = Instance();
    const bool firstSession = ads && ads->firstSession();
    const int cap = config.interstitialsMaxImpressionsPerSession;
    return config.enable && config.intersitialsEnable && !(firstSession && !config.intersitialsAllowFirstSession) &&
           (cap <= 0 || shownInSession < cap) && !(PayingUser() && !config.intersitialsShowForPayingUser) &&
           secondsSinceLast >= config.interstitialsMinIntervalSec;
}

bool Ads::CanShowVideo() const {
    const AdsConfig config = Config();
    const int cap = config.videosMaxImpressionsPerSession;
    return config.enable && config.videosEnable && !(firstSession() && !config.videosAllowFirstSession) &&
           (cap <= 0 || m_numVideoShownInSession < cap) && (AnyEnabled(m_videosCrosspromo) || AnyEnabled(m_videos));
}

// The caller must have checked that the provider is a Kind. Membership is read before the provider
// is added, since a newcomer would otherwise look initialized and never get its Initialize call.
// The flags are only ever raised, so one pair can collect the answers for several kinds of the
// same provider.
template <class Kind>
void Ads::SetUp(IProvider& provider, std::vector<Kind*>& list, bool& initialized, bool& used) {
    auto* kind = dynamic_cast<Kind*>(&provider);
    if (std::ranges::find(list, kind) != list.end()) {
        initialized = true;
    }
    if (IsEnable<Kind>(provider)) {
        if (std::ranges::find(list, kind) == list.end()) {
            list.push_back(kind);
        }
        used = true;
    }
}

// May run many times, as after a config change: listed providers are neither added nor initialized
// again, and those enabled since then join. Providers that the config has dropped stay in their
// lists, where IsEnable filters them out.
void Ads::InitializeInstanceProviders() {
    const AdsConfig config = Config();
    if (config.surveyEnable && !Lists(config.providers.videos, KeyProviderSurvey)) {
        // The rule set in use changes in memory, so that the survey leads from now on.
        AdsConfig changed = config;
        changed.providers.videos.insert(changed.providers.videos.begin(), KeyProviderSurvey);
        *Rules() = changed;
        // Config prefers the delegate, so the changed rules must replace it too. From here on it
        // returns this fixed copy and the original delegate is no longer asked.
        if (_configDelegate) {
            _configDelegate = [changed] { return changed; };
        }
    }
    // Reads the config again instead of using the copy above, which may lack the survey.
    if (!Config().enable) {
        return;
    }
    for (IProvider* provider : m_registeredProviders) {
        bool initialized = false;
        bool used = false;
        auto* videoCrosspromo = dynamic_cast<IVideoCrosspromo*>(provider);
        auto* interstitialCrosspromo = dynamic_cast<IInterstitialCrosspromo*>(provider);
        if (videoCrosspromo) {
            SetUp(*provider, m_videosCrosspromo, initialized, used);
        }
        if (interstitialCrosspromo) {
            SetUp(*provider, m_interstitialsCrosspromo, initialized, used);
        }
        // A provider with any cross-promotion role never enters the regular lists, even if it has
        // a regular role too. Its cache handler is set before Initialize below, so an advert
        // cached during initialization can already trigger the one-time show.
        if (videoCrosspromo || interstitialCrosspromo) {
            ICrosspromo& crosspromo = videoCrosspromo ? static_cast<ICrosspromo&>(*videoCrosspromo)
                                                      : static_cast<ICrosspromo&>(*interstitialCrosspromo);
            crosspromo.SetCacheEventHandler([this] { TriggerOneTimeAd(); });
        } else {
            if (dynamic_cast<IInterstitial*>(provider)) {
                SetUp(*provider, m_interstitials, initialized, used);
            }
            if (dynamic_cast<IVideo*>(provider)) {
                SetUp(*provider, m_videos, initialized, used);
            }
        }
        // Being in a list already means that an earlier run initialized it. A provider disabled
        // until now was never listed, so it gets its first Initialize here.
        if (used && !initialized) {
            provider->Initialize();
        }
    }
}

// True when cross-promotion must go before the regular list: either it is preferred and ready, or
// the player pays and regular adverts are off for payers. The second case does not look at
// readiness, as there is no regular advert to fall back on.
template <class Kind>
bool Ads::HasAvailableCrosspromo(bool showForPayingUser, bool prioritize, bool ready) const {
    const bool enabled =
        std::is_same_v<Kind, IVideoCrosspromo> ? AnyEnabled(m_videosCrosspromo) : AnyEnabled(m_interstitialsCrosspromo);
    return enabled && ((prioritize && ready) || (PayingUser() && !showForPayingUser));
}

// The callback has one route: the provider receives it if a show starts, otherwise it is called
// here with false. Cross-promotion also serves as the fallback when no regular provider is ready,
// even if it is not preferred.
bool Ads::TryShowInterstitial(const std::string& placement, const Completion& completed) {
    if (!CanShowInterstitial()) {
        if (completed) {
            completed(false);
        }
        return false;
    }
    const AdsConfig config = Config();
    const bool regular = AnyReady(m_interstitials);
    const bool crosspromo = AnyReady(m_interstitialsCrosspromo);
    bool shown = false;
    if (!HasAvailableCrosspromo<IInterstitialCrosspromo>(config.intersitialsShowForPayingUser,
                                                         config.interstitialPrioritizeCrosspromo, crosspromo) &&
        regular) {
        shown = ShowInterstitialFrom(m_interstitials, placement, completed);
        // Only the list that was passed over needs this; the other one caches its unready
        // providers during the show attempt.
        CacheList(m_interstitialsCrosspromo);
    } else {
        shown = ShowInterstitialFrom(m_interstitialsCrosspromo, placement, completed);
        CacheList(m_interstitials);
    }
    if (!shown && completed) {
        completed(false);
    }
    return shown;
}

// Tries providers in priority order and stops at the first that is ready, asking each enabled but
// unready one before it to cache for next time. Those after it are not touched. The time and the
// count are set when the show starts, so they feed the interval and the cap whether or not the
// player watches to the end.
template <class Kind>
bool Ads::ShowInterstitialFrom(std::vector<Kind*>& list, const std::string& placement, const Completion& completed) {
    SortByPriority(list);
    for (Kind* provider : list) {
        if (!IsEnable<Kind>(*provider)) {
            continue;
        }
        if (!provider->IsReady()) {
            provider->Cache();
            continue;
        }
        AdsAnalytics::LogAdEvent(AdsAnalytics::InterstitialEvent::TryShow, provider->Id(), placement);
        provider->Show(placement, completed);
        m_lastInterstitialShowTime = engine::Time::Real();
        ++m_numInterstitialsShownInSession;
        return true;
    }
    return false;
}

template <class Kind>
void Ads::CacheList(const std::vector<Kind*>& list) const {
    for (Kind* provider : list) {
        if (IsEnable<Kind>(*provider) && !provider->IsReady()) {
            provider->Cache();
        }
    }
}

// Chooses between the lists by the same test as interstitials, but never asks a provider to cache;
// unready ones are just skipped.
void Ads::TryToShowVideo(const std::string& placement, const Completion& completed) {
    if (!CanShowVideo()) {
        if (completed) {
            completed(false);
        }
        return;
    }
    const AdsConfig config = Config();
    const bool regular = AnyReady(m_videos);
    const bool crosspromo = AnyReady(m_videosCrosspromo);
    const bool useRegular = !HasAvailableCrosspromo<IVideoCrosspromo>(config.videosShowRegularForPayingUser,
                                                                      config.videosPrioritizeCrosspromo, crosspromo) &&
                            regular;
    // Generic because the two lists hold different provider types. Kind is taken from the list's
    // element, so IsEnable applies the rule that belongs to that list.
    const auto show = [&](auto& list) {
        SortByPriority(list);
        for (auto* provider : list) {
            using Kind = std::remove_pointer_t<std::remove_reference_t<decltype(provider)>>;
            if (IsEnable<Kind>(*provider) && provider->IsReady()) {
                AdsAnalytics::LogAdEvent(AdsAnalytics::VideoEvent::TryShow, provider->Id(), placement);
                provider->Show(placement, completed);
                ++m_numVideoShownInSession;
                return true;
            }
        }
        return false;
    };
    const bool shown = useRegular ? show(m_videos) : show(m_videosCrosspromo);
    if (!shown && completed) {
        completed(false);
    }
}

// Called from many places and cheap to repeat: it returns at once unless the flag, the config
// switch and a campaign name are all there and the campaign has not been shown on this device.
void Ads::TriggerOneTimeAd() {
    const AdsConfig config = Config();
    const std::string& campaign = config.crossPromoOpeningOneTimeAdCurrentCampaign;
    if (!m_oneTimeEnable || !config.crossPromoOpeningOneTimeAdEnable || campaign.empty()) {
        return;
    }
    // The campaign name follows the prefix directly, so "spring" gives "Ovix.Ads.OneTimeAdspring",
    // and a new campaign name makes the advert due again.
    const std::string key = std::string(OneTimeAdPrefix) + campaign;
    if (engine::Settings().GetInt(key) == 1) {
        return;
    }
    // Goes past CanShowInterstitial, so the cap, the interval and the first-session rule do not
    // hold it back, though it still counts towards them. The campaign is marked only when a show
    // started; if nothing was ready, the providers were asked to cache and their cache event tries
    // again.
    if (ShowInterstitialFrom(m_interstitialsCrosspromo, engine::Format("one_time_ad#{0}", campaign), {})) {
        engine::Settings().SetInt(key, 1);
        SaveStoredSettings();
    }
}

void Ads::OnStart() {
    if (Config().autoInitProviders) {
        InitializeInstanceProviders();
    }
    TriggerOneTimeAd();
    RemoteConfig::Changed().Add(this, &Ads::OnConfigChanged);
}

// Only the one-time advert reacts at once. Setting up providers waits for the next resume, which
// OnPause handles through this flag.
void Ads::OnConfigChanged() {
    m_remoteConfigChanged = true;
    TriggerOneTimeAd();
}

// The counters restart both on leaving and on returning, so a session for the caps is one stretch
// in the foreground. The time of the last interstitial is kept, so the minimum interval still
// holds across a pause.
void Ads::OnPause(bool paused) {
    m_numInterstitialsShownInSession = 0;
    m_numVideoShownInSession = 0;
    if (paused) {
        return;
    }
    // The exchange runs first and clears the flag even when autoInitProviders is off, so one
    // config change leads to at most one setup.
    if (std::exchange(m_remoteConfigChanged, false) && Config().autoInitProviders) {
        InitializeInstanceProviders();
    }
    TriggerOneTimeAd();
}

void Ads::OnDestroy() {
    RemoteConfig::Changed().RemoveAll(this);
    AutoCreateManager<Ads>::OnDestroy();
}

namespace AdsModule::AdsAnalytics {

// The codes are picked by position, so their order must match the enum's values. A value past the
// end gives "u"; a negative one does too, as it turns into a huge index.
std::string EventCode(InterstitialEvent event) {
    static const std::vector<std::string> codes{"req", "cview", "fail", "click", "close", "cache", "nview", "tview"};
    const auto index = static_cast<size_t>(event);
    return index < codes.size() ? codes[index] : "u";
}

std::string EventCode(VideoEvent event) {
    static const std::vector<std::string> codes{"req",   "cache", "fail",  "start", "cview",
                                                "nview", "click", "close", "tview"};
    const auto index = static_cast<size_t>(event);
    return index < codes.size() ? codes[index] : "u";
}

// Case does not matter: "XP" gives "xp". An id missing from the table is reported as "any", so
// such providers cannot be told apart in the events.
std::string ProviderCode(const std::string& providerId) {
    static const std::map<std::string, std::string> codes{{"flurry", "fl"},   {"heyzap", "hz"}, {"housepromo", "tp"},
                                                          {"leadbolt", "lb"}, {"mopub", "mp"},  {"startapp", "sa"},
                                                          {"xp", "xp"}};
    const auto found = codes.find(engine::ToLower(providerId));
    return found == codes.end() ? "any" : found->second;
}

void LogAdEvent(InterstitialEvent event, const std::string& providerId, const std::string& placement) {
    LogEvent(EventCode(event), "interstitial", providerId, placement);
}

void LogAdEvent(VideoEvent event, const std::string& providerId, const std::string& placement) {
    LogEvent(EventCode(event), "rewardedVideo", providerId, placement);
}

void LogOfferWallViewEvent(const std::string& providerId, const std::string& placement) {
    LogEvent("cview", "offerwall", providerId, placement);
}

// The code becomes part of the event name, so an offer wall view is sent as "ads:cview" and the
// advert type tells it from other views. An empty placement is left out instead of being sent as
// an empty string.
void LogEvent(const std::string& code, const std::string& type, const std::string& providerId,
              const std::string& placement) {
    engine::Json parameters =
        engine::Json::Object{{"provider", ProviderCode(providerId)}, {"country", Region::Id()}, {"type", type}};
    if (!placement.empty()) {
        parameters.Set("placement", placement);
    }
    Analytics::LogEvent(engine::Format("ads:{0}", code), parameters, false);
}

}  // namespace AdsModule::AdsAnalytics
}  // namespace quorrel::Ovix::Modules
