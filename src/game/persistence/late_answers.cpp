#include "game/persistence/late_answers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/base/date_time.h"
#include "engine/scene/time.h"
#include "game/persistence/custom_prefs.h"

namespace quorrel {
namespace {

std::string Key(std::string_view record) {
    return std::string(record) + "_Unanswered_Key";
}

}  // namespace

void LateAnswers::Mark(std::string_view record) {
    CustomPrefs::SetString(Key(record), std::to_string(engine::Time::UtcNow().Ticks()));
}

void LateAnswers::Forget(std::string_view record) {
    CustomPrefs::DeleteKey(Key(record));
}

bool LateAnswers::MayStillCome(std::string_view record) {
    if (!CustomPrefs::HasKey(Key(record))) {
        return false;
    }
    // In ticks of UTC. A mark that does not read counts as long past, so that no price waits for ever.
    const std::string text = CustomPrefs::GetString(Key(record));
    int64_t since = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), since);
    if (error != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    const int64_t now = engine::Time::UtcNow().Ticks();
    return std::abs(static_cast<double>(now - since)) / engine::TicksPerSecond < Seconds;
}

}  // namespace quorrel
