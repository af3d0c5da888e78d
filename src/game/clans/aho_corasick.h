#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorrel {

/// Finds many words at once in one pass over a text, by code point. Each word is added with a value, and a word added
/// twice is reported twice. `Find` reads the text from the left and, after each character, reports every word that ends
/// there, the longest first. Words added after `Build` are found only once it has run again. An empty word is ignored.
class AhoCorasick {
public:
    /// Where a word stands in a text, in bytes.
    struct Occurrence {
        size_t start = 0;
        size_t end = 0;
    };

    void Add(std::string_view word, std::string value);
    void Build();
    std::vector<std::string> Find(std::string_view text) const;
    /// Every place where a word stands, in the order of `Find`, once however often the word was added.
    std::vector<Occurrence> Occurrences(std::string_view text) const;

private:
    struct Node {
        std::vector<std::pair<char32_t, int>> next;
        std::vector<std::string> values;
        int fail = 0;
        int depth = 0;  // characters from the root
    };

    int Child(int node, char32_t codePoint) const;
    /// Reads the text a character at a time, calling `matched(node, index)` for each node that holds a word ending
    /// at the character of that index, the longest first.
    template <class Matched>
    void Walk(std::string_view text, const Matched& matched) const;

    std::vector<Node> _nodes{1};
};

namespace AhoCorasickExtensions {

/// A built matcher over the words, in order, each with itself as its value.
AhoCorasick FromArray(const std::vector<std::string>& words);
/// Adds the words, in order, each with itself as its value, and builds the matcher again.
void AddArray(AhoCorasick& matcher, const std::vector<std::string>& words);

}  // namespace AhoCorasickExtensions
}  // namespace quorrel
