/*
 * Fills the root's service slots and hands some of their contents on to the menus.
 * ConfigureDependencies creates the services, calling ConfigureRestClients once the certificate
 * validator is in its slot and ConfigureOfferWall near the end. ConfigureMenusDependencies then
 * passes the offer wall, cross reward and other interactors to the resolver of a menus screen, so
 * it relies on slots filled before it runs. The tournament, arena, clans and chat features may be
 * absent, and are checked before they are used.
 */
#include "engine/base/log.h"
#include "game/app/menus_resolver.h"
#include "game/ar/ar_entry.h"
#include "game/clans/chat/chat_client.h"
#include "game/clans/chat/chat_controller.h"
#include "game/clans/clans_client.h"
#include "game/clans/clans_interactor.h"
#include "game/clans/words_black_list.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"
#include "game/core/menus_navigation_info.h"
#include "game/liveops/partners/cross_rewards.h"
#include "game/liveops/partners/offer_wall.h"
#include "game/offers/remote_offer.h"
#include "game/offers/remote_offer_client.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/qa/automation.h"
#include "game/qa/cheats.h"
#include "game/services/analytics/analytics.h"
#include "game/services/analytics/sink.h"
#include "game/services/config/apple_test.h"
#include "game/services/config/remote_config_wrapper.h"
#include "game/services/device/user_location_getter.h"
#include "game/services/rest/rest_client.h"
#include "game/services/security/certificate_validation_factory.h"
#include "game/services/support/customer_support.h"
#include "game/services/time/app_date_time_vantor.h"
#include "game/store/currency.h"
#include "game/store/packs/store_item_pack_data.h"
#include "game/store/pricing/pricing_test.h"
#include "game/store/pricing/store_experiments.h"
#include "game/tournament/tournament_client.h"
#include "game/tournament/tournament_manager.h"
#include "game/ui/widgets/presenters.h"
#include "game/weapons/arsenal/silencer_reminders.h"
#include "game/world/blood_disabler.h"

namespace quorrel {
namespace {

// The three set-ups are guarded separately, so that a failure in one does not keep the next from
// being tried. Two of them read App::CertificateValidator, so that slot must be filled before this
// is called.
void ConfigureRestClients() {
    engine::SetHttpProxy(Cheats::CurrentProxy());

    // A malformed address in the settings leaves the banners off, and the rest of the game as it is.
    engine::Log::Guard([] {
        auto offers = std::make_shared<RemoteOfferClient>();
        offers->SetClient(std::make_shared<RestClient>(RemoteOfferClient::BaseUrl(), UserAgent{"OffersApi", "2"}));
        App::RemoteOffer()->SetClient(std::move(offers));
    });
    engine::Log::Guard([] {
        if (const engine::Ref<TournamentManager> tournament = App::TournamentManager()) {
            tournament->Client().CreateClients({"TournamentClient", "1"}, App::CertificateValidator.Shared());
        }
    });
    engine::Log::Guard([] {
        // Without an arena manager, or without its client, the clans service gets no clients here
        // either, because it takes over the arena's.
        if (const engine::Ref<Game::Multiplayer::MultiplayerManager> pvp = App::PvpManager(); pvp && pvp->Client()) {
            pvp->Client()->CreateClients(UserAgent{"PvpClient", "1"}, App::CertificateValidator.Shared());
            // The clans service lives under the arena ranking service's address, on the same two clients.
            if (const engine::Ref<Game::Clans::ClansClient> clans = App::ClansClient()) {
                // Has to follow CreateClients above, so that the pair handed over is the one just
                // set up with the validator.
                clans->SetStagingClient(pvp->Client()->StagingClient());
                clans->SetProductionClient(pvp->Client()->ProductionClient());
            }
        }
    });
}

}  // namespace

void App::ConfigureOfferWall() {
    using namespace ModulesVantor::OfferWall::Business;
    // The one provider is shared by the interactor that counts the credits and the one that shows
    // the wall, so both work with the same object.
    const auto provider = std::make_shared<DisabledOfferWall>();
    OfferWallCredits.Set(
        std::make_shared<GetOfferWallCreditsInteractor>(provider, std::make_shared<AdsModuleOfferWallLogger>()));
    ShowOfferWall.Set(std::make_shared<ShowOfferWallInteractor>(
        provider, OfferWallConfig(std::make_shared<ModulesVantor::RemoteConfigVantorWrapper::RemoteConfigWrapper>(),
                                  engine::Device().platform)));
}

// The order matters: later services are built on earlier ones.
void App::ConfigureDependencies() {
    Analytics::SetToolsAnalytics(std::make_shared<ModulesVantor::AnalyticsVantorWrapper::AnalyticsVantorWrapper>());
    BundleDownloaderFactory.Set(std::make_shared<quorrel::BundleDownloaderFactory>(*Bundles()));
    CreateUnique<ModulesVantor::Automation::AutomationListener>();
    Toast.Set(ToastFactory::CreatePresenter());
    StorePresenter.Set(quorrel::StorePresenter::StorePresenterFactory::CreateStorePresenter());
    DateTime.Set(std::make_shared<ModulesVantor::AppDateTimeVantor>());
    // Must come before ConfigureRestClients, which passes the content of this slot to the
    // tournament and arena clients.
    CertificateValidator.Set(Get<CertificateValidationFactory>()->CreateDecorator());
    // The chat does not use the decorator from the slot above: it gets an SSL validator of its own
    // from the factory. Both the controller and its client may be missing, and then nothing is
    // set.
    if (const engine::Ref<Chat::ChatController> chat = ChatController(); chat && chat->ChatClient()) {
        chat->ChatClient()->CertificateValidator = Get<CertificateValidationFactory>()->CreateSslValidator();
    }
    ConfigureRestClients();
    SilencerReminders.Set(std::make_shared<quorrel::SilencerReminders>());
    PricingTest.Set(std::make_shared<quorrel::PricingTest>());
    UserLocationGetter.Set(std::make_shared<quorrel::UserLocationGetter>());
    CustomerSupport.Set(std::make_shared<quorrel::CustomerSupport>());
    // Shares the location getter stored just above, so UserLocationGetter has to be filled first.
    BloodDisabler.Set(std::make_shared<quorrel::BloodDisabler>(UserLocationGetter.Shared()));
    AppleTest.Set(std::make_shared<quorrel::AppleTest>());
    NonPayerPacksInteractor.Set(std::make_shared<quorrel::NonPayerPacksInteractor>());
    BattleTokensInteractor.Set(std::make_shared<quorrel::BattleTokensInteractor>());
    IapSoftCurrencyMultiplier.Set(std::make_shared<quorrel::IapSoftCurrencyMultiplier>());
    WordsBlackList.Set(std::make_shared<quorrel::WordsBlackList>());
    ARInteractor.Set(std::make_shared<quorrel::ARInteractor>());
    // Fills OfferWallCredits. CreateProfile subscribes to the received diamonds only if that slot
    // exists, so a profile created before this call would not be credited.
    ConfigureOfferWall();
    CrossRewardAdvertiserInteractor.Set(std::make_shared<ModulesVantor::CrossRewards::CrossRewardAdvertiserInteractor>(
        ModulesVantor::CrossRewards::CrossRewardAdvertiserFactory::Create()));

    // Navigation information that is already in the slot is kept, since replacing it would drop
    // whatever it holds by now.
    if (!MenusNavigationInfo.Exists()) {
        MenusNavigationInfo.Set(std::make_shared<AppMenusNavigationInfo>());
    }
}

// The resolver is looked up at each call instead of being stored, so the services go to the one
// that exists now.
void App::ConfigureMenusDependencies(MenusScreen screen, const engine::Argument& parameter) {
    const auto resolver = ModulesVantor::DependencyInjection::MenusResolver::Find();
    resolver->SetupMenusControl(screen, parameter);
    resolver->SetupOfferWallUvikButtons(OfferWallCredits.Shared(), ShowOfferWall());
    resolver->SetCrossRewardAdvertiserInteractor(CrossRewardAdvertiserInteractor.Shared());
    // Clans and chat are passed as dereferenced objects, so their setters are called only when the
    // features exist; otherwise the resolver is left without them.
    if (const engine::Ref<Game::Clans::ClansInteractor> clans = App::ClansInteractor()) {
        resolver->SetClansInteractor(*clans);
    }
    if (const engine::Ref<Chat::ChatController> chat = ChatController()) {
        resolver->SetChatController(*chat);
    }
    resolver->SetAppleTest(AppleTest());
    resolver->SetArInteractor(ARInteractor());
    resolver->SetBattleTokensInteractor(BattleTokensInteractor());
    // Raised last, so that a listener finds the resolver with all the services above already set.
    OnDependenciesConfigured();
}

}  // namespace quorrel
