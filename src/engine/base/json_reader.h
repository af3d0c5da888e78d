#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/json.h"

namespace engine {

/// A place in a JSON file, for reading it strictly. Anything unexpected throws an `Error` that names the file and the
/// place, as in `scenes/Main.json: objects[Camera].position: expected a list, found a text`.
/// Cheap to copy; the readers of a document keep it alive.
class JsonReader {
public:
    JsonReader(Json document, std::string file);
    static JsonReader Parse(std::string_view text, std::string file);

    const Json& Value() const { return *_value; }
    const std::string& File() const;
    /// The file and the path from its root.
    std::string Place() const;
    /// The member's name, if this is a member of an object.
    std::string_view Name() const { return _name; }

    [[noreturn]] void Fail(std::string_view problem) const;

    /// Runs `action`, and puts this place before the message of whatever it throws.
    void Attribute(const std::function<void()>& action) const;

    bool Bool() const;
    int Int() const;
    int64_t Int64() const;
    float Float() const;
    double Double() const;
    const std::string& String() const;
    /// A list of exactly `count` numbers.
    std::vector<float> Floats(size_t count) const;

    std::vector<JsonReader> Elements() const;
    std::vector<JsonReader> Members() const;

    /// A member that must be there.
    JsonReader operator[](std::string_view name) const;
    /// A member that may be left out.
    std::optional<JsonReader> Find(std::string_view name) const;
    /// Fails if the object has any member but these.
    void AllowOnly(std::initializer_list<std::string_view> names) const;

private:
    struct Document;

    JsonReader At(const Json& value, std::string_view name) const;
    void Expect(bool holds, std::string_view wanted) const;

    std::shared_ptr<const Document> _document;
    const Json* _value;
    std::string_view _name;
};

}  // namespace engine
