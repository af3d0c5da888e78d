#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "game/liveops/partners/cross_rewards.h"
#include "game/services/ab_tests/ab_test_enabler.h"
#include "game/ui/dialogs/rewards_popup.h"
#include "widgets/localization.h"

namespace engine {
class Texture;
}

namespace widgets {
class Button;
class Label;
class Picture;
}  // namespace widgets

namespace quorrel::Menu {
class BuyEnergy;
class Window;
}  // namespace quorrel::Menu

namespace quorrel {

/// A partner game that the buy-energy window advertises. It rewards once a day: the next time is kept in the stored
/// settings, under its name followed by "nextRewardTime".
struct CrossRewardGameData {
    static void Describe(engine::Type<CrossRewardGameData>& type);

    const std::string& GameName() const { return _gameName.key; }
    const engine::Ref<engine::Texture>& GameTexture() const { return _gameTexture; }
    int Priority() const { return _priority; }
    const std::string& AppId() const { return appId; }
    const std::string& AppBundle() const { return appBundle; }

    std::string nextRewardTimeKey() const { return _gameName.key + "nextRewardTime"; }
    /// The earliest date while none is stored.
    engine::DateTime NextRewardTime() const;
    bool IsAvailable() const;
    engine::TimeSpan TimeUntilAvailable() const;
    /// From now, a day.
    void OnRewardApplied() const;

    widgets::TextKey _gameName;
    engine::Ref<engine::Texture> _gameTexture;
    int _priority = 0;
    std::string appId;
    std::string appBundle;
};

/// The card in the buy-energy window that advertises a partner game: the first available by priority, else the one
/// available soonest, with its button off and the wait written on it.
class CrossRewardCard final : public engine::Component {
public:
    static void Describe(engine::Type<CrossRewardCard>& type);

    void SelectCrossRewardGame();
    bool SetCrossPromoGame(const CrossRewardGameData* game);
    void EnableCrossReward();
    void DisableCrossReward(engine::TimeSpan timeToNextReward);
    /// "Again in 3 hours": the largest unit that is not 0. Under a second, the seconds, 0.
    static std::string GetCrossPromoUnavailableMessage(engine::TimeSpan left);
    static std::string GetPluralOrSingular(int unit, const std::string& singular, const std::string& plural);
    std::string GetCurrentGameName() const;
    const CrossRewardGameData* CurrentCrossRewardGame() const { return _currCrossRewardGame; }
    /// The partner whose reward was paid waits a day. An id that no partner has is an error in the log.
    void OnRewardApplied(const std::string& advertisedAppId);
    const std::vector<CrossRewardGameData>& Games() const { return _crossRewardGames; }

private:
    engine::Ref<widgets::Picture> _gameImage;
    engine::Ref<widgets::Button> _playButton;
    engine::Ref<widgets::Label> _buttonText;
    std::vector<CrossRewardGameData> _crossRewardGames;
    const CrossRewardGameData* _currCrossRewardGame = nullptr;
    bool _isEnabled = true;
};

/// The reward of a partner game: 5 energy, to collect.
class CrossRewardPopup final : public Menu::RewardsPopup {
public:
    static void Describe(engine::Type<CrossRewardPopup>& type);

    void Show(int energies, std::function<void()> onCollect);

private:
    engine::Ref<widgets::Label> _labelEnergies;
};

namespace Menu {

/// Raises its template's callbacks by the player's group in the partner-game test.
class CrossRewardTestEnabler final : public ABTestEnabler {
public:
    static void Describe(engine::Type<CrossRewardTestEnabler>& type);

protected:
    ABTest Test() const override { return ABTest::CrossReward; }
};

}  // namespace Menu
}  // namespace quorrel

namespace quorrel::ModulesVantor::CrossRewards {

/// Follows the buy-energy window for the partner card, and pays a partner's reward when the library reports one.
class CrossRewardAdvertiserView final : public engine::Component, public ICrossRewardAdvertiserDependent {
public:
    static void Describe(engine::Type<CrossRewardAdvertiserView>& type);

    void SetCrossRewardAdvertiserInteractor(std::shared_ptr<CrossRewardAdvertiserInteractor> interactor) override {
        _interactor = std::move(interactor);
    }
    bool IsShowingPopup() const { return _isShowingPopup; }
    bool CrossRewardEnabled() const { return _interactor && _interactor->IsAbTestOn(); }
    bool HasPendentReward() const { return _interactor && _interactor->HasPendingReward(); }
    void ChooseCrossRewardCard(Menu::Window& window);
    void OnCardPressed();
    void OnBuyEnergyDismiss(Menu::Window& window);
    void ShowRewardPopup();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFocus(bool focused) override;

    engine::Ref<CrossRewardPopup> _crossRewardPopup;
    engine::Ref<Menu::BuyEnergy> _buyEnergy;
    engine::Ref<CrossRewardCard> _crossRewardCard;
    std::shared_ptr<CrossRewardAdvertiserInteractor> _interactor;
    bool _wasCardClicked = false;
    bool _isShowingPopup = false;
};

}  // namespace quorrel::ModulesVantor::CrossRewards
