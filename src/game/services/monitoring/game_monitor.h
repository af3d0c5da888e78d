#pragma once

#include "game/core/singleton.h"
#include "game/services/monitoring/monitor.h"

namespace quorrel::Ovix::Modules {

/// Reports the frame rate and the memory in use to the monitoring. Nothing starts the reports in this edition.
class GameMonitor : public AutoCreateManager<GameMonitor> {
public:
    static constexpr float PerformanceReportInterval = 120;  // game seconds

    /// Makes the module.
    static void GameInitialized() { Create(); }
    static void SetIsGameplay(bool isGameplay) { Instance()->_isGameplay = isGameplay; }

    /// Logs "performanceReport" at every interval, for as long as it runs.
    engine::Routine PerformanceReporter();

private:
    Monitor _logger{"GameMonitor"};
    bool _isGameplay = false;
};

}  // namespace quorrel::Ovix::Modules
