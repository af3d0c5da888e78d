/*
 * Connects the cross-reward interfaces to the Java library. Each Android bridge initialises its
 * class once, in its constructor, and keeps the resulting object. Later queries go through one
 * helper that turns an empty object or an engine error into a fallback answer, so callers see
 * plain values and no engine errors from those calls. The factories hand out these bridges.
 */
#include "game/liveops/partners/cross_rewards.h"

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/platform/java_bridge.h"

namespace quorrel::ModulesVantor::CrossRewards {
namespace {

// The view takes both the popup's label and the granted reward from this amount, so the two agree.
constexpr int CrossPromoRewardEnergy = 5;

/// The class after its "init", or none if it cannot be reached or refuses.
engine::JavaObject Initialised(const char* className, const engine::JavaArguments& arguments) {
    try {
        engine::JavaObject library = engine::Java::Class(className);
        library.Call("init", arguments);
        return library;
    } catch (const engine::Error& error) {
        engine::Log::Warning("The cross rewards are off: {}", error.what());
        return {};
    }
}

// The call and the reading of its result share one try block, so an engine error in either gives
// the fallback and a warning. With no library, HasPendingReward answers false without any call or
// log line.
template <class Answer>
Answer Ask(const engine::JavaObject& library, const char* method, Answer fallback,
           Answer (engine::JavaValue::*read)() const) {
    if (!library) {
        return fallback;
    }
    try {
        return (library.Call(method).*read)();
    } catch (const engine::Error& error) {
        engine::Log::Warning("The cross rewards' {} failed: {}", method, error.what());
        return fallback;
    }
}

}  // namespace

RewardsData::Info CrossRewardAdvertiserInteractor::GetCrossPromoReward() {
    RewardsData::Info reward;
    reward.SetEnergy(CrossPromoRewardEnergy);
    return reward;
}

// The result is not null even when the Java class fails to load; the bridge then holds an empty
// object.
std::shared_ptr<ICrossRewardAdvertiser> CrossRewardAdvertiserFactory::Create() {
    return std::make_shared<Android::CrossRewardAdvertiserAndroid>();
}

std::shared_ptr<ICrossRewardAdvertised> CrossRewardAdvertisedFactory::Create() {
    return std::make_shared<Android::CrossRewardAdvertisedAndroid>();
}

namespace Android {

CrossRewardAdvertiserAndroid::CrossRewardAdvertiserAndroid()
    : _class(Initialised(JavaClassName, {engine::Java::Activity(), "quorrel"})) {}

void CrossRewardAdvertiserAndroid::OpenApp(const std::string& appId, const std::string& bundleId) {
    if (!_class) {
        return;
    }
    try {
        // The bundle is passed first and the app id second, the reverse of this method's
        // parameters. Both are strings, so the compiler would not notice a swap.
        _class.Call("openAdvertisedApp", {bundleId, appId});
    } catch (const engine::Error& error) {
        engine::Log::Warning("The partner game {} cannot be opened: {}", appId, error.what());
    }
}

bool CrossRewardAdvertiserAndroid::HasPendingReward() {
    return Ask(_class, "checkHasReward", false, &engine::JavaValue::AsBool);
}

bool CrossRewardAdvertiserAndroid::TryCollect() {
    return Ask(_class, "tryCollect", false, &engine::JavaValue::AsBool);
}

std::string CrossRewardAdvertiserAndroid::GetAdvertisedAppId() {
    return Ask(_class, "getAdvertisedAppId", std::string(), &engine::JavaValue::AsText);
}

CrossRewardAdvertisedAndroid::CrossRewardAdvertisedAndroid()
    : _class(Initialised(JavaClassName, {engine::Java::Activity(), APP_ID, ADVERTISER_ID, ADVERTISER_BUNDLE})) {}

bool CrossRewardAdvertisedAndroid::CheckHasReward() {
    return Ask(_class, "checkHasReward", false, &engine::JavaValue::AsBool);
}

// Ask needs a reader that returns the same type as the fallback; IsNull fills that place and its
// answer is dropped. What matters is the call itself, with Ask's handling of errors around it.
void CrossRewardAdvertisedAndroid::CollectReward() {
    if (_class) {
        Ask(_class, "collectReward", false, &engine::JavaValue::IsNull);
    }
}

}  // namespace Android
}  // namespace quorrel::ModulesVantor::CrossRewards

void CrossRewardAdvertisedNull::CollectReward() {
    engine::Log::Info("Dummy advertised sending reward...");
}
