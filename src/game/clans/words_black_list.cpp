/*
 * Filters text token by token against a matcher built from the remote and packaged word lists.
 * Filter rebuilds the matcher when there is none or when a config change has set the flag, closes
 * up lone letters, then sends each token down the CJK or the western path and joins the results.
 * Both paths search the normalised token through _wordsSet, so they rely on Filter having built it
 * first.
 */
#include "game/clans/words_black_list.h"

#include <algorithm>
#include <limits>
#include <set>

#include "engine/assets/assets.h"
#include "engine/assets/text_asset.h"
#include "engine/base/text.h"
#include "engine/scene/type.h"
#include "game/content/localization/language.h"
#include "game/services/config/remote_config.h"

namespace quorrel {
namespace {

using Ovix::Modules::RemoteConfig;

constexpr std::string_view Mask = "***";
constexpr int ShortestKeptPiece = 3;  // characters

bool IsLoneLetter(std::string_view token) {
    const std::u32string codePoints = engine::ToUtf32(token);
    return codePoints.size() == 1 && (engine::IsLetter(codePoints[0]) || engine::IsDigit(codePoints[0]));
}

// Cuts the text at the earliest occurrence of any separator, and goes on after it. Where several begin at one place
// the shortest wins: it is a prefix of the others, so it was found first and stands earlier in the list. Each
// character is read once, however long the text and however many separators it holds.
std::vector<std::string> CutAt(std::string_view text, const std::vector<std::string>& separators) {
    const std::set<std::string> distinct(separators.begin(), separators.end());
    const AhoCorasick matcher = AhoCorasickExtensions::FromArray({distinct.begin(), distinct.end()});
    constexpr size_t None = std::numeric_limits<size_t>::max();
    std::vector<size_t> shortestEnd(text.size(), None);
    for (const AhoCorasick::Occurrence& occurrence : matcher.Occurrences(text)) {
        shortestEnd[occurrence.start] = std::min(shortestEnd[occurrence.start], occurrence.end);
    }
    std::vector<std::string> pieces;
    size_t position = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        // An occurrence that starts inside the last cut is skipped. With "ab" and "abc" as
        // separators, "xabcab" is cut up to 3 and up to 6, and the pieces are "x", "c" and an
        // empty one.
        if (shortestEnd[at] != None && at >= position) {
            pieces.emplace_back(text.substr(position, at - position));
            position = shortestEnd[at];
        }
    }
    // Added even when empty, so there is one piece more than there are cuts and Join puts one mask
    // at each cut.
    pieces.emplace_back(text.substr(position));
    return pieces;
}

}  // namespace

void WordsBlackList::Config::Describe(engine::Type<Config>& type) {
    type.Field("Words", &Config::Words);
}

const std::shared_ptr<WordsBlackList::Config>& WordsBlackList::Config::Default() {
    static const auto config = std::make_shared<Config>(Config{DefaultWords()});
    return config;
}

WordsBlackList::WordsBlackList() {
    // Only a flag is set on a change; the rebuild waits for the next Filter. The handler is bound
    // to this object, so the destructor has to remove it.
    RemoteConfig::Changed().Add(this, &WordsBlackList::FlagRebuildSet);
}

WordsBlackList::~WordsBlackList() {
    RemoteConfig::Changed().RemoveAll(this);
}

WordsBlackList::Config WordsBlackList::GetConfig() {
    return *RemoteConfig::Get<Config>("ChatBlackList", Config::Default());
}

void WordsBlackList::BuildLocalWordsSet() {
    std::vector<std::string> words;
    // Without the resource the remote or built-in list still holds.
    if (const auto resource = engine::Assets::TryLoad<engine::TextAsset>("BlackList")) {
        for (const auto& piece : engine::Split(resource->Bytes(), ",", engine::EmptyParts::Drop)) {
            // Filter splits text at blanks, so a listed phrase could not match with its blanks in:
            // "foo bar" is stored as "foobar".
            std::string word = engine::ToLower(engine::Replace(piece, " ", ""));
            if (!word.empty()) {
                words.push_back(std::move(word));
            }
        }
    }
    // Set even when empty, so a missing resource is looked for once, not at every rebuild.
    _localWords = std::move(words);
}

void WordsBlackList::RebuildSet() {
    if (!_localWords) {
        BuildLocalWordsSet();
    }
    std::vector<std::string> remote;
    for (const auto& word : GetConfig().Words) {
        remote.push_back(engine::ToLower(word));
    }
    AhoCorasick matcher = AhoCorasickExtensions::FromArray(remote);
    AhoCorasickExtensions::AddArray(matcher, *_localWords);
    _rebuildSet = false;
    _wordsSet = std::move(matcher);
}

std::string WordsBlackList::Filter(std::string_view text) {
    if (!_wordsSet || _rebuildSet) {
        RebuildSet();
    }
    // Letters closed up here stay so in the result, even if nothing is masked: "x y z word" comes
    // back as "xyz word".
    std::vector<std::string> tokens = engine::Split(RemoveWhiteSpacesBetweenLetters(text), " ");
    for (auto& token : tokens) {
        token = CheckIsChinese(token) ? FilterChinese(token) : FilterOcidental(token);
    }
    return engine::Join(tokens, " ");
}

std::string WordsBlackList::RemoveWhiteSpacesBetweenLetters(std::string_view text) {
    const std::vector<std::string> tokens = engine::Split(text, " ");
    std::string result;
    for (size_t index = 0; index < tokens.size(); ++index) {
        const bool closesUp = index > 0 && IsLoneLetter(tokens[index]) && IsLoneLetter(tokens[index - 1]);
        if (index > 0 && !closesUp) {
            result += ' ';
        }
        result += tokens[index];
    }
    return result;
}

bool WordsBlackList::CheckIsChinese(std::string_view token) {
    for (const char32_t codePoint : engine::ToUtf32(token)) {
        if (LocalizationHelper::GetCharRegion(codePoint) == 1) {
            return true;
        }
    }
    return false;
}

std::string WordsBlackList::Normalise(std::string_view token) const {
    // Lowercase matches the lowercased lists. Punctuation goes first, so that repeats it separated
    // become neighbours: "a.a-ab" turns into "aaab", and the run of three is then removed whole,
    // leaving "b".
    const std::string words = _extractWordRegex.Replace(engine::ToLower(token), "");
    return _removeRepeatedCharsRegex.Replace(words, "");
}

std::string WordsBlackList::FilterChinese(std::string_view token) const {
    const std::vector<std::string> separators = _wordsSet->Find(Normalise(token));
    if (separators.empty()) {
        return std::string(token);
    }
    // Cuts the token as written, not its normalised form, so the text around a listed word keeps
    // its case and punctuation.
    return engine::Join(CutAt(token, separators), Mask);
}

std::string WordsBlackList::FilterOcidental(std::string_view token) const {
    const std::string normalised = Normalise(token);
    const std::vector<std::string> separators = _wordsSet->Find(normalised);
    if (separators.empty()) {
        return std::string(token);
    }
    // With "bad" listed, "badminton" leaves "minton", 6 characters, and is returned as written;
    // "badly" leaves just "ly" and becomes the mask.
    for (const auto& piece : CutAt(normalised, separators)) {
        if (engine::TextLength(piece) >= ShortestKeptPiece) {
            return std::string(token);
        }
    }
    return std::string(Mask);
}

}  // namespace quorrel
