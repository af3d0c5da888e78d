/*
 * Works out how much blood to show and picks the matching set of effects. A ban on blood comes
 * first, then the player's stored choice, then the remote configuration's default. SetBloodOn()
 * stores a level under the same key that GetLevel() reads.
 */
#include "game/ui/options/parental.h"

#include "engine/base/log.h"
#include "engine/base/stored_settings.h"
#include "engine/scene/runtime.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/persistence/custom_prefs.h"
#include "game/services/config/remote_config.h"
#include "game/world/blood_disabler.h"

namespace quorrel {
namespace {

constexpr std::string_view LevelKey = "ParentalLevel";

const engine::Registered<Parental> registered;

}  // namespace

void Parental::Level::Describe(engine::Type<Level>& type) {
    type.Field("normalHit", &Level::_normalHit).Required();
    type.Field("killCamHit", &Level::_killCamHit).Required();
    type.Field("wallFX", &Level::_wallFX);
    type.Field("groundFX", &Level::_groundFX);
}

void Parental::Config::Describe(engine::Type<Config>& type) {
    type.Field("EnabledLevel", &Config::enabledLevel);
    type.Field("DisabledLevel", &Config::disabledLevel);
    type.Field("DefaultEnabled", &Config::defaultEnabled);
}

void Parental::Describe(engine::Type<Parental>& type) {
    type.Field("levels", &Parental::_levels).Required();
}

bool Parental::Config::GetDefaul() const {
    engine::Log::Info("Get Default");
    return defaultEnabled;
}

Parental::Config Parental::GetConfig() {
    return *Ovix::Modules::RemoteConfig::Get<Config>("Parental");
}

int Parental::GetLevel() {
    if (App::BloodDisabler().ShouldDisable()) {
        return 0;
    }
    const Config config = GetConfig();
    const int byDefault = config.defaultEnabled ? config.enabledLevel : config.disabledLevel;
    // The engine's own settings serve as the fallback for CustomPrefs, and the configured default
    // as the fallback for both. With the defaults 2, 0 and true, a player who has never chosen
    // gets level 2.
    return CustomPrefs::GetInt(LevelKey, engine::Settings().GetInt(LevelKey, byDefault));
}

const Parental::Level& Parental::GetParentalLevel() const {
    // The level can come from remote configuration, so it is clamped to the list: with three
    // entries, 5 gives index 2 and -1 gives index 0.
    return _levels[engine::Clamp(GetLevel(), 0, static_cast<int>(_levels.size()) - 1)];
}

void Parental::SetBloodOn(bool on) {
    const Config config = GetConfig();
    // What is stored is the level's number, not on or off, so a later change to the configured
    // levels does not alter a choice already saved.
    CustomPrefs::SetInt(LevelKey, on ? config.enabledLevel : config.disabledLevel);
    App::SaveGame();
}

}  // namespace quorrel
