#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "game/campaign/rewards_data.h"
#include "game/content/localization/sound_localization.h"

namespace widgets {
class Button;
class Label;
class Sprite;
}  // namespace widgets

namespace quorrel {
class AnimatedNumericalText;
}

namespace quorrel::GameScreen {

/// A panel of the win screen. It counts the rewards up one after another; they have been paid before it shows.
class WinMission final : public engine::Component {
public:
    /// One line of rewards.
    struct RewardItem {
        static void Describe(engine::Type<RewardItem>& type);

        void LabelAnimation(int64_t value, float seconds) const;
        void Hide() const;
        /// Greys the line out, for an amount the player could have had but did not earn.
        void Disable() const;

        engine::Ref<engine::SceneObject> group;
        engine::Ref<AnimatedNumericalText> label;
        engine::Ref<widgets::Label> _UILabel;
        engine::Ref<widgets::Label> _UINumber;
        engine::Ref<widgets::Sprite> _UISprite;
        /// Whether the line may show a missed amount.
        bool _canDisable = false;
        engine::Color _disabledTintColor = engine::Colors::Grey;
    };

    static void Describe(engine::Type<WinMission>& type);

    engine::Event<> Retry;
    engine::Event<> Next;

    /// Locks the top bar until the total has been counted.
    void SetInfo(const std::string& message, const RewardsData::Info& rewards);
    void SetLockButtons(bool locked);
    /// Does nothing while the buttons are locked.
    void OnNext();
    void OnRetry() { Retry(); }
    /// On the panel that offers the video: "+ " and the amount that it would pay.
    void SetVideoReward(int64_t amount);
    void DisableVideoButton();
    void OnWatchVideoButtonPressed();
    /// The rewards are still being counted up.
    bool IsCounting() const { return _counting; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;
    engine::Routine CountRewards();
    void OnSubscriptionChanged();

    engine::Ref<widgets::Label> _message;
    Framework::AudioClipInfo _winSound;
    AssetLocalization::SoundLocalization _winLocalizedSounds;
    RewardItem _missionReward;
    RewardItem _headshotReward;
    /// What a subscriber earns on a repeated mission. Optional.
    RewardItem _subscriptionReward;
    RewardItem _totalReward;
    float _labelAnimationTime = 0;  // game seconds
    float _waitBetweenAnimations = 0;
    engine::Ref<widgets::Button> _nextButton;
    /// Only on the panel that offers the subscription.
    engine::Ref<widgets::Button> _subscribeButton;
    /// Only on the panel that offers the video, with what it would pay.
    engine::Ref<widgets::Button> _videoButton;
    engine::Ref<widgets::Label> _videoReward;
    std::optional<RewardsData::Info> _missionRewards;
    bool _counting = false;
};

/// The win screen, which shows the panel that suits the win.
class WinChooser final : public engine::Component {
public:
    static void Describe(engine::Type<WinChooser>& type);

    engine::Event<> Next;
    engine::Event<> Retry;

    /// Every panel takes these, since which one shows is decided only when the screen opens.
    void SetInfo(const std::string& message, const RewardsData::Info& rewards);
    void SetLockButtons(bool locked);
    void DisableVideoButton();
    /// The panel that shows still counts its rewards up.
    bool IsCounting() const;

private:
    void OnCreate() override;
    void OnEnable() override { Choose().Owner().SetActive(true); }
    std::vector<engine::Ref<WinMission>> Panels() const;
    /// The panel with the video when the reward video is offered; else the one that offers the subscription, to a
    /// player who could have earned its bonus here.
    WinMission& Choose() const;

    engine::Ref<WinMission> _win;
    engine::Ref<WinMission> _winWithSubscription;
    engine::Ref<WinMission> _winWithVideo;
};

}  // namespace quorrel::GameScreen
