/*
 * Gathers the game's progress into one document, writes it, and restores it from the best document
 * that loads. Save and Load both walk the list that Saveables builds, so a feature added there
 * takes part in both. LoadGame tries one document after another and falls back on a new game. The
 * per-run flag "loaded" ties the two directions together: SaveGame writes nothing until LoadGame
 * has finished, nor after StopSaving. Uploads to the cloud build their document in the same way as
 * the file.
 */
#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/stored_settings.h"
#include "engine/platform/device.h"
#include "engine/scene/runtime.h"
#include "game/app/app_config.h"
#include "game/campaign/helps_to_reach_second_city.h"
#include "game/campaign/wanted/wanted_control.h"
#include "game/clans/clans_interactor.h"
#include "game/core/app.h"
#include "game/core/per_run.h"
#include "game/core/session_times.h"
#include "game/gear/gear/gear_manager.h"
#include "game/gear/mods/mod_manager.h"
#include "game/liveops/ads/ads_control.h"
#include "game/liveops/ads/finish_level_reward_video_interactor.h"
#include "game/liveops/banners/startup_banner_control.h"
#include "game/liveops/daily/daily_bonus.h"
#include "game/liveops/daily/daily_mission.h"
#include "game/liveops/daily/reward_boosts.h"
#include "game/liveops/events/time_limited_event_interactor.h"
#include "game/liveops/notifications/notifications.h"
#include "game/liveops/notifications/turn_on_notifications_offer.h"
#include "game/liveops/partners/offer_wall.h"
#include "game/offers/kinds/offers.h"
#include "game/offers/remote_offer.h"
#include "game/persistence/cloud/cloud_save.h"
#include "game/persistence/custom_prefs.h"
#include "game/persistence/notice/progress_notice.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/profile/profile_data.h"
#include "game/persistence/save_files.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/services/analytics/application_events.h"
#include "game/services/device/haptics.h"
#include "game/store/piggy_bank/piggy_bank_interactor.h"
#include "game/store/pricing/pricing_test.h"
#include "game/store/store.h"
#include "game/store/subscriptions/multiplayer_subscription_interactor.h"
#include "game/store/subscriptions/single_player_subscription_interactor.h"
#include "game/tournament/tournament_manager.h"

namespace quorrel {
namespace {

using SaveTag = App::SaveTag;

// Pairs a feature with the tag that its data is stored under. The pointer does not own the
// feature, so the list is built anew for each use instead of being kept.
struct Saveable {
    SaveTag tag;
    ISaveable* feature;
};

/// The features that exist, in the order in which they are saved and loaded.
std::vector<Saveable> Saveables() {
    std::vector<Saveable> saveables{
        {SaveTag::UserProfile, App::User()},
        {SaveTag::GearManager, App::GearManager()},
        {SaveTag::Store, App::Store()},
        {SaveTag::RemoteOffer, App::RemoteOffer()},
        {SaveTag::FinishLevelRewardVideoInteractor, App::FinishLevelRewardVideoInteractor()},
        {SaveTag::Ads, App::Ads()},
        {SaveTag::DailyBonus, App::DailyBonus()},
        {SaveTag::DailyMission, App::DailyMission()},
        {SaveTag::TurnOnNotificationsOfferInteractor, App::TurnOnNotificationsOfferInteractor()},
        {SaveTag::CloudSaveReminderScheduler, App::CloudSaveReminderScheduler()},
        {SaveTag::RewardBoostInteractor, App::RewardBoostInteractor()},
        {SaveTag::Offers, App::Offers()},
        {SaveTag::StartupBanners, App::StartupBanner()},
        {SaveTag::HelpsToReachSecondCity, App::HelpsToReachSecondCity()},
        {SaveTag::TournamentManager, App::TournamentManager()},
        {SaveTag::PricingTest, &App::PricingTest()},
        {SaveTag::HapticShooter, App::HapticShooter()},
        {SaveTag::SinglePlayerSubscriptionInteractor, App::SinglePlayerSubscriptionInteractor()},
        {SaveTag::MultiplayerSubscriptionInteractor, App::MultiplayerSubscriptionInteractor()},
        {SaveTag::PiggyBankInteractor, App::PiggyBankInteractor()},
        {SaveTag::TimeLimitedEventInteractor, App::TimeLimitedEventInteractor()},
        {SaveTag::ModManager, App::ModManager()},
        {SaveTag::MultiplayerManager, App::PvpManager()},
        {SaveTag::ClansInteractor, App::ClansInteractor()},
    };
    // Only an edition with the mode keeps its progress.
    if (App::MostWantedEnabled()) {
        saveables.push_back({SaveTag::WantedControl, App::WantedControl()});
    }
    // Save and Load call through these pointers without a check, so the missing features have to
    // go. What remains is also the count that SaveGame compares.
    std::erase_if(saveables, [](const Saveable& saveable) { return saveable.feature == nullptr; });
    return saveables;
}

SaveObject SaveGroups(const std::map<ABTest, int>& groups) {
    SaveObject object;
    for (const auto& [test, group] : groups) {
        object.Set(test, group);
    }
    return object;
}

void LoadGroups(std::map<ABTest, int>& groups, const SaveObject& root) {
    // Only tests already in the map are looked up. If the map holds groups 1 and 2 for two tests
    // and the save has just the first, with 0, the result is 0 and 2. If the save has no groups at
    // all, both become ABTestLegacy.
    for (auto& [test, group] : groups) {
        // A save from before there were tests belongs to an old player.
        group = root.Has(SaveTag::ABTestsGroups) ? root[SaveTag::ABTestsGroups].AsObject().Get(test, group).AsInt()
                                                 : ABTestLegacy;
    }
}

/// The player hears of a save that cannot be written once in a run, not at every save.
struct WriteFailureTold {
    bool told = false;
};

std::string JoinLines(const std::vector<std::filesystem::path>& files) {
    std::string lines;
    for (const std::filesystem::path& file : files) {
        // The line break goes before each name except the first, so the text does not end in an
        // empty line.
        lines += (lines.empty() ? "" : "\n") + file.string();
    }
    return lines;
}

void AddOnce(std::vector<std::string>& names, const std::string& name) {
    if (std::ranges::find(names, name) == names.end()) {
        names.push_back(name);
    }
}

}  // namespace

engine::Ref<User::Profile> App::User() {
    const engine::Ref<App> app = Instance();
    // Null while there is no root, and also until CreateProfile has run; Saveables relies on this
    // to leave the profile out.
    return app ? app->_userProfile.get() : nullptr;
}

// Returns true only if the file was written. Before loading has finished, after StopSaving and
// during a forced quit it returns false without showing the player anything.
bool App::SaveGame() {
    const ClassWide& state = PerRun<ClassWide>();
    if (state.forceQuit || !state.loaded) {
        return false;
    }
    // While the root is being taken apart, a save would lack the features that are gone already.
    if (Saveables().size() < Instance()->_loadedSaveableCount) {
        return false;
    }
    const std::filesystem::path file = SaveDocument::FileOf(SaveFiles::SaveFilePath());
    const std::optional<Ovix::Core::SaveWriteFailure> failure = CreateGameSaveDocument().TrySaveToBinary(file);
    // The failure is tested first, so a successful save does not use up the one notice of the run.
    if (failure && !std::exchange(PerRun<WriteFailureTold>().told, true)) {
        ProgressNotice::Show("SaveFailedTitle", "SaveFailedText", file.string(),
                             ProgressNotice::WriteFailureReason(failure->code, failure->message));
    }
    return !failure;
}

SaveDocument App::CreateGameSaveDocument() {
    SaveDocument document;
    Instance()->Save(document.Root(), document);
    return document;
}

// Puts another document in place of the current progress and restarts to load it. If it returns
// false, the running game goes on and can still save.
bool App::SaveAndReset(const SaveDocument* document) {
    if (!document) {
        engine::Log::Error("Could not load game");
        return false;
    }
    if (!document->Save(SaveFiles::SaveFilePath())) {
        return false;
    }
    // Reached only once the document is on disk, so a failed write does not count the download as
    // adopted.
    CloudSave()->AdoptDownload();
    // Has to come before Restart: a save made on the way out would write the old progress over the
    // document just stored.
    StopSaving();
    Restart();
    return true;
}

void App::SetCloudSaveLogging() {
    // Stays set until a LoadGame succeeds with some document, which reports the recovery and
    // clears the mark.
    PerRun<ClassWide>().logCloudRecover = true;
}

void App::UploadGame(bool solvingConflict) {
    CloudSave()->Upload(CreateGameSaveDocument().Root(), User()->XPLevel(), solvingConflict);
}

void App::UploadLocalData(bool solvingConflict) {
    CloudSave()->UploadLocalData(CreateGameSaveDocument().Root(), User()->XPLevel(), solvingConflict);
}

void App::StopSaving() {
    // The same flag that LoadGame sets at its end, so saving stays off until another load has
    // finished.
    PerRun<ClassWide>().loaded = false;
}

void App::LoadGame() {
    // Decided before the loop, since setting files aside could change the answer. A player without
    // files but with recorded session times is not new, and is reported below as a reset.
    const bool newPlayer = !SaveFiles::HasCurrentFiles() && !engine::Settings().HasKey(TotalSessionTimesKey);
    // A document that cannot be read, or that one of the features cannot load, is never written over: it goes aside,
    // and the next best one is tried.
    std::vector<std::filesystem::path> refused;
    // The list "refused" holds what must not be chosen again; this one holds those that are to be
    // set aside and shown to the player.
    std::vector<std::filesystem::path> unreadable;
    std::optional<SaveFiles::Choice> loaded;
    while (!loaded) {
        SaveFiles::Choice choice = SaveFiles::ChooseDocument(_userId, refused);
        refused.insert(refused.end(), choice.unreadable.begin(), choice.unreadable.end());
        unreadable.insert(unreadable.end(), choice.unreadable.begin(), choice.unreadable.end());
        if (!choice.document) {
            break;
        }
        try {
            // Load begins by creating a profile, so after a failure the next attempt does not
            // continue with a half-filled one. The choice is kept only once Load has returned
            // without throwing.
            Load(choice.document->Root(), *choice.document);
            loaded = std::move(choice);
        } catch (const std::exception& error) {
            engine::Log::Warning("The save {} cannot be loaded: {}", choice.source.string(), error.what());
            refused.push_back(choice.source);
            // A document from an older location is merely passed over: it is not added to the
            // files to be set aside.
            if (!choice.fromOlderLocation) {
                unreadable.push_back(choice.source);
            }
        }
    }
    // Done while saving is still off, so the next save cannot overwrite a refused document before
    // it has been moved out of the way.
    const std::vector<std::filesystem::path> kept = SaveFiles::KeepAside(unreadable);
    if (loaded) {
        if (loaded->fromOlderLocation) {
            Analytics::RestoredLostProgress();
        }
        if (std::exchange(PerRun<ClassWide>().logCloudRecover, false)) {
            Analytics::SaveRestoredFromCloud();
        }
    } else {
        NewGame();
        newPlayer ? Analytics::CreatedNewGame() : Analytics::SaveGameReset("ReadError");
    }
    if (!kept.empty()) {
        ProgressNotice::Show(loaded ? "SaveUnreadableTitle" : "SaveLostTitle",
                             loaded ? "SaveUnreadableText" : "SaveLostText", JoinLines(kept));
    }
    // Recorded before saving is switched on, because SaveGame measures the features still present
    // against this number.
    _loadedSaveableCount = Saveables().size();
    PerRun<ClassWide>().loaded = true;
}

void App::NewGame() {
    CreateProfile();
    _isFirstSession = true;
    // Config() is a freshly made section, not the remote one, so this is the built-in default,
    // true. The determined flag is not set here, which leaves room for the remote configuration to
    // change the value.
    _useTouchControls = Config().DefaultControlTouch;
    CloudSave()->ResetLocalMetadata();
}

void App::CreateProfile() {
    if (const engine::Ref<Player::Gear::GearManager> gear = GearManager()) {
        gear->InitStore();
    }
    // Any earlier profile is destroyed here, so a reference obtained from User() before this call
    // must not be used after it.
    _userProfile = std::make_unique<quorrel::User::Profile>(*_userProfileData);
    _userProfile->JoinStore(*Store(), IapIdChooserFactory(PricingTest.Shared()));
    if (OfferWallCredits.Exists()) {
        // Whole units of hard currency: a part of one counts as one.
        OfferWallCredits().DiamondsReceived.Add(_userProfile.get(), [profile = _userProfile.get()](double amount) {
            // With 10 units held and 2.3 received, the part is rounded up to 3 and the player has
            // 13.
            profile->SetHardCurrency(profile->HardCurrency() + static_cast<int>(std::ceil(amount)));
        });
    }
}

void App::Save(SaveObject& root, const SaveDocument& document) {
    root.Set(SaveTag::CustomPrefs, CustomPrefs::Save());
    for (const auto& [tag, feature] : Saveables()) {
        root.Set(tag, feature->Save(document));
    }
    root.Set(SaveTag::ABTestsGroups, SaveGroups(_abTestsGroups));
    root.Set(SaveTag::UseTouchControl, _useTouchControls);
    root.Set(SaveTag::BuildNumber, BuildNumber());
    // Added before the list is written, so the save names the current platform too. Platforms
    // restored by Load stay in the list, each of them once.
    AddOnce(_platforms, engine::EnumName(engine::Device().platform));
    root.Set(SaveTag::Platforms, SaveArray({_platforms.begin(), _platforms.end()}));
}

void App::Load(const SaveObject& root, const SaveDocument& document) {
    // Must come first: without a profile, Saveables would leave it out and its saved data would be
    // skipped without an error.
    CreateProfile();
    CustomPrefs::Load(root[SaveTag::CustomPrefs]);
    for (const auto& [tag, feature] : Saveables()) {
        // A feature that the save does not know is left as it is, so a save made before the
        // feature existed can still be loaded.
        if (root.Has(tag)) {
            feature->Load(root[tag], document);
        }
    }
    LoadGroups(_abTestsGroups, root);
    // The presence of the entry counts, not its value: a saved false is as much a decision as a
    // saved true, and keeps the remote default from replacing it.
    _isTouchControlsDetermined = root.Has(SaveTag::UseTouchControl);
    _useTouchControls = root.Get(SaveTag::UseTouchControl, Config().DefaultControlTouch).AsBool();
    for (const SaveValue& platform : root[SaveTag::Platforms].AsArray()) {
        if (platform.IsString()) {
            AddOnce(_platforms, platform.AsString());
        }
    }
    // Comes after the features are loaded, since the profile's saved data would otherwise be
    // loaded over the refill.
    if (HasBuildNumberChanged()) {
        _userProfile->RefillEnergy();
    }
}

}  // namespace quorrel
