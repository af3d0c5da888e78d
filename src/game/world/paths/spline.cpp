/*
 * Turns the control points into a flat strip when the component is created: samples the curve at
 * the set step, widens the samples into a ribbon, and hands the mesh to the object's renderer,
 * which is added if absent.
 */
#include "game/world/paths/spline.h"

#include "engine/assets/assets.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/type.h"
#include "splines/splines.h"

namespace quorrel {

const engine::Registered<Spline> registered;

void Spline::Describe(engine::Type<Spline>& type) {
    type.Field("controlPoints", &Spline::_controlPoints);
    type.Field("width", &Spline::_width);
    type.Field("step", &Spline::_step);
    type.Field("normalDirection", &Spline::_normalDirection);
}

void Spline::OnCreate() {
    engine::MeshData ribbon = splines::Ribbon(splines::Sample(_controlPoints, _step, true), _normalDirection, _width);
    Owner().GetOrAdd<engine::MeshRenderer>()->SetSharedMesh(engine::Assets::Create<engine::Mesh>(std::move(ribbon)));
}

}  // namespace quorrel
