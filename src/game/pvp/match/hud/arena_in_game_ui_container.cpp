/*
 * Sets up the arena's interface layer and passes match events on to the pieces on it. OnCreate
 * hides what must not show yet and fills two pools; BuildCharacterUIElements then takes a life bar
 * and a name tag from them for a participant and stores the pair at the same index of two parallel
 * lists. The death, respawn and visibility calls walk those lists, so they do nothing until a pair
 * has been built. SetGameOver switches the playing widgets off and blocks the level's input. The
 * connection indicator goes off through a delayed routine, whose handle is kept so that the delay
 * can be restarted.
 */
#include "game/pvp/match/hud/arena_in_game_ui_container.h"

#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/mission/level_controller.h"
#include "game/pvp/match/arena_player.h"
#include "game/pvp/match/hud/arena_character_widgets.h"
#include "game/pvp/match/hud/arena_dead_ui.h"
#include "game/pvp/match/hud/arena_kill_feed.h"
#include "game/shooter/camera_movement.h"
#include "game/shooter/hud/celebrations.h"
#include "game/shooter/hud/enemy_indicator.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/interface_camera.h"
#include "widgets/widget.h"

namespace quorrel::Game::Multiplayer {

namespace {

const engine::Registered<ArenaInGameUIContainer> registered;

constexpr float IndicatorLingerSeconds = 1;
// Copies prepared in each pool, not in total: five life bars and five name tags.
constexpr int PooledCopies = 5;
constexpr float RespawnBarFadeSeconds = 2.5f;

// Accepts null, so an indicator the template left out can be passed without a test at the call.
void SetShown(engine::SceneObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

// Maps an empty reference to null instead of calling Owner() through it; SetShown then ignores the
// null.
template <class T>
engine::SceneObject* OwnerOf(const engine::Ref<T>& component) {
    return component ? &component->Owner() : nullptr;
}

}  // namespace

// The first four fields are not marked Required, and the methods here test those they use before
// touching them. The Required ones are dereferenced with no test, so dropping a Required mark
// means adding a null check wherever that field is used.
void ArenaInGameUIContainer::Describe(engine::Type<ArenaInGameUIContainer>& type) {
    type.Field("shootingIndicator", &ArenaInGameUIContainer::_shootingIndicator);
    type.Field("distanceIndicator", &ArenaInGameUIContainer::_distanceIndicator);
    type.Field("connectionIndicator", &ArenaInGameUIContainer::_connectionIndicator);
    type.Field("damageIndicator", &ArenaInGameUIContainer::_damageIndicator);
    type.Field("healthBar", &ArenaInGameUIContainer::_healthBar).Required();
    type.Field("damageFade", &ArenaInGameUIContainer::_damageFade).Required();
    type.Field("deathScreen", &ArenaInGameUIContainer::_deathScreen).Required();
    type.Field("killFeed", &ArenaInGameUIContainer::_killFeed).Required();
    type.Field("deadUI", &ArenaInGameUIContainer::_deadUI).Required();
    type.Field("leaderboardButton", &ArenaInGameUIContainer::_leaderboardButton).Required();
    type.Field("killFeedbackIcon", &ArenaInGameUIContainer::_killFeedbackIcon).Required();
    type.Field("headshotFeedbackIcon", &ArenaInGameUIContainer::_headshotFeedbackIcon).Required();
    type.Field("hitFeedbackIcon", &ArenaInGameUIContainer::_hitFeedbackIcon).Required();
    type.Field("headshotHitFeedbackIcon", &ArenaInGameUIContainer::_headshotHitFeedbackIcon).Required();
    type.Field("scoreExplainer", &ArenaInGameUIContainer::_scoreExplainer).Required();
    type.Field("lifebarPoolParent", &ArenaInGameUIContainer::_lifebarPoolParent).Required();
    type.Field("infoLabelPoolParent", &ArenaInGameUIContainer::_infoLabelPoolParent).Required();
    type.Field("lifebarTemplate", &ArenaInGameUIContainer::_lifebarTemplate).Required();
    type.Field("infoLabelTemplate", &ArenaInGameUIContainer::_infoLabelTemplate).Required();
    type.Method("ShowDisconnectedIndicator", &ArenaInGameUIContainer::ShowDisconnectedIndicator);
    type.Method("HideDisconnectedIndicator", &ArenaInGameUIContainer::HideDisconnectedIndicator);
}

// The pools have to exist before the first OnUpdate or BuildCharacterUIElements, because both use
// them without a null test.
void ArenaInGameUIContainer::OnCreate() {
    SetShown(_shootingIndicator.Pointer(), false);
    SetShown(OwnerOf(_distanceIndicator), false);
    SetShown(OwnerOf(_connectionIndicator), false);
    _damageFade->SetAlpha(0);
    _deathScreen->SetActive(false);
    _lifebarPool = std::make_unique<Framework::SceneObjectPool>(_lifebarPoolParent.Pointer());
    _lifebarPool->PreparePool(_lifebarTemplate->Owner(), PooledCopies);
    _infoLabelPool = std::make_unique<Framework::SceneObjectPool>(_infoLabelPoolParent.Pointer());
    _infoLabelPool->PreparePool(_infoLabelTemplate->Owner(), PooledCopies);
    _healthBar->Owner().SetActive(false);
    _deadUI->Owner().SetActive(false);
    // Initialize binds the buy panel, so it comes before DisableRebuy. It is called directly here,
    // while the panel's own object has already been switched off.
    _deadUI->Initialize();
    _deadUI->DisableRebuy();
    _leaderboardButton->SetActive(false);
    for (const engine::Ref<ArenaKillFeedbackIcon>* icon :
         {&_killFeedbackIcon, &_headshotFeedbackIcon, &_hitFeedbackIcon, &_headshotHitFeedbackIcon}) {
        (*icon)->Owner().SetActive(false);
    }
}

// The pointers are null if OnCreate never ran, hence the test before disposing.
void ArenaInGameUIContainer::OnDestroy() {
    for (std::unique_ptr<Framework::SceneObjectPool>* pool : {&_lifebarPool, &_infoLabelPool}) {
        if (*pool) {
            (*pool)->Dispose();
        }
    }
}

void ArenaInGameUIContainer::OnUpdate() {
    _lifebarPool->Process();
    _infoLabelPool->Process();
}

// Appends one bar and one label, and nothing in this class removes them. A second call for the
// same participant would add a second pair, and every later walk over the lists would reach both.
void ArenaInGameUIContainer::BuildCharacterUIElements(IArenaPlayer& participant,
                                                      Player::CameraMovement& cameraMovement) {
    const engine::Ref<engine::SceneObject> barObject = _lifebarPool->Instantiate(_lifebarTemplate->Owner());
    const engine::Ref<engine::SceneObject> labelObject = _infoLabelPool->Instantiate(_infoLabelTemplate->Owner());
    // Fixes the scale at 1, so the size does not depend on what the copy had when it left the
    // pool.
    barObject->SetLocalScale(engine::Vector3(1));
    labelObject->SetLocalScale(engine::Vector3(1));
    const engine::Ref<ArenaCharacterLifebar> bar = barObject->Get<ArenaCharacterLifebar>();
    const engine::Ref<ArenaCharacterInfoLabel> label = labelObject->Get<ArenaCharacterInfoLabel>();
    const engine::Ref<widgets::InterfaceCamera> uiCamera = widgets::InterfaceCamera::Of(Owner());
    // The bar gets the bare camera, while the label below gets the whole camera movement; both
    // share the interface camera found from this object.
    bar->SetTarget(participant.SceneObject(), uiCamera, &cameraMovement.Camera());
    if (bar->Widget()) {
        bar->Widget()->SetDepth(-10);
    }
    label->SetTarget(participant, uiCamera, cameraMovement);
    // The participant receives the very bar that goes into _lifeBars, so the bar can be driven
    // from either side.
    participant.SetLifeBar(bar);
    _lifeBars.push_back(bar);
    _infoLabels.push_back(label);
    // Hiding comes last, after the targets are set, so the pair ends up hidden whatever SetTarget
    // did to its visibility.
    bar->SetVisible(false);
    label->SetVisible(false);
}

void ArenaInGameUIContainer::OnLocalPlayerDeath(const IArenaPlayer* killer) {
    // One index serves both lists. This holds because BuildCharacterUIElements pushes to both in
    // the same call; adding to one alone would break it.
    for (size_t i = 0; i < _lifeBars.size(); ++i) {
        _lifeBars[i]->StopAnimations();
        _infoLabels[i]->OnLocalPlayerKilled(killer);
    }
}

// Undoes what a death did to the tags, then starts a fade of 2.5 seconds on each bar, the local
// player's included if one was built for it.
void ArenaInGameUIContainer::OnLocalPlayerRespawn() {
    for (const engine::Ref<ArenaCharacterInfoLabel>& label : _infoLabels) {
        label->ResetVisiblity();
    }
    for (const engine::Ref<ArenaCharacterLifebar>& bar : _lifeBars) {
        bar->FadeBar(RespawnBarFadeSeconds);
    }
}

// Every label gets the same set of visible targets and decides for itself whether its participant
// is among them.
void ArenaInGameUIContainer::UpdateInfoLabels(const IArenaPlayer& localPlayer) {
    for (const engine::Ref<ArenaCharacterInfoLabel>& label : _infoLabels) {
        label->CheckStateToLocalPlayer(localPlayer.CurrVisibleTargets());
    }
}

// The kill decides first, then the headshot: a headshot that does not kill plays
// _headshotHitFeedbackIcon, and a body shot that kills plays _killFeedbackIcon.
void ArenaInGameUIContainer::PlayFeedback(bool headShot, bool kill) const {
    const engine::Ref<ArenaKillFeedbackIcon>& icon = kill ? (headShot ? _headshotFeedbackIcon : _killFeedbackIcon)
                                                          : (headShot ? _headshotHitFeedbackIcon : _hitFeedbackIcon);
    icon->Play();
}

// Can be const because it changes only the objects referred to, not the references themselves.
void ArenaInGameUIContainer::SetGameOver(const LevelController& level) const {
    _killFeed->Owner().SetActive(false);
    _healthBar->Owner().SetActive(false);
    _deathScreen->SetActive(false);
    _damageFade->Owner().SetActive(false);
    for (const engine::Ref<ArenaKillFeedbackIcon>* icon :
         {&_killFeedbackIcon, &_headshotFeedbackIcon, &_hitFeedbackIcon, &_headshotHitFeedbackIcon}) {
        (*icon)->Owner().SetActive(false);
    }
    _leaderboardButton->SetActive(false);
    // The same five blocks that ArenaPlayerUIManager sets on death and lifts on respawn; here they
    // are set with no matching release.
    level.BlockShoot(true);
    level.BlockAim(true);
    level.BlockZoom(true);
    level.BlockReload(true);
    level.BlockInput(true);
    _deadUI->SetGameOver();
    _deadUI->DisableRebuy();
}

// Gives the object that carries the indicator, or an empty reference when the template has no
// indicator.
engine::Ref<engine::SceneObject> ArenaInGameUIContainer::DistanceTracker() const {
    return _distanceIndicator ? &_distanceIndicator->Owner() : nullptr;
}

void ArenaInGameUIContainer::ShowDisconnectedIndicator() {
    SetShown(OwnerOf(_connectionIndicator), true);
}

// Does nothing when the indicator is absent or already off, so no routine starts without something
// to hide.
void ArenaInGameUIContainer::HideDisconnectedIndicator() {
    if (!_connectionIndicator || !_connectionIndicator->Owner().IsActive()) {
        return;
    }
    // Stopping the earlier routine restarts the delay: calls at 0 and 0.6 seconds hide the
    // indicator at 1.6, not at 1.
    _hideIndicator.Stop();
    _hideIndicator = Start(HideIndicatorLater());
}

engine::Routine ArenaInGameUIContainer::HideIndicatorLater() {
    co_await engine::Seconds(IndicatorLingerSeconds);
    SetShown(OwnerOf(_connectionIndicator), false);
}

}  // namespace quorrel::Game::Multiplayer
