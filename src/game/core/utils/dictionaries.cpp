/*
 * Reads values leniently from JSON objects and edits or prints their members. `PlainText` is the
 * common ground: the number readers parse its result, so numbers held as strings work too, and it
 * decides what counts as empty when a member is added. The functions that change an object in
 * place do so through the reference they are given, while `Merge` returns its own copy.
 */
#include "game/core/utils/dictionaries.h"

#include <utility>

#include "engine/base/error.h"
#include "engine/base/format.h"
#include "engine/base/scalar.h"
#include "engine/base/text.h"

namespace quorrel::VantorUtils {
namespace {

using engine::Json;

// Anything that is not an object counts as one without members. The empty one is static because a
// reference to it is returned.
const Json::Object& MembersOf(const Json& object) {
    static const Json::Object none;
    return object.IsObject() ? object.AsObject() : none;
}

}  // namespace

// Strings come out without quotes and null as empty text; integers, arrays and objects fall
// through to their JSON form.
std::string PlainText(const Json& value) {
    if (value.IsString()) {
        return value.AsString();
    }
    if (value.IsFloat()) {
        return engine::ToText(value.AsNumber());
    }
    if (value.IsBool()) {
        return engine::ToText(value.AsBool());
    }
    return value.IsNull() ? "" : value.Dump();
}

Json Fetch(const Json& object, std::string_view key, Json fallback) {
    const Json& value = object[key];
    return value.IsNull() ? std::move(fallback) : value;
}

int FetchInt(const Json& object, std::string_view key) {
    const Json& value = object[key];
    if (value.IsNull() || value.IsBool()) {
        // True is 1; null and false are 0.
        return value == Json(true) ? 1 : 0;
    }
    // A fraction is rounded before it becomes text, so 2.7 is read as 3. The overload with a
    // fallback does not round, but hands the number's text straight to the parser.
    return engine::ParseInt(PlainText(value.IsFloat() ? Json(engine::ToLong(engine::Round(value.AsNumber()))) : value));
}

int FetchInt(const Json& object, std::string_view key, int fallback) {
    return engine::TryParseInt(PlainText(object[key])).value_or(fallback);
}

float FetchFloat(const Json& object, std::string_view key, float fallback) {
    return static_cast<float>(FetchDouble(object, key, fallback));
}

double FetchDouble(const Json& object, std::string_view key, double fallback) {
    const Json& value = object[key];
    return value.IsNumber() ? value.AsNumber() : engine::TryParseDouble(PlainText(value)).value_or(fallback);
}

Json FetchNullable(const Json& object, std::string_view key, Json fallback) {
    const Json& value = object[key];
    // Integers and fractions are told apart as well: with a fallback of 0, a value of 1.5 is
    // refused and 0 returned.
    const bool sameKind = value.KindName() == fallback.KindName() && value.IsInteger() == fallback.IsInteger();
    return sameKind ? value : std::move(fallback);
}

// Takes integers only, not text that holds one. On failure the result is overwritten with -1, as
// for 3,000,000,000, which exceeds an int.
bool TryParse(const Json& value, int& result) {
    const bool fits = value.IsInteger() && std::in_range<int>(value.AsInteger());
    result = fits ? static_cast<int>(value.AsInteger()) : -1;
    return fits;
}

Json Merge(Json first, const std::vector<Json>& others) {
    for (const Json& other : others) {
        for (const auto& [key, value] : MembersOf(other)) {
            first.Set(key, value);
        }
    }
    return first;
}

// The pairs are worked through in order on the same object, so with a to b and then b to c, the
// value of a ends up under c and counts as two moves. Lists of unequal length give -1 and change
// nothing.
int RenameKeys(Json& object, const std::vector<std::string>& oldKeys, const std::vector<std::string>& newKeys) {
    if (oldKeys.size() != newKeys.size()) {
        return -1;
    }
    int moved = 0;
    for (size_t index = 0; index < oldKeys.size(); ++index) {
        if (const Json* found = object.Find(oldKeys[index])) {
            // Copied first, since erasing the member would leave the pointer dangling.
            Json value = *found;
            std::erase_if(object.AsObject(),
                          [&](const Json::Member& member) { return member.first == oldKeys[index]; });
            object.Set(newKeys[index], std::move(value));
            ++moved;
        }
    }
    return moved;
}

void AddIfNotEmpty(Json& object, std::string_view key, Json value) {
    // Emptiness is tested before the duplicate check, so an empty value for an existing key is
    // ignored and raises no error. An empty object is not empty here, as its text is "{}".
    if (PlainText(value).empty()) {
        return;
    }
    if (object.Find(key) != nullptr) {
        throw engine::Error("The key \"{}\" has already been added", key);
    }
    object.Set(key, std::move(value));
}

// For logs: 1 under a and null under b give "{a=1,b=}". Nothing is escaped, so the text cannot be
// read back reliably.
std::string ToDebugString(const Json& object) {
    std::vector<std::string> entries;
    for (const auto& [key, value] : MembersOf(object)) {
        entries.push_back(key + "=" + PlainText(value));
    }
    return "{" + engine::Join(entries, ",") + "}";
}

}  // namespace quorrel::VantorUtils
