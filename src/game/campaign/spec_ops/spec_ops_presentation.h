#pragma once

#include "game/ui/windows/window.h"

namespace widgets {
class Label;
}

namespace quorrel {
class LevelData;
class SpecOpsCard;
class SpecOpsCardList;
}  // namespace quorrel

namespace quorrel::Menu {

/// The short show over the strip of Spec Ops cards, before a level's first win and after it. It cannot be left until
/// its bottom bar shows, and keeps the menus from going back meanwhile. After a start it stays until the level loads.
class SpecOpsPresentation final : public PopupWindow {
public:
    using PopupWindow::Dismiss;

    static void Describe(engine::Type<SpecOpsPresentation>& type);

    void ShowStart(const LevelData& level);
    void ShowFinish(const LevelData& level);
    /// Until the player continues.
    bool Running() const { return _running; }
    void OnContinue();
    /// Continues, if the bottom bar shows.
    void Dismiss(bool instant) override;

private:
    using Sequence = engine::Routine (SpecOpsPresentation::*)();

    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

    void Select(const LevelData& level);
    void Run(Sequence sequence);
    engine::Routine Intro();
    engine::Routine StartFirstMission();
    engine::Routine StartMission();
    engine::Routine FinishMission();
    engine::Routine FinishLastMission();

    /// Covers the screen, and shows the cards of those cities behind the cover.
    engine::Routine Begin(std::vector<int> cities);
    engine::Routine Fade(bool in);
    engine::Routine Glide(float speed, int city, int card);
    /// Passes slowly along a city's cards, and rushes back to the first.
    engine::Routine Survey(int city);
    engine::Routine SlideToMission();
    engine::Routine Brief();
    engine::Routine CrossOut(engine::Ref<SpecOpsCard> card);
    engine::Routine AnnounceNext(engine::Ref<SpecOpsCard> card);
    engine::Routine End();
    void ShowBar();

    engine::Ref<SpecOpsCardList> _cardList;
    engine::Ref<engine::SceneObject> _bottonbar;
    float _showBarDelay = 0;  // seconds
    engine::Ref<widgets::Label> _currentCityTitle;
    engine::Ref<widgets::Tweener> _fade;
    engine::Ref<engine::SceneObject> _content;
    std::vector<engine::Ref<widgets::Tweener>> _tweensDismiss;

    int _cityToSelect = 0;
    int _specOpsToSelect = 0;
    bool _running = false;
};

}  // namespace quorrel::Menu
