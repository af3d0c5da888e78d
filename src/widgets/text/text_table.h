#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class JsonReader;
}

namespace widgets {

/// Texts by key and language, gathered from any number of table files.
class TextTable {
public:
    /// A file that is malformed, or whose columns are not those of the first, is an `Error`. Of two rows with one key
    /// the first counts, and `Check` says so.
    void Add(const engine::JsonReader& file);

    const std::vector<std::string>& Languages() const { return _languages; }
    /// None for an unknown key or language.
    const std::string* Find(std::string_view key, std::string_view language) const;

    /// What is wrong with the texts, a line each: a repeated key, an empty text, a character that no font has, or
    /// languages that differ in their placeholders or their number of "|".
    std::vector<std::string> Check() const;

private:
    struct Row {
        std::string file;
        std::vector<std::string> texts;
    };

    std::vector<std::string> _languages;
    std::map<std::string, Row, std::less<>> _rows;
    std::vector<std::string> _repeats;
};

}  // namespace widgets
