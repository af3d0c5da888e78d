// The commands that set up the time-limited events.

#include <optional>

#include "engine/base/date_time.h"
#include "engine/base/error.h"
#include "engine/base/format.h"
#include "game/campaign/level_data.h"
#include "game/core/app.h"
#include "game/liveops/events/time_limited_event_interactor.h"
#include "playtest/command.h"
#include "playtest/session.h"

namespace playtest {
namespace {

using quorrel::App;

// The clock reads that date, in UTC, from now on; before the game starts, the events lay out their weeks from it.
const Command date("date", "YYYY-MM-DDTHH:MM:SS", [](Session& session, const Arguments& arguments) {
    const std::optional<engine::DateTime> utc = engine::TryParseDateTime(arguments[0]);
    if (!utc) {
        throw engine::Error("\"{}\" is no date", arguments[0]);
    }
    session.Clock().SetUtcNow(utc->Kind() == engine::DateTimeKind::Local ? utc->ToUniversalTime() : *utc);
});

// Counts that many wins of an event's level, as if they had been played.
const Command winTimes("win-times", "ID COUNT", [](Session& session, const Arguments& arguments) {
    session.RunFrames(2);
    const engine::Ref<quorrel::TimeLimitedEventInteractor> events = App::TimeLimitedEventInteractor();
    for (const engine::Ref<quorrel::LevelData>& level :
         events ? events->AllLevels() : decltype(events->AllLevels()){}) {
        if (level->UniqueId() == arguments[0]) {
            for (int64_t win = 0; win < engine::ParseLong(arguments[1]); ++win) {
                level->Start();
                level->Win();
            }
            return;
        }
    }
    throw engine::Error("no event has the level {}", arguments[0]);
});

}  // namespace
}  // namespace playtest
