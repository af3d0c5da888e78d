/*
 * Lists the game's long-lived services as empty, callable constants, and picks for each the way it
 * is looked up. Nothing is created or stored here: a call such as `App::Store()` runs the
 * accessor's `operator()`, which goes to the root's object, the open scenes or a slot filled by
 * `Set`. The kind of accessor decides what a caller must be ready for. `OnRoot` and `BelowRoot`
 * may give none, `Unique` makes what it cannot find, and `Service` throws if nothing was set.
 */
#pragma once

#include "game/core/app_accessors.h"

namespace quorrel {

// Declarations are enough here, because an accessor needs the complete type only where it is
// called: `Get<T>` and `typeid(T)` are compiled at that point. The calling file therefore includes
// the service's own header, and a new entry below needs just a declaration in this list.
class ARInteractor;
class AppMenusNavigationInfo;
class AppleTest;
class BattleTokensInteractor;
class BloodDisabler;
class BundleDownloaderFactory;
class Bundles;
class CloudSave;
class CloudSaveReminderScheduler;
class CustomerSupport;
class DailyBonus;
class DailyMission;
class DailyRewardBoostInterval;
class DownloadablePopupsDownloader;
class FinishLevelRewardVideoInteractor;
class Gifts;
class HeadshotRewardBoost;
class HelpsToReachSecondCity;
class IAppDateTimeVantor;
class IToastPresenter;
class IapSoftCurrencyMultiplier;
class LanguageFontChooser;
class MenuMusic;
class NonPayerPacksInteractor;
class Notifications;
class Offers;
class ParamDescriberFactory;
class Parental;
class PiggyBankInteractor;
class PlayerNameInteractor;
class PlayerNames;
class PricingTest;
class Quality;
class RPG7AvailabilityChecker;
class RemoteOffer;
class RewardBoostInteractor;
class SilencerReminders;
class SinglePlayerSubscriptionInteractor;
class StartupBannerControl;
class Store;
class TimeLimitedEventInteractor;
class TournamentManager;
class TurnOnNotificationsOfferInteractor;
class UserLocationGetter;
class ValidateCertificatesRequestDecorator;
class WordsBlackList;

// clang-format off
namespace Ads { class Control; }
namespace Chat { class ChatController; }
namespace Game { class ForceTouch; }
namespace Game::Clans { class ClansClient; class ClansInteractor; }
namespace Game::Multiplayer { class MultiplayerManager; }
namespace Game::Subscription { class MultiplayerSubscriptionInteractor; class SubscriptionStore; }
namespace Menu { class DefaultBossSounds; class OneTimeOfferMenuPopup; }
namespace ModulesVantor::CameraPlugin { class CameraAuthorization; }
namespace ModulesVantor::CrossRewards { class CrossRewardAdvertiserInteractor; }
namespace ModulesVantor::HapticPlugin { class HapticShooter; }
namespace ModulesVantor::OfferWall::Business { class GetOfferWallCreditsInteractor; class ShowOfferWallInteractor; }
namespace Player::Gear { class GearManager; }
namespace Player::Mods { class ModManager; }
namespace StorePresenter { class IStorePresenter; }
namespace Wanted { class WantedControl; }
// clang-format on

/// The long-lived services, as `App` hands them out: `App::Store()`, `App::DateTime()`.
struct AppServices {
    // The type is written `quorrel::Store` because the member has the same name and would hide the
    // class inside this struct. Entries whose member and class names differ, such as
    // `StartupBanner`, can do without the prefix.
    static constexpr AppAccess::OnRoot<quorrel::Store> Store{};
    static constexpr AppAccess::OnRoot<quorrel::Offers> Offers{};
    // The member may share its name with the namespace `Ads`, since lookup of a name before `::`
    // passes over variables.
    static constexpr AppAccess::OnRoot<Ads::Control> Ads{};
    static constexpr AppAccess::OnRoot<quorrel::Quality> Quality{};
    static constexpr AppAccess::OnRoot<quorrel::CloudSave> CloudSave{};
    static constexpr AppAccess::OnRoot<quorrel::MenuMusic> MenuMusic{};
    static constexpr AppAccess::OnRoot<Player::Mods::ModManager> ModManager{};
    // For all the `OnRoot` entries, a component that was found is remembered together with its
    // root, and a change of root makes the next call search again. None is not remembered: if the
    // root lacks the component, `known.component` stays empty and every call repeats the search.
    static constexpr AppAccess::OnRoot<ModulesVantor::HapticPlugin::HapticShooter> HapticShooter{};
    static constexpr AppAccess::OnRoot<Game::ForceTouch> ForceTouch{};
    static constexpr AppAccess::OnRoot<Wanted::WantedControl> WantedControl{};
    static constexpr AppAccess::OnRoot<quorrel::Gifts> Gifts{};
    static constexpr AppAccess::OnRoot<quorrel::DailyBonus> DailyBonus{};
    static constexpr AppAccess::OnRoot<quorrel::DailyMission> DailyMission{};
    static constexpr AppAccess::OnRoot<StartupBannerControl> StartupBanner{};
    static constexpr AppAccess::OnRoot<quorrel::RemoteOffer> RemoteOffer{};
    static constexpr AppAccess::OnRoot<quorrel::Notifications> Notifications{};
    static constexpr AppAccess::OnRoot<quorrel::FinishLevelRewardVideoInteractor> FinishLevelRewardVideoInteractor{};
    static constexpr AppAccess::OnRoot<quorrel::TurnOnNotificationsOfferInteractor>
        TurnOnNotificationsOfferInteractor{};
    // A static constexpr member is implicitly inline, so these entries need no definition in a
    // source file, even when their address is taken.
    static constexpr AppAccess::OnRoot<quorrel::CloudSaveReminderScheduler> CloudSaveReminderScheduler{};
    static constexpr AppAccess::OnRoot<quorrel::TimeLimitedEventInteractor> TimeLimitedEventInteractor{};
    static constexpr AppAccess::OnRoot<quorrel::RewardBoostInteractor> RewardBoostInteractor{};
    static constexpr AppAccess::OnRoot<quorrel::PiggyBankInteractor> PiggyBankInteractor{};
    static constexpr AppAccess::OnRoot<quorrel::SinglePlayerSubscriptionInteractor>
        SinglePlayerSubscriptionInteractor{};
    static constexpr AppAccess::OnRoot<Game::Subscription::MultiplayerSubscriptionInteractor>
        MultiplayerSubscriptionInteractor{};
    // Test the result before using it. It is none both when there is no root and when the root's
    // object has no such component.
    static constexpr AppAccess::OnRoot<quorrel::Parental> Parental{};
    static constexpr AppAccess::OnRoot<quorrel::HelpsToReachSecondCity> HelpsToReachSecondCity{};
    static constexpr AppAccess::OnRoot<quorrel::DailyRewardBoostInterval> DailyRewardBoostInterval{};
    static constexpr AppAccess::OnRoot<quorrel::HeadshotRewardBoost> HeadshotRewardBoost{};
    static constexpr AppAccess::OnRoot<quorrel::RPG7AvailabilityChecker> RPG7AvailabilityChecker{};
    static constexpr AppAccess::OnRoot<DownloadablePopupsDownloader> DownloadablePopups{};
    static constexpr AppAccess::OnRoot<quorrel::ParamDescriberFactory> ParamDescriberFactory{};
    static constexpr AppAccess::OnRoot<Game::Subscription::SubscriptionStore> SubscriptionStore{};
    static constexpr AppAccess::OnRoot<quorrel::LanguageFontChooser> LanguageFontChooser{};

    // The `BelowRoot` entries remember nothing: each call walks the root's object and those below
    // it, so code that runs every frame should keep the result. Inactive objects are searched too,
    // so a component is found even while its object is switched off.
    static constexpr AppAccess::BelowRoot<quorrel::TournamentManager> TournamentManager{};
    static constexpr AppAccess::BelowRoot<Player::Gear::GearManager> GearManager{};
    static constexpr AppAccess::BelowRoot<quorrel::PlayerNameInteractor> PlayerNameInteractor{};
    /// The same component, as the profile knows it.
    static constexpr AppAccess::BelowRoot<quorrel::PlayerNames> PlayerNames{};
    static constexpr AppAccess::BelowRoot<Menu::DefaultBossSounds> BossSounds{};
    static constexpr AppAccess::BelowRoot<Menu::OneTimeOfferMenuPopup> MenuOneTimeOffer{};
    // In a soft restart, `Dismantle` destroys the root's children before the components on the
    // root itself. Code that runs while those components are destroyed must expect none from a
    // `BelowRoot` entry whose component sat on a child.
    static constexpr AppAccess::BelowRoot<Game::Multiplayer::MultiplayerManager> PvpManager{};
    static constexpr AppAccess::BelowRoot<Game::Clans::ClansClient> ClansClient{};
    static constexpr AppAccess::BelowRoot<Game::Clans::ClansInteractor> ClansInteractor{};
    static constexpr AppAccess::BelowRoot<Chat::ChatController> ChatController{};

    // The `Unique` entries do not depend on the root. The reference is kept in a static of the
    // accessor, and only when that is empty are the open scenes searched, then a new object made.
    // A soft restart spares objects that hold a component named "Bundles".
    static constexpr AppAccess::Unique<quorrel::Bundles> Bundles{};
    // This one is not among the `Survivors` of a soft restart, so state that must outlast the
    // restart should not be kept only in the component.
    static constexpr AppAccess::Unique<ModulesVantor::CameraPlugin::CameraAuthorization> CameraAuthorization{};

    // The `Service` entries hold plain objects, not components. If the slot is empty, a call first
    // asks for the root, whose creation may fill it, then looks a second time and throws only if
    // it is still empty.
    static constexpr AppAccess::Service<IAppDateTimeVantor> DateTime{};
    static constexpr AppAccess::Service<quorrel::BundleDownloaderFactory> BundleDownloaderFactory{};
    // `Toast.Exists()` tests for the service without creating the root or throwing, which suits
    // code that can do without it.
    static constexpr AppAccess::Service<IToastPresenter> Toast{};
    static constexpr AppAccess::Service<ValidateCertificatesRequestDecorator> CertificateValidator{};
    static constexpr AppAccess::Service<quorrel::SilencerReminders> SilencerReminders{};
    // A call returns a plain reference, which does not keep the object alive once `Set` has put
    // another in its place. Code that holds on to a service should copy the pointer from
    // `Shared()`.
    static constexpr AppAccess::Service<quorrel::PricingTest> PricingTest{};
    static constexpr AppAccess::Service<quorrel::CustomerSupport> CustomerSupport{};
    static constexpr AppAccess::Service<quorrel::UserLocationGetter> UserLocationGetter{};
    static constexpr AppAccess::Service<quorrel::BloodDisabler> BloodDisabler{};
    static constexpr AppAccess::Service<quorrel::AppleTest> AppleTest{};
    static constexpr AppAccess::Service<quorrel::NonPayerPacksInteractor> NonPayerPacksInteractor{};
    static constexpr AppAccess::Service<ModulesVantor::CrossRewards::CrossRewardAdvertiserInteractor>
        CrossRewardAdvertiserInteractor{};
    // The order of the entries has no effect on which service is built first; that depends on the
    // order of the `Set` calls.
    static constexpr AppAccess::Service<quorrel::BattleTokensInteractor> BattleTokensInteractor{};
    static constexpr AppAccess::Service<quorrel::ARInteractor> ARInteractor{};
    static constexpr AppAccess::Service<StorePresenter::IStorePresenter> StorePresenter{};
    static constexpr AppAccess::Service<quorrel::WordsBlackList> WordsBlackList{};
    static constexpr AppAccess::Service<quorrel::IapSoftCurrencyMultiplier> IapSoftCurrencyMultiplier{};
    // `App::ConfigureDependencies` fills this slot, but only if it is still empty.
    static constexpr AppAccess::Service<AppMenusNavigationInfo> MenusNavigationInfo{};
    static constexpr AppAccess::Service<ModulesVantor::OfferWall::Business::GetOfferWallCreditsInteractor>
        OfferWallCredits{};
    static constexpr AppAccess::Service<ModulesVantor::OfferWall::Business::ShowOfferWallInteractor> ShowOfferWall{};
};

}  // namespace quorrel
