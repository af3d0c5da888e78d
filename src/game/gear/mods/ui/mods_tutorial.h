#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/ui/menu_flow/markers.h"

namespace widgets {
class Label;
class Picture;
class SlideTweener;
class Tweener;
}  // namespace widgets

namespace quorrel::Player::Mods {
class ModItem;
}

namespace quorrel::Menu {
class Control;
class DialogPopup;
class Screen;
class Window;
}  // namespace quorrel::Menu

namespace quorrel::Menu::Mods {

class ModInfoPopup;
class ModOwnedUI;
class ModStore;
class ModStoreBuyThanks;

/// A pressable copy of an owned cell, laid over it while the tutorial makes the player equip that mod.
class ModOwnedTutorialUI : public engine::Component {
public:
    static void Describe(engine::Type<ModOwnedTutorialUI>& type);

    engine::Event<ModOwnedTutorialUI&> PressedModOwnedTutorialUI;

    void Init(const ModOwnedUI& cell);
    engine::Ref<Player::Mods::ModItem> ModObj() const { return _modObj; }
    void OnClickedModOwnedUI() { PressedModOwnedTutorialUI(*this); }

private:
    engine::Ref<Player::Mods::ModItem> _modObj;
    engine::Ref<widgets::Label> _levelLbl;
    engine::Ref<widgets::Picture> _levelBg;
    engine::Ref<widgets::Label> _amountLbl;
    engine::Ref<widgets::Picture> _amountBg;
    engine::Ref<widgets::Picture> _icon;
    engine::Ref<widgets::Picture> _itemBg;
};

/// Points at the tournament screen's way to the mod store; pressed, its label slides away and the store opens.
class HintModStoreButton : public HintDisplay {
public:
    static void Describe(engine::Type<HintModStoreButton>& type);
    void DismissHint() override;
    void DismissSelf();

private:
    void OnEnable() override;

    engine::Ref<widgets::Tweener> _labelTweenPos;
    engine::Ref<Control> _control;
    engine::Ref<Screen> _modStore;
};

/// Points at the box's buy button until the player presses it. Its label slides from one place to the other.
class HintBuyModsButton : public HintDisplay {
public:
    static void Describe(engine::Type<HintBuyModsButton>& type);
    void DismissHint() override;
    void DismissSelf();

private:
    void OnEnable() override;
    engine::Routine TweenHintLabel();

    engine::Ref<widgets::SlideTweener> _getModsLabelTweenPos;
    engine::Ref<engine::SceneObject> _startPoint;
    engine::Ref<engine::SceneObject> _endPoint;
};

/// Arrows on the owned mods, or on the slots, with a label and perhaps a highlight.
class HintModCells : public HintDisplay {
public:
    static void Describe(engine::Type<HintModCells>& type);

    void DismissHint() override;
    void DismissSelf();

private:
    void OnEnable() override;
    void DisplayArrows(bool shown);

    engine::Ref<ModStore> _modStore;
    bool _slots = false;
    engine::Ref<widgets::Tweener> _hintLabel;
    engine::Ref<engine::SceneObject> _highlight;
};

/// Lays a copy of the first owned cell over it, which opens the mod's details in the tutorial's way.
class HintModForceEquip : public HintDisplay {
public:
    static void Describe(engine::Type<HintModForceEquip>& type);

    void DismissHint() override;
    void OnClickedOwnedModTutorialUI(ModOwnedTutorialUI& copy);
    /// Opens that mod's details in the tutorial's way, as a press on the copy does.
    void OpenModInfo(Player::Mods::ModItem& mod);
    ModStore& Store() const { return *_modStore; }

private:
    void OnEnable() override;
    void SetUpModUI();

    engine::Ref<ModStore> _modStore;
    engine::Ref<engine::SceneObject> _highlight;
    engine::Ref<engine::SceneObject> _tutorialModTemplate;
    engine::Ref<ModInfoPopup> _modInfoPopup;
    std::vector<engine::Ref<engine::SceneObject>> _hintModList;
};

/// The first visit to the mod store, guided: the first box bought and opened, the kinds of mod, the first equip. The
/// back key skips it, giving a first mod to a player who has none; it counts as seen as soon as any mod is owned.
class ModsTutorial : public engine::Component {
public:
    static void Describe(engine::Type<ModsTutorial>& type);

private:
    void OnCreate() override;
    void OnScreenChanged(Screen& screen);
    /// On the tournament screen, once the player has played a few tournament levels: the way to the mod store.
    engine::Routine TournamentTutorial();
    engine::Routine StoreTutorial();
    void ShowExplanation(std::string_view contentKey) const;
    /// Shows the explanation, and waits until it is closed.
    engine::Wait Explain(std::string_view contentKey) const;
    /// The back key's way out of the tutorial.
    bool Skip();
    void Finish();

    engine::Ref<Control> _control;
    engine::Ref<Screen> _modStoreScreen;
    engine::Ref<Screen> _tournamentScreen;
    /// While any of these shows, the tournament screen's part waits.
    std::vector<engine::Ref<Window>> _tournamentPopups;
    engine::Ref<HintModStoreButton> _hintModStoreButton;
    engine::Ref<DialogPopup> _dialogPopup;
    engine::Ref<ModStoreBuyThanks> _buyThanks;
    engine::Ref<ModInfoPopup> _modInfoPopup;
    engine::Ref<HintBuyModsButton> _hintBuyModsButton;
    engine::Ref<HintModCells> _hintOwnedMods;
    engine::Ref<HintModForceEquip> _hintModForceEquip;
    engine::Ref<HintModCells> _hintEquippedMods;
    engine::RoutineHandle _tutorial;
    bool _guarding = false;
    /// The running part is the mod store's.
    bool _inStore = false;
};

}  // namespace quorrel::Menu::Mods
