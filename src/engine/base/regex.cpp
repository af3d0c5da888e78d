/*
 * Wraps PCRE2 for UTF-8 text that may hold broken bytes. The constructor compiles the pattern, and
 * every search goes through `Scan`, which cuts the text into valid runs and calls `MatchFrom`
 * repeatedly on each. Offsets are relative to a run inside that loop and to the whole text in the
 * matches it returns, which is what `Replace` and `Split` rely on to copy the text in between.
 */
#include "engine/base/regex.h"

// PCRE2's header needs this before it is included; it selects the functions that work on bytes.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <array>
#include <limits>

#include <fmt/format.h>
#include <pcre2.h>

#include "engine/base/error.h"
#include "engine/base/text.h"

namespace engine {
namespace {

// An empty view may have a null pointer, so a real address is given in its place.
PCRE2_SPTR Bytes(std::string_view text) {
    return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data());
}

std::string Reason(int code) {
    std::array<char, 256> message{};
    pcre2_get_error_message(code, reinterpret_cast<PCRE2_UCHAR*>(message.data()), message.size());
    return message.data();
}

// Counts from wherever `match.offset` does: the run within `Scan`, the whole text afterwards.
size_t End(const RegexMatch& match) {
    return match.offset + match.groups.front().size();
}

/// Whether the character at `offset` is a byte that begins no UTF-8 sequence, and moves past it either way.
bool SkipsInvalid(std::string_view text, size_t& offset) {
    const size_t start = offset;
    // A written U+FFFD takes three bytes; a broken sequence reads as one byte at a time.
    return NextCodePoint(text, offset) == ReplacementCharacter && offset - start == 1;
}

/// The longest runs of whole UTF-8 characters, as (start, end) byte offsets; one run for a text that is all UTF-8.
std::vector<std::pair<size_t, size_t>> ValidRuns(std::string_view text) {
    std::vector<std::pair<size_t, size_t>> runs;
    size_t start = 0;
    for (size_t offset = 0; offset < text.size();) {
        const size_t at = offset;
        if (SkipsInvalid(text, offset)) {
            if (at > start) {
                runs.emplace_back(start, at);
            }
            // The broken byte belongs to no run: five bytes of which only the third is broken give
            // (0, 2) and (3, 5).
            start = offset;
        }
    }
    // Empty text still gets one empty run, so that a pattern which matches nothing at all can
    // match there.
    if (start < text.size() || runs.empty()) {
        runs.emplace_back(start, text.size());
    }
    return runs;
}

// Fills in `$0` to `$9` from the groups and turns `$$` into one dollar sign. Only one digit is
// read, so `$12` is group 1 followed by a 2, and a number the pattern has no group for stays as
// written.
std::string Expanded(std::string_view replacement, const RegexMatch& match) {
    std::string text;
    for (size_t at = 0; at < replacement.size(); ++at) {
        const char next = replacement[at] == '$' && at + 1 < replacement.size() ? replacement[at + 1] : '\0';
        const auto group = static_cast<size_t>(next - '0');
        if (next >= '0' && next <= '9' && group < match.groups.size()) {
            text += match.groups[group];
            ++at;
        } else {
            text += replacement[at];
            at += next == '$' ? 1 : 0;
        }
    }
    return text;
}

}  // namespace

struct Regex::Compiled {
    std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> code{nullptr, &pcre2_code_free};
};

Regex::Regex(std::string_view pattern, RegexCase letterCase) {
    // Characters are whole code points, and classes such as `\w` and `\d` follow Unicode instead
    // of ASCII.
    const uint32_t options = PCRE2_UTF | PCRE2_UCP | (letterCase == RegexCase::Ignore ? PCRE2_CASELESS : 0);
    int failure = 0;
    size_t place = 0;
    auto compiled = std::make_shared<Compiled>();
    compiled->code.reset(pcre2_compile(Bytes(pattern), pattern.size(), options, &failure, &place, nullptr));
    if (!compiled->code) {
        throw Error(fmt::format("\"{}\" is not a regular expression: {} at {}", pattern, Reason(failure), place));
    }
    _compiled = std::move(compiled);
}

bool Regex::IsMatch(std::string_view text) const {
    return Match(text).has_value();
}

std::optional<RegexMatch> Regex::Match(std::string_view text) const {
    std::vector<RegexMatch> first = Scan(text, 1);
    return first.empty() ? std::nullopt : std::optional<RegexMatch>(std::move(first.front()));
}

std::vector<RegexMatch> Regex::Matches(std::string_view text) const {
    return Scan(text, std::numeric_limits<size_t>::max());
}

std::vector<RegexMatch> Regex::Scan(std::string_view text, size_t most) const {
    // The text is checked once here, and each run of it is matched as a subject of its own without the library's
    // check, which would read the rest of the text again at every match and make a long text cost its square.
    std::vector<RegexMatch> matches;
    const std::vector<std::pair<size_t, size_t>> runs = ValidRuns(text);
    for (const auto& [start, end] : runs) {
        const std::string_view run = text.substr(start, end - start);
        // The edge of a run beside a broken byte is not the edge of the text, so `^` and `$` must
        // not match there.
        const uint32_t options = (start > 0 ? PCRE2_NOTBOL : 0) | (end < text.size() ? PCRE2_NOTEOL : 0);
        size_t offset = 0;
        while (matches.size() < most) {
            std::optional<RegexMatch> match = MatchFrom(run, offset, options);
            if (!match) {
                break;
            }
            offset = End(*match);
            // Must be worked out before the match's offset is shifted to the whole text, as both
            // sides count from the run here.
            const bool empty = offset == match->offset;
            match->offset += start;
            matches.push_back(std::move(*match));
            if (empty) {
                if (offset == run.size()) {
                    break;
                }
                // Without this step the same empty match would be found forever. It moves by a
                // whole character, because a match may not start inside one.
                NextCodePoint(run, offset);
            }
        }
    }
    return matches;
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
    std::string result;
    size_t copied = 0;
    // The matches come in order and do not overlap, so one position is enough to track what has
    // been copied. Broken bytes lie between matches and are kept as they are.
    for (const RegexMatch& match : Matches(text)) {
        result += text.substr(copied, match.offset - copied);
        result += Expanded(replacement, match);
        copied = End(match);
    }
    result += text.substr(copied);
    return result;
}

// Gives one part more than there are matches: splitting ",a" at commas gives an empty part and
// "a", and text without a match comes back whole. Captured groups are not added to the parts.
std::vector<std::string> Regex::Split(std::string_view text) const {
    std::vector<std::string> parts;
    size_t copied = 0;
    for (const RegexMatch& match : Matches(text)) {
        parts.emplace_back(text.substr(copied, match.offset - copied));
        copied = End(match);
    }
    parts.emplace_back(text.substr(copied));
    return parts;
}

// `text` must be valid UTF-8 and `offset` must lie on a character boundary, since the library is
// told not to check either.
std::optional<RegexMatch> Regex::MatchFrom(std::string_view text, size_t offset, uint32_t options) const {
    const pcre2_code* code = _compiled->code.get();
    const std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
        pcre2_match_data_create_from_pattern(code, nullptr), &pcre2_match_data_free);
    const int result =
        pcre2_match(code, Bytes(text), text.size(), offset, options | PCRE2_NO_UTF_CHECK, data.get(), nullptr);
    if (result == PCRE2_ERROR_NOMATCH) {
        return std::nullopt;
    }
    // Other negative results are failures, such as reaching the library's match limit, and must
    // not pass for "no match".
    if (result < 0) {
        throw Error(fmt::format("A regular expression could not be matched: {}", Reason(result)));
    }
    const size_t* ends = pcre2_get_ovector_pointer(data.get());
    // Sized for every group in the pattern. `result` is one more than the highest group that took
    // part, so later groups stay empty strings, as do unset ones before it.
    RegexMatch match{ends[0], std::vector<std::string>(pcre2_get_ovector_count(data.get()))};
    for (size_t group = 0; group < static_cast<size_t>(result); ++group) {
        if (const size_t start = ends[2 * group]; start != PCRE2_UNSET) {
            match.groups[group] = text.substr(start, ends[2 * group + 1] - start);
        }
    }
    return match;
}

}  // namespace engine
