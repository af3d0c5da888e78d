/*
 * Separates what the game asks of cross rewards from the Java library that answers. Game code
 * talks to an interactor, which forwards to an interface and also carries the switch for the A/B
 * test. Behind the interface stands either an Android bridge, which the factories create, or a
 * version that does without the library. Views receive their interactor through the dependent
 * interfaces.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/platform/java_object.h"
#include "game/campaign/rewards_data.h"

// The maker's cross-reward library on the Java side: this game advertises partner games and collects their rewards,
// and could be advertised by them. A bridge whose class cannot be reached does nothing and answers false or "".

namespace quorrel::ModulesVantor::CrossRewards {

// Declared early because the dependent interface below names it before its definition.
class CrossRewardAdvertiserInteractor;

// The calls have an order: HasPendingReward may be asked at any time, TryCollect claims the
// reward, and GetAdvertisedAppId is meaningful after TryCollect has returned true.
class ICrossRewardAdvertiser {
public:
    virtual ~ICrossRewardAdvertiser() = default;

    virtual void OpenApp(const std::string& appId, const std::string& bundleId) = 0;
    virtual bool HasPendingReward() = 0;
    /// True when the reward was collected and must be granted now.
    virtual bool TryCollect() = 0;
    /// The partner whose reward was collected.
    virtual std::string GetAdvertisedAppId() = 0;
};

// CollectReward reports no outcome, so a caller cannot tell from it whether the library accepted
// the call.
class ICrossRewardAdvertised {
public:
    virtual ~ICrossRewardAdvertised() = default;

    virtual bool CheckHasReward() = 0;
    virtual void CollectReward() = 0;
};

/// A view that is handed the advertiser when the menus load.
class ICrossRewardAdvertiserDependent {
public:
    virtual ~ICrossRewardAdvertiserDependent() = default;

    virtual void SetCrossRewardAdvertiserInteractor(std::shared_ptr<CrossRewardAdvertiserInteractor> interactor) = 0;
};

class ICrossRewardAdvertisedDependent {
public:
    virtual ~ICrossRewardAdvertisedDependent() = default;

    // The word `class` inside the parameter also declares the interactor in this namespace, so no
    // separate forward declaration is needed.
    virtual void SetCrossRewardAdvertisedInteractor(
        std::shared_ptr<class CrossRewardAdvertisedInteractor> interactor) = 0;
};

/// Without a library.
class CrossRewardAdvertiserNull final : public ICrossRewardAdvertiser {
public:
    void OpenApp(const std::string&, const std::string&) override {}
    bool HasPendingReward() override { return false; }
    bool TryCollect() override { return false; }
    // The reward view asks for the id only after TryCollect succeeds, and here it always answers
    // false, so that path does not reach this text.
    std::string GetAdvertisedAppId() override { return "kelmarvox"; }
};

class CrossRewardAdvertiserFactory {
public:
    static std::shared_ptr<ICrossRewardAdvertiser> Create();
};

class CrossRewardAdvertisedFactory {
public:
    static std::shared_ptr<ICrossRewardAdvertised> Create();
};

// Forwards each call without testing the pointer, so it must be built with an advertiser;
// CrossRewardAdvertiserNull serves where there is no library.
class CrossRewardAdvertiserInteractor {
public:
    explicit CrossRewardAdvertiserInteractor(std::shared_ptr<ICrossRewardAdvertiser> advertiser)
        : _advertiser(std::move(advertiser)) {}

    bool IsAbTestOn() const { return _isAbTestOn; }
    // The test counts as off until this is called. The switch does not block the calls below: the
    // view checks it before offering a card, while pending rewards can still be collected.
    void SetIsAbTestOn(bool on) { _isAbTestOn = on; }

    void OpenCrossPromoApp(const std::string& appId, const std::string& bundle) { _advertiser->OpenApp(appId, bundle); }
    bool HasPendingReward() { return _advertiser->HasPendingReward(); }
    bool TryCollect() { return _advertiser->TryCollect(); }
    std::string GetAdvertisedAppId() { return _advertiser->GetAdvertisedAppId(); }
    /// What a partner's reward is worth: 5 energy, and nothing else.
    static RewardsData::Info GetCrossPromoReward();

private:
    std::shared_ptr<ICrossRewardAdvertiser> _advertiser;
    bool _isAbTestOn = false;
};

// The counterpart for the advertised side, with the same need for a pointer that is not null. Its
// switch is likewise only stored here, and callers must consult it themselves.
class CrossRewardAdvertisedInteractor {
public:
    explicit CrossRewardAdvertisedInteractor(std::shared_ptr<ICrossRewardAdvertised> advertised)
        : _advertised(std::move(advertised)) {}

    bool IsAbTestOn() const { return _isAbTestOn; }
    void SetIsAbTestOn(bool on) { _isAbTestOn = on; }
    bool CheckHasReward() { return _advertised->CheckHasReward(); }
    void CollectReward() { _advertised->CollectReward(); }

private:
    std::shared_ptr<ICrossRewardAdvertised> _advertised;
    bool _isAbTestOn = false;
};

}  // namespace quorrel::ModulesVantor::CrossRewards

namespace quorrel::ModulesVantor::CrossRewards::Android {

class CrossRewardAdvertiserAndroid final : public ICrossRewardAdvertiser {
public:
    // The class is looked up by this text at run time. If the Java class is renamed or moved, this
    // still compiles, and the mismatch shows only as a warning in the log.
    static constexpr const char* JavaClassName = "com.ovix.libs.crossrewards.advertiser_ludra.RewardCollectorWrapper";

    CrossRewardAdvertiserAndroid();

    void OpenApp(const std::string& appId, const std::string& bundleId) override;
    bool HasPendingReward() override;
    bool TryCollect() override;
    std::string GetAdvertisedAppId() override;

private:
    // Filled once by the constructor and not retried, so a failed start keeps this bridge off for
    // as long as it lives.
    engine::JavaObject _class;
};

class CrossRewardAdvertisedAndroid final : public ICrossRewardAdvertised {
public:
    static constexpr const char* JavaClassName = "com.ovix.libs.crossrewards.advertised_ludra.RewardSenderWrapper";
    // The constructor passes these three to the library's "init" after the activity, in the order
    // they are declared.
    static constexpr const char* APP_ID = "quorrel";
    static constexpr const char* ADVERTISER_ID = "advertisergame";
    static constexpr const char* ADVERTISER_BUNDLE = "com.example.halvex.advertisergame";

    CrossRewardAdvertisedAndroid();

    bool CheckHasReward() override;
    void CollectReward() override;

private:
    engine::JavaObject _class;
};

}  // namespace quorrel::ModulesVantor::CrossRewards::Android

/// The advertised side without a library.
class CrossRewardAdvertisedNull final : public quorrel::ModulesVantor::CrossRewards::ICrossRewardAdvertised {
public:
    bool CheckHasReward() override { return false; }
    // Writes a line to the log and does nothing else.
    void CollectReward() override;
};
