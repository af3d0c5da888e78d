#include "widgets/text/wrapper.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/scalar.h"
#include "widgets/text/characters.h"
#include "widgets/text/shaping.h"
#include "widgets/text/word_breaks.h"

namespace widgets {
namespace {

constexpr int UnlimitedLines = 1'000'000;
constexpr Letter LineFeed{.code = U'\n'};

using Characters::IsNoBreakAfter;
using Characters::IsNoBreakBefore;
using Characters::IsSpace;

bool IsCjk(char32_t code) {
    return Characters::RegionOf(code) == Characters::Region::Cjk;
}

int LineBudget(const WrapSettings& settings) {
    if (settings.width < 1.0f || settings.height < 1.0f || settings.lineHeight < 1.0f) {
        return 0;
    }
    const auto limit = static_cast<float>(settings.maxLines > 0 ? settings.maxLines : UnlimitedLines);
    return engine::FloorToInt(std::min(limit, settings.height / settings.lineHeight) + 0.01f);
}

/// One walk over a text. Letters are pending until the word that they belong to is known to fit on the line.
class LineBreaker {
public:
    LineBreaker(const Letters& letters, const WrapSettings& settings, int budget)
        : _letters(letters), _settings(settings), _budget(budget), _remaining(settings.width) {
        if (std::ranges::any_of(letters, [](const Letter& letter) { return IsCjk(letter.code); })) {
            std::u32string codes;
            std::ranges::transform(letters, std::back_inserter(codes), &Letter::code);
            _wordEnds = WordEnds(codes);
        }
    }

    WrappedText Run() {
        while (_next < _letters.size() && !_stopped) {
            const size_t at = _next++;
            if (_letters[at].code == U'\n') {
                TakeLineFeed(at);
            } else if (_letters[at].advance > 0.0f) {
                TakeLetter(at);
            }
        }
        if (!_stopped) {
            Commit(_letters.size());
        }
        const bool complete = std::all_of(_letters.begin() + static_cast<ptrdiff_t>(_pending), _letters.end(),
                                          [](const Letter& lost) { return IsSpace(lost.code) || lost.code < U' '; });
        return {std::move(_result), _fits, complete};
    }

private:
    bool OnLastLine() const { return _line == _budget; }
    bool Overfull() const { return engine::RoundToInt(_remaining) < 0; }

    void Commit(size_t end) {
        for (; _pending < end; ++_pending) {
            _result.push_back(_letters[_pending]);
        }
    }

    void StartLine() {
        ++_line;
        _lineStart = _pending;
        _lineHasText = false;
        _remaining = _settings.width;
    }

    void TakeLineFeed(size_t at) {
        if (OnLastLine()) {
            Commit(at);
            _stopped = true;
            return;
        }
        Commit(at + 1);
        StartLine();
    }

    void TakeLetter(size_t at) {
        const float width = _letters[at].advance * _settings.fontSize + _settings.spacing;
        _remaining -= width;
        if (EndsWord(at)) {
            const bool dropped = OnLastLine() && _remaining <= 0.0f && IsSpace(_letters[at].code);
            Commit(dropped ? at : at + 1);
            _pending = at + 1;
            _lineHasText = true;
        }
        if (!Overfull()) {
            return;
        }
        if (_lineHasText && !OnLastLine()) {
            KeepCompanyForLastCharacter();
            EndLine();
            _next = _pending;
        } else {
            CutWord(at, width);
        }
    }

    /// Chinese breaks between its words where it can, and between any two characters only where a word is longer
    /// than the line.
    bool WordEndsAfter(size_t at) const { return _wordEnds.empty() || at < _splitUntil || _wordEnds[at]; }

    bool IsVisible(size_t at) const { return _letters[at].advance > 0.0f && !IsSpace(_letters[at].code); }

    bool IsCjkCharacter(size_t at) const { return IsCjk(_letters[at].code) && !IsNoBreakBefore(_letters[at].code); }

    /// Whether the rest of the paragraph, from the letters that wait for the next line, is one CJK character and its
    /// punctuation.
    bool LastCharacterWouldStandAlone() const {
        int characters = 0;
        for (size_t at = _pending; at < _letters.size() && _letters[at].code != U'\n'; ++at) {
            if (!IsVisible(at) || IsNoBreakBefore(_letters[at].code) || IsNoBreakAfter(_letters[at].code)) {
                continue;
            }
            if (!IsCjk(_letters[at].code)) {
                return false;
            }
            ++characters;
        }
        return characters == 1;
    }

    /// A paragraph of Chinese never ends on a line of one character: the line before gives up its last word, or
    /// else its last character, as long as it keeps two of its own.
    void KeepCompanyForLastCharacter() {
        if (!LastCharacterWouldStandAlone()) {
            return;
        }
        std::vector<size_t> visible;
        for (size_t at = _lineStart; at < _pending; ++at) {
            if (IsVisible(at)) {
                visible.push_back(at);
            }
        }
        if (visible.size() < 3) {
            return;
        }
        size_t first = visible.size() - 1;
        for (size_t word = first; word >= 2; --word) {
            if (WordEndsAfter(visible[word - 1])) {
                first = word;
                break;
            }
        }
        if (first < 2 || !IsCjkCharacter(visible[first]) || !IsCjk(_letters[visible[first - 1]].code)) {
            return;
        }
        const size_t given = _pending - visible[first];
        _result.resize(_result.size() - given);
        _pending = visible[first];
    }

    /// Closing quotation marks and the ellipsis lie outside the CJK block, but close a CJK text as its own marks do.
    bool IsCjkLike(size_t at) const {
        const char32_t code = _letters[at].code;
        return IsCjk(code) || (IsNoBreakBefore(code) && at > 0 && IsCjk(_letters[at - 1].code));
    }

    bool EndsWord(size_t at) const {
        const char32_t code = _letters[at].code;
        if (!IsCjkLike(at)) {
            return IsSpace(code) && _pending < at;
        }
        const bool beforePunctuation = at + 1 < _letters.size() && IsNoBreakBefore(_letters[at + 1].code);
        return _remaining > 0.0f && !IsNoBreakAfter(code) &&
               (IsNoBreakBefore(code) || (!beforePunctuation && WordEndsAfter(at)));
    }

    void CutWord(size_t at, float width) {
        const char32_t code = _letters[at].code;
        if (SplitsWord(at)) {
            return;
        }
        Commit(at);
        _fits = _fits && (IsSpace(code) || IsCjk(code));
        if (OnLastLine()) {
            _stopped = true;
            return;
        }
        EndLine();
        if (IsSpace(code)) {
            _pending = at + 1;
        } else {
            _remaining -= width;
        }
    }

    /// A Chinese word too long for a line of its own is walked again, to break between its characters.
    bool SplitsWord(size_t at) {
        if (_wordEnds.empty() || _lineHasText || _pending >= at || _pending < _splitUntil || !IsCjkLike(_pending)) {
            return false;
        }
        _splitUntil = _pending;
        while (_splitUntil < _letters.size() && !_wordEnds[_splitUntil]) {
            ++_splitUntil;
        }
        ++_splitUntil;
        _next = _pending;
        _remaining = _settings.width;
        return true;
    }

    void EndLine() {
        const bool enough = _result.size() >= 2;
        if (enough && IsSpace(_result.back().code)) {
            _result.back() = LineFeed;
        } else if (!_settings.keepCharacterCount || (enough && IsCjk(_result.back().code))) {
            _result.push_back(LineFeed);
        }
        StartLine();
    }

    const Letters& _letters;
    const WrapSettings& _settings;
    /// Empty for a text without Chinese.
    std::vector<bool> _wordEnds;
    /// Below it, a word may end after any character.
    size_t _splitUntil = 0;
    int _budget;
    float _remaining;
    Letters _result;
    size_t _pending = 0;
    /// The first of the letters of the line being filled.
    size_t _lineStart = 0;
    size_t _next = 0;
    int _line = 1;
    bool _lineHasText = false;
    bool _fits = true;
    bool _stopped = false;
};

bool IsLineFeed(const Letter& letter) {
    return letter.code == U'\n';
}

Letters WithLinesReversed(Letters letters) {
    std::ranges::reverse(letters);
    for (auto line = letters.begin(); line != letters.end();) {
        const auto end = std::find_if(line, letters.end(), IsLineFeed);
        std::reverse(line, end);
        line = end == letters.end() ? end : end + 1;
    }
    return letters;
}

}  // namespace

WrappedText Wrap(const Letters& letters, const WrapSettings& settings) {
    const int budget = LineBudget(settings);
    if (budget == 0) {
        return {};
    }
    if (letters.empty()) {
        return {{Letter{.code = U' '}}, true, true};
    }
    WrappedText wrapped = LineBreaker(letters, settings, budget).Run();
    if (!IsInVisualOrder(letters) || std::ranges::equal(letters, wrapped.letters, {}, &Letter::code, &Letter::code)) {
        return wrapped;
    }
    if (std::ranges::any_of(letters, IsLineFeed)) {
        Letters joined = WithLinesReversed(letters);
        std::erase_if(joined, IsLineFeed);
        return Wrap(joined, settings);
    }
    wrapped.letters = WithLinesReversed(std::move(wrapped.letters));
    return wrapped;
}

}  // namespace widgets
