/*
 * Stores a JSON value as one variant and gives checked access to it. The `As` functions share one
 * test that throws on the wrong kind, while `Find` and `[]` answer softly for a member that is not
 * there. `Set` and `Add` build values up on top of these.
 */
#include "engine/base/json.h"

#include <algorithm>
#include <charconv>

#include "engine/base/error.h"

namespace engine {
namespace {

// Goes through the decimal text: 0.1f becomes the double 0.1, where plain widening gives
// 0.10000000149.
double ShortestDouble(float value) {
    char text[32];
    const char* end = std::to_chars(std::begin(text), std::end(text), value).ptr;
    double result = value;
    std::from_chars(text, end, result);
    return result;
}

}  // namespace

Json::Json() = default;
Json::Json(std::nullptr_t) {}
Json::Json(bool value) : _value(value) {}
Json::Json(int64_t value) : _value(value) {}
Json::Json(double value) : _value(value) {}
Json::Json(float value) : _value(ShortestDouble(value)) {}
Json::Json(const char* value) : _value(std::string(value)) {}
Json::Json(std::string_view value) : _value(std::string(value)) {}
Json::Json(std::string value) : _value(std::move(value)) {}
Json::Json(Array value) : _value(std::move(value)) {}
Json::Json(Object value) : _value(std::move(value)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json& Json::operator=(const Json&) = default;
Json& Json::operator=(Json&&) noexcept = default;
Json::~Json() = default;

std::string_view Json::KindName() const {
    // In the order of the variant's alternatives, since its index picks the name.
    constexpr std::string_view Names[] = {"null",   "true or false", "a whole number", "a number",
                                          "a text", "a list",        "an object"};
    return Names[_value.index()];
}

template <class Kind>
const Kind& Json::As(std::string_view wanted) const {
    if (const Kind* value = std::get_if<Kind>(&_value)) {
        return *value;
    }
    throw Error("expected {}, found {}", wanted, KindName());
}

bool Json::AsBool() const {
    return As<bool>("true or false");
}

int64_t Json::AsInteger() const {
    return As<int64_t>("a whole number");
}

double Json::AsNumber() const {
    // Integers beyond 2^53 may lose their last digits here.
    return IsInteger() ? static_cast<double>(AsInteger()) : As<double>("a number");
}

const std::string& Json::AsString() const {
    return As<std::string>("a text");
}

const Json::Array& Json::AsArray() const {
    return As<Array>("a list");
}

Json::Array& Json::AsArray() {
    // Casting const away is allowed because this overload runs on a value that is not const.
    return const_cast<Array&>(std::as_const(*this).AsArray());
}

const Json::Object& Json::AsObject() const {
    return As<Object>("an object");
}

Json::Object& Json::AsObject() {
    return const_cast<Object&>(std::as_const(*this).AsObject());
}

const Json* Json::Find(std::string_view name) const {
    if (!IsObject()) {
        return nullptr;
    }
    const Object& members = AsObject();
    const auto found = std::ranges::find(members, name, &Member::first);
    return found == members.end() ? nullptr : &found->second;
}

const Json& Json::operator[](std::string_view name) const {
    // One lasting null, so that the reference stays valid and lookups can be chained through
    // missing members.
    static const Json null;
    const Json* member = Find(name);
    return member ? *member : null;
}

Json& Json::Set(std::string_view name, Json value) {
    if (IsNull()) {
        _value = Object();
    }
    if (const Json* member = Find(name)) {
        // The member keeps its place in the order.
        return const_cast<Json&>(*member) = std::move(value);
    }
    // Any other kind throws in `AsObject`. The returned reference lasts until the vector next has
    // to move its members.
    return AsObject().emplace_back(name, std::move(value)).second;
}

Json& Json::Add(Json value) {
    if (IsNull()) {
        _value = Array();
    }
    return AsArray().emplace_back(std::move(value));
}

bool Json::operator==(const Json& other) const {
    // The kind counts, so 1 and 1.0 differ, and so does the order of members.
    return _value == other._value;
}

}  // namespace engine
