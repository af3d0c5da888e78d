/*
 * Decides whether the offer wall's button is shown and whether it can be pressed, and turns the
 * provider's credits into diamonds. The remote configuration and the platform choose between the
 * button's two groups, while the provider's availability turns the button on or off. One
 * interactor keeps the button up to date through the provider's events. Another opens the wall on
 * a press and passes on the credits that arrive.
 */
#include "game/liveops/partners/offer_wall.h"

#include "engine/scene/type.h"
#include "game/liveops/ads/ads_module.h"
#include "game/services/config/remote_config_wrapper.h"
#include "widgets/controls/button.h"

namespace quorrel::ModulesVantor::OfferWall {
namespace {

const engine::Registered<ViewUvik::OfferWallUvikButton> registered;

}  // namespace

namespace Business {

void OfferWallConfig::Config::Describe(engine::Type<Config>& type) {
    type.Field("Enabled", &Config::Enabled);
}

OfferWallConfig::OfferWallConfig(std::shared_ptr<const RemoteConfigVantorWrapper::IVantorRemoteConfig> remoteConfig,
                                 engine::Platform platform)
    : _remoteConfig(std::move(remoteConfig)), _platform(platform) {}

// Read from the remote configuration on each call and not kept here, so IsEnabled follows whatever
// that source returns at the time.
OfferWallConfig::Config OfferWallConfig::GetConfig() const {
    return _remoteConfig->Get<Config>("OfferWall");
}

bool OfferWallConfig::IsEnabled() const {
    return GetConfig().Enabled && _platform == engine::Platform::Android;
}

GetOfferWallCreditsInteractor::GetOfferWallCreditsInteractor(std::shared_ptr<IOfferWallProvider> provider,
                                                             std::shared_ptr<IAdsAnalyticsLogger> analytics)
    : _provider(std::move(provider)), _analytics(std::move(analytics)) {
    // Listening starts with construction, so credits are converted whenever the provider reports
    // them, not just after PresentOfferWall. With a rate of 2, 3.5 credits would be passed on as
    // 7.
    _provider->AddCreditsReceived(this, [this](double credits) { DiamondsReceived(credits * DiamondsPerCredit); });
}

void AdsModuleOfferWallLogger::LogOfferWallViewEvent(const std::string& providerId, const std::string& placement) {
    Ovix::Modules::AdsModule::AdsAnalytics::LogOfferWallViewEvent(providerId, placement);
}

void GetOfferWallCreditsInteractor::PresentOfferWall(const std::string& placement) {
    _provider->ShowOffer();
    // The logger may be none, in which case the wall still opens; the provider is required.
    if (_analytics) {
        _analytics->LogOfferWallViewEvent(_provider->Id(), placement);
    }
}

ShowOfferWallInteractor::ShowOfferWallInteractor(std::shared_ptr<IOfferWallProvider> provider, OfferWallConfig config)
    : _provider(std::move(provider)), _config(std::move(config)) {}

// Needs the object to be set first; without it nothing is subscribed and a later call is needed.
void ShowOfferWallInteractor::Setup() {
    if (!_object) {
        return;
    }
    IOfferWallObject* object = _object;
    _provider->AddAvailabilityChanged(this, [this] { UpdateAvailability(); });
    // Once the object is dismissed, changes in availability no longer reach it.
    object->Dismissed().Add(this, [this] { _provider->RemoveAvailabilityChanged(this); });
    if (IsEnabled()) {
        SetupProvider();
    } else {
        object->Hide();
    }
    // The event reports only later changes, so the button's first state is set here.
    UpdateAvailability();
}

void ShowOfferWallInteractor::SetupProvider() {
    _object->Show();
    _provider->CheckForCredits();
}

// Showing and enabling are separate: with the configuration on but no offer available, the
// button's group stays visible and the button is off. The configuration is checked again here, so
// a change in it can turn the button off without hiding it.
void ShowOfferWallInteractor::UpdateAvailability() {
    if (!_object) {
        return;
    }
    if (IsEnabled() && _provider->IsAvailable()) {
        _object->SetEnabled();
    } else {
        _object->SetDisabled();
    }
}

}  // namespace Business

namespace ViewUvik {

void OfferWallUvikButton::Describe(engine::Type<OfferWallUvikButton>& type) {
    type.Field("button", &OfferWallUvikButton::_button).Required();
    type.Field("groupWithOfferWall", &OfferWallUvikButton::_groupWithOfferWall).Required();
    type.Field("groupWithoutOfferWall", &OfferWallUvikButton::_groupWithoutOfferWall).Required();
    type.Field("placement", &OfferWallUvikButton::_placement);
    type.Method("OnPressed", &OfferWallUvikButton::OnPressed);
}

void OfferWallUvikButton::SetEnabled() {
    _button->SetEnabled(true);
}

void OfferWallUvikButton::SetDisabled() {
    _button->SetEnabled(false);
}

// Show and Hide set the two groups to opposite states, so after either call just one of them is
// active.
void OfferWallUvikButton::Show() {
    _groupWithOfferWall->SetActive(true);
    _groupWithoutOfferWall->SetActive(false);
}

void OfferWallUvikButton::Hide() {
    _groupWithOfferWall->SetActive(false);
    _groupWithoutOfferWall->SetActive(true);
}

// A press before the credits interactor is set does nothing.
void OfferWallUvikButton::OnPressed() {
    if (_creditsInteractor) {
        _creditsInteractor->PresentOfferWall(_placement);
    }
}

}  // namespace ViewUvik
}  // namespace quorrel::ModulesVantor::OfferWall
