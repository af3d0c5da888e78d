#pragma once

#include "art/cities/plan.h"
#include "art/kit/mesh_builder.h"

namespace art::cities {

// The flat pieces that streets and buildings are made of. Level ones take their texture coordinates from the plan.

/// How far paint and patches stand above what they lie on, in metres.
constexpr float Proud = 0.025f;

/// A level rectangle, cut into pieces small enough for fog.
Mesh Floor(const Rect& area, float height, const Color& color);

/// The level frame of the given width just inside `area`, shaded from its outer edge to its inner.
Mesh Frame(const Rect& area, float width, float height, const Color& outer, const Color& inner);

/// A stretch of an edge: from and to along it, bottom and top above it, and how far in front.
struct Panel {
    float from = 0.0f;
    float to = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
    float proud = 0.0f;
};

/// An upright quad, shaded from its foot to its head.
void AddPanel(MeshBuilder& builder, const Edge& edge, const Panel& panel, const Color& foot, const Color& head,
              const Rect& uv = {});

/// The front and the top of something that juts out of a wall, in the builder's colour.
void AddLedge(MeshBuilder& builder, const Edge& edge, const Panel& panel);

/// A level quad beside an edge, `panel.top` above it, from `panel.proud` in front of it to `depth` further out.
void AddStripe(MeshBuilder& builder, const Edge& edge, const Panel& panel, float depth);

}  // namespace art::cities
