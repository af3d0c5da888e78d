/*
 * Supplies the weapon banner with the tournament's first-place weapon and leads to the tournament
 * screen on accept. Show picks the weapon before the base class shows anything, since the
 * inherited OnEnable and Present depend on it.
 */
#include "game/liveops/banners/world_ops_banner.h"

#include "engine/base/text.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/tournament/tournament_manager.h"
#include "game/tournament/tournament_rewards.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "game/weapons/weapon_data.h"
#include "widgets/label.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<WorldOpsBanner> registered;

}  // namespace

void WorldOpsBanner::Describe(engine::Type<WorldOpsBanner>& type) {
    type.Base<WeaponStartupBanner>();
    type.Field("worldOpsScreen", &WorldOpsBanner::_worldOpsScreen).Required();
}

engine::Ref<WeaponData> WorldOpsBanner::WeaponToShow() {
    const engine::Ref<TournamentManager> manager = App::TournamentManager();
    if (!manager || !manager->IsEnabled()) {
        return nullptr;
    }
    return manager->RewardRepository().RewardForPosition(0).Weapon();
}

engine::Json WorldOpsBanner::Parameters() const {
    const engine::Ref<TournamentManager> manager = App::TournamentManager();
    // Also works with no weapon or no manager: the name is then empty and the id 0.
    return engine::Json::Object{{"weapon", _weapon ? _weapon->Name() : std::string()},
                                {"TournamentId", manager ? manager->TournamentId() : 0}};
}

void WorldOpsBanner::Show() {
    _weapon = WeaponToShow();
    // With no weapon the base Show is not called at all.
    if (_weapon) {
        StartupBanner::Show();
    }
}

void WorldOpsBanner::Present() {
    // No null test is needed, as OnEnable calls this only when _weapon is set.
    _weaponTitle->SetText(engine::ToUpper(_weapon->Title() + " " + _weapon->PureWeaponCategoryText()));
}

void WorldOpsBanner::OnAccept() {
    StartupBanner::OnAccept();
    _control->ShowScreen(_worldOpsScreen);
    CloseParent();
}

}  // namespace quorrel::Menu
