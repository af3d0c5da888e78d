#pragma once

#include <string>

#include "game/ui/level/screen_manager.h"

namespace widgets {
class Button;
class Label;
}  // namespace widgets

namespace quorrel::GameScreen {

/// What the mission is about, and the button that starts it. The back key starts it too.
class Briefing : public engine::Component {
public:
    static void Describe(engine::Type<Briefing>& type);

    engine::Event<> StartMission;

    void SetInfo(const std::string& title, const std::string& briefShort, const std::string& briefing);
    void SetStartButtonEnabled(bool enabled);
    void SetStartButtonVisible(bool visible);
    void SetLoadingInfo(bool show, const std::string& info);
    void OnStartMission() { StartMission(); }

protected:
    void OnUpdate() override;

private:
    engine::Ref<widgets::Label> _title;
    engine::Ref<widgets::Label> _briefing;
    engine::Ref<widgets::Label> _briefShort;
    engine::Ref<widgets::Button> _startButton;
    engine::Ref<engine::SceneObject> _loadingIndicator;
    engine::Ref<widgets::Label> _labelLoadingInfo;
};

/// The briefing's screen, which tells its scene what kind of mission it introduces.
class BriefingScreen final : public Screen {
public:
    static void Describe(engine::Type<BriefingScreen>& type);

    engine::Callbacks onSinglePlayer;
    engine::Callbacks onWorldOps;
    engine::Callbacks onPvp;

private:
    void OnEnable() override;
};

}  // namespace quorrel::GameScreen
