#pragma once

#include <functional>
#include <string>
#include <string_view>

/// Puts the texts of a right-to-left language into the order in which they are drawn.
namespace quorrel::LocalizationSupport {

/// Takes a stretch of text with no tag and no line break.
using ProcessorFunction = std::function<std::string(std::string_view)>;

bool NeedsSupport(std::string_view languageName);
/// Other languages' texts come back unchanged.
std::string ApplyLanguageSupport(std::string_view text, std::string_view languageName);
/// Lines and the pieces between "|" keep their order. Within one, the stretches between tags and placeholders are
/// processed and reversed, while the tags keep their order.
std::string ProcessWithSpecialCharacters(std::string_view text, const ProcessorFunction& processor);

}  // namespace quorrel::LocalizationSupport
