#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/core/audio/audio_clip_info.h"

namespace widgets {
class Grid;
class Picture;
class Sprite;
}  // namespace widgets

namespace quorrel {
class AutoResize;
}

namespace quorrel::Player::Mods {
class ModItem;
}

namespace quorrel::Menu {
class Control;
class Screen;
}  // namespace quorrel::Menu

namespace quorrel::Menu::Mods {

/// One cell of the bar: an equipped mod with a timed one's time running out, or an empty slot.
class ModTopBarUIItem : public engine::Component {
public:
    static void Describe(engine::Type<ModTopBarUIItem>& type);

    void UpdateUI(engine::Ref<Player::Mods::ModItem> mod);

private:
    void OnUpdate() override;

    engine::Ref<Player::Mods::ModItem> _modItem;
    engine::Ref<widgets::Picture> _modBG;
    engine::Ref<widgets::Picture> _modIcon;
    engine::Ref<widgets::Sprite> _cooldown;
    engine::Ref<widgets::Sprite> _emptyIcon;
};

/// A compact bar of the equipped mods, a cell for each open slot, that leads to the mod store. It is there only while
/// mods are allowed and their bundle is on the device, and comes back with the mod store's screen. Its background and
/// highlight follow the cells whenever the grid lays them out, so that a fourth open slot still fits.
class ModTopBarUI : public engine::Component {
public:
    static void Describe(engine::Type<ModTopBarUI>& type);

    void UpdateModUiList();
    void OnPressedModList();
    bool ShowHighlight() const;
    void SetShowHighlight(bool shown);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnScreenChanged(Screen& screen);

    engine::Ref<Control> _control;
    engine::Ref<Screen> _modStore;
    engine::Ref<engine::SceneObject> _modTopBarItemTemplate;
    /// Played only when a press opens the store; the bar's button keeps the usual click to itself.
    Framework::AudioClipInfo _btnSound;
    engine::Ref<engine::SceneObject> _highlight;
    engine::Ref<widgets::Grid> _modItemGrid;
    engine::Ref<AutoResize> _bgResize;
    engine::Ref<AutoResize> _highlightResize;
    std::vector<engine::Ref<ModTopBarUIItem>> _modUiList;
};

}  // namespace quorrel::Menu::Mods
