/*
 * Parses the text form of anchors into one optional `Anchor` per `Edge`, and connects that to the
 * engine's reading of files and visiting of references. `Parse` looks each name up in `Words`,
 * whose origin and sign turn an inward distance into one from the target's left or bottom.
 */
#include "widgets/layout/anchors.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/format.h"
#include "engine/base/json_reader.h"
#include "engine/base/text.h"

namespace widgets {
namespace {

struct Word {
    std::string_view name;
    Edge edge;
    /// Where its distance is measured from, and which way.
    float origin;
    float sign;
};

// `fill` sets the first `EdgeWords` entries, so the four edges must stay ahead of `x` and `y`.
constexpr std::array<Word, 6> Words{{{"left", Edge::Left, 0.0f, 1.0f},
                                     {"right", Edge::Right, 1.0f, -1.0f},
                                     {"bottom", Edge::Bottom, 0.0f, 1.0f},
                                     {"top", Edge::Top, 1.0f, -1.0f},
                                     {"x", Edge::CenterX, 0.5f, 1.0f},
                                     {"y", Edge::CenterY, 0.5f, 1.0f}}};
constexpr size_t EdgeWords = 4;

/// "16", "50%" or "50%-8".
std::optional<Anchor> ParseDistance(std::string_view text) {
    // Without a percent sign, a text that is no number gives none, which tells `Parse` that it is
    // the next name. With one, "50%-8" becomes 0.5 and -8, the sign staying with the pixels.
    const size_t mark = text.find('%');
    if (mark == std::string_view::npos) {
        const std::optional<float> pixels = engine::TryParseFloat(text);
        return pixels ? std::optional(Anchor{0.0f, *pixels}) : std::nullopt;
    }
    const std::string_view rest = text.substr(mark + 1);
    return Anchor{engine::ParseFloat(text.substr(0, mark)) / 100.0f, rest.empty() ? 0.0f : engine::ParseFloat(rest)};
}

}  // namespace

Anchors Anchors::Parse(std::string_view text) {
    Anchors anchors;
    const std::vector<std::string> parts = engine::Split(text, " ", engine::EmptyParts::Drop);
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& name = parts[i];
        const std::optional<Anchor> given = i + 1 < parts.size() ? ParseDistance(parts[i + 1]) : std::nullopt;
        const Anchor distance = given.value_or(Anchor{});
        const auto set = [&](const Word& word) {
            // "right 10%-8" gives 1 - 0.1 = 0.9 of the width and +8 pixels. The whole anchor is
            // replaced, so nothing of an earlier word for that edge remains.
            anchors[word.edge] = Anchor{word.origin + word.sign * distance.relative, word.sign * distance.pixels};
        };
        if (name == "fill") {
            std::for_each_n(Words.begin(), EdgeWords, set);
        } else if (const auto word = std::ranges::find(Words, name, &Word::name); word != Words.end()) {
            set(*word);
        } else {
            throw engine::Error("expected fill, left, right, top, bottom, x or y, found \"{}\"", name);
        }
        // Steps over the distance just used. In "left right 8", "right" is no distance, so `left`
        // gets 0 and `right` is read next, with 8 stored as -8.
        i += given ? 1 : 0;
    }
    return anchors;
}

}  // namespace widgets

void engine::Codec<widgets::Anchors>::Read(widgets::Anchors& anchors, const JsonReader& from, const Reading&) {
    const std::string& text = from.String();
    try {
        // `Parse` builds its result apart, so a text that fails leaves `anchors` as it was.
        anchors = widgets::Anchors::Parse(text);
    } catch (const Error& error) {
        from.Fail(error.what());
    }
}

void engine::Codec<widgets::Anchors>::VisitRefs(widgets::Anchors& anchors, const RefVisitor& visit) {
    for (std::optional<widgets::Anchor>& anchor : anchors.edges) {
        if (anchor) {
            visit(anchor->target);
        }
    }
}
