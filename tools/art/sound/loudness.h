#pragma once

#include "art/sound/signal.h"

namespace art::sound {

/// No finished sample is higher than this, which is 1 dB below full scale.
constexpr float Ceiling = 0.89f;

/// How loud the loudest fifth of a second is to the ear, in decibels from full scale, with the frequency weighting
/// of ITU-R BS.1770. The window is short so that a click and a tune can be compared.
float Loudness(const Channels& channels);

/// Brings a sound to a loudness, bending the peaks that would pass `Ceiling`.
/// Throws `engine::Error` if the sound is silent, or too spiky to get there without plain distortion.
void SetLoudness(Channels& channels, float loudness);

}  // namespace art::sound
