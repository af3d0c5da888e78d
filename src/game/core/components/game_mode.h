#pragma once

#include "engine/scene/callbacks.h"
#include "engine/scene/component.h"
#include "game/core/app_state.h"

namespace quorrel {

/// Sets the game mode, when it is enabled or when it is called.
class GameModeSetter : public engine::Component {
public:
    static void Describe(engine::Type<GameModeSetter>& type);

    void SetGameMode();

private:
    void OnEnable() override;

    bool _setOnEnable = false;
    GameMode _gameMode = GameMode::Default;
};

/// Runs the calls for the game mode in which it is created.
class GameModeAdaptor : public engine::Component {
public:
    static void Describe(engine::Type<GameModeAdaptor>& type);

    engine::Callbacks Default;
    engine::Callbacks WorldOps;
    engine::Callbacks PVP;

private:
    void OnCreate() override;
};

/// Lets a scene carry an object for one edition only: without the flag, the object hides whenever it is shown.
class ChinaGameobjectEnabler : public engine::Component {
public:
    static void Describe(engine::Type<ChinaGameobjectEnabler>& type);

private:
    void OnEnable() override { Owner().SetActive(_enable); }

    bool _enable = false;
};

}  // namespace quorrel
