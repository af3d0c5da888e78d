#pragma once

#include "engine/render/image.h"

namespace engine {

class Camera;

/// One picture from a camera, enabled or not. It is drawn `oversampling` times as wide and high and then shrunk, for
/// smooth edges. Where the camera clears to a transparent colour, the picture is transparent.
/// An `Error` without a graphics device.
Image Photograph(Camera& camera, int width, int height, int oversampling = 2);

}  // namespace engine
