/*
 * Connects scene objects to the application's game mode. GameModeSetter writes the mode through
 * App, and GameModeAdaptor reads it back once, at its creation, to choose which authored calls to
 * run.
 */
#include "game/core/components/game_mode.h"

#include "engine/scene/type.h"
#include "game/core/app.h"

namespace quorrel {

const engine::Registered<GameModeSetter, GameModeAdaptor, ChinaGameobjectEnabler> registered;

void GameModeSetter::Describe(engine::Type<GameModeSetter>& type) {
    type.Field("SetOnEnable", &GameModeSetter::_setOnEnable);
    type.Field("gameMode", &GameModeSetter::_gameMode);
    type.Method("SetGameMode", &GameModeSetter::SetGameMode);
}

void GameModeSetter::SetGameMode() {
    App::SetCurrentGameMode(_gameMode);
}

void GameModeSetter::OnEnable() {
    if (_setOnEnable) {
        SetGameMode();
    }
}

void GameModeAdaptor::Describe(engine::Type<GameModeAdaptor>& type) {
    type.Field("Default", &GameModeAdaptor::Default);
    type.Field("WorldOps", &GameModeAdaptor::WorldOps);
    type.Field("PVP", &GameModeAdaptor::PVP);
}

// The mode has to be set before this object is created, since a later change does not run the
// calls again. Every case returns, so the throw is reached only by a value outside the three
// modes.
void GameModeAdaptor::OnCreate() {
    switch (App::CurrentGameMode()) {
        case GameMode::Default:
            return Default();
        case GameMode::WorldOps:
            return WorldOps();
        case GameMode::PVP:
            return PVP();
    }
    throw engine::Error("The game mode {} is out of range", engine::EnumName(App::CurrentGameMode()));
}

void ChinaGameobjectEnabler::Describe(engine::Type<ChinaGameobjectEnabler>& type) {
    type.Field("enable", &ChinaGameobjectEnabler::_enable);
}

}  // namespace quorrel
