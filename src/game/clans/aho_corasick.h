#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorrel {

/// Finds many words at once in one pass over a text, by code point. Each word is added with a value, and a word added
/// twice is reported twice. `Find` reads the text from the left and, after each character, reports every word that ends
/// there, the longest first. Words added after `Build` are found only once it has run again. An empty word is ignored.
class AhoCorasick {
public:
    void Add(std::string_view word, std::string value);
    void Build();
    std::vector<std::string> Find(std::string_view text) const;

private:
    struct Node {
        std::vector<std::pair<char32_t, int>> next;
        std::vector<std::string> values;
        int fail = 0;
    };

    int Child(int node, char32_t codePoint) const;

    std::vector<Node> _nodes{1};
};

namespace AhoCorasickExtensions {

/// A built matcher over the words, in order, each with itself as its value.
AhoCorasick FromArray(const std::vector<std::string>& words);
/// Adds the words, in order, each with itself as its value, and builds the matcher again.
void AddArray(AhoCorasick& matcher, const std::vector<std::string>& words);

}  // namespace AhoCorasickExtensions
}  // namespace quorrel
