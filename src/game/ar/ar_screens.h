#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace widgets {
class Label;
}

namespace quorrel {

class HelicopterListener;
namespace GameScreen {
class Screen;
}

/// Keeps one of the augmented-reality mission's screens showing: those among its children, hidden ones included, as
/// they were when it was created.
class ARScreenManager : public engine::Component {
public:
    static void Describe(engine::Type<ARScreenManager>& type);

    /// A screen that is not among its children still shows, and all of its own hide.
    void ShowScreen(GameScreen::Screen* screen);
    const engine::Ref<GameScreen::Screen>& Current() const { return _current; }

private:
    void OnCreate() override;

    std::vector<engine::Ref<GameScreen::Screen>> _all;
    engine::Ref<GameScreen::Screen> _current;
};

/// The win screen of the augmented-reality mission. Its texts are given as they stand.
class ARWinScreen : public engine::Component {
public:
    static void Describe(engine::Type<ARWinScreen>& type);

    engine::Event<> Next;

    void SetInfo(const std::string& title, const std::string& description);
    void OnNextPressed() { Next(); }

private:
    engine::Ref<widgets::Label> _labelTitle;
    engine::Ref<widgets::Label> _labelDescription;
};

/// Ends the augmented-reality mission with the win screen once its listener has no helicopter left, and goes back to
/// the menus from there. The I key counts one helicopter down.
class EndMissionStarter : public engine::Component {
public:
    static void Describe(engine::Type<EndMissionStarter>& type);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

    void NoHeliAlive();
    void GoToMenus();

    engine::Ref<HelicopterListener> _helicopterListener;
    engine::Ref<ARWinScreen> _winMission;
    engine::Ref<ARScreenManager> _screenManager;
};

}  // namespace quorrel
