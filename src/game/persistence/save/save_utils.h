#pragma once

#include "engine/base/date_time.h"
#include "engine/base/error.h"
#include "engine/base/format.h"
#include "engine/base/vector.h"
#include "game/persistence/save/saveable.h"

/// How dates, spans, vectors and enumerations are stored. An absent value, or one of another kind, loads as the
/// default. An array that is too short, or whose parts make no sense, is an `engine::Error`.
namespace quorrel::Ovix::Core::SaveUtils {

/// To the millisecond. A date that is not UTC is an `engine::Error`.
SaveArray SaveDateTime(engine::DateTime date);
engine::DateTime LoadDateTime(const SaveValue& value, engine::DateTime fallback);

SaveArray SaveTimeSpan(engine::TimeSpan span);
engine::TimeSpan LoadTimeSpan(const SaveValue& value);

SaveArray SaveVector3(const engine::Vector3& vector);
engine::Vector3 LoadVector3(const SaveValue& value);

template <class Enum>
SaveString SaveEnum(Enum value) {
    return engine::EnumName(value);
}

/// None for a text that is neither a member's name nor a number.
template <class Enum>
std::optional<Enum> TryLoadEnum(const SaveValue& value) {
    if (!value.IsString()) {
        return Enum{};
    }
    const std::optional<int> number = engine::TryParseInt(value.AsString());
    return number ? static_cast<Enum>(*number) : engine::ParseEnum<Enum>(value.AsString());
}

/// An `engine::Error` where `TryLoadEnum` gives none.
template <class Enum>
Enum LoadEnum(const SaveValue& value) {
    const std::optional<Enum> member = TryLoadEnum<Enum>(value);
    if (!member) {
        throw engine::Error("The saved name \"{}\" is unknown", value.AsString());
    }
    return *member;
}

}  // namespace quorrel::Ovix::Core::SaveUtils

namespace quorrel {
namespace SaveUtils = Ovix::Core::SaveUtils;
}
