// The publisher's rewarded videos and interstitials.

#include "engine/platform/java_bridge.h"
#include "engine/scene/type.h"
#include "game/core/utils/dictionaries.h"
#include "game/publisher/zantho_manager.h"

namespace quorrel {
namespace {

using ZanthoProtocol::ResultType;

std::string_view AdCall(ResultType type) {
    return type == ResultType::Video ? "ShowAdVideo" : "ShowInterstitialAd";
}

// An SDK that is missing or fails counts as not ready, so ShowAd then takes its ordinary path for
// an advert that cannot be shown.
bool AskSdk(std::string_view method) {
    try {
        return engine::Java::Class(ZanthoProtocol::JavaClass).Call(method).AsBool();
    } catch (const engine::Error& error) {
        engine::Log::Warning("The publisher's SDK cannot say whether an advert is ready: {}", error.what());
        return false;
    }
}

}  // namespace

bool ZanthoManager::VideoIsReady() const {
    return AskSdk("isVideoReady");
}

bool ZanthoManager::InterstitialIsReady() const {
    return AskSdk("isInterstitialReady");
}

void ZanthoManager::ShowAdVideo(AdCallback completed) {
    ShowAd(ResultType::Video, std::move(completed));
}

void ZanthoManager::ShowInterstitialAd(AdCallback completed) {
    ShowAd(ResultType::Interstitial, std::move(completed));
}

void ZanthoManager::ShowAd(ResultType type, AdCallback completed) {
    engine::Log::Info("{} start", AdCall(type));
    const int64_t show = ++_lastAdShow;
    // Stored before the SDK is called, so that an answer finds its callback however soon it comes.
    _adShows[show] = std::move(completed);
    // Both handlers are set whichever type is asked for. They hold no show of their own, since the
    // number in the message tells the shows apart, so replacing them loses no advert that is still
    // open.
    SetHandler(ResultType::Video, [this](const engine::Json& message) { OnAdAnswered(ResultType::Video, message); });
    SetHandler(ResultType::Interstitial,
               [this](const engine::Json& message) { OnAdAnswered(ResultType::Interstitial, message); });
    const bool ready = type == ResultType::Video ? VideoIsReady() : InterstitialIsReady();
    try {
        if (ready) {
            engine::Java::Class(ZanthoProtocol::JavaClass)
                .Call(type == ResultType::Video ? "showVideo" : "showInterstitial", {show});
            // The entry stays in the map until the SDK's closing event arrives.
            return;
        }
    } catch (const engine::Error& error) {
        engine::Log::Warning("The publisher's SDK did not show the advert: {}", error.what());
    }
    // Never within the asker's own call, which may not expect its answer yet.
    CallAfter(0, [this, type, show] {
        OnAdAnswered(type, engine::Json::Object{{"show", show}, {"event", std::string(ZanthoProtocol::AdFailed)}});
    });
}

void ZanthoManager::OnAdAnswered(ResultType type, const engine::Json& message) {
    const engine::Json& number = message["show"];
    // Shows are numbered from 1, so a message without a whole number becomes 0 and matches none.
    const int64_t show = number.IsInteger() ? number.AsInteger() : 0;
    const std::string event = VantorUtils::PlainText(VantorUtils::Fetch(message, "event"));
    // Other events are only progress: they are logged and the show stays open.
    if (event != ZanthoProtocol::AdFinished && event != ZanthoProtocol::AdClosed && event != ZanthoProtocol::AdFailed) {
        engine::Log::Info("{} event {}", AdCall(type), event);
        return;
    }
    const auto waiting = _adShows.find(show);
    if (waiting == _adShows.end()) {
        engine::Log::Warning("The publisher ended advert {} twice, or one that nobody waits for", show);
        return;
    }
    // Taken out of the map before it is called, because the callback may ask for the next advert,
    // which changes the map.
    const AdCallback completed = std::move(waiting->second);
    _adShows.erase(waiting);
    // An interstitial has done its part whether it was watched through or closed.
    const bool result =
        event == ZanthoProtocol::AdFinished || (type == ResultType::Interstitial && event == ZanthoProtocol::AdClosed);
    engine::Log::Info("{} result=={}", AdCall(type), result ? "True" : "False");
    if (completed) {
        completed(result);
    }
}

}  // namespace quorrel
