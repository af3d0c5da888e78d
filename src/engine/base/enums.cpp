/*
 * Builds an enumeration's table of names by cutting up the text in which the compiler spells out a
 * run of consecutive values. The constructor fills the table once; both lookups then search it
 * from the lowest value up. The names are views into the spelling, which must outlive the table.
 */
#include "engine/base/enums.h"

#include <algorithm>
#include <cctype>

namespace engine {

// The spelling ends in a list such as "[Values = <(Side)-1, Side::Left, Side::Right, (Side)2>]".
EnumTable::EnumTable(std::string_view spelling, int firstValue) {
    std::string_view list = spelling.substr(spelling.find("= <") + 3);
    list = list.substr(0, list.rfind('>'));
    // The value goes up for nameless items too, which keeps the later names matched to their
    // numbers.
    for (int value = firstValue; !list.empty(); ++value) {
        const std::string_view item = list.substr(0, list.find(','));
        // Cuts after the last colon, bracket or space: "Side::Left" leaves "Left", while
        // "(Side)-1" leaves "-1", which is then skipped as no name.
        const std::string_view last = item.substr(item.find_last_of(":) ") + 1);
        if (std::isalpha(last.front()) || last.front() == '_') {
            _entries.push_back({value, last});
        }
        // The last item has no comma after it, so the step must not pass the end.
        list.remove_prefix(std::min(list.size(), item.size() + 1));
    }
}

std::string EnumTable::NameOf(int value) const {
    const auto entry = std::ranges::find(_entries, value, &Entry::value);
    return entry == _entries.end() ? std::to_string(value) : std::string(entry->name);
}

std::optional<int> EnumTable::Parse(std::string_view name, bool ignoreCase) const {
    const auto fold = [ignoreCase](unsigned char c) { return ignoreCase ? std::tolower(c) : c; };
    for (const Entry& entry : _entries) {
        if (std::ranges::equal(entry.name, name, {}, fold, fold)) {
            return entry.value;
        }
    }
    return std::nullopt;
}

}  // namespace engine
