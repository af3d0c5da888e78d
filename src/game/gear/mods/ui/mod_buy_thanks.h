#pragma once

#include <vector>

#include "game/store/ui/buy_popups.h"

namespace widgets {
class Label;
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
};

/// A box dropping in, landing and opening on the mod it holds; a tap anywhere jumps to the end.
class OpenGatchaBoxUi : public PopupWindow {
public:
    static void Describe(engine::Type<OpenGatchaBoxUi>& type);

    engine::Event<> GatchaAnimStart;
    engine::Event<> GatchaAnimBoxLanded;
    engine::Event<> GatchaAnimBoxOpened;
    engine::Event<> GatchaAnimModDelivered;
    engine::Event<> GatchaAnimEnd;

    void StartOpenGatchaAnimation(Player::Mods::ModItem& mod);
    void SkipAnimation(Player::Mods::ModItem& mod);
    /// The mod shown at once, as the opening leaves it.
    void SetUpAndShow(Player::Mods::ModItem& mod);
    bool IsAnimating() const { return _opening.IsRunning(); }
    /// The skip area hands the tap to the thanks, which owns the opening.
    void SkipPressed();

private:
    void OnDisable() override;
    engine::Routine OpenBox();
    void ShowMod(Player::Mods::ModItem& mod);
    void OnGatchaAnimEnd();

    engine::Ref<ModStoreBuyThanks> _modBuyThanks;
    engine::Ref<engine::SceneObject> _skipAreaGo;
    float _holdTime = 0.6f;   // seconds
    float _dropTime = 0.45f;  // seconds
    engine::Ref<engine::SceneObject> _box;
    engine::Ref<engine::SceneObject> _lid;
    engine::Ref<engine::SceneObject> _token;
    engine::Ref<widgets::Sprite> _tokenIcon;
    engine::Ref<widgets::Sprite> _tokenBg;
    engine::Ref<engine::SceneObject> _glow;
    engine::RoutineHandle _opening;
};

/// Shows the one new mod with its name, type, level and description. Inside the mod store it leads back to the grid;
/// elsewhere it offers the way to the mod store.
class NewSingleModUi : public PopupWindow {
public:
    static void Describe(engine::Type<NewSingleModUi>& type);

    /// Throws `engine::Error` for none.
    void SetUpInfo(Player::Mods::ModItem& mod);
    void OnPressedConfirm();
    void OnPressedGoToMods();

private:
    void OnEnable() override;
    bool InsideStore() const;

    engine::Ref<Player::Mods::ModItem> _modObj;
    engine::Ref<ModStore> _modStore;
    engine::Ref<Screen> _modStoreScreen;
    engine::Ref<ModStoreBuyThanks> _modBuyThanks;
    engine::Ref<widgets::Label> _modNameLbl;
    engine::Ref<widgets::Label> _modTypeLbl;
    engine::Ref<widgets::Label> _modDescLbl;
    engine::Ref<widgets::Label> _modLvlLbl;
    engine::Ref<widgets::Label> _tempModDuration;
    engine::Ref<widgets::Sprite> _modIcon;
    engine::Ref<widgets::Sprite> _modBg;
    engine::Ref<engine::SceneObject> _btnConfirmSingle;
    engine::Ref<engine::SceneObject> _multipleBtnsContainer;
};

/// The thanks for one mod from the mod store's box.
class ModStoreBuyThanks : public ModBuyThanks {
public:
    static void Describe(engine::Type<ModStoreBuyThanks>& type);

    /// The first of them; none at all is an `engine::Error`.
    void Init(const std::vector<engine::Ref<Player::Mods::ModItem>>& mods) override;
    void UpdateState(GatchaBoxAnim state) override;
    void SkipAnimation();

private:
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<Player::Mods::ModItem> _modObj;
    engine::Ref<ModStore> _modStore;
    engine::Ref<OpenGatchaBoxUi> _boxOpenUi;
    engine::Ref<NewSingleModUi> _newModInfoUi;
};

}  // namespace quorrel::Menu::Mods
