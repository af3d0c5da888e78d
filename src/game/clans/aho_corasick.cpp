/*
 * Finds many words in a text in one pass. Add grows a tree of code points from the root, node 0;
 * Build gives each node a fail link to the longest shorter suffix that is also in the tree; Walk
 * follows both for Find and Occurrences. Build has to run after the last Add and before a search.
 * Code points are compared exactly, so any folding of case is up to the caller.
 */
#include "game/clans/aho_corasick.h"

#include <deque>

#include "engine/base/text.h"

namespace quorrel {

int AhoCorasick::Child(int node, char32_t codePoint) const {
    for (const auto& [key, child] : _nodes[node].next) {
        if (key == codePoint) {
            return child;
        }
    }
    return -1;
}

void AhoCorasick::Add(std::string_view word, std::string value) {
    if (word.empty()) {
        return;
    }
    int node = 0;
    for (const char32_t codePoint : engine::ToUtf32(word)) {
        int child = Child(node, codePoint);
        if (child < 0) {
            child = static_cast<int>(_nodes.size());
            _nodes[node].next.emplace_back(codePoint, child);
            // The right side of an assignment is evaluated first, so the parent's depth is read
            // before the vector grows and may move its nodes.
            _nodes.emplace_back().depth = _nodes[node].depth + 1;
        }
        node = child;
    }
    // A word added twice keeps both values on one node: Find returns both, Occurrences gives the
    // place once.
    _nodes[node].values.push_back(std::move(value));
}

void AhoCorasick::Build() {
    std::deque<int> queue;
    for (const auto& [key, child] : _nodes[0].next) {
        _nodes[child].fail = 0;
        queue.push_back(child);
    }
    // Goes breadth first, because a link leads to a shallower node whose own link must already be
    // final. With "she" and "he", the node "sh" links to "h", from which "she" finds its link to
    // "he".
    while (!queue.empty()) {
        const int node = queue.front();
        queue.pop_front();
        for (const auto& [key, child] : _nodes[node].next) {
            int fail = _nodes[node].fail;
            while (fail != 0 && Child(fail, key) < 0) {
                fail = _nodes[fail].fail;
            }
            const int target = Child(fail, key);
            _nodes[child].fail = target >= 0 && target != child ? target : 0;
            queue.push_back(child);
        }
    }
}

template <class Matched>
void AhoCorasick::Walk(std::string_view text, const Matched& matched) const {
    int node = 0;
    size_t index = 0;
    for (size_t offset = 0; offset < text.size(); ++index) {
        const char32_t codePoint = engine::NextCodePoint(text, offset);
        while (node != 0 && Child(node, codePoint) < 0) {
            node = _nodes[node].fail;
        }
        const int child = Child(node, codePoint);
        node = child >= 0 ? child : 0;
        // Shorter words can end at the same character, so the links are followed to the root: in
        // "she" this reports "she", then "he".
        for (int match = node; match != 0; match = _nodes[match].fail) {
            if (!_nodes[match].values.empty()) {
                matched(match, index);
            }
        }
    }
}

std::vector<std::string> AhoCorasick::Find(std::string_view text) const {
    std::vector<std::string> found;
    Walk(text,
         [&](int node, size_t) { found.insert(found.end(), _nodes[node].values.begin(), _nodes[node].values.end()); });
    return found;
}

std::vector<AhoCorasick::Occurrence> AhoCorasick::Occurrences(std::string_view text) const {
    // The byte where each character begins, and one past the last, so that a match's length in characters gives
    // its place in bytes.
    std::vector<size_t> starts;
    for (size_t offset = 0; offset < text.size();) {
        starts.push_back(offset);
        engine::NextCodePoint(text, offset);
    }
    starts.push_back(text.size());
    std::vector<Occurrence> found;
    // "he" in "she" ends at index 2 with depth 2, which gives starts[1] and starts[3]: bytes 1 to
    // 3, the end exclusive.
    Walk(text,
         [&](int node, size_t index) { found.push_back({starts[index + 1 - _nodes[node].depth], starts[index + 1]}); });
    return found;
}

namespace AhoCorasickExtensions {

AhoCorasick FromArray(const std::vector<std::string>& words) {
    AhoCorasick matcher;
    AddArray(matcher, words);
    return matcher;
}

void AddArray(AhoCorasick& matcher, const std::vector<std::string>& words) {
    for (const auto& word : words) {
        matcher.Add(word, word);
    }
    // Recomputes every link, so words can also be added to a matcher that was built before.
    matcher.Build();
}

}  // namespace AhoCorasickExtensions
}  // namespace quorrel
