/*
 * Binds two sections of the remote configuration to their field names, returns copies of them, and
 * applies a changed configuration to touch control, AB tests, levels and pricing.
 */
#include "game/app/app_config.h"

#include "engine/scene/type.h"
#include "game/services/config/remote_config.h"
#include "game/store/pricing/pricing_test.h"

namespace quorrel {

void LevelBan::Describe(engine::Type<LevelBan>& type) {
    type.Field("Id", &LevelBan::Id);
    type.Field("RepetitionNumber", &LevelBan::RepetitionNumber);
}

void App::Config::Describe(engine::Type<Config>& type) {
    type.Field("ABTests", &Config::ABTests);
    type.Field("ABFinish", &Config::ABFinish);
    type.Field("BannedLevels", &Config::BannedLevels);
    type.Field("DefaultControlTouch", &Config::DefaultControlTouch);
    type.Field("BannedUserIds", &Config::BannedUserIds);
}

std::vector<float> App::Config::GetABTestChances(ABTest test) const {
    // The map is keyed by the enumerator's name as text, so renaming a test in the enum would
    // detach it from its configured weights.
    const auto found = ABTests.find(engine::EnumName(test));
    return found != ABTests.end() ? found->second : std::vector{0.0f};
}

void App::LevelsConfig::Describe(engine::Type<LevelsConfig>& type) {
    type.Field("SpecialLevelsRequireVantor", &LevelsConfig::SpecialLevelsRequireVantor);
}

App::Config App::GetConfig() {
    return *Ovix::Modules::RemoteConfig::Get<Config>("App");
}

App::LevelsConfig App::GetLevelsConfig() {
    return *Ovix::Modules::RemoteConfig::Get<LevelsConfig>("LevelsConfig");
}

void App::OnRemoteConfigChanged() {
    // Set by a save that holds the control setting or by a loaded level; from then on the
    // configured default no longer replaces it.
    if (!_isTouchControlsDetermined) {
        SetUseTouchControl(GetConfig().DefaultControlTouch);
    }
    CheckABTests();
    UpdateLevelsConfig();
    PricingTest().ProcessGroup();
}

}  // namespace quorrel
