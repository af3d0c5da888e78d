/*
 * Lays out a mission from a seed and adapts the common level flow to it, from briefing to end.
 * OnCreate makes the random source that the wind, the VIP draw and callers of Random share, then
 * OnStart runs Build, which places people in a fixed order before the base class's Init. If a
 * photo hand is set, starting and resuming wait until it is lowered, and both use _starting to
 * ignore repeated presses. Texts come from the mission briefing if the object has one, otherwise
 * from the base class.
 */
#include "game/mission/random/random_level_controller.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/base/text.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/campaign/level_list.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/campaign/repetition_level_data.h"
#include "game/core/app.h"
#include "game/core/utils/random_generator.h"
#include "game/liveops/daily/daily_mission_data.h"
#include "game/mission/random/mission_briefing.h"
#include "game/mission/random/photo_shooter.h"
#include "game/mission/random/random_attachment.h"
#include "game/mission/random/spot_managers.h"
#include "game/mission/screens/briefing.h"
#include "game/mission/screens/lost_mission.h"
#include "game/persistence/items/long_item_data.h"
#include "game/persistence/profile/profile.h"
#include "game/shooter/camera_movement.h"
#include "game/shooter/character_shooter.h"
#include "game/shooter/hud/hud.h"
#include "game/shooter/weapon.h"
#include "game/store/currency.h"
#include "game/store/packs/store_item_pack_data.h"
#include "game/store/ui/buy_panel.h"
#include "game/ui/level/paused.h"
#include "game/ui/level/screen_manager.h"
#include "game/ui/top_bar/top_bar_ui.h"
#include "game/world/vip.h"
#include "widgets/localization.h"

namespace quorrel::RandomMission {
namespace {

const engine::Registered<RandomLevelController> registered;

// Lives from the controller's OnCreate to its OnDestroy. Its users share one sequence, so the
// order and number of draws are part of the layout: one draw more or less changes what follows for
// the same seed.
std::unique_ptr<Framework::RandomGenerator> missionRandom;

/// Below this number, the player's first city has not yet taught bullet drop.
constexpr int FirstBallisticsLevel = 6;
constexpr float HandLowerSeconds = 0.5f;
/// The longest real frame that the slowing of time after a win counts, and how much of it counts.
constexpr float LongestSlowingFrame = 0.02f;  // seconds
constexpr float SlowingRate = 0.5f;

// An id that no level has counts as not completed.
bool IsCompletedLevel(const std::string& uniqueId) {
    const engine::Ref<LevelData> level = App::User()->Regions().FindUniqueIdLevel(uniqueId);
    return level && level->IsCompleted();
}

}  // namespace

void RandomLevelController::Describe(engine::Type<RandomLevelController>& type) {
    using Controller = RandomLevelController;
    type.Base<LevelController>();
    type.Field("useWindChance", &Controller::_useWindChance);
    type.Field("minWindValue", &Controller::_minWindValue);
    type.Field("maxWindValue", &Controller::_maxWindValue);
    type.Field("playerSpotManager", &Controller::_playerSpotManager);
    type.Field("targetSpotManager", &Controller::_targetSpotManager);
    type.Field("vipSpotManager", &Controller::_vipSpotManager);
    type.Field("personSpotManager", &Controller::_personSpotManager);
    type.Field("destroyPlayerSpots", &Controller::_destroyPlayerSpots);
    type.Field("photoShooter", &Controller::_photoShooter);
    type.Field("photoHand", &Controller::_photoHand);
    type.Field("maxTargetPaths", &Controller::_maxTargetPaths);
    type.Field("pauseAfterEnd", &Controller::_pauseAfterEnd);
    type.Field("endPauseDelay", &Controller::_endPauseDelay);
    type.Field("hideWeaponDuringMenus", &Controller::_hideWeaponDuringMenus);
    type.Field("addInnocents", &Controller::_addInnocents);
    type.Field("innocentTemplate", &Controller::_innocentTemplate);
    type.Field("isProtect", &Controller::_isProtect);
    type.Field("vips", &Controller::_vips);
    type.Method("OnSkip", &Controller::OnSkip);
}

// Null while no random mission is loaded, so callers need a fallback. The source stays owned here,
// and the pointer must not be kept beyond the mission.
Framework::IRandom* RandomLevelController::Random() {
    return missionRandom.get();
}

// Null when the running level has a controller of another kind.
engine::Ref<RandomLevelController> RandomLevelController::Instance() {
    return LevelController::Instance().As<RandomLevelController>();
}

engine::Ref<StoreItemPackData> RandomLevelController::SkipStoreItem() {
    return App::User()->SkipData();
}

// The first item of the pack holds the number of skips the player owns. Without a pack, or with an
// empty one, the result is null.
engine::Ref<LongItemData> RandomLevelController::SkipData() {
    const engine::Ref<StoreItemPackData> pack = SkipStoreItem();
    return pack && !pack->Items().empty() ? pack->Items().front().Item() : nullptr;
}

int RandomLevelController::LevelSeed() const {
    // A level that is played again and again brings its own seed; any other takes one from the clock.
    if (const auto daily = Level().As<DailyMissionData>()) {
        return daily->RepetitionSeed();
    }
    const auto repeatable = Level().As<RepetitionLevelData>();
    return repeatable ? repeatable->RepetitionSeed() : 0;
}

void RandomLevelController::OnCreate() {
    // Made before anything else, since SelectWind uses it unchecked and Random would return null
    // during the base class's OnCreate.
    missionRandom = std::make_unique<Framework::RandomGenerator>(LevelSeed());
    _missionBriefing = Get<MissionBriefing>();
    GateBallistics();
    LevelController::OnCreate();
    SelectWind();
}

void RandomLevelController::GateBallistics() {
    const int top = App::User()->Regions()[0]->NormalLevels().Top()->Number();
    // This only ever switches ballistics off. A top level of 5 does so even with the tutorial
    // completed; at 6 with the tutorial completed, the level's own setting stands.
    if (top < FirstBallisticsLevel || !IsCompletedLevel(DistanceTutorialLevelId())) {
        SetUseBallistics(false);
    }
}

void RandomLevelController::SelectWind() {
    Framework::IRandom& random = *missionRandom;
    // The draw comes before the tutorial test, so it is taken in either case. Only a windy mission
    // takes a second draw, for the strength.
    const bool windy = random.Value() < _useWindChance && IsCompletedLevel(WindTutorialLevelId());
    // The minimum is entered as a positive number and negated here: 3 and 5 give a wind between -3
    // and 5.
    SetWind(windy ? random.Range(-_minWindValue, _maxWindValue) : 0);
}

void RandomLevelController::OnStart() {
    // The last line of Build takes this back, so a new early return there would leave the loading
    // state on.
    App::SetExtraLoading(true);
    Start(Build());
    if (_pauseAfterEnd) {
        LevelEnded.Add(this, &RandomLevelController::OnLevelEnded);
    }
}

// The order matters. The player's spot comes first because it decides which person spots are in
// view; targets must stand before the photo is taken; and Init runs once everybody is placed.
engine::Routine RandomLevelController::Build() {
    if (_playerSpotManager) {
        _playerSpotManager->PlaceSpots();
        // The volume variant neither brings innocents nor chooses a VIP.
        PlayerSpotManager* players = _playerSpotManager.As<PlayerSpotManager>().Pointer();
        // The cast accepts derived classes as well, so the exact type is compared.
        if (players && typeid(*players) == typeid(PlayerSpotManager)) {
            if (_innocentTemplate) {
                players->PlaceInnocents(_addInnocents, *_innocentTemplate);
            }
            if (!_vips.empty()) {
                // All are switched off first so that at most one VIP is active afterwards,
                // whatever the scene was saved with.
                DeactivateAllVips();
                const std::vector<engine::Ref<VIP>>& possible = players->PossibleVIPs();
                if (!possible.empty()) {
                    ActivateVIP(
                        *possible[static_cast<size_t>(missionRandom->Range(0, static_cast<int>(possible.size())))]);
                }
            }
        }
        // Done only after the innocents are placed and the possible VIPs read, both of which go
        // through this manager.
        _playerSpotManager->DestroySpots();
    }
    if (_vipSpotManager) {
        _vipSpotManager->PlaceSpots();
    }
    if (_targetSpotManager) {
        _targetSpotManager->PlaceSpots();
    }
    if (_photoShooter) {
        // Build waits here, so the people of the person spot manager are not yet placed when the
        // picture is taken and cannot stand in it.
        co_await Start(_photoShooter->TakePhoto());
    }
    if (_personSpotManager) {
        _personSpotManager->PlaceSpots();
        // Despite its name, this flag decides about the person spots; the player spots are
        // destroyed above in any case.
        if (_destroyPlayerSpots) {
            _personSpotManager->DestroySpots();
        }
    }
    co_await Start(Init());
    if (_photoHand) {
        _photoHand->Owner().SetActive(true);
        _photoHand->SetRealTime(true);
        _photoHand->SetTrigger("Show");
    }
    App::SetExtraLoading(false);
}

void RandomLevelController::OnDestroy() {
    // The screens may already be gone when the level is torn down. If they are still there, the
    // handler is removed so that the event does not call a destroyed controller.
    if (const auto lost = Screens() ? Screens()->GetScreen<GameScreen::LostMission>() : nullptr) {
        lost->Skip.RemoveAll(this);
    }
    missionRandom.reset();
    LevelController::OnDestroy();
}

void RandomLevelController::ActivateVIP(VIP& vip) {
    _currentVIP = &vip;
    vip.Owner().SetActive(true);
    vip.Init();
}

void RandomLevelController::DeactivateAllVips() {
    for (const engine::Ref<VIP>& vip : _vips) {
        vip->Owner().SetActive(false);
    }
}

void RandomLevelController::ConnectEvents() {
    LevelController::ConnectEvents();
    Screens()->GetScreen<GameScreen::LostMission>()->Skip.Add(this, &RandomLevelController::OnSkip);
}

void RandomLevelController::ShowBriefing() {
    if (!_missionBriefing) {
        LevelController::ShowBriefing();
    } else {
        GameScreen::Briefing& briefing = *Screens()->GetScreen<GameScreen::Briefing>();
        const std::string& brief = _missionBriefing->GetBriefingShort();
        briefing.SetInfo(UpperMissionText("Title"), brief, _missionBriefing->GetBriefingFull());
        Screens()->ShowScreen<GameScreen::Briefing>();
    }
    if (Level()->IsTournament()) {
        TopBarUI::SetViewState(GameMode::WorldOps);
    }
}

void RandomLevelController::ShowPause() {
    if (!_missionBriefing) {
        LevelController::ShowPause();
        return;
    }
    Screens()->GetScreen<GameScreen::Paused>()->SetInfo(_missionBriefing->GetBriefingShort(),
                                                        _missionBriefing->GetBriefingFull());
    Screens()->ShowScreen<GameScreen::Paused>();
}

void RandomLevelController::OnStartMission() {
    // std::exchange returns the old value while setting the flag, so the first press starts
    // lowering the hand and further presses are ignored until StartMissionDelayed clears it.
    if (!_photoHand) {
        LevelController::OnStartMission();
    } else if (!std::exchange(_starting, true)) {
        _photoHand->SetTrigger("Hide");
        CallAfter(HandLowerSeconds, [this] { StartMissionDelayed(); });
    }
}

void RandomLevelController::StartMissionDelayed() {
    _starting = false;
    _photoHand->Owner().SetActive(false);
    // A mission that has ended while the hand went down has nothing left to start.
    if (State() != LevelState::Briefing) {
        return;
    }
    LevelController::OnStartMission();
    engine::Ref<engine::Material> photo;
    // The rendered portrait goes before the prepared accessory picture. With neither, or when the
    // shooter found nobody, the display gets no photo.
    if (_photoShooter) {
        photo = _photoShooter->PhotoMaterial();
    } else if (const auto attachment = Get<RandomAttachmentOnEveryoneButTarget>()) {
        photo = attachment->PhotoMaterial();
    }
    if (photo) {
        HUD()->ShowPhoto(*photo, _isProtect);
    }
}

void RandomLevelController::ShowWeaponModel(bool show) const {
    const engine::Ref<Player::Weapon> weapon = Player()->Weapon();
    if (!weapon) {
        return;
    }
    // Only the renderers are switched, so the weapon's object stays active. Inactive parts are
    // included, or they could turn up in the wrong state later.
    for (engine::Renderer* renderer : weapon->Owner().GetAllInChildren<engine::Renderer>(engine::Inactive::Include)) {
        renderer->SetEnabled(show);
    }
}

void RandomLevelController::OnPausePressed() {
    LevelController::OnPausePressed();
    // The base class decides whether the press really pauses, so the state is read after its call.
    if (!_photoHand || State() != LevelState::Paused) {
        return;
    }
    _photoHand->Owner().SetActive(true);
    ShowWeaponModel(false);
    _photoHand->SetTrigger("Show");
    // Fixes the zoom while the photo is held up; DelayedResume hands it back by clearing the
    // override.
    Player()->CameraMovement()->SetOverrideZoom(1.0f);
}

void RandomLevelController::OnResume() {
    if (!_photoHand) {
        // Shares _starting with the mission start, so a resume and a start cannot overlap, and a
        // second press does not run the coroutine twice.
        LevelController::OnResume();
    } else if (!std::exchange(_starting, true)) {
        Start(DelayedResume());
    }
}

engine::Routine RandomLevelController::DelayedResume() {
    _photoHand->SetTrigger("Hide");
    // Counted in real time, because a wait in game time would never end if the time scale were
    // zero.
    co_await engine::RealSeconds(HandLowerSeconds);
    LevelController::OnResume();
    _photoHand->Owner().SetActive(false);
    Player()->CameraMovement()->SetOverrideZoom(std::nullopt);
    ShowWeaponModel(true);
    for (const engine::Ref<engine::Animator>& animator : Player()->WeaponAnimation()) {
        animator->Play("CarryingWeapon");
    }
    // Cleared last, so presses are ignored until the weapon is back in view.
    _starting = false;
}

std::string RandomLevelController::GetWinMessage() const {
    return _missionBriefing ? _missionBriefing->GetWinMessage() : LevelController::GetWinMessage();
}

std::string RandomLevelController::GetLostTip() const {
    return _missionBriefing ? _missionBriefing->GetLostTipMessage(Level()->NumberOfRecentFails())
                            : LevelController::GetLostTip();
}

void RandomLevelController::Win(bool showKillCam) {
    LevelController::Win(showKillCam);
    if (_hideWeaponDuringMenus) {
        Player()->SetShowWeapon(false);
    }
}

void RandomLevelController::Fail(const std::string& failMessage, bool /*isCheat*/) {
    // A failure reported while a win's kill cam is being set up still has to end the mission; only a settled end
    // stands.
    if (HasEnded()) {
        return;
    }
    LevelController::Fail(failMessage, false);
    GameScreen::LostMission& lost = *Screens()->GetScreen<GameScreen::LostMission>();
    // "Lost" stands for no particular reason and is treated like an empty message: the briefing's
    // own text is shown. Another value is taken as a text key, so its reason wins over the
    // briefing. Without a reason or a briefing, what the base class has set stays.
    if (!failMessage.empty() && failMessage != "Lost") {
        lost.SetInfo(engine::ToUpper(widgets::Localization::Get(failMessage)), "");
    } else if (_missionBriefing) {
        lost.SetInfo(engine::ToUpper(_missionBriefing->GetLostMessage()), "");
    }
    if (Level()->IsSkipable()) {
        lost.ShowSkipButton(*SkipStoreItem());
    }
}

// Objects outside the target list are ignored, so their elimination does not reach the base
// class's handling of targets.
void RandomLevelController::OnTargetEliminated(engine::SceneObject& target) {
    const List<engine::SceneObject> targets = TargetList();
    if (std::ranges::any_of(targets, [&](const engine::Ref<engine::SceneObject>& entry) { return entry == &target; })) {
        LevelController::OnTargetEliminated(target);
    }
}

// Both ways end in PerformSkip, which takes one skip off, so a purchase must have added one by the
// time it reports success.
void RandomLevelController::OnSkip() {
    if (SkipData()->LongAmount() > 0) {
        PerformSkip();
        return;
    }
    Screens()->GetScreen<GameScreen::LostMission>()->BuyPanel()->BuySoftCurrency([this](BuyResult result) {
        if (IsSuccess(result)) {
            PerformSkip();
        }
    });
}

// Needs a level of type RepetitionLevelData. The skip is paid for and recorded on the level before
// it is played again, so the new start reads the changed data.
void RandomLevelController::PerformSkip() {
    LongItemData& skips = *SkipData();
    skips.SetLongAmount(skips.LongAmount() - 1);
    Level().As<RepetitionLevelData>()->Skip();
    App::PlayLevel(Level());
}

void RandomLevelController::OnLevelEnded() {
    // Removes itself so that one end is handled once. After a loss time stops at once, while a win
    // lets it run out slowly.
    LevelEnded.Remove(this, &RandomLevelController::OnLevelEnded);
    const bool won = MissionResult() == MissionResultState::Win;
    engine::Log::Info("Ended {}", won ? "Win" : "Fail");
    if (won) {
        Start(StopTimeAfterWin());
    } else {
        engine::Time::SetScale(0);
    }
}

engine::Routine RandomLevelController::StopTimeAfterWin() {
    co_await engine::RealSeconds(_endPauseDelay);
    float t = 0;
    // Goes on after the scale reaches zero, writing zero each frame until the state is no longer
    // Ended.
    while (State() == LevelState::Ended) {
        // Uses real time, since scaled time would shrink along with the scale and never bring it
        // to zero. A frame of 0.016 s lowers the scale by 0.008, so the stop takes about two
        // seconds; a hitch of 0.1 s counts as 0.02 s and lowers it by only 0.01, which avoids a
        // visible jump.
        t += std::clamp(engine::Time::RealDelta(), 0.0f, LongestSlowingFrame) * SlowingRate;
        const float scale = std::max(0.0f, 1.0f - t);
        engine::Time::SetScale(scale);
        engine::Log::Info("Time scale {}", scale);
        co_await engine::NextFrame();
    }
}

}  // namespace quorrel::RandomMission
