/*
 * Switches between the mission's screens and ends the mission with a win. ARScreenManager gathers
 * its child screens on creation, and ShowScreen then activates one and hides the others.
 * EndMissionStarter waits for the helicopter listener's NoHeliAlive, fills and shows the
 * ARWinScreen, and returns to the menus on its Next event.
 */
#include "game/ar/ar_screens.h"

#include "engine/input/input.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/mission/props/helicopter.h"
#include "game/ui/level/screen_manager.h"
#include "widgets/label.h"

namespace quorrel {
namespace {

const engine::Registered<ARScreenManager, ARWinScreen, EndMissionStarter> registered;

constexpr const char* WinTitle = "AWESOME!";
constexpr const char* WinDescription =
    "Thanks to the intel gathered from the helicopters, we are able to go after the hacker! Let's hope he lives on our "
    "reality, and not some alternate one...";

}  // namespace

void ARScreenManager::Describe(engine::Type<ARScreenManager>&) {}

void ARScreenManager::OnCreate() {
    // Inactive screens must be included: one left out of _all would never be hidden again after
    // being shown.
    _all = Owner().GetAllInChildren<GameScreen::Screen>(engine::Inactive::Include);
}

void ARScreenManager::ShowScreen(GameScreen::Screen* screen) {
    // The early return trusts _current, not the object's real state, so a screen hidden by other
    // means would not come back through here. Switch screens only through this method.
    if (!screen || screen == _current) {
        return;
    }
    screen->Owner().SetActive(true);
    for (const engine::Ref<GameScreen::Screen>& other : _all) {
        // With the briefing showing, a call for the HUD activates the HUD first, then deactivates
        // the briefing and every other listed screen. References that have become empty are
        // skipped.
        if (other && other != screen) {
            other->Owner().SetActive(false);
        }
    }
    _current = screen;
}

void ARWinScreen::Describe(engine::Type<ARWinScreen>& type) {
    type.Field("labelTitle", &ARWinScreen::_labelTitle).Required();
    type.Field("labelDescription", &ARWinScreen::_labelDescription).Required();
    type.Method("OnNextPressed", &ARWinScreen::OnNextPressed);
}

void ARWinScreen::SetInfo(const std::string& title, const std::string& description) {
    _labelTitle->SetText(title);
    _labelDescription->SetText(description);
}

void EndMissionStarter::Describe(engine::Type<EndMissionStarter>& type) {
    type.Field("helicopterListener", &EndMissionStarter::_helicopterListener).Required();
    type.Field("winMission", &EndMissionStarter::_winMission).Required();
    type.Field("screenManager", &EndMissionStarter::_screenManager).Required();
}

void EndMissionStarter::OnCreate() {
    _helicopterListener->NoHeliAlive.Add(this, &EndMissionStarter::NoHeliAlive);
}

void EndMissionStarter::OnDestroy() {
    if (_winMission) {
        _winMission->Next.RemoveAll(this);
    }
}

void EndMissionStarter::OnUpdate() {
    if (engine::Input::WentDown(engine::Key::I) && _helicopterListener) {
        // Goes through the listener instead of calling NoHeliAlive directly, so the listener still
        // decides when the mission is won.
        _helicopterListener->HelicopterDown();
    }
}

void EndMissionStarter::NoHeliAlive() {
    _winMission->SetInfo(WinTitle, WinDescription);
    // Next is wired only now, which is why OnDestroy has to remove it.
    _winMission->Next.Add(this, &EndMissionStarter::GoToMenus);
    engine::Time::SetScale(1);
    _screenManager->ShowScreen(_winMission->Get<GameScreen::Screen>());
}

void EndMissionStarter::GoToMenus() {
    App::GotoMenus(MenusScreen::Default);
}

}  // namespace quorrel
