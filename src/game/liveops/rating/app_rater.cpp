/*
 * Decides whether a rating prompt may appear, shows it through the plain or the custom popup, and
 * turns the answer into analytics, a stored mark and a link. The two static asks meet in `Ask`,
 * which goes through the stored marks, the network, the configuration and the scene's popup before
 * it makes the object. The plain popup is awaited by a coroutine, while the custom one reports
 * through events. A yes or a no from either ends in `Answer`, which destroys the object, so
 * whatever must last is kept in the stored settings.
 */
#include "game/liveops/rating/app_rater.h"

#include "engine/base/format.h"
#include "engine/base/stored_settings.h"
#include "engine/net/reachability.h"
#include "engine/platform/device.h"
#include "engine/platform/java_bridge.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/core/edition.h"
#include "game/liveops/rating/custom_rating_presenter.h"
#include "game/liveops/rating/rating_popup.h"
#include "game/persistence/settings_file.h"
#include "game/services/analytics/application_events.h"
#include "game/services/config/remote_config.h"
#include "game/ui/windows/window_manager.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

const engine::Registered<AppRater> registered;

// The two asked marks are separate, so each kind of mission has its own prompt, while the rated
// mark silences both. These names are what devices have stored: under a new name the old mark
// would read as unset, and the player would be asked again.
constexpr std::string_view AskedKey = "AppRaterAskedForRating";
constexpr std::string_view AskedSpecOpsKey = "AppRaterAskedForSpecOpsRating";
constexpr std::string_view RatedKey = "AppRaterHasRated";

bool Flag(std::string_view key) {
    return engine::Settings().GetInt(key) != 0;
}

// Stores 1, which `Flag` reads as true, and saves at once.
void SetFlag(std::string_view key) {
    engine::Settings().SetInt(key, 1);
    SaveStoredSettings();
}

// With `HardMessage` set, the configured `Message` is ignored in favour of a fixed key.
std::string MessageText(const AppRater::Config& config) {
    return widgets::Localization::Get(config.HardMessage ? "RatingHardMessage" : config.Message);
}

// Tries each window manager in turn and takes the first popup found. Null makes `Ask` refuse and
// `RunPlainPopup` end without an answer.
engine::Ref<Menu::RatingPopup> FindPlainPopup() {
    for (const engine::Ref<Menu::WindowManager>& manager : engine::Scenes::FindAll<Menu::WindowManager>()) {
        if (const engine::Ref<Menu::RatingPopup> popup = manager->GetPopup<Menu::RatingPopup>()) {
            return popup;
        }
    }
    return nullptr;
}

}  // namespace

void AppRater::Config::Describe(engine::Type<Config>& type) {
    type.Field("Enabled", &Config::Enabled);
    type.Field("Title", &Config::Title);
    type.Field("Message", &Config::Message);
    type.Field("ButtonYes", &Config::ButtonYes);
    type.Field("ButtonNo", &Config::ButtonNo);
    type.Field("HardMessage", &Config::HardMessage);
    type.Field("CustomPrePopup", &Config::CustomPrePopup);
    type.Field("ShowApplePopup", &Config::ShowApplePopup);
    type.Field("MinimumLevelNumber", &Config::MinimumLevelNumber);
    type.Field("MinimumSpecOps", &Config::MinimumSpecOps);
    type.Field("Url", &Config::Url);
}

const AppRater::Config& AppRater::Config::Default() {
    static const Config config;
    return config;
}

engine::OrderedMap<std::string, std::string> AppRater::Config::StorePages() {
    return {{"*", "market://details?id=" + Edition::Current().packageId}};
}

// The keys are tried in the map's order, as case-sensitive substrings. With "*" and "Android" as
// keys, the system "Android OS 13" gets the page of "Android", and a system that no key fits gets
// that of "*". An empty key would fit every system, since an empty string occurs in any other.
std::optional<std::string> AppRater::Config::GetOSUrl() const {
    if (Url.Size() == 0) {
        return std::nullopt;
    }
    const std::string& system = engine::Device().operatingSystem;
    for (const auto& [key, url] : Url) {
        // "*" is passed over here so that it serves as the fallback, wherever it stands in the
        // map.
        if (key != "*" && system.find(key) != std::string::npos) {
            return url;
        }
    }
    if (const std::string* any = Url.Find(std::string("*"))) {
        return *any;
    }
    return std::nullopt;
}

void AppRater::Describe(engine::Type<AppRater>&) {}

// Returns a copy, which stays the same for its holder whatever a later call returns. A missing
// section gives the defaults.
AppRater::Config AppRater::GetConfig() {
    const std::shared_ptr<Config> config = Ovix::Modules::RemoteConfig::Get<Config>("AppRater");
    return config ? *config : Config::Default();
}

bool AppRater::AskedForRating() {
    return Flag(AskedKey);
}

bool AppRater::AskedForSpecOpsRating() {
    return Flag(AskedSpecOpsKey);
}

bool AppRater::HasRated() {
    return Flag(RatedKey);
}

bool AppRater::AskForRating(int levelNumber) {
    return Ask(AskedKey, levelNumber, GetConfig().MinimumLevelNumber);
}

bool AppRater::AskForSpecOpsRating(int levelNumber) {
    return Ask(AskedSpecOpsKey, levelNumber, GetConfig().MinimumSpecOps);
}

// Shows the prompt and returns true only if every check passes; a refusal changes no mark, so a
// later mission can ask again. `askedKey` blocks its own kind of prompt, and the rated mark blocks
// both.
bool AppRater::Ask(std::string_view askedKey, int levelNumber, int minimum) {
    if (Flag(askedKey) || HasRated() || engine::NetworkReachability() == engine::Reachability::NotReachable) {
        return false;
    }
    const Config config = GetConfig();
    // The minimum itself is enough: with the default of 5, level 4 is refused and level 5 may ask.
    if (!config.Enabled || levelNumber < minimum) {
        return false;
    }
    // A scene without the popup asks nothing, and so marks nothing.
    if (config.CustomPrePopup ? CustomPresenter == nullptr : !FindPlainPopup()) {
        return false;
    }
    // The object is made only here, after the checks, so a refused ask leaves none behind.
    Instance()->ShowRatingPopup(config);
    // The mark records that the prompt was shown, not that it was answered: closing it without a
    // choice also uses up this kind of prompt.
    SetFlag(askedKey);
    return true;
}

void AppRater::ShowRatingPopup(const Config& config) {
    if (config.CustomPrePopup) {
        ShowCustomReviewInternal(config);
    } else {
        AskForReview(widgets::Localization::Get(config.Title), MessageText(config), false,
                     widgets::Localization::Get(config.ButtonYes), widgets::Localization::Get(config.ButtonNo), {});
    }
    Analytics::ShowReviewPopup(config.CustomPrePopup);
}

void AppRater::ShowCustomReview() {
    if (CustomPresenter != nullptr) {
        Instance()->ShowCustomReviewInternal(GetConfig());
    }
}

// `CustomPresenter` must be set before the call, as it is dereferenced at once.
void AppRater::ShowCustomReviewInternal(const Config& config) {
    ModulesVantor::Rating::ICustomRatingPresenter& presenter = *CustomPresenter;
    // Drops handlers left from an earlier presentation, which would otherwise handle one answer
    // twice.
    StopListening();
    presenter.Gave5Stars().Add(this, [this] {
        StopListening();
        Answer(true, "5 stars", {});
    });
    // Feedback counts as a no, whatever the number of stars: 3 stars are logged as "3 stars" with
    // the words, no store page opens and the rated mark stays unset.
    presenter.LeftFeedback().Add(this, [this](const std::string& feedback, int rating) {
        StopListening();
        Answer(false, engine::Format("{0} stars", rating), feedback);
    });
    presenter.Cancelled().Add(this, [this] { StopListening(); });
    // Presented last, when all three handlers are in place.
    presenter.Present(widgets::Localization::Get(config.Title), MessageText(config));
}

// The presenter can be gone by now, since `RatingViewSelector` clears the pointer when it is
// destroyed.
void AppRater::StopListening() {
    if (CustomPresenter != nullptr) {
        CustomPresenter->Gave5Stars().RemoveAll(this);
        CustomPresenter->LeftFeedback().RemoveAll(this);
        CustomPresenter->Cancelled().RemoveAll(this);
    }
}

// The two unnamed parameters are ignored, because the plain popup has just two answers.
void AppRater::AskForReview(const std::string& title, const std::string& message, bool, const std::string& yes,
                            const std::string& no, const std::string&) {
    Start(RunPlainPopup(title, message, yes, no));
}

// The texts are taken by value: a coroutine keeps such parameters in its own frame, while
// references could outlive the caller's strings.
engine::Routine AppRater::RunPlainPopup(std::string title, std::string message, std::string yes, std::string no) {
    const engine::Ref<Menu::RatingPopup> popup = FindPlainPopup();
    if (!popup) {
        co_return;
    }
    popup->Show(title, message, yes, no);
    // The wait ends when the popup is closed or destroyed, so the popup is tested again before its
    // result is read. One that has vanished counts as "cancel".
    co_await engine::While([popup] { return popup && popup->Owner().IsActive(); });
    const bool accepted = popup && popup->Result();
    Answer(accepted, accepted ? "review" : "cancel", {});
}

// Any option but these two is a no. The text goes to analytics unchanged.
void AppRater::AppReviewOptionSelected(const std::string& option) {
    const bool accepted = option == "review" || option == "5 stars";
    Answer(accepted, option, {});
}

void AppRater::AppLikeOptionSelected(const std::string& option) {
    if (option == "like") {
        Analytics::LikeGameYesSelected();
        ShowRatingPopup(GetConfig());
    } else {
        Analytics::LikeGameNoSelected();
    }
}

void AppRater::ShowBadDevicePopup() {
    for (const char* key : {"BadDeviceTitle", "BadDeviceContent", "BadDeviceOk"}) {
        widgets::Localization::Get(key);
    }
}

// The common end of both popups and of the native dialog. Only a yes sets the rated mark.
void AppRater::Answer(bool accepted, const std::string& option, const std::string& feedback) {
    if (accepted) {
        Analytics::ReviewAppSelected(option);
        // Saved before the link opens, so the mark holds even if the player does not come back
        // from the store. It is set also when no page is found.
        SetFlag(RatedKey);
        const std::optional<std::string> url = GetConfig().GetOSUrl();
        engine::Log::Info("The store's page: {}", url.value_or("none"));
        if (url) {
            engine::Java::OpenLink(*url);
        }
    } else {
        Analytics::CancelReviewSelected(option, feedback);
    }
    // Must stay the last step, as the object is given up here. The next prompt gets a new one from
    // `Instance`.
    engine::Destroy(&Owner());
}

}  // namespace quorrel
