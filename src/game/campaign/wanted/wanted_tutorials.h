#pragma once

#include <string>

#include "engine/scene/component.h"
#include "game/mission/event_manager.h"

namespace widgets {
class Label;
}

namespace quorrel {
namespace Wanted {
class WantedCardData;
}
namespace GameScreen {
class HUD;
class ScreenManager;
}  // namespace GameScreen

namespace Menu {

class DialogPopup;
class WantedMenu;

/// The most-wanted menu's one lesson: select a photo, then investigate. It runs each time the menu opens until it is
/// done, and starts again from the first step if the menu closes on the way.
class WantedTutorial : public engine::Component {
public:
    static void Describe(engine::Type<WantedTutorial>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
    engine::Routine Teach();
    engine::Routine WhileDialogShows();

    engine::Ref<engine::SceneObject> _firstKill;
    engine::Ref<engine::SceneObject> _selectedCardHint;
    engine::Ref<engine::SceneObject> _selectedCardHint2;
    engine::Ref<engine::SceneObject> _investigateHint;
    engine::Ref<engine::SceneObject> _bossHint;
    engine::Ref<DialogPopup> _dialogPopup;

    bool _selectPhoto = false;
    bool _investigate = false;
    engine::Ref<WantedMenu> _wantedMenu;
};

/// The most-wanted pin of the campaign map: a badge for what the player has not seen, and the investigation's clock.
/// The guide decides whether it shows.
class MapMissionPinMostWanted : public engine::Component {
public:
    static void Describe(engine::Type<MapMissionPinMostWanted>& type);

    bool ShowHint() const { return _hint->ActiveSelf(); }
    void SetShowHint(bool show) { _hint->SetActive(show); }
    /// Hides the hint of every such pin.
    static void CloseHint();
    /// Bound to its button: opens the list.
    void Open();

private:
    void OnUpdate() override;

    engine::Ref<Wanted::WantedCardData> _data;  // kept for the editor
    engine::Ref<widgets::Label> _timer;
    engine::Ref<widgets::Label> _badgeNumber;
    engine::Ref<engine::SceneObject> _badge;
    engine::Ref<engine::SceneObject> _hint;
    std::string _screenName = "Wanted";
};

}  // namespace Menu

/// The lesson of a mission with a most-wanted criminal in it: his photo, then him, quiet once the player fires.
class TutorialWanted : public engine::Component {
public:
    static void Describe(engine::Type<TutorialWanted>& type);

private:
    void OnStart() override;
    void HandleEvent(const EventManager::Event& event);
    engine::Routine Show();

    float _tutorialPhotoDelay = 2;  // seconds
    float _tutorialPhotoDuration = 4;
    float _tutorialDuration = 4;
    engine::Ref<GameScreen::ScreenManager> _screenManager;
    engine::Ref<GameScreen::HUD> _hud;
};

}  // namespace quorrel
