#pragma once

#include <string_view>
#include <vector>

namespace art::sound {

struct Note {
    int step = 0;      // when it starts
    int held = 0;      // for how many further steps it is held
    double ratio = 1;  // its frequency beside that of A4
};

/// Reads a tune written one word to a step: a note ("A4", "F#3", "Bb2"), a chord ("A3+C4+E4"), "x" for a beat at the
/// voice's own pitch, "-" to hold the last word and "." to rest. A bar line, "|", takes no time.
/// Throws `engine::Error` for any other word.
std::vector<Note> ReadScore(std::string_view text);

}  // namespace art::sound
