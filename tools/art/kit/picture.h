#pragma once

#include "art/kit/image.h"
#include "art/kit/mesh.h"

namespace art {

/// A studio camera. The lights move with it.
struct View {
    Vector3 eye{0.0f, 0.0f, -1.0f};
    Vector3 target{0.0f};
    float fieldOfView = 20.0f;  ///< Vertical, in degrees.
    float gloss = 0.0f;
};

/// The view turned by `euler` degrees in which the mesh just fills a picture of that aspect, but for `margin` of it.
View FrameMesh(const Mesh& mesh, const Vector3& euler, float aspect, float margin = 0.06f);

/// A picture of the mesh in its vertex colours, with smooth edges, on a clear ground. It needs no graphics device.
/// A triangle that reaches behind the camera is left out.
Image Photograph(const Mesh& mesh, const View& view, int width, int height);

}  // namespace art
