/*
 * Turns a written tune into notes with start steps, hold lengths and frequency ratios to A4. The
 * reader walks the words once, and each word other than an empty one or a bar line moves the step
 * on by one. The names in a chord become separate notes that share a step.
 */
#include "art/sound/score.h"

#include <cmath>
#include <ranges>
#include <span>

#include "engine/base/error.h"

namespace art::sound {
namespace {

// The index of a letter is its semitones above C, and the spaces stand where the sharps fall.
constexpr std::string_view Semitones = "C D EF G A B";
constexpr int SemitonesToA4 = 57;

double NoteRatio(std::string_view name) {
    if (name == "x") {
        return 1;
    }
    const bool sharp = name.size() == 3 && name[1] == '#';
    const bool flat = name.size() == 3 && name[1] == 'b';
    const bool wellFormed = (name.size() == 2 || sharp || flat) && name.front() >= 'A' && name.front() <= 'G' &&
                            name.back() >= '0' && name.back() <= '8';
    if (!wellFormed) {
        throw engine::Error("\"{}\" is not a note", name);
    }
    const int inOctave = static_cast<int>(Semitones.find(name.front())) + (sharp ? 1 : 0) - (flat ? 1 : 0);
    // C4 is 4 * 12 + 0 - 57 = -9 semitones from A4, so its ratio is 2^(-9/12), about 0.59.
    return std::exp2(((name.back() - '0') * 12 + inOctave - SemitonesToA4) / 12.0);
}

}  // namespace

std::vector<Note> ReadScore(std::string_view text) {
    std::vector<Note> notes;
    int step = 0;
    std::size_t firstSounding = 0;
    for (const auto letters : std::views::split(text, ' ')) {
        const std::string_view word(letters.begin(), letters.end());
        if (word.empty() || word == "|") {
            continue;
        }
        if (word == "-") {
            // A rest moves `firstSounding` to the end, so a hold after it lengthens nothing.
            for (Note& note : std::span(notes).subspan(firstSounding)) {
                ++note.held;
            }
        } else {
            firstSounding = notes.size();
        }
        if (word != "-" && word != ".") {
            for (const auto name : std::views::split(word, '+')) {
                notes.push_back({.step = step, .ratio = NoteRatio({name.begin(), name.end()})});
            }
        }
        ++step;
    }
    return notes;
}

}  // namespace art::sound
