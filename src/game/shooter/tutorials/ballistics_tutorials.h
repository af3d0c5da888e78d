#pragma once

#include "game/shooter/tutorials/level_tutorial.h"

namespace quorrel {

/// At the first zoom, holds fire while it explains a reading in the scope, then shows where to aim. In an edition
/// without ballistics it removes itself.
class BallisticsTutorial : public LevelTutorial {
public:
    static void Describe(engine::Type<BallisticsTutorial>& type);

private:
    virtual void ExplainReading() const = 0;
    virtual void ExplainOffset() const = 0;

    void OnStart() override;
    void OnMissionStart() override;
    void OnLevelEvent(EventManager::EventType type) override;
    engine::Routine Teach();

    float _indicatorTime = 0.8f;   // game seconds
    float _graduationTime = 3.5f;  // game seconds
};

/// Teaches the bullet's drop.
class TutorialDistance : public BallisticsTutorial {
private:
    void ExplainReading() const override;
    void ExplainOffset() const override;
};

/// Teaches the bullet's drift.
class TutorialWind : public BallisticsTutorial {
private:
    void ExplainReading() const override;
    void ExplainOffset() const override;
};

}  // namespace quorrel
