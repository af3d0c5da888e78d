/*
 * Reads values from an authored JSON document and reports what does not fit by file and place. A
 * reader is a pointer to one value plus a share in the document, so readers for elements and
 * members, made by `At`, keep the whole document alive. Typed reads check through `Expect`, and
 * failures end in `Fail`, which has `Place` search the tree for the path and then throws.
 */
#include "engine/base/json_reader.h"

#include <algorithm>
#include <cmath>

#include "engine/base/error.h"

namespace engine {
namespace {

/// The path from `from` down to `target`. Only errors need it, so it is searched for instead of being carried along.
std::optional<std::string> PathTo(const Json& from, const Json* target) {
    // Addresses are compared, not contents, since equal values may occur twice.
    if (&from == target) {
        return "";
    }
    if (from.IsObject()) {
        for (const auto& [name, member] : from.AsObject()) {
            if (const auto rest = PathTo(member, target)) {
                return "." + name + *rest;
            }
        }
    } else if (from.IsArray()) {
        for (const Json& element : from.AsArray()) {
            if (const auto rest = PathTo(element, target)) {
                // A list element goes by its "name" text if it has one, else by its index:
                // "items[sword].damage" or "items[2].damage". Looking up a name in a non-object
                // gives null.
                const Json& name = element["name"];
                const auto index = &element - from.AsArray().data();
                return fmt::format("[{}]{}", name.IsString() ? name.AsString() : std::to_string(index), *rest);
            }
        }
    }
    return std::nullopt;
}

}  // namespace

// Shared by the readers of one document. It stays put while readers are copied, so their pointers
// into `root` hold; `root` must not change afterwards.
struct JsonReader::Document {
    Json root;
    std::string file;
};

JsonReader::JsonReader(Json document, std::string file)
    : _document(std::make_shared<Document>(std::move(document), std::move(file))), _value(&_document->root) {}

JsonReader JsonReader::Parse(std::string_view text, std::string file) {
    Json document = Json::ParseAuthored(text, file);
    return {std::move(document), std::move(file)};
}

const std::string& JsonReader::File() const {
    return _document->file;
}

std::string JsonReader::Place() const {
    const std::string path = PathTo(_document->root, _value).value_or("");
    // The root has no path and gives the file alone. A leading dot is dropped and a leading
    // bracket stays: "a.json: items[2]".
    return path.empty() ? File() : File() + ": " + path.substr(path.starts_with('.') ? 1 : 0);
}

void JsonReader::Fail(std::string_view problem) const {
    throw Error("{}: {}", Place(), problem);
}

// Puts the place before the text of an exception from code that knows no file. What is not a
// `std::exception` passes through unchanged.
void JsonReader::Attribute(const std::function<void()>& action) const {
    try {
        action();
    } catch (const std::exception& error) {
        Fail(error.what());
    }
}

void JsonReader::Expect(bool holds, std::string_view wanted) const {
    if (!holds) {
        Fail(fmt::format("expected {}, found {}", wanted, _value->KindName()));
    }
}

JsonReader JsonReader::At(const Json& value, std::string_view name) const {
    // The copy carries the share in the document; `value` must lie in that document, or `PathTo`
    // cannot find it.
    JsonReader reader = *this;
    reader._value = &value;
    reader._name = name;
    return reader;
}

bool JsonReader::Bool() const {
    Expect(_value->IsBool(), "true or false");
    return _value->AsBool();
}

int JsonReader::Int() const {
    // Tested before the cast, which would wrap 2147483648 to a negative number.
    if (!std::in_range<int>(Int64())) {
        Fail("the number is out of range");
    }
    return static_cast<int>(Int64());
}

int64_t JsonReader::Int64() const {
    Expect(_value->IsInteger(), "a whole number");
    return _value->AsInteger();
}

float JsonReader::Float() const {
    // Casting a double beyond the float range is undefined, so 1e39 stops here.
    if (std::abs(Double()) > std::numeric_limits<float>::max()) {
        Fail("the number is out of range");
    }
    return static_cast<float>(Double());
}

double JsonReader::Double() const {
    Expect(_value->IsNumber(), "a number");
    return _value->AsNumber();
}

const std::string& JsonReader::String() const {
    Expect(_value->IsString(), "a text");
    return _value->AsString();
}

std::vector<float> JsonReader::Floats(size_t count) const {
    std::vector<float> numbers;
    // A bad element is reported at its own place before the count is looked at.
    for (const JsonReader& element : Elements()) {
        numbers.push_back(element.Float());
    }
    if (numbers.size() != count) {
        Fail(fmt::format("expected {} numbers, found {}", count, numbers.size()));
    }
    return numbers;
}

std::vector<JsonReader> JsonReader::Elements() const {
    Expect(_value->IsArray(), "a list");
    std::vector<JsonReader> elements;
    elements.reserve(_value->AsArray().size());
    for (const Json& element : _value->AsArray()) {
        elements.push_back(At(element, ""));
    }
    return elements;
}

std::vector<JsonReader> JsonReader::Members() const {
    Expect(_value->IsObject(), "an object");
    std::vector<JsonReader> members;
    members.reserve(_value->AsObject().size());
    for (const auto& [name, member] : _value->AsObject()) {
        members.push_back(At(member, name));
    }
    return members;
}

JsonReader JsonReader::operator[](std::string_view name) const {
    const std::optional<JsonReader> member = Find(name);
    if (!member) {
        Fail(fmt::format("\"{}\" is missing", name));
    }
    return *member;
}

std::optional<JsonReader> JsonReader::Find(std::string_view name) const {
    // Unlike `Json::Find`, this throws when the value is not an object.
    Expect(_value->IsObject(), "an object");
    for (const auto& [memberName, member] : _value->AsObject()) {
        if (memberName == name) {
            return At(member, memberName);
        }
    }
    return std::nullopt;
}

void JsonReader::AllowOnly(std::initializer_list<std::string_view> names) const {
    for (const JsonReader& member : Members()) {
        if (std::ranges::find(names, member.Name()) == names.end()) {
            // Raised on the member, so that the path leads to the stray name itself.
            member.Fail(fmt::format("unknown member; expected one of {}", fmt::join(names, ", ")));
        }
    }
}

}  // namespace engine
