#pragma once

#include <vector>

#include "engine/base/curve.h"
#include "game/gear/mods/ui/mod_3d_view.h"
#include "game/store/ui/buy_popups.h"

namespace widgets {
class Label;
class Picture;
class Sprite;
}  // namespace widgets

namespace quorrel::Player::Mods {
class ModItem;
}

namespace quorrel::Menu {
class Screen;
}

namespace quorrel::Menu::Mods {

class ModStore;
class ModStoreBuyThanks;

/// Where the thanks for a box stand: opening it, showing what came, done.
enum class GatchaBoxAnim { StartBoxAnim = 0, FinishedBoxAnim = 1, DismissPopup = 2 };

/// The thanks for mods: it plays the opening and then the reveal, and closes them all together.
class ModBuyThanks : public BuyThanks {
public:
    virtual void Init(const std::vector<engine::Ref<Player::Mods::ModItem>>& mods) = 0;
    virtual void UpdateState(GatchaBoxAnim state) = 0;
    /// The skip area's tap, while the box opens.
    virtual void SkipAnimation() = 0;
};

/// The opening of a box on the menus' stage: it drops in, lands and opens on the mod it holds, and a tap anywhere
/// jumps to the end. Without a stage the mod is shown at once.
class OpenGatchaBoxUi : public ModPopupWindow {
public:
    static void Describe(engine::Type<OpenGatchaBoxUi>& type);

    void StartOpenGatchaAnimation(Player::Mods::ModItem& mod);
    void StartOpenGatchaAnimation(const std::vector<engine::Ref<Player::Mods::ModItem>>& mods);
    void SkipAnimation(Player::Mods::ModItem& mod);
    void SkipAnimation(const std::vector<engine::Ref<Player::Mods::ModItem>>& mods);
    /// The mod shown at once, still, at the stage's place for a popup; several at the places for a pack.
    void SetUpAndShow(Player::Mods::ModItem& mod);
    void SetUpAndShow(const std::vector<engine::Ref<Player::Mods::ModItem>>& mods);
    bool IsAnimating() const { return _animating; }
    /// The skip area hands the tap to the thanks, which owns the opening.
    void SkipPressed();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnGatchaAnimEnd();
    engine::Routine HoldOpenedBox();
    void BeginOpening();
    void EndOpening();

    engine::Ref<ModBuyThanks> _modBuyThanks;
    engine::Ref<engine::SceneObject> _skipAreaGo;
    float _holdTime = 0.6f;  // seconds
    engine::Ref<GatchaAnimEvents> _gatchaBoxEvents;
    bool _animating = false;
    engine::RoutineHandle _hold;
};

/// Shows the one new mod with its name, type, level and description, its token spinning on the stage. Inside the mod
/// store, confirming flies the token into the owned grid, to the cell of its kind; elsewhere it offers the way there.
class NewSingleModUi : public ModPopupWindow {
public:
    static void Describe(engine::Type<NewSingleModUi>& type);

    /// Throws `engine::Error` for none.
    void SetUpInfo(Player::Mods::ModItem& mod);
    void OnPressedConfirm();
    void OnPressedGoToMods();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    bool InsideStore() const;
    engine::Routine GetTargetPosition();
    engine::Routine AnimateModel();
    void CloseFlow();

    engine::Ref<Player::Mods::ModItem> _modObj;
    engine::Vector3 _animTargetWorldPos{0.0f};
    engine::Ref<ModStore> _modStore;
    engine::Ref<Screen> _modStoreScreen;
    engine::Ref<ModStoreBuyThanks> _modBuyThanks;
    engine::Ref<engine::SceneObject> _contentGO;
    engine::Ref<widgets::Label> _modNameLbl;
    engine::Ref<widgets::Label> _modTypeLbl;
    engine::Ref<widgets::Label> _modDescLbl;
    engine::Ref<widgets::Label> _modLvlLbl;
    engine::Ref<widgets::Label> _tempModDuration;
    engine::Ref<widgets::Picture> _descriptionBg;
    engine::Ref<engine::SceneObject> _btnConfirmSingle;
    engine::Ref<engine::SceneObject> _multipleBtnsContainer;
    engine::Ref<engine::SceneObject> _ownedModsTopLeft;
    engine::Curve _modelMoveCurve;
    float _modelMoveDuration = 1.0f;  // seconds
    engine::RoutineHandle _flying;
};

/// The thanks for one mod from the mod store's box.
class ModStoreBuyThanks : public ModBuyThanks {
public:
    static void Describe(engine::Type<ModStoreBuyThanks>& type);

    /// The first of them; none at all is an `engine::Error`.
    void Init(const std::vector<engine::Ref<Player::Mods::ModItem>>& mods) override;
    void UpdateState(GatchaBoxAnim state) override;
    void SkipAnimation() override;

private:
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<Player::Mods::ModItem> _modObj;
    engine::Ref<ModStore> _modStore;
    engine::Ref<OpenGatchaBoxUi> _boxOpenUi;
    engine::Ref<NewSingleModUi> _newModInfoUi;
};

}  // namespace quorrel::Menu::Mods
