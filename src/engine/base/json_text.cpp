// Json to and from text. This is the only file that sees the JSON library, whose header is slow to compile.

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/base/error.h"
#include "engine/base/json.h"

namespace engine {
namespace {

/// Builds a Json from the parser's events.
class Builder final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit Builder(bool allowRepeats) : _allowRepeats(allowRepeats) {}

    // Call this once, after the parse has ended, since it moves the root value out. Malformed text
    // never gets this far, because `parse_error` throws.
    Json TakeResult() { return std::move(_result); }

    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(int64_t value) override { return Put(value); }
    bool number_unsigned(uint64_t value) override {
        // The parser reports whole numbers without a minus sign here, so the upper half of the
        // unsigned range has to be dealt with: 9223372036854775807 still fits and stays an
        // integer, while 9223372036854775808 becomes a double and may lose its last digits.
        return std::in_range<int64_t>(value) ? Put(value) : Put(static_cast<double>(value));
    }
    bool number_float(double value, const std::string&) override { return Put(value); }
    bool string(std::string& value) override { return Put(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(size_t) override { return Open(Json::Object()); }
    bool end_object() override { return Close(); }
    bool start_array(size_t) override { return Open(Json::Array()); }
    bool end_array() override { return Close(); }

    // Only chooses the slot that the next value goes to, by setting `current`; the value itself
    // comes with a later event and is stored by `Put`.
    bool key(std::string& name) override {
        Container& object = _open.back();
        Json::Object& members = object.value.AsObject();
        if (const std::optional<size_t> known = Known(object, name)) {
            if (!_allowRepeats) {
                throw Error("\"{}\" is given twice in one object", name);
            }
            // The repeated name keeps its first place and takes the later value:
            // {"a":1,"b":2,"a":3} gives a = 3, then b = 2.
            object.current = *known;
            return true;
        }
        object.current = members.size();
        // An index that exists must learn of each new member, or a later repeat of the name would
        // be missed. This has to come before the name is moved away below.
        if (!object.indexOfName.empty()) {
            object.indexOfName.emplace(name, object.current);
        }
        // The null holds the place until `Put` overwrites it.
        members.emplace_back(std::move(name), nullptr);
        return true;
    }

    bool parse_error(size_t, const std::string&, const nlohmann::json::exception& error) override {
        // The library's messages begin with an identifier in square brackets, which is cut off
        // here. The length is limited because a message can quote the text that was being read.
        const std::string_view message = error.what();
        throw Error(std::string(message.substr(message.find("] ") + 2, MaxMessage)));
    }

private:
    static constexpr size_t MaxMessage = 300;

    /// An object of more members than this finds a name by an index of them, built once it has so many.
    static constexpr size_t MostSearchedInTurn = 16;

    // A list or object that has been opened and not yet closed. `current` is the position of the
    // member whose value is awaited, and means nothing for a list.
    struct Container {
        Json value;
        std::unordered_map<std::string, size_t> indexOfName;
        size_t current = 0;
    };

    /// Where a member of that name came before in the object, if one did.
    static std::optional<size_t> Known(Container& object, const std::string& name) {
        const Json::Object& members = object.value.AsObject();
        // With 16 members or fewer the names are compared one by one. The 17th name is still
        // looked up this way; the 18th finds 17 members and builds the index.
        if (members.size() <= MostSearchedInTurn) {
            const auto found = std::ranges::find(members, name, &Json::Member::first);
            return found == members.end() ? std::nullopt : std::optional<size_t>(found - members.begin());
        }
        // Built at most once for an object, since from then on `key` adds each new name to it.
        if (object.indexOfName.empty()) {
            for (size_t i = 0; i < members.size(); ++i) {
                object.indexOfName.emplace(members[i].first, i);
            }
        }
        const auto found = object.indexOfName.find(name);
        return found == object.indexOfName.end() ? std::nullopt : std::optional(found->second);
    }

    // Stores a finished value where it belongs: as the result if nothing is open, at the end of
    // the innermost list, or in the member that `key` chose last.
    bool Put(Json value) {
        if (_open.empty()) {
            _result = std::move(value);
        } else if (Container& parent = _open.back(); parent.value.IsArray()) {
            parent.value.Add(std::move(value));
        } else {
            parent.value.AsObject()[parent.current].second = std::move(value);
        }
        return true;
    }

    bool Open(Json container) {
        // Tested before the push, so exactly `MaxDepth` containers may be open at once and the
        // next one throws. This also bounds the recursion of `Append` over a parsed value.
        if (_open.size() == Json::MaxDepth) {
            throw Error("nested more than {} deep", Json::MaxDepth);
        }
        _open.push_back({std::move(container)});
        return true;
    }

    // A container reaches its parent only when it is complete. It must be popped first, so that
    // `Put` sees the parent as the innermost one, or no container at all if this was the root.
    bool Close() {
        Json value = std::move(_open.back().value);
        _open.pop_back();
        return Put(std::move(value));
    }

    bool _allowRepeats;
    std::vector<Container> _open;
    Json _result;
};

/// Follows the parser's events for their depth alone.
class DepthCheck final : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(int64_t) override { return true; }
    bool number_unsigned(uint64_t) override { return true; }
    bool number_float(double, const std::string&) override { return true; }
    bool string(std::string&) override { return true; }
    bool binary(binary_t&) override { return false; }
    bool start_object(size_t) override { return Open(); }
    bool end_object() override { return Close(); }
    bool start_array(size_t) override { return Open(); }
    bool end_array() override { return Close(); }
    bool key(std::string&) override { return true; }

    bool parse_error(size_t, const std::string&, const nlohmann::json::exception& error) override {
        const std::string_view message = error.what();
        throw Error(std::string(message.substr(message.find("] ") + 2, MaxMessage)));
    }

private:
    static constexpr size_t MaxMessage = 300;

    // Keeps the same limit as `Builder::Open`, so that both refuse the same nesting.
    bool Open() {
        if (_depth == Json::MaxDepth) {
            throw Error("nested more than {} deep", Json::MaxDepth);
        }
        ++_depth;
        return true;
    }

    bool Close() {
        --_depth;
        return true;
    }

    size_t _depth = 0;
};

// Authored text may hold comments but no repeated names; other text may repeat names but hold no
// comments.
Json ParseText(std::string_view text, bool authored) {
    if (text.size() > Json::MaxBytes) {
        throw Error("longer than {} bytes", Json::MaxBytes);
    }
    Builder builder(!authored);
    // The first flag makes anything after the root value an error, and the second skips comments.
    // The returned bool can be ignored because the builder reports bad text by throwing.
    nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true, authored);
    return builder.TakeResult();
}

// Lets the library do the quoting, escaping and number formatting. Bytes that are not UTF-8 are
// written as U+FFFD instead of throwing, and other characters outside ASCII are written as they
// are.
std::string ScalarText(const nlohmann::json& scalar) {
    return scalar.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Append(std::string& text, const Json& value, int indent, int depth);

template <class Items, class AppendItem>
void AppendItems(std::string& text, const Items& items, std::string_view brackets, int indent, int depth,
                 AppendItem appendItem) {
    // Does nothing for an empty container, which stays "[]" or "{}", or when `indent` is zero or
    // less, which gives text on one line.
    const auto breakLine = [&](int level) {
        if (indent > 0 && !items.empty()) {
            text.append("\n").append(static_cast<size_t>(indent) * level, ' ');
        }
    };
    text += brackets.front();
    for (const auto& item : items) {
        // The first item is known by its address, so `items` must lie in one contiguous block.
        text += &item == items.data() ? "" : ",";
        breakLine(depth + 1);
        appendItem(item);
    }
    // Puts the closing bracket at the level of the line that opened it: with an indent of 2, a
    // list in the root object has its elements 4 spaces in and its bracket 2.
    breakLine(depth);
    text += brackets.back();
}

// Adds to the end of `text` and calls itself for each element or member, with `depth` counting the
// containers around the value.
void Append(std::string& text, const Json& value, int indent, int depth) {
    if (value.IsArray()) {
        AppendItems(text, value.AsArray(), "[]", indent, depth,
                    [&](const Json& element) { Append(text, element, indent, depth + 1); });
    } else if (value.IsObject()) {
        AppendItems(text, value.AsObject(), "{}", indent, depth, [&](const Json::Member& member) {
            text += ScalarText(member.first) + (indent > 0 ? ": " : ":");
            Append(text, member.second, indent, depth + 1);
        });
    } else if (value.IsString()) {
        text += ScalarText(value.AsString());
    } else if (value.IsFloat()) {
        // The library writes a whole double with a fraction, as in 1.0, so it is read back as a
        // float and not as an integer. It writes infinities and NaN as null.
        text += ScalarText(value.AsNumber());
    } else if (value.IsInteger()) {
        // Written from the integer itself, because passing through a double would lose digits
        // beyond 2^53.
        text += std::to_string(value.AsInteger());
    } else {
        text += value.IsNull() ? "null" : value.AsBool() ? "true" : "false";
    }
}

}  // namespace

Json Json::Parse(std::string_view text) {
    return ParseText(text, false);
}

// Applies the size limit, depth limit and grammar of `Parse` without building any values, so its
// memory does not grow with the number of values.
void Json::Check(std::string_view text) {
    if (text.size() > Json::MaxBytes) {
        throw Error("longer than {} bytes", Json::MaxBytes);
    }
    DepthCheck check;
    nlohmann::json::sax_parse(text, &check, nlohmann::json::input_format_t::json, true, false);
}

Json Json::ParseAuthored(std::string_view text, std::string_view file) {
    try {
        return ParseText(text, true);
    } catch (const Error& error) {
        // The message from the parse knows only the place within the text, so the file is added
        // here.
        throw Error("{}: {}", file, error.what());
    }
}

std::string Json::Dump(int indent) const {
    std::string text;
    Append(text, *this, indent, 0);
    return text;
}

}  // namespace engine
