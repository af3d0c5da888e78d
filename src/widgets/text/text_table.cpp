/*
 * Holds translated texts by key, with one column per language, and reports mistakes in them. `Add`
 * merges files that must share the same columns, `Find` looks up one cell, and `Check` compares
 * each cell with the first column of its row. Repeated keys are noted while adding and come out
 * with the other problems in `Check`, which shapes texts and so needs a current theme with a
 * `body` font.
 */
#include "widgets/text/text_table.h"

#include <algorithm>
#include <set>

#include "engine/base/json_reader.h"
#include "engine/base/text.h"
#include "widgets/text/shaping.h"
#include "widgets/theme.h"

namespace widgets {
namespace {

std::vector<std::string> ReadTexts(const engine::JsonReader& list) {
    std::vector<std::string> texts;
    for (const engine::JsonReader& element : list.Elements()) {
        texts.push_back(element.String());
    }
    return texts;
}

/// The first digit of each placeholder.
std::set<char> PlaceholdersOf(std::string_view text) {
    std::set<char> placeholders;
    // Written as `i + 1 < size` because `size - 1` would wrap around for an empty text. A set
    // ignores order and repetition, so `{0} of {0}` matches `{0}`, and `{12}` counts as `1`.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '{' && text[i + 1] >= '0' && text[i + 1] <= '9') {
            placeholders.insert(text[i + 1]);
        }
    }
    return placeholders;
}

// Reports only the first problem found, or an empty string. The first column is compared with
// itself, so it can fail only for being empty or for missing characters.
std::string ProblemOf(const std::string& text, const std::string& first) {
    if (text.empty()) {
        return "is empty";
    }
    if (PlaceholdersOf(text) != PlaceholdersOf(first)) {
        return "has other placeholders than the first column";
    }
    // Unlike placeholders, separators are counted with repetition: `a|b|c` needs two in every
    // language.
    if (std::ranges::count(text, '|') != std::ranges::count(first, '|')) {
        return "has another number of \"|\" than the first column";
    }
    // Markup is read first so that tags and icons are not tested as characters.
    const std::u32string missing = Shape(ReadLetters(text, true), *Theme::Current().Font("body")).missing;
    return missing.empty() ? "" : "has characters that no font has: " + engine::ToUtf8(missing);
}

}  // namespace

void TextTable::Add(const engine::JsonReader& file) {
    file.AllowOnly({"columns", "texts"});
    const std::vector<std::string> languages = ReadTexts(file["columns"]);
    if (_languages.empty()) {
        // The first file fixes the languages and their order. Later files must repeat both, since
        // texts are matched to languages by position alone.
        _languages = languages;
    } else if (languages != _languages) {
        file["columns"].Fail("differs from the columns of the other tables");
    }
    for (const engine::JsonReader& entry : file["texts"].Members()) {
        Row row{file.File(), ReadTexts(entry)};
        // `Find` and `Check` index the texts by column and rely on this length.
        if (row.texts.size() != _languages.size()) {
            entry.Fail("expected one text for each column");
        }
        // An existing key keeps its first row, and `kept` then points to that one, which gives the
        // message the earlier file. `row` may be moved from either way and must not be used
        // afterwards.
        const auto [kept, added] = _rows.emplace(entry.Name(), std::move(row));
        if (!added) {
            _repeats.push_back(fmt::format("{}: {} is already in {}", file.File(), kept->first, kept->second.file));
        }
    }
}

// Null for an unknown key or language, with no fallback to another column. Otherwise the result
// points into the table; with columns `en` and `de`, asking for `de` gives text 1 of the row.
const std::string* TextTable::Find(std::string_view key, std::string_view language) const {
    const auto row = _rows.find(key);
    const auto column = std::ranges::find(_languages, language);
    if (row == _rows.end() || column == _languages.end()) {
        return nullptr;
    }
    return &row->second.texts[column - _languages.begin()];
}

std::vector<std::string> TextTable::Check() const {
    std::vector<std::string> problems = _repeats;
    for (const auto& [key, row] : _rows) {
        for (size_t column = 0; column < _languages.size(); ++column) {
            const std::string problem = ProblemOf(row.texts[column], row.texts.front());
            if (!problem.empty()) {
                problems.push_back(fmt::format("{}: {} in {} {}", row.file, key, _languages[column], problem));
            }
        }
    }
    return problems;
}

}  // namespace widgets
