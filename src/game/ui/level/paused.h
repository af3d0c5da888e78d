#pragma once

#include <string>

#include "engine/scene/component.h"

namespace widgets {
class Button;
class Label;
}  // namespace widgets

namespace quorrel::Menu {
class WindowManager;
}

namespace quorrel::GameScreen {

/// The pause screen, with its panel of options. It only reports what the player chose. The back key acts as it goes
/// down: it closes the options, or else resumes.
class Paused : public engine::Component {
public:
    static void Describe(engine::Type<Paused>& type);

    engine::Event<> Menu;
    engine::Event<> Retry;
    engine::Event<> Resume;

    /// The top bar's; either may be none.
    engine::Ref<engine::SceneObject> OptionsButton;
    engine::Ref<engine::SceneObject> BackButton;

    /// Texts, not keys.
    void SetInfo(const std::string& briefShort, const std::string& briefing);

    void OnResume() { Resume(); }
    void OnMenu() { Menu(); }
    void OnRetry() { Retry(); }
    void OnShowOptions();
    void OnBack();
    void UpdateOptions();

private:
    void OnUpdate() override;

    engine::Ref<widgets::Label> _briefShort;
    engine::Ref<widgets::Label> _briefing;
    engine::Ref<widgets::Button> _retryButton;
    engine::Ref<widgets::Button> _retryButtonNoEnergy;
    engine::Ref<engine::SceneObject> _options;
    engine::Ref<quorrel::Menu::WindowManager> _popupsWindowManager;
};

}  // namespace quorrel::GameScreen
