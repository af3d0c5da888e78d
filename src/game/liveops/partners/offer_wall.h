#pragma once

#include <memory>
#include <string>

#include "engine/base/event.h"
#include "engine/platform/device.h"
#include "engine/scene/component.h"

namespace widgets {
class Button;
}

namespace quorrel::ModulesVantor::RemoteConfigVantorWrapper {
class IVantorRemoteConfig;
}

namespace quorrel::ModulesVantor::OfferWall::Business {

/// An outside page of tasks that pays the player credits.
class IOfferWallProvider {
public:
    virtual ~IOfferWallProvider() = default;

    virtual void ShowOffer() = 0;
    virtual bool IsAvailable() const = 0;
    /// Asks for the credits earned meanwhile; they come to the handlers of `AddCreditsReceived`.
    virtual void CheckForCredits() = 0;
    virtual void AddCreditsReceived(const engine::Tracked* listener, std::function<void(double)> handler) = 0;
    virtual void RemoveCreditsReceived(const engine::Tracked* listener) = 0;
    virtual void AddAvailabilityChanged(const engine::Tracked* listener, std::function<void()> handler) = 0;
    virtual void RemoveAvailabilityChanged(const engine::Tracked* listener) = 0;
    /// The provider's name in analytics.
    virtual std::string Id() const = 0;
};

/// The menus' entry to the wall.
class IOfferWallObject {
public:
    virtual ~IOfferWallObject() = default;

    virtual engine::Event<>& Dismissed() = 0;
    virtual void SetEnabled() = 0;
    virtual void SetDisabled() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

/// Where the view of a wall is counted.
class IAdsAnalyticsLogger {
public:
    virtual ~IAdsAnalyticsLogger() = default;

    virtual void LogOfferWallViewEvent(const std::string& providerId, const std::string& placement) = 0;
};

/// The game's logger: a view of the wall is the ads module's offer-wall view event.
class AdsModuleOfferWallLogger final : public IAdsAnalyticsLogger {
public:
    void LogOfferWallViewEvent(const std::string& providerId, const std::string& placement) override;
};

/// This edition's provider: never available, so nothing is shown and no credit ever comes. It keeps no handler, so
/// that nothing can pay through it.
class DisabledOfferWall final : public IOfferWallProvider {
public:
    void ShowOffer() override {}
    bool IsAvailable() const override { return false; }
    void CheckForCredits() override {}
    void AddCreditsReceived(const engine::Tracked*, std::function<void(double)>) override {}
    void RemoveCreditsReceived(const engine::Tracked*) override {}
    void AddAvailabilityChanged(const engine::Tracked*, std::function<void()>) override {}
    void RemoveAvailabilityChanged(const engine::Tracked*) override {}
    std::string Id() const override { return "disabled"; }
};

/// The section "OfferWall", and where the game runs: the wall is for Android alone.
class OfferWallConfig {
public:
    struct Config {
        static void Describe(engine::Type<Config>& type);

        bool Enabled = false;
    };

    OfferWallConfig(std::shared_ptr<const RemoteConfigVantorWrapper::IVantorRemoteConfig> remoteConfig,
                    engine::Platform platform);

    Config GetConfig() const;
    bool IsEnabled() const;

private:
    std::shared_ptr<const RemoteConfigVantorWrapper::IVantorRemoteConfig> _remoteConfig;
    engine::Platform _platform;
};

/// Turns the wall's credits into hard currency, through `DiamondsReceived`, and opens the wall for a button.
class GetOfferWallCreditsInteractor final : public engine::Tracked {
public:
    static constexpr double DiamondsPerCredit = 1.0;

    /// Without a logger, a view is not counted.
    GetOfferWallCreditsInteractor(std::shared_ptr<IOfferWallProvider> provider,
                                  std::shared_ptr<IAdsAnalyticsLogger> analytics);

    engine::Event<double> DiamondsReceived;

    void PresentOfferWall(const std::string& placement);
    const std::shared_ptr<IOfferWallProvider>& Provider() const { return _provider; }

private:
    std::shared_ptr<IOfferWallProvider> _provider;
    std::shared_ptr<IAdsAnalyticsLogger> _analytics;
};

/// Shows a button with the wall or the layout without it, and enables it while the provider is available.
class ShowOfferWallInteractor final : public engine::Tracked {
public:
    ShowOfferWallInteractor(std::shared_ptr<IOfferWallProvider> provider, OfferWallConfig config);

    /// The button that `Setup` works on.
    void SetObject(IOfferWallObject* object) { _object = object; }
    void Setup();
    void SetupProvider();
    bool IsEnabled() const { return _config.IsEnabled(); }

private:
    void UpdateAvailability();

    IOfferWallObject* _object = nullptr;
    std::shared_ptr<IOfferWallProvider> _provider;
    OfferWallConfig _config;
};

}  // namespace quorrel::ModulesVantor::OfferWall::Business

namespace quorrel::ModulesVantor::OfferWall::ViewUvik {

/// A button of the menus that opens the wall, with the two layouts of its group: with the wall's entry and without.
class OfferWallUvikButton final : public engine::Component, public Business::IOfferWallObject {
public:
    static void Describe(engine::Type<OfferWallUvikButton>& type);

    void SetCreditsInteractor(std::shared_ptr<Business::GetOfferWallCreditsInteractor> interactor) {
        _creditsInteractor = std::move(interactor);
    }

    engine::Event<>& Dismissed() override { return _dismissed; }
    void SetEnabled() override;
    void SetDisabled() override;
    void Show() override;
    void Hide() override;
    void OnPressed();

private:
    void OnDestroy() override { _dismissed(); }

    engine::Ref<widgets::Button> _button;
    engine::Ref<engine::SceneObject> _groupWithOfferWall;
    engine::Ref<engine::SceneObject> _groupWithoutOfferWall;
    std::string _placement;
    std::shared_ptr<Business::GetOfferWallCreditsInteractor> _creditsInteractor;
    engine::Event<> _dismissed;
};

}  // namespace quorrel::ModulesVantor::OfferWall::ViewUvik
