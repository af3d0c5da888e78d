#pragma once

#include "engine/render/image.h"

namespace engine {

/// The picture that shaders know as `uNoise`. It tiles. Red is billowy, for clouds; green and blue are two finer and
/// unrelated patterns, for ripples.
Image MakeNoiseImage();

}  // namespace engine
