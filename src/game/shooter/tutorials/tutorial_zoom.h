#pragma once

#include "game/shooter/tutorials/level_tutorial.h"

namespace quorrel {

/// Teaches the zoom control: reminds a player who leaves the slider alone, or asks for a second press of the button.
class TutorialZoom : public LevelTutorial {
public:
    static void Describe(engine::Type<TutorialZoom>& type);

private:
    void OnMissionStart() override;
    void OnSliderMoved();
    void OnButtonPressed();
    void Finish() const;

    float _showDelay = 0.5f;           // game seconds
    float _sliderReminderTime = 4.0f;  // game seconds
    bool _showed = false;
    engine::RoutineHandle _reminder;
};

}  // namespace quorrel
