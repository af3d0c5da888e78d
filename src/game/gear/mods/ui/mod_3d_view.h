#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/ui/windows/window.h"

namespace engine {
class Animation;
class AudioClip;
class AudioSource;
class Camera;
class Renderer;
}  // namespace engine

namespace quorrel {
class SimpleRotator;
}

namespace quorrel::Player::Mods {
class ModItem;
class ModManager;
}  // namespace quorrel::Player::Mods

namespace quorrel::Menu::Mods {

class GatchaBoxAudio;

/// One mod as a spinning token: a face in the colour of its type, and its icon on the front and the back.
class Mod3DModel : public engine::Component {
public:
    static void Describe(engine::Type<Mod3DModel>& type);

    bool MustRotate() const;
    void SetMustRotate(bool rotate);
    const engine::Ref<engine::SceneObject>& ModMeshGO() const { return _modMeshGO; }
    const engine::Ref<Player::Mods::ModItem>& ModObj() const { return _modObj; }

    /// None leaves the token as it is. Unless told to ignore it, the token moves to `position` in the world.
    void SetUpMesh(Player::Mods::ModItem* mod, const engine::Vector3& position, bool ignorePosition);

private:
    /// A token hidden while it stood still spins again when it is shown next.
    void OnDisable() override;

    engine::Ref<Player::Mods::ModItem> _modObj;
    engine::Ref<engine::SceneObject> _modMeshGO;
    engine::Ref<engine::Renderer> _modBg;
    engine::Ref<engine::Renderer> _modIconFront;
    engine::Ref<engine::Renderer> _modIconBack;
    engine::Ref<SimpleRotator> _rotator;
};

/// The beats of the box's opening. Its clip calls the triggers at its keys; each raises its event.
class GatchaAnimEvents : public engine::Component {
public:
    static void Describe(engine::Type<GatchaAnimEvents>& type);

    engine::Event<> GatchaAnimStart;
    engine::Event<> GatchaAnimBoxLanded;
    engine::Event<> GatchaAnimBoxOpened;
    engine::Event<> GatchaAnimModDelivered;
    engine::Event<> GatchaAnimEnd;

    void TriggerGatchaAnimStart() { GatchaAnimStart(); }
    void TriggerGatchaAnimBoxLanded() { GatchaAnimBoxLanded(); }
    void TriggerGatchaAnimBoxOpened() { GatchaAnimBoxOpened(); }
    void TriggerGatchaAnimModDelivered() { GatchaAnimModDelivered(); }
    void TriggerGatchaAnimEnd() { GatchaAnimEnd(); }
};

/// The box's sounds: the drop at its start, the lid as it lands, the chime as it opens; and the swish of a token
/// that flies off, when a reveal asks. A clip that is not loaded is skipped.
class GatchaAudioPlayer : public engine::Component {
public:
    static void Describe(engine::Type<GatchaAudioPlayer>& type);

    bool IsPlaying() const;
    /// The mods' sounds, once enabled with a mod manager about; or none.
    GatchaBoxAudio* AudioList() const;
    void StopAudio();
    void PlayModMovementSound();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    /// A clip not yet loaded is passed over.
    void Play(const engine::Ref<engine::AudioClip>& (GatchaBoxAudio::*clip)() const);
    void PlayStart();
    void PlayBoxOpen();
    void PlayModDelivered();

    engine::Ref<engine::AudioSource> _soundPlayer;
    /// Whose asset collector holds the sounds.
    engine::Ref<Player::Mods::ModManager> _manager;
    engine::Ref<GatchaAnimEvents> _gatchaAnim;
};

/// The one stage of the menus where mods stand as tokens, drawn above the popups by a camera of its own: one token
/// alone, several side by side, or a box that drops, opens and hands its tokens over. Each layout starts afresh, so
/// any may follow any other. Between uses it is inactive. The spawner in the menus owns it.
class Mod3DModelView : public engine::Component {
public:
    static void Describe(engine::Type<Mod3DModelView>& type);

    const engine::Ref<engine::Camera>& ModCamera() const { return _modCamera; }
    const engine::Ref<Mod3DModel>& SingleMod() const { return _singleMod; }
    const engine::Ref<engine::SceneObject>& MultipleModsParentGo() const { return _multipleModsParentGo; }
    const std::vector<engine::Ref<Mod3DModel>>& MultipleModList() const { return _multipleModsList; }
    const engine::Ref<GatchaAnimEvents>& GatchaBoxEvents() const { return _gatchaBoxEvents; }
    const engine::Ref<GatchaAudioPlayer>& GatchaAudioPlayer() const { return _gatchaAudioPlayer; }
    engine::Vector3 ModStorePopupPos() const;
    engine::Vector3 ModStoreOwnedPos() const;
    std::vector<engine::Vector3> PackStorePopupPos() const;
    bool IsSingle() const { return _isSingle; }

    /// None does nothing.
    void SetUpSingleDisplay(Player::Mods::ModItem* mod, const engine::Vector3& position);
    /// Fewer positions than mods is an `engine::Error`; tokens past the mods are hidden.
    void SetUpMultipleDisplay(const std::vector<engine::Ref<Player::Mods::ModItem>>& mods,
                              const std::vector<engine::Vector3>& positions);
    void SetUpSingleAnimate(Player::Mods::ModItem& mod);
    /// More tokens than the box has joints is an `engine::Error`.
    void SetUpMultipleAnimate(const std::vector<engine::Ref<Player::Mods::ModItem>>& mods);
    /// Only while the box is out: every token back in its holder, and the box's sound stopped.
    void SkipAnim();
    /// Every token back in its holder, holders and box hidden.
    void ResetView();
    static void FixChildLayers(engine::SceneObject& object, int layer);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnGatchaAnimStart();
    void OnGatchaAnimModDelivered();
    void ShowStage();
    void StartBox();
    static void ResetToken(Mod3DModel& token, engine::SceneObject& holder);
    static void PlaceInBox(Mod3DModel& token, engine::SceneObject& joint);

    engine::Ref<engine::Camera> _modCamera;
    engine::Ref<engine::SceneObject> _singleModParentGo;
    engine::Ref<Mod3DModel> _singleMod;
    engine::Ref<engine::SceneObject> _multipleModsParentGo;
    std::vector<engine::Ref<Mod3DModel>> _multipleModsList;
    std::string _renderLayerName;
    engine::Ref<engine::Animation> _gatchaBoxAnimator;
    engine::Ref<GatchaAnimEvents> _gatchaBoxEvents;
    engine::Ref<Menu::Mods::GatchaAudioPlayer> _gatchaAudioPlayer;
    engine::Ref<engine::SceneObject> _centerMod;
    std::vector<engine::Ref<engine::SceneObject>> _modJointsList;
    engine::Ref<engine::SceneObject> _gatchaBoxStartPos;
    engine::Ref<engine::SceneObject> _modStorePopupPosition;
    engine::Ref<engine::SceneObject> _modStoreOwnedPosition;
    std::vector<engine::Ref<engine::SceneObject>> _packStorePopupPositions;
    bool _isSingle = true;
};

/// Builds the menus' stage from its template, out of the mods' bundle, as soon as that is on the device, and tells the
/// mod manager, whose event lets every mod popup find it. The stage is its child, and ends with the menus.
class Mod3DViewSpawner : public engine::Component {
public:
    static void Describe(engine::Type<Mod3DViewSpawner>&) {}

    bool WasInstantiated() const { return _mod3DViewGo != nullptr; }

private:
    void OnCreate() override;
    engine::Routine WaitForBundleDownload();
    void InstantiateMod3DView();
    engine::Routine InstantiateMod3DViewTemplate();

    engine::Ref<engine::SceneObject> _mod3DViewGo;
    engine::RoutineHandle _instantiating;
};

/// A popup that shows mods on the menus' stage. Until the stage is built it has none.
class ModPopupWindow : public PopupWindow {
public:
    Mod3DModelView* Mod3DView() const;
};

}  // namespace quorrel::Menu::Mods
