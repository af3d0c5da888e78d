/*
 * Counts mission starts, decides whether a result offers the video, and pays the reward when the
 * video reports success. OnStartedMission feeds two counters, and ShouldPresent compares one of
 * them with a randomly drawn threshold, where -1 means not drawn yet. OnMissionWin must come
 * before ShouldPresent, because it clears the flags left by the previous result. OnNextPressed
 * belongs at the end, since it turns this result's outcome into the saved flag that TryShowPopup
 * reads on later results.
 */
#include "game/liveops/ads/finish_level_reward_video_interactor.h"

#include "engine/base/random.h"
#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/campaign/level_list.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/liveops/ads/ads_control.h"
#include "game/liveops/ads/video_offer_popup.h"
#include "game/mission/level_controller.h"
#include "game/mission/screens/win_mission.h"
#include "game/persistence/profile/profile.h"
#include "game/services/analytics/application_events.h"
#include "game/services/analytics/economy_events.h"
#include "game/services/config/remote_config.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/level/screen_manager.h"

namespace quorrel {
namespace {

const engine::Registered<FinishLevelRewardVideoInteractor> registered;

using VideoLocation = Ads::Control::VideoLocation;

/// Mixed into the seed, so that these draws follow a sequence apart from the general one.
constexpr uint64_t OwnSequence = 0x9E3779B97F4A7C15u;

engine::Ref<GameScreen::ScreenManager> LevelScreens() {
    const engine::Ref<LevelController> level = LevelController::Instance();
    return level ? level->Screens() : nullptr;
}

}  // namespace

const FinishLevelRewardVideoInteractor::Config FinishLevelRewardVideoInteractor::Config::Default{};

void FinishLevelRewardVideoInteractor::Config::Describe(engine::Type<Config>& type) {
    type.Field("Enabled", &Config::Enabled);
    type.Field("MinMission", &Config::MinMission);
    type.Field("MinMissionsStartsAfterSessionBegin", &Config::MinMissionsStartsAfterSessionBegin);
    type.Field("MaxMissionsStartsAfterSessionBegin", &Config::MaxMissionsStartsAfterSessionBegin);
    type.Field("MinMissionsStartsAfterVideo", &Config::MinMissionsStartsAfterVideo);
    type.Field("MaxMissionsStartsAfterVideo", &Config::MaxMissionsStartsAfterVideo);
}

void FinishLevelRewardVideoInteractor::Describe(engine::Type<FinishLevelRewardVideoInteractor>&) {}

FinishLevelRewardVideoInteractor::Config FinishLevelRewardVideoInteractor::GetConfig() {
    const std::shared_ptr<Config> config = Ovix::Modules::RemoteConfig::Get<Config>("FinishLevelRewardVideoInteractor");
    return config ? *config : Config::Default;
}

int FinishLevelRewardVideoInteractor::NextMissionAfterSessionStart() {
    // The draw is kept until something resets it to -1, so that the threshold stays put while the
    // counter climbs towards it.
    if (_nextMissionAfterSessionStart < 0) {
        const Config config = GetConfig();
        _nextMissionAfterSessionStart =
            DrawBetween(config.MinMissionsStartsAfterSessionBegin, config.MaxMissionsStartsAfterSessionBegin);
    }
    return _nextMissionAfterSessionStart;
}

int FinishLevelRewardVideoInteractor::NextMissionAfterVideo() {
    if (_nextMissionAfterVideo < 0) {
        const Config config = GetConfig();
        _nextMissionAfterVideo = DrawBetween(config.MinMissionsStartsAfterVideo, config.MaxMissionsStartsAfterVideo);
    }
    return _nextMissionAfterVideo;
}

bool FinishLevelRewardVideoInteractor::IsPresentable() const {
    const Config config = GetConfig();
    const engine::Ref<LevelData> level = LevelController::Instance() ? LevelController::Data() : nullptr;
    if (!config.Enabled || !level || level->LevelType() == LevelData::Type::Special ||
        level->LevelType() == LevelData::Type::TimeEvent) {
        return false;
    }
    const User::RegionList& regions = App::User()->Regions();
    // A region number above 0 passes at once; in region 0 the top level's number must exceed
    // MinMission, so with the default 6 the offers begin at number 7.
    if (regions.Top() && regions.Top()->Number() > 0) {
        return true;
    }
    const engine::Ref<LevelData> top = regions[0]->NormalLevels().Top();
    return top && top->Number() > config.MinMission;
}

void FinishLevelRewardVideoInteractor::OnStartedMission() {
    // Missions that cannot carry the offer move neither counter. The two rise together but restart
    // apart: one when an offer is made, the other when the game resumes.
    if (IsPresentable()) {
        ++_missionsStartedSinceLastVideo;
        ++_missionsStartedOnSession;
    }
}

void FinishLevelRewardVideoInteractor::OnMissionWin() {
    _watched = false;
    _seenPopup = false;
    _presenting = false;
}

// The call changes state, so ask once per result: after a true answer the counter is 0, and a
// second call would normally find the offer not due and clear _wasVideoPossible.
bool FinishLevelRewardVideoInteractor::ShouldPresent() {
    const bool presentable = IsPresentable();
    const bool available = App::Ads()->HasAvailableIncentivized();
    const int afterSessionStart = NextMissionAfterSessionStart();
    const int afterVideo = NextMissionAfterVideo();
    // The first offer of a session waits for the session counter, later ones for the starts since
    // the last offer. With thresholds drawn as 4 and 6, the offer is due at the fourth start and
    // again six starts later.
    const bool due = _seenVideoThisSession ? _missionsStartedSinceLastVideo >= afterVideo
                                           : _missionsStartedOnSession >= afterSessionStart;
    if (presentable && available) {
        _wasVideoPossible = due;
        if (due) {
            // The wait restarts when the offer is made, whether or not the video is then watched.
            _missionsStartedSinceLastVideo = 0;
            _nextMissionAfterVideo = -1;
            _seenVideoThisSession = true;
            _presenting = true;
        }
        return due;
    }
    _wasVideoPossible = false;
    // Due, but with no video to play: the counters are left alone, so the starts already counted
    // still tell at the next result.
    if (presentable && due) {
        Analytics::LogAdsError("no_video_incentivized");
    }
    return false;
}

void FinishLevelRewardVideoInteractor::OnWatchVideoPressed() {
    if (const engine::Ref<GameScreen::ScreenManager> screens = LevelScreens()) {
        if (const auto chooser = screens->GetScreen<GameScreen::WinChooser>()) {
            chooser->DisableVideoButton();
        }
    }
    // Set on the press, not on completion: a video that fails or is closed early still keeps the
    // re-offer popup away, and OnNextPressed records it as watched.
    _watched = true;
    App::Ads()->ShowIncentivizedVideo(VideoLocation::LevelEnd, [self = engine::Ref(this)](bool watched) {
        if (self && watched) {
            self->PayReward(false);
        }
    });
}

void FinishLevelRewardVideoInteractor::OnWatchPvPVideoPressed() {
    _watched = true;
    App::Ads()->ShowIncentivizedVideo(VideoLocation::ArenaEnd, [self = engine::Ref(this)](bool watched) {
        if (self && watched) {
            self->PayReward(true);
        }
    });
}

void FinishLevelRewardVideoInteractor::PayReward(bool pvp) {
    const engine::Ref<LevelData> level = App::CurrentLevel();
    if (!level) {
        return;
    }
    // The same figure serves both currencies. Analytics gets the balance after the change: 300
    // paid on top of 1200 is logged as 300 and 1500.
    const int64_t reward = level->RecentTotalSoftCurrencyReward();
    User::Profile& profile = *App::User();
    if (pvp) {
        profile.SetPVPCurrency(static_cast<int>(profile.PVPCurrency() + reward));
        Analytics::CurrencyVariation("PvP", "FinishLevelVideoReward", reward, profile.PVPCurrency());
    } else {
        profile.SetSoftCurrency(profile.SoftCurrency() + reward);
        Analytics::CurrencyVariation("Soft", "FinishLevelVideoReward", reward, profile.SoftCurrency());
    }
    // The thanks are for the first paid video ever. The flag is set before SaveGame so that it is
    // stored along with the new balance.
    if (!_hasEverCompleted) {
        Thank();
    }
    _hasEverCompleted = true;
    App::SaveGame();
}

void FinishLevelRewardVideoInteractor::Thank() const {
    const engine::Ref<GameScreen::ScreenManager> screens = LevelScreens();
    const engine::Ref<Menu::DialogPopup> dialog = screens ? screens->GetPopup<Menu::DialogPopup>() : nullptr;
    if (dialog) {
        dialog->SetInfo("VideoBonusWatched", true);
        screens->ShowPopup<Menu::DialogPopup>();
    }
}

bool FinishLevelRewardVideoInteractor::TryShowPopup() {
    // The re-offer needs an offer on this result that was not taken up, and a player who pressed
    // watch at the last one. _seenPopup lets a second attempt to leave succeed.
    if (_watched || !_seenVideoLastTime || _seenPopup || !_presenting) {
        return false;
    }
    const engine::Ref<GameScreen::ScreenManager> screens = LevelScreens();
    if (!screens || !screens->GetPopup<Menu::VideoOfferPopup>()) {
        return false;
    }
    _seenPopup = true;
    screens->ShowPopup<Menu::VideoOfferPopup>();
    return true;
}

void FinishLevelRewardVideoInteractor::OnNextPressed() {
    // A result without an offer says nothing about the player's habit, so the flag from the last
    // offer stands.
    if (_wasVideoPossible) {
        _seenVideoLastTime = _watched;
    }
}

int FinishLevelRewardVideoInteractor::DrawBetween(int lowest, int highest) {
    // Range leaves out its upper end, hence the + 1: for 3 and 5 it is Range(3, 6), giving 3, 4 or
    // 5.
    return highest <= lowest ? lowest : _random.Range(lowest, highest + 1);
}

void FinishLevelRewardVideoInteractor::OnCreate() {
    // Seeded from the run's seed, as a copy: drawing here leaves the people and the traffic of the next level as they
    // would have been without the offer.
    engine::RandomSource general = engine::Random::Source();
    _random.Seed(general.NextBits() ^ OwnSequence);
}

void FinishLevelRewardVideoInteractor::OnStart() {
    Ovix::Modules::RemoteConfig::Changed().Add(this, &FinishLevelRewardVideoInteractor::OnConfigChanged);
}

void FinishLevelRewardVideoInteractor::OnDestroy() {
    Ovix::Modules::RemoteConfig::Changed().RemoveAll(this);
}

void FinishLevelRewardVideoInteractor::OnConfigChanged() {
    // New ranges take effect when a threshold is next asked for, while the counters keep their
    // values, so a lower threshold can be met at once.
    _nextMissionAfterSessionStart = -1;
    _nextMissionAfterVideo = -1;
}

void FinishLevelRewardVideoInteractor::OnPause(bool paused) {
    // Coming back to the front counts as a new session. The starts since the last offer survive,
    // though ShouldPresent turns back to them only after this session's first offer.
    if (!paused) {
        _missionsStartedOnSession = 0;
        _seenVideoThisSession = false;
        _nextMissionAfterSessionStart = -1;
    }
}

SaveValue FinishLevelRewardVideoInteractor::Save(const SaveDocument&) const {
    SaveObject object;
    // Only the two lasting flags are stored; counters and thresholds begin anew with each run.
    object.Set(SaveTag::SeenVideoLastTime, _seenVideoLastTime);
    object.Set(SaveTag::HasEverCompleted, _hasEverCompleted);
    return object;
}

void FinishLevelRewardVideoInteractor::Load(const SaveValue& value, const SaveDocument&) {
    if (!value.IsObject()) {
        return;
    }
    const SaveObject& object = value.AsObject();
    if (object.Has(SaveTag::SeenVideoLastTime)) {
        _seenVideoLastTime = object[SaveTag::SeenVideoLastTime].AsBool();
    }
    if (object.Has(SaveTag::HasEverCompleted)) {
        _hasEverCompleted = object[SaveTag::HasEverCompleted].AsBool();
    }
}

}  // namespace quorrel
