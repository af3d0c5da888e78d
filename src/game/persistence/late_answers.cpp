#include "game/persistence/late_answers.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/date_time.h"
#include "engine/base/format.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/core/singleton.h"
#include "game/persistence/custom_prefs.h"
#include "game/services/time/app_date_time.h"

namespace quorrel {
namespace {

constexpr const char* SeenKey = "LateAnswers_SecondsSeen";
// Far beyond any save's life, and where a frame's length still counts in full.
constexpr double MostSecondsSeen = 1e12;

std::string Key(std::string_view record) {
    return std::string(record) + "_Unanswered_Key";
}

/// Where a wait began: the time seen then, and the trusted clock's ticks of UTC if it was validated, else 0.
struct Start {
    double seen = 0;
    int64_t trusted = 0;
};

template <class Number>
std::optional<Number> ReadNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

/// A count of seconds seen, which a damaged or hostile save may put out of bounds.
std::optional<double> ReadSeen(std::string_view text) {
    const std::optional<double> seen = ReadNumber<double>(text);
    return seen && *seen >= 0 && *seen <= MostSecondsSeen ? seen : std::nullopt;
}

/// The trusted clock's ticks of UTC, or none while it is not checked against the network or not validated.
std::optional<int64_t> TrustedTicks() {
    if (!Ovix::AppDateTime::IsEnabled() || !Ovix::AppDateTime::Validated()) {
        return std::nullopt;
    }
    return Ovix::AppDateTime::UtcNow().Ticks();
}

constexpr std::string_view SeenPrefix = "seen:";
constexpr std::string_view TrustedPrefix = " trusted:";

void Write(std::string_view record, const Start& start) {
    CustomPrefs::SetString(
        Key(record), fmt::format("{}{}{}{}", SeenPrefix, std::to_string(start.seen), TrustedPrefix, start.trusted));
}

/// A mark as `Write` gives it; none for any other text.
std::optional<Start> ReadStart(std::string_view text) {
    const size_t trustedAt = text.find(TrustedPrefix);
    if (!text.starts_with(SeenPrefix) || trustedAt == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<double> seen = ReadSeen(text.substr(SeenPrefix.size(), trustedAt - SeenPrefix.size()));
    const std::optional<int64_t> trusted = ReadNumber<int64_t>(text.substr(trustedAt + TrustedPrefix.size()));
    return seen && trusted && *trusted >= 0 ? std::optional(Start{*seen, *trusted}) : std::nullopt;
}

Start Now() {
    return {LateAnswers::SecondsSeen(), TrustedTicks().value_or(0)};
}

/// Counts the frames of every run, menus and levels alike.
class LateAnswersClock : public Ovix::AutoCreateManager<LateAnswersClock> {
public:
    static void Initialize() { Create(); }

private:
    void OnUpdate() override { LateAnswers::See(engine::Time::RealDelta()); }
};

const engine::Registered<LateAnswersClock> registered;
const engine::AfterFirstScene initialize(LateAnswersClock::Initialize, 10);

}  // namespace

double LateAnswers::SecondsSeen() {
    return ReadSeen(CustomPrefs::GetString(SeenKey)).value_or(0);
}

void LateAnswers::See(double seconds) {
    if (seconds > 0) {
        CustomPrefs::SetString(SeenKey, std::to_string(SecondsSeen() + std::min(seconds, MostSecondsInAFrame)));
    }
}

void LateAnswers::Mark(std::string_view record) {
    Write(record, Now());
}

void LateAnswers::Forget(std::string_view record) {
    CustomPrefs::DeleteKey(Key(record));
}

bool LateAnswers::MayStillCome(std::string_view record) {
    if (!CustomPrefs::HasKey(Key(record))) {
        return false;
    }
    const std::string text = CustomPrefs::GetString(Key(record));
    const std::optional<Start> start = ReadStart(text);
    if (!start && ReadNumber<int64_t>(text)) {
        // An older version's mark, by the device's date, which tells nothing of the time that has passed.
        Mark(record);
        return true;
    }
    if (!start) {
        // A mark that does not read counts as long past, so that no price waits for ever.
        return false;
    }

    const Start now = Now();
    const double seen = now.seen - start->seen;
    if (seen < 0 || (now.trusted && start->trusted && now.trusted < start->trusted)) {
        Mark(record);
        return true;
    }
    if (seen >= Seconds) {
        return false;
    }
    if (now.trusted && start->trusted) {
        return static_cast<double>(now.trusted - start->trusted) / engine::TicksPerSecond < Seconds;
    }
    if (now.trusted) {
        // From now on the trusted clock counts too, from the time seen so far.
        Write(record, {start->seen, now.trusted - static_cast<int64_t>(seen * engine::TicksPerSecond)});
    }
    return true;
}

}  // namespace quorrel
