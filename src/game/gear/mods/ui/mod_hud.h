#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace widgets {
class Grid;
class Picture;
}  // namespace widgets

namespace quorrel::Player::Mods {
class ModData;
class ModItem;
}  // namespace quorrel::Player::Mods

namespace quorrel::GameScreen::Mods {

/// One open slot in the level's list: the equipped mod's icon, which flashes when the mod acts.
class ModHudUIItem : public engine::Component {
public:
    static void Describe(engine::Type<ModHudUIItem>& type);

    /// None shows an empty slot.
    void InitUi(engine::Ref<Player::Mods::ModItem> mod);
    void ShowFlash(Player::Mods::ModData& mod, bool flash);

private:
    void OnDisable() override;

    engine::Ref<widgets::Picture> _modBG;
    engine::Ref<widgets::Picture> _modIcon;
    engine::Ref<engine::SceneObject> _flash;
    /// What an open slot with no mod in it shows, so that it reads as a slot.
    engine::Ref<engine::SceneObject> _emptySlot;
    engine::Ref<Player::Mods::ModItem> _modObj;
};

/// The equipped mods in a tournament level, and the feedback that each kind asks for. Anywhere else, or while mods are
/// not allowed, it hides itself.
class ModHudUIList : public engine::Component {
public:
    /// The object that shows what one kind of mod has done.
    struct ModFeedbackGroup {
        static void Describe(engine::Type<ModFeedbackGroup>& type);

        engine::Ref<engine::SceneObject> Feedback;
        engine::Ref<Player::Mods::ModData> ModData;
    };

    static void Describe(engine::Type<ModHudUIList>& type);

    void ShowFeedback(Player::Mods::ModData& mod, bool flash);
    void DismissFeedback(Player::Mods::ModData& mod, bool flash);

private:
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<engine::SceneObject> _modHudItemTemplate;
    engine::Ref<widgets::Grid> _modHudGrid;
    std::vector<ModFeedbackGroup> _feedbacks;
    std::vector<engine::Ref<ModHudUIItem>> _modHudUiList;
};

}  // namespace quorrel::GameScreen::Mods
