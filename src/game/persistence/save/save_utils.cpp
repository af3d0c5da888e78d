/*
 * Stores dates, spans and vectors as arrays of their parts and reads them back. Dates and spans
 * also load from a single number, taken as ticks.
 */
#include "game/persistence/save/save_utils.h"

namespace quorrel::Ovix::Core::SaveUtils {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

SaveArray SaveDateTime(DateTime date) {
    // The kind is not stored and loading assumes UTC, so a local time would come back shifted.
    if (date.Kind() != DateTimeKind::Utc) {
        throw engine::Error("DateTime should be UTC");
    }
    return SaveArray(
        {date.Year(), date.Month(), date.Day(), date.Hour(), date.Minute(), date.Second(), date.Millisecond()});
}

DateTime LoadDateTime(const SaveValue& value, DateTime fallback) {
    if (value.IsNumber()) {
        return DateTime::FromTicks(value.AsLong(), DateTimeKind::Utc);
    }
    if (!value.IsArray()) {
        return fallback;
    }
    const auto part = [&](int index) { return value.AsArray()[index].AsInt(); };
    // Reading the last part first makes an array shorter than seven fail here. A part that is no
    // number counts as 0.
    const int milliseconds = part(6);
    // Checked here because adding 1000 milliseconds would simply carry into the next second.
    if (milliseconds < 0 || milliseconds > 999) {
        throw engine::Error("A saved date has {} milliseconds", milliseconds);
    }
    return DateTime(part(0), part(1), part(2), part(3), part(4), part(5), DateTimeKind::Utc)
        .AddMilliseconds(milliseconds);
}

SaveArray SaveTimeSpan(TimeSpan span) {
    return SaveArray({span.Days(), span.Hours(), span.Minutes(), span.Seconds(), span.Milliseconds()});
}

TimeSpan LoadTimeSpan(const SaveValue& value) {
    if (!value.IsArray()) {
        // A value that is no number reads as 0, which gives an empty span.
        return TimeSpan::FromTicks(value.AsLong());
    }
    const auto part = [&](int index) { return value.AsArray()[index].AsInt(); };
    return TimeSpan::FromParts(part(0), part(1), part(2), part(3), part(4));
}

SaveArray SaveVector3(const engine::Vector3& vector) {
    return SaveArray({vector.x, vector.y, vector.z});
}

engine::Vector3 LoadVector3(const SaveValue& value) {
    if (!value.IsArray()) {
        return engine::Vector3(0);
    }
    const SaveArray& parts = value.AsArray();
    return {parts[0].AsFloat(), parts[1].AsFloat(), parts[2].AsFloat()};
}

}  // namespace quorrel::Ovix::Core::SaveUtils
