#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/regex.h"
#include "game/clans/aho_corasick.h"

namespace engine {
template <class T>
class Type;
}

namespace quorrel {

/// Masks abusive words in what players write for other players to read: names, clan names and chat. The words come
/// from the remote section "ChatBlackList" (a built-in list without it) and the packaged resource "BlackList". A
/// western token is kept whole, or becomes "***" when cutting the listed words out of it leaves no piece of 3
/// characters; in a token with CJK characters each listed word becomes "***" in place. It never refuses text. One for
/// the whole game
/// (`App::WordsBlackList`); main thread only.
class WordsBlackList : public engine::Tracked {
public:
    struct Config {
        static void Describe(engine::Type<Config>& type);
        static const std::shared_ptr<Config>& Default();

        std::vector<std::string> Words;
    };

    WordsBlackList();
    ~WordsBlackList() override;
    WordsBlackList(const WordsBlackList&) = delete;
    WordsBlackList& operator=(const WordsBlackList&) = delete;

    static Config GetConfig();
    /// The built-in list, in its authored order.
    static const std::vector<std::string>& DefaultWords();

    std::string Filter(std::string_view text);

    /// Single letters, or digits, standing alone in a row are closed up, so that a listed word spelt out letter by
    /// letter is caught. Ordinary words and one-letter words between them keep their blanks.
    static std::string RemoveWhiteSpacesBetweenLetters(std::string_view text);
    static bool CheckIsChinese(std::string_view token);

private:
    void FlagRebuildSet() { _rebuildSet = true; }
    void RebuildSet();
    void BuildLocalWordsSet();
    std::string Normalise(std::string_view token) const;
    std::string FilterChinese(std::string_view token) const;
    std::string FilterOcidental(std::string_view token) const;

    engine::Regex _extractWordRegex{"[\\W]+"};
    engine::Regex _removeRepeatedCharsRegex{"(.)\\1{2}", engine::RegexCase::Ignore};
    std::optional<std::vector<std::string>> _localWords;
    std::optional<AhoCorasick> _wordsSet;
    bool _rebuildSet = false;
};

}  // namespace quorrel
