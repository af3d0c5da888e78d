#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RegexMatch {
    size_t offset = 0;                // bytes from the start of the text
    std::vector<std::string> groups;  // the whole match, then each group; empty for one that took no part
};

enum class RegexCase { Sensitive, Ignore };

/// A compiled regular expression in Perl's syntax, over UTF-8, whose classes such as \w know all of Unicode.
/// Copies are cheap, and any thread may match. A pattern that is not valid is an `Error`, and so is a search that
/// backtracks beyond reason. Bytes that are not UTF-8 match nothing, and no match reaches across them. Finding every
/// match costs time in proportion to the text's length, however many matches there are.
class Regex {
public:
    explicit Regex(std::string_view pattern, RegexCase letterCase = RegexCase::Sensitive);

    /// Searches anywhere in the text; only the pattern's own anchors tie it to an end.
    bool IsMatch(std::string_view text) const;
    std::optional<RegexMatch> Match(std::string_view text) const;
    std::vector<RegexMatch> Matches(std::string_view text) const;

    /// Replaces every match. In the replacement $0 to $9 stand for groups, and $$ for one dollar sign.
    std::string Replace(std::string_view text, std::string_view replacement) const;

    /// The parts between the matches, empty ones included.
    std::vector<std::string> Split(std::string_view text) const;

private:
    struct Compiled;

    /// At most `most` matches, in order.
    std::vector<RegexMatch> Scan(std::string_view text, size_t most) const;
    /// `text` must be all UTF-8.
    std::optional<RegexMatch> MatchFrom(std::string_view text, size_t offset, uint32_t options) const;

    std::shared_ptr<const Compiled> _compiled;
};

}  // namespace engine
