/*
 * Cuts a text twice, first at line breaks and bars, then each piece at its tags, and hands what is
 * left to the processor. Both levels are joined again by the same helper, and only the inner one
 * reverses its stretches.
 */
#include "game/content/localization/localization_support.h"

#include "engine/base/regex.h"
#include "widgets/text/arabic.h"

namespace quorrel::LocalizationSupport {
namespace {

/// Joins the stretches, with the matches that lay between them.
std::string Interleave(const std::vector<std::string>& stretches, const std::vector<engine::RegexMatch>& matches) {
    // Needs one stretch more than there are matches, so both must come from the same pattern and
    // text. The first group is the whole match, brackets included.
    std::string text = stretches.front();
    for (size_t i = 0; i < matches.size(); ++i) {
        text += matches[i].groups.front() + stretches[i + 1];
    }
    return text;
}

std::string ProcessPiece(std::string_view piece, const ProcessorFunction& processor) {
    static const engine::Regex tag("\\[(.*?)\\]|\\{(.*?)\\}");
    std::vector<std::string> chunks = tag.Split(piece);
    std::ranges::transform(chunks, chunks.begin(), processor);
    // With "abc[x]def" the chunks "abc" and "def" come back as processed "def", "[x]", processed
    // "abc".
    std::ranges::reverse(chunks);
    return Interleave(chunks, tag.Matches(piece));
}

}  // namespace

bool NeedsSupport(std::string_view languageName) {
    return languageName == "Arabic";
}

std::string ApplyLanguageSupport(std::string_view text, std::string_view languageName) {
    return NeedsSupport(languageName) ? ProcessWithSpecialCharacters(text, widgets::ToVisualArabic) : std::string(text);
}

std::string ProcessWithSpecialCharacters(std::string_view text, const ProcessorFunction& processor) {
    static const engine::Regex separator("(\\n|\\r|\\r\\n)|\\|");
    std::vector<std::string> pieces = separator.Split(text);
    for (std::string& piece : pieces) {
        piece = ProcessPiece(piece, processor);
    }
    return Interleave(pieces, separator.Matches(text));
}

}  // namespace quorrel::LocalizationSupport
