#pragma once

#include "engine/scene/callbacks.h"
#include "engine/scene/component.h"
#include "widgets/localization.h"

namespace widgets {
class ProgressBar;
}

namespace quorrel {

/// Shows the player's level on the label of its object, and the experience on a bar. The bar fills gradually, rolls
/// over once however many levels were gained, and stands still while the top bar is locked.
class ShowPlayerLvl : public engine::Component {
public:
    static void Describe(engine::Type<ShowPlayerLvl>& type);

    /// When the level shown changes.
    engine::Callbacks onLvlChange;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void ShowLevel() const;
    void UpdateBar() const;

    engine::Ref<widgets::ProgressBar> _xpLevelProgress;
    widgets::TextKey _xpLocalizedText;

    float _currentXP = 0.0f;
    int _currentXPLvl = 0;
};

}  // namespace quorrel
