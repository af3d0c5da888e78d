#pragma once

#include <memory>

#include "desktop/host.h"
#include "engine/base/temporary_folder.h"
#include "engine/scene/clock.h"
#include "engine/scene/runtime.h"
#include "game/core/app.h"

/// The real engine and content, in a folder of its own, on a stepped clock.
struct RunningEngine {
    engine::TemporaryFolder folder;
    engine::SteppedClock clock;
    std::unique_ptr<engine::Runtime> runtime;

    RunningEngine() {
        engine::RuntimeOptions options;
        options.folders = {engine::Folders::InstalledContent(), folder / "data", folder / "cache"};
        options.clock = &clock;
        runtime = std::make_unique<engine::Runtime>(std::move(options));
    }
};

/// The real game with the desktop's answers to the bridge, with its application root in an empty scene.
struct RunningGame : RunningEngine {
    /// Started once, and never torn down: the fuzzer ends the process with `exit`, after which the tables that the
    /// game's quit needs may already be gone.
    static RunningGame* ForTheWholeRun() {
        static RunningGame* const game = std::make_unique<RunningGame>().release();
        return game;
    }

    RunningGame() {
        desktop::InstallServices();
        quorrel::App::CreateSingleton();
        Frame();
    }

    void Frame() { runtime->Frame(false); }
};
