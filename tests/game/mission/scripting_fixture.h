#pragma once

#include "game/shooter/hud/hud.h"
#include "mission_fixture.h"
#include "widgets/label.h"

namespace support {

/// A level being played, with what its scripts show and throw in view.
class ScriptingTest : public MissionTest {
protected:
    void SetUp() override {
        MissionTest::SetUp();
        Listen();
    }

    /// The level afresh, with nothing thrown yet.
    void Restart() {
        custom.clear();
        Begin();
        Listen();
    }

    void Listen() {
        quorrel::EventManager::Instance()->NotifEvent.Add([this](const quorrel::EventManager::Event& event) {
            if (event.eventType == EventType::Custom && !event.parameters.empty()) {
                custom.push_back(event.parameters.front());
            }
        });
    }

    static void Go(const std::string& word = "go") { Throw(EventType::Custom, {word}); }

    /// How often the script has thrown "Custom WORD".
    int Thrown(const std::string& word) const { return static_cast<int>(std::ranges::count(custom, word)); }

    bool PanelShows(int panel) const {
        return panel == 1 ? level->HUD()->ShowOnScreenInfo1() : level->HUD()->ShowOnScreenInfo2();
    }
    static std::string PanelValue(int panel) {
        return engine::Scenes::Find(panel == 1 ? "Info1/Value" : "Info2/Value")->Get<widgets::Label>()->Text();
    }

    std::vector<std::string> custom;
};

}  // namespace support
