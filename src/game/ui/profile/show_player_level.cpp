/*
 * Moves an experience bar gradually towards the profile's values. The profile's events set the
 * shown experience and level back to the old values, and OnUpdate then walks them forward frame by
 * frame until they agree with the profile. ShowLevel and UpdateBar draw from the shown pair, not
 * from the profile's current one.
 */
#include "game/ui/profile/show_player_level.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/ui/top_bar/top_bar_ui.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/label.h"

namespace quorrel {

const engine::Registered<ShowPlayerLvl> registered;

void ShowPlayerLvl::Describe(engine::Type<ShowPlayerLvl>& type) {
    type.Field("onLvlChange", &ShowPlayerLvl::onLvlChange);
    type.Field("xpLevelProgress", &ShowPlayerLvl::_xpLevelProgress).Required();
    type.Field("xpLocalizedText", &ShowPlayerLvl::_xpLocalizedText).Required();
}

void ShowPlayerLvl::OnCreate() {
    const engine::Ref<User::Profile> user = App::User();
    // Only the starting point is taken from the event; OnUpdate reads the new value from the
    // profile itself.
    user->XPChanged.Add(this, [this](int oldXp, int) { _currentXP = static_cast<float>(oldXp); });
    user->XPLevelChanged.Add(this, [this](int oldLevel, int, const RewardsData::Info&) { _currentXPLvl = oldLevel; });
    _currentXPLvl = user->XPLevel();
    _currentXP = static_cast<float>(user->XP());
    ShowLevel();
    UpdateBar();
}

void ShowPlayerLvl::OnUpdate() {
    constexpr float XpPerLevelAndSecond = 0.5f;
    if (TopBarUI::Locked()) {
        return;
    }
    const engine::Ref<User::Profile> user = App::User();
    const bool behind = _currentXPLvl != user->XPLevel();
    // While the level shown lags behind, the goal is the end of that level. Going from level 4 to
    // level 6 with 30 points, the bar fills up for level 4, restarts at 0 on level 6 and climbs to
    // 30.
    const auto target = static_cast<float>(behind ? user->GetXPToNextLevel(_currentXPLvl) : user->XP());
    if (behind && _currentXP >= target) {
        _currentXP = 0.0f;
        _currentXPLvl = user->XPLevel();
        ShowLevel();
        onLvlChange();
    } else {
        // The pace grows with the level shown: at level 10 it is 10 * 0.5 = 5 points a second.
        const float step = static_cast<float>(_currentXPLvl) * XpPerLevelAndSecond * engine::Time::RealDelta();
        _currentXP = engine::MoveTowards(_currentXP, target, step);
    }
    UpdateBar();
}

void ShowPlayerLvl::ShowLevel() const {
    Get<widgets::Label>()->SetText(widgets::Localization::Format(_xpLocalizedText, _currentXPLvl));
}

void ShowPlayerLvl::UpdateBar() const {
    _xpLevelProgress->SetValue(_currentXP / static_cast<float>(App::User()->GetXPToNextLevel(_currentXPLvl)));
}

}  // namespace quorrel
