#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

/// A JSON value. Objects keep their members in order, and integers stay apart from floats.
/// Asking a value for a kind that it is not throws `Error`. To read an authored file, wrap it in a `JsonReader`.
class Json {
public:
    using Array = std::vector<Json>;
    using Member = std::pair<std::string, Json>;
    using Object = std::vector<Member>;

    static constexpr size_t MaxBytes = 64 << 20;
    static constexpr size_t MaxDepth = 128;

    Json();
    Json(std::nullptr_t);
    Json(bool value);
    Json(int64_t value);
    template <std::integral Integer>
    Json(Integer value) : Json(static_cast<int64_t>(value)) {}
    Json(double value);
    /// Keeps the float's shortest decimal form: 0.1f is written as 0.1.
    Json(float value);
    Json(const char* value);
    Json(std::string_view value);
    Json(std::string value);
    Json(Array value);
    Json(Object value);
    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(const Json&);
    Json& operator=(Json&&) noexcept;
    ~Json();

    /// Throws `Error`, with the line and column, for text that is not JSON, too long or too deep.
    /// Of members with the same name, the last counts.
    static Json Parse(std::string_view text);
    /// Throws as `Parse` does, and builds nothing: for text that another reader will take apart.
    static void Check(std::string_view text);
    /// The same for a file that a person wrote: errors name `file`, comments are allowed and a repeated name is not.
    static Json ParseAuthored(std::string_view text, std::string_view file);

    /// Compact text, or indented text if `indent` is above 0. Invalid UTF-8 is replaced.
    std::string Dump(int indent = 0) const;

    bool IsNull() const { return std::holds_alternative<std::nullptr_t>(_value); }
    bool IsBool() const { return std::holds_alternative<bool>(_value); }
    bool IsInteger() const { return std::holds_alternative<int64_t>(_value); }
    bool IsFloat() const { return std::holds_alternative<double>(_value); }
    bool IsNumber() const { return IsInteger() || IsFloat(); }
    bool IsString() const { return std::holds_alternative<std::string>(_value); }
    bool IsArray() const { return std::holds_alternative<Array>(_value); }
    bool IsObject() const { return std::holds_alternative<Object>(_value); }

    /// "a number", "a list" and so on, for error messages.
    std::string_view KindName() const;

    bool AsBool() const;
    int64_t AsInteger() const;
    /// Takes integers too.
    double AsNumber() const;
    const std::string& AsString() const;
    const Array& AsArray() const;
    Array& AsArray();
    const Object& AsObject() const;
    Object& AsObject();

    /// The member of that name. None if there is no such member or this is not an object.
    const Json* Find(std::string_view name) const;
    /// The member of that name, or null.
    const Json& operator[](std::string_view name) const;
    /// Adds or replaces a member and returns it. Null becomes an object first.
    Json& Set(std::string_view name, Json value);
    /// Appends an element and returns it. Null becomes a list first.
    Json& Add(Json value);

    bool operator==(const Json& other) const;

private:
    template <class Kind>
    const Kind& As(std::string_view wanted) const;

    std::variant<std::nullptr_t, bool, int64_t, double, std::string, Array, Object> _value;
};

}  // namespace engine
