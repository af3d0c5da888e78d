/*
 * Builds the token stage for the menus and runs its layouts. The spawner waits for the mod
 * manager, loads the template, clones it under itself and hands the clone to the manager, where
 * ModPopupWindow finds it. The view keeps its tokens under two holders; a layout resets them, then
 * either shows a holder or moves tokens to the box's joints and plays its clip. The clip's events
 * tell the view when to stop the spin, and when to restart it and take the tokens back. The same
 * events drive the audio player.
 */
#include "game/gear/mods/ui/mod_3d_view.h"

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/base/error.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/components/motion.h"
#include "game/gear/mods/mod_data.h"
#include "game/gear/mods/mod_item.h"
#include "game/gear/mods/mod_manager.h"

namespace quorrel::Menu::Mods {
namespace {

using Player::Mods::ModItem;

const engine::Registered<Mod3DModel> token;
const engine::Registered<GatchaAnimEvents> events;
const engine::Registered<GatchaAudioPlayer> audio;
const engine::Registered<Mod3DModelView> stage;
const engine::Registered<Mod3DViewSpawner> spawner;

/// A token rides in the box at a fifth of its size.
constexpr float InBoxScale = 0.2f;
/// Where the stage's clone first stands, before it joins the spawner.
constexpr engine::Vector3 SpawnPosition{1, 1, 1};

}  // namespace

void Mod3DModel::Describe(engine::Type<Mod3DModel>& type) {
    type.Field("modMeshGO", &Mod3DModel::_modMeshGO).Required();
    type.Field("modBg", &Mod3DModel::_modBg).Required();
    type.Field("modIconFront", &Mod3DModel::_modIconFront).Required();
    type.Field("modIconBack", &Mod3DModel::_modIconBack).Required();
    type.Field("rotator", &Mod3DModel::_rotator).Required();
}

bool Mod3DModel::MustRotate() const {
    // The rotator's enabled state is the only record of the spin, so there is no second flag to
    // keep in step.
    return _rotator->Enabled();
}

void Mod3DModel::SetMustRotate(bool rotate) {
    _rotator->SetEnabled(rotate);
}

// The pictures may arrive some frames later, as the bundle gives them; until then the materials
// keep what they showed before.
void Mod3DModel::SetUpMesh(ModItem* mod, const engine::Vector3& position, bool ignorePosition) {
    if (mod == nullptr) {
        return;
    }
    _modObj = mod;
    const ModBgTextures& art = App::ModManager()->ModAssets().ModBgTextures();
    // A temporary mod gets background 5, any other gets 4.
    art.SetModModelBg(*_modBg->OwnMaterial(), mod->IsTemporary() ? AllModIconBgs::TokenTemp : AllModIconBgs::TokenUpg);
    art.SetModModelIcon(*_modIconFront->OwnMaterial(), *mod->ModInfo());
    art.SetModModelIcon(*_modIconBack->OwnMaterial(), *mod->ModInfo());
    // The box layouts pass true here, because PlaceInBox sets the token's place relative to its
    // joint and a world position would pull it away.
    if (!ignorePosition) {
        Owner().SetPosition(position);
    }
    // Done in both cases, so a token that was turned by an earlier spin faces front again.
    Owner().SetRotation(engine::NoRotation);
}

void Mod3DModel::OnDisable() {
    // Matters when the view is reset after OnGatchaAnimStart has stopped the spin but before the
    // delivery that would restart it.
    _rotator->SetEnabled(true);
}

void GatchaAnimEvents::Describe(engine::Type<GatchaAnimEvents>& type) {
    type.Method("TriggerGatchaAnimStart", &GatchaAnimEvents::TriggerGatchaAnimStart);
    type.Method("TriggerGatchaAnimBoxLanded", &GatchaAnimEvents::TriggerGatchaAnimBoxLanded);
    type.Method("TriggerGatchaAnimBoxOpened", &GatchaAnimEvents::TriggerGatchaAnimBoxOpened);
    type.Method("TriggerGatchaAnimModDelivered", &GatchaAnimEvents::TriggerGatchaAnimModDelivered);
    type.Method("TriggerGatchaAnimEnd", &GatchaAnimEvents::TriggerGatchaAnimEnd);
}

void GatchaAudioPlayer::Describe(engine::Type<GatchaAudioPlayer>& type) {
    type.Field("soundPlayer", &GatchaAudioPlayer::_soundPlayer).Required();
}

void GatchaAudioPlayer::OnCreate() {
    // The events are looked up on the player's own object. Without them the box's beats play
    // nothing, but PlayModMovementSound still works.
    _gatchaAnim = Owner().Get<GatchaAnimEvents>();
}

void GatchaAudioPlayer::OnEnable() {
    if (_gatchaAnim) {
        _gatchaAnim->GatchaAnimStart.Add(this, &GatchaAudioPlayer::PlayStart);
        // The sounds run one beat ahead of their names: the box-open sound answers the landing and
        // the delivered sound answers the opening. GatchaAnimModDelivered itself has no sound
        // here.
        _gatchaAnim->GatchaAnimBoxLanded.Add(this, &GatchaAudioPlayer::PlayBoxOpen);
        _gatchaAnim->GatchaAnimBoxOpened.Add(this, &GatchaAudioPlayer::PlayModDelivered);
    }
    // Fetched at every enable, so a manager that was absent the first time is picked up by a later
    // one. Loading starts here so the clips can be on their way before the first beat.
    _manager = App::ModManager();
    if (_manager) {
        _manager->ModAssets().GatchaAudio().LoadAudio();
    }
}

// Takes off just what OnEnable added, so enabling again does not play a sound twice. The manager
// is kept, and AudioList goes on answering while disabled.
void GatchaAudioPlayer::OnDisable() {
    if (_gatchaAnim) {
        _gatchaAnim->GatchaAnimStart.Remove(this, &GatchaAudioPlayer::PlayStart);
        _gatchaAnim->GatchaAnimBoxLanded.Remove(this, &GatchaAudioPlayer::PlayBoxOpen);
        _gatchaAnim->GatchaAnimBoxOpened.Remove(this, &GatchaAudioPlayer::PlayModDelivered);
    }
}

bool GatchaAudioPlayer::IsPlaying() const {
    return _soundPlayer->IsPlaying();
}

GatchaBoxAudio* GatchaAudioPlayer::AudioList() const {
    return _manager ? &_manager->ModAssets().GatchaAudio() : nullptr;
}

void GatchaAudioPlayer::StopAudio() {
    _soundPlayer->Stop();
}

void GatchaAudioPlayer::PlayStart() {
    Play(&GatchaBoxAudio::GatchaStart);
}

void GatchaAudioPlayer::PlayBoxOpen() {
    Play(&GatchaBoxAudio::GatchaBoxOpen);
}

void GatchaAudioPlayer::PlayModDelivered() {
    Play(&GatchaBoxAudio::GatchaModDelivered);
}

void GatchaAudioPlayer::PlayModMovementSound() {
    Play(&GatchaBoxAudio::GatchaModMovement);
}

// Takes the accessor instead of the clip, so the missing-list test stands in one place: PlayStart
// passes GatchaStart, which is called on the list only once the list is known to exist.
void GatchaAudioPlayer::Play(const engine::Ref<engine::AudioClip>& (GatchaBoxAudio::*clip)() const) {
    const GatchaBoxAudio* audio = AudioList();
    if (audio && (audio->*clip)() && _soundPlayer->IsActiveAndEnabled()) {
        _soundPlayer->PlayOneShot((audio->*clip)().Pointer());
    }
}

// The three lists and the layer name are not marked required. Without a layer name OnCreate leaves
// the layers alone, and without listed tokens the loops over them do nothing.
void Mod3DModelView::Describe(engine::Type<Mod3DModelView>& type) {
    type.Field("modCamera", &Mod3DModelView::_modCamera).Required();
    type.Field("singleModParentGo", &Mod3DModelView::_singleModParentGo).Required();
    type.Field("singleMod", &Mod3DModelView::_singleMod).Required();
    type.Field("multipleModsParentGo", &Mod3DModelView::_multipleModsParentGo).Required();
    type.Field("multipleModsList", &Mod3DModelView::_multipleModsList);
    type.Field("renderLayerName", &Mod3DModelView::_renderLayerName);
    type.Field("gatchaBoxAnimator", &Mod3DModelView::_gatchaBoxAnimator).Required();
    type.Field("gatchaBoxEvents", &Mod3DModelView::_gatchaBoxEvents).Required();
    type.Field("gatchaAudioPlayer", &Mod3DModelView::_gatchaAudioPlayer).Required();
    type.Field("centerMod", &Mod3DModelView::_centerMod).Required();
    type.Field("modJointsList", &Mod3DModelView::_modJointsList);
    type.Field("gatchaBoxStartPos", &Mod3DModelView::_gatchaBoxStartPos).Required();
    type.Field("modStorePopupPosition", &Mod3DModelView::_modStorePopupPosition).Required();
    type.Field("modStoreOwnedPosition", &Mod3DModelView::_modStoreOwnedPosition).Required();
    type.Field("packStorePopupPositions", &Mod3DModelView::_packStorePopupPositions);
}

engine::Vector3 Mod3DModelView::ModStorePopupPos() const {
    return _modStorePopupPosition->Position();
}

engine::Vector3 Mod3DModelView::ModStoreOwnedPos() const {
    return _modStoreOwnedPosition->Position();
}

// Reads the world positions afresh, in list order, so entry i can serve as the place of mod i in
// SetUpMultipleDisplay.
std::vector<engine::Vector3> Mod3DModelView::PackStorePopupPos() const {
    std::vector<engine::Vector3> positions;
    for (const engine::Ref<engine::SceneObject>& place : _packStorePopupPositions) {
        positions.push_back(place->Position());
    }
    return positions;
}

void Mod3DModelView::FixChildLayers(engine::SceneObject& object, int layer) {
    object.SetLayerRecursively(layer);
}

void Mod3DModelView::OnCreate() {
    // Runs once, over the whole stage. The later moves between holders and joints do not set
    // layers again.
    if (!_renderLayerName.empty()) {
        FixChildLayers(Owner(), engine::Layers::Named(_renderLayerName));
    }
}

void Mod3DModelView::OnEnable() {
    ResetView();
    _gatchaBoxEvents->GatchaAnimStart.Add(this, &Mod3DModelView::OnGatchaAnimStart);
    _gatchaBoxEvents->GatchaAnimModDelivered.Add(this, &Mod3DModelView::OnGatchaAnimModDelivered);
}

void Mod3DModelView::OnDisable() {
    // Tested here, as in ResetView, because this also runs while the stage is being taken down,
    // when its parts may already be gone.
    if (_gatchaBoxEvents) {
        _gatchaBoxEvents->GatchaAnimStart.Remove(this, &Mod3DModelView::OnGatchaAnimStart);
        _gatchaBoxEvents->GatchaAnimModDelivered.Remove(this, &Mod3DModelView::OnGatchaAnimModDelivered);
    }
    ResetView();
}

// Undoes what a layout or the box did to a token: its parent, place, turn, size and visibility.
void Mod3DModelView::ResetToken(Mod3DModel& token, engine::SceneObject& holder) {
    engine::SceneObject& object = token.Owner();
    object.SetParent(&holder, false);
    // Wakes spare tokens that an earlier layout hid. They stay out of sight, since ResetView has
    // hidden the holder first.
    object.SetActive(true);
    object.SetLocalPosition({0, 0, 0});
    object.SetLocalRotation(engine::NoRotation);
    // PlaceInBox left the local scale at 0.2; without this the next display would show the token
    // shrunken.
    object.SetLocalScale(engine::Vector3(1));
    if (const engine::Ref<engine::SceneObject>& mesh = token.ModMeshGO()) {
        mesh->SetActive(true);
        mesh->SetRotation(engine::NoRotation);
    }
}

// Hides the box and the holders before moving tokens, so nothing is seen jumping back. It leaves
// the stage itself active, does not touch _isSingle and does not stop the sound; SkipAnim does
// that on its own.
void Mod3DModelView::ResetView() {
    if (_gatchaBoxAnimator) {
        _gatchaBoxAnimator->Owner().SetActive(false);
    }
    if (_singleModParentGo && _singleMod) {
        _singleModParentGo->SetActive(false);
        ResetToken(*_singleMod, *_singleModParentGo);
    }
    if (_multipleModsParentGo) {
        _multipleModsParentGo->SetActive(false);
        for (const engine::Ref<Mod3DModel>& token : _multipleModsList) {
            if (token) {
                ResetToken(*token, *_multipleModsParentGo);
            }
        }
    }
}

// Resets explicitly although OnEnable does too, because a stage that is already active does not go
// through OnEnable again.
void Mod3DModelView::ShowStage() {
    Owner().SetActive(true);
    ResetView();
}

void Mod3DModelView::SetUpSingleDisplay(ModItem* mod, const engine::Vector3& position) {
    // Tested before ShowStage, so that a missing mod leaves the current layout standing.
    if (mod == nullptr) {
        return;
    }
    ShowStage();
    _isSingle = true;
    _singleMod->SetUpMesh(mod, position, false);
    // The holder is shown only after the token is dressed and placed, so it does not appear at the
    // holder's origin first.
    _singleModParentGo->SetActive(true);
    _singleMod->SetMustRotate(true);
}

void Mod3DModelView::SetUpMultipleDisplay(const std::vector<engine::Ref<ModItem>>& mods,
                                          const std::vector<engine::Vector3>& positions) {
    // Checked before the stage is touched, so the error leaves the current layout as it was. Three
    // mods with two positions throw; two mods with three positions pass, and the third position
    // goes unused.
    if (positions.size() < mods.size()) {
        throw engine::Error("Mod3DView: Not all Mods have a ShowPosition.");
    }
    ShowStage();
    _isSingle = false;
    // Walks the tokens, not the mods. With five tokens and three mods, tokens 0 to 2 are dressed
    // and 3 and 4 are hidden; mods beyond the last token are not shown.
    for (size_t i = 0; i < _multipleModsList.size(); ++i) {
        Mod3DModel& token = *_multipleModsList[i];
        if (i < mods.size()) {
            token.Owner().SetActive(true);
            token.SetUpMesh(mods[i].Pointer(), positions[i], false);
            token.SetMustRotate(true);
        } else {
            token.Owner().SetActive(false);
        }
    }
    _multipleModsParentGo->SetActive(true);
}

// Place and scale are set after the parent, being relative to the joint: the token sits at the
// joint's origin at 0.2 and rides along as the joint moves.
void Mod3DModelView::PlaceInBox(Mod3DModel& token, engine::SceneObject& joint) {
    token.Owner().SetParent(&joint, false);
    token.Owner().SetLocalPosition({0, 0, 0});
    token.Owner().SetLocalScale(engine::Vector3(InBoxScale));
}

// Expects the tokens to be in their joints and _isSingle to be set, as the clip's events act on
// both.
void Mod3DModelView::StartBox() {
    engine::SceneObject& box = _gatchaBoxAnimator->Owner();
    box.SetPosition(_gatchaBoxStartPos->Position());
    box.SetRotation(_gatchaBoxStartPos->Rotation());
    box.SetActive(true);
    // ResetView hides the box without rewinding its clip, so a run that was skipped halfway has to
    // be wound back here.
    _gatchaBoxAnimator->Rewind();
    _gatchaBoxAnimator->Play();
}

void Mod3DModelView::SetUpSingleAnimate(ModItem& mod) {
    ShowStage();
    _singleMod->SetUpMesh(&mod, {}, true);
    // The token leaves its holder, which stays hidden until OnGatchaAnimModDelivered brings the
    // token back.
    PlaceInBox(*_singleMod, *_centerMod);
    // Must be set before delivery, which reads it to choose the holder to fill and show.
    _isSingle = true;
    StartBox();
}

void Mod3DModelView::SetUpMultipleAnimate(const std::vector<engine::Ref<ModItem>>& mods) {
    ShowStage();
    // Counted once, before the loop takes children away. With four children, a count read anew on
    // each pass would fall to 2 by the third pass and end the loop with two tokens left behind.
    const int count = _multipleModsParentGo->ChildCount();
    for (int i = 0; i < count; ++i) {
        // Joints are needed for every child of the holder, whatever the number of mods: five
        // children and four joints throw even for two mods.
        if (static_cast<size_t>(i) >= _modJointsList.size()) {
            throw engine::Error("Mod3DModelView: Not enough joints to animate the Mods!");
        }
        // Always the first child, because PlaceInBox moves it out of the holder and the next one
        // takes its place at index 0.
        const engine::Ref<engine::SceneObject> child = _multipleModsParentGo->ChildCount() > 0
                                                           ? _multipleModsParentGo->Child(0)
                                                           : engine::Ref<engine::SceneObject>();
        if (!child) {
            break;
        }
        const engine::Ref<Mod3DModel> token = child->Get<Mod3DModel>();
        // Spare tokens are moved as well, before they are hidden; one left in the holder would be
        // the first child again on the next pass.
        PlaceInBox(*token, *_modJointsList[static_cast<size_t>(i)]);
        if (static_cast<size_t>(i) < mods.size()) {
            token->SetUpMesh(mods[static_cast<size_t>(i)].Pointer(), {}, true);
        } else {
            token->Owner().SetActive(false);
        }
    }
    _isSingle = false;
    StartBox();
}

void Mod3DModelView::SkipAnim() {
    // An active box means a run is under way. This has to be asked before ResetView, which
    // switches the box off. Afterwards both holders are hidden, so a display must be set up to
    // show the mods.
    if (!_gatchaBoxAnimator->IsActiveAndEnabled()) {
        return;
    }
    ResetView();
    if (_gatchaAudioPlayer->IsPlaying()) {
        _gatchaAudioPlayer->StopAudio();
    }
}

// Stops the tokens of both layouts, whichever is in the box. Delivery restarts its own, and the
// others are started by the display or delivery that next uses them.
void Mod3DModelView::OnGatchaAnimStart() {
    _singleMod->SetMustRotate(false);
    for (const engine::Ref<Mod3DModel>& token : _multipleModsList) {
        if (token) {
            token->SetMustRotate(false);
        }
    }
}

// Moves the tokens out of the box, so that they no longer depend on it being shown.
void Mod3DModelView::OnGatchaAnimModDelivered() {
    if (_isSingle) {
        _singleMod->SetMustRotate(true);
        // Unlike ResetToken, no local place or scale is set after this move, so the token is not
        // sent to the holder's origin.
        _singleMod->Owner().SetParent(_singleModParentGo.Pointer(), true);
        _singleModParentGo->SetActive(true);
        return;
    }
    for (const engine::Ref<Mod3DModel>& token : _multipleModsList) {
        if (token) {
            token->SetMustRotate(true);
            // Spares come back too but remain inactive, since nothing here wakes them.
            token->Owner().SetParent(_multipleModsParentGo.Pointer(), true);
        }
    }
    _multipleModsParentGo->SetActive(true);
}

void Mod3DViewSpawner::OnCreate() {
    _mod3DViewGo = {};
    Start(WaitForBundleDownload());
}

// Without a manager at creation the routine ends, and this spawner builds no stage.
engine::Routine Mod3DViewSpawner::WaitForBundleDownload() {
    const engine::Ref<Player::Mods::ModManager> manager = App::ModManager();
    if (!manager) {
        co_return;
    }
    while (!manager->IsCached()) {
        co_await engine::NextFrame();
    }
    InstantiateMod3DView();
}

void Mod3DViewSpawner::InstantiateMod3DView() {
    // Keeps the stage single: the handle covers the frames while it is being built, the reference
    // the time after.
    if (!_mod3DViewGo && !_instantiating.IsRunning()) {
        _instantiating = Start(InstantiateMod3DViewTemplate());
    }
}

engine::Routine Mod3DViewSpawner::InstantiateMod3DViewTemplate() {
    const engine::Ref<Player::Mods::ModManager> manager = App::ModManager();
    Menu::Mods::Mod3DViewAssets& assets = manager->ModAssets().Mod3DViewTemplate();
    assets.LoadMod3DTemplate();
    // On a later visit the template is already loaded, so the loop is passed without waiting.
    while (!assets.WasLoaded()) {
        co_await engine::NextFrame();
    }
    const engine::Ref<engine::SceneObject> clone =
        engine::Instantiate(*assets.LoadedMod3DTemplate(), {.position = SpawnPosition, .rotation = engine::NoRotation});
    // Stays hidden until a layout calls ShowStage.
    clone->SetActive(false);
    clone->SetParent(&Owner(), false);
    // Replaces SpawnPosition, now that the place is counted from the spawner.
    clone->SetLocalPosition({0, 0, 0});
    clone->SetLocalRotation(engine::NoRotation);
    clone->SetLocalScale(engine::Vector3(1));
    _mod3DViewGo = clone;
    // Told last, when the clone is hidden, parented and in place, so whoever hears of it finds a
    // finished stage.
    manager->SetMod3DViewRef(*clone);
}

// Looks the stage up on each call, so a popup opened too early gets it later. Callers must expect
// null, also when the stage object carries no view.
Mod3DModelView* ModPopupWindow::Mod3DView() const {
    const engine::Ref<Player::Mods::ModManager> manager = App::ModManager();
    if (!manager || !manager->Mod3DViewInstance()) {
        return nullptr;
    }
    return manager->Mod3DViewInstance()->Get<Mod3DModelView>().Pointer();
}

}  // namespace quorrel::Menu::Mods
