#pragma once

#include <functional>
#include <vector>

#include "art/sound/signal.h"

namespace art::sound {

/// A two-pole filter whose frequency may sweep.
struct Filter {
    enum class Kind { LowPass, HighPass, BandPass };

    Kind kind = Kind::LowPass;
    Contour frequency{1000};
    double resonance = 0.707;  // the quality factor
};

/// The wash of reflections in a street or a hall.
struct Reverb {
    double seconds = 1;        // until it has fallen by 60 dB
    float mix = 0.2f;          // its level beside the direct sound
    double brightness = 4000;  // hertz above which it dies sooner
};

/// One distinct, duller return from a far wall.
struct Echo {
    double delay = 0.25;  // seconds
    float gain = -12;     // decibels
};

/// `span` is the time after which the sweep starts again; a signal longer than that is a loop going round.
void Apply(const Filter& filter, Signal& signal, std::size_t span);

/// Each `channel` gets a slightly different room, which makes a stereo sound wide.
void Apply(const Reverb& reverb, Signal& signal, int channel);

void Apply(const std::vector<Echo>& echoes, Signal& signal);

/// Sends the signal through a vocal tract with these resonances, the lowest first.
void ApplyFormants(const std::vector<Contour>& formants, Signal& signal, std::size_t span);

/// Rounds off the peaks, as an overloaded microphone would. An `amount` of 1 is slight, and 5 harsh.
void Saturate(Signal& signal, float amount);

/// Runs an effect that has a memory. A loop goes round twice and keeps the second turn, so that its start holds
/// what its end left ringing.
void RunEffect(Signal& signal, bool loop, const std::function<void(Signal&)>& effect);

}  // namespace art::sound
