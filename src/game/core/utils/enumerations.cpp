/*
 * Looks up names in an enumeration's table without regard to case, giving a position or a combined
 * value that the header's templates cast to their own type.
 */
#include "game/core/utils/enumerations.h"

#include "engine/base/format.h"
#include "engine/base/text.h"

namespace quorrel::VantorUtils {

int PositionOfName(const engine::EnumTable& table, std::string_view name) {
    const auto entries = table.Entries();
    const auto found =
        std::ranges::find_if(entries, [&](const auto& entry) { return engine::EqualsIgnoreCase(entry.name, name); });
    return found == entries.end() ? 0 : static_cast<int>(found - entries.begin());
}

std::optional<int> ReadEnumText(const engine::EnumTable& table, std::string_view text) {
    int flags = 0;
    for (const std::string& part : engine::Split(text, ",")) {
        const std::optional<int> named = table.Parse(engine::Trim(part), true);
        const std::optional<int> value = named ? named : engine::TryParseInt(part);
        if (!value) {
            return std::nullopt;
        }
        // With a name `A` of value 1, "a,4" gives 1 | 4 = 5. One unreadable part discards the
        // whole text.
        flags |= *value;
    }
    return flags;
}

}  // namespace quorrel::VantorUtils
