#include "game/world/scenery/blob_shadow.h"

#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/per_run.h"
#include "game/world/quality/quality.h"

namespace quorrel {
namespace {

const engine::Registered<BlobShadow> registered;

constexpr float RayLiftMetres = 0.02f;
constexpr float GroundGapMetres = 0.08f;

struct Blobs {
    std::vector<const BlobShadow*> enabled;

    const BlobShadow* Due() const { return enabled[static_cast<size_t>(engine::Time::FrameCount()) % enabled.size()]; }
};

}  // namespace

void BlobShadow::Describe(engine::Type<BlobShadow>& type) {
    type.Field("maxDistance", &BlobShadow::_maxDistance);
    type.Field("layerMask", &BlobShadow::_layerMask);
}

void BlobShadow::OnCreate() {
    _offset = Owner().LocalPosition() + engine::Axis::Up * RayLiftMetres;
}

void BlobShadow::OnEnable() {
    PerRun<Blobs>().enabled.push_back(this);
}

void BlobShadow::OnDisable() {
    std::erase(PerRun<Blobs>().enabled, this);
}

void BlobShadow::OnUpdate() {
    if (!App::Quality()->SingleBlobShadowUpdate() || PerRun<Blobs>().Due() == this) {
        SnapToGround();
    }
}

void BlobShadow::SnapToGround() {
    const auto caster = Owner().Parent();
    const auto hit =
        engine::Physics::Raycast({caster->TransformPoint(_offset), engine::Axis::Down}, _maxDistance, _layerMask);
    const auto renderer = Get<engine::Renderer>();
    renderer->SetEnabled(hit.has_value());
    if (hit) {
        Owner().SetPosition(hit->point + engine::Axis::Up * GroundGapMetres);
        Owner().SetRotation(engine::LookRotation(engine::Axis::Up, caster->Forward()));
        renderer->OwnMaterial()->SetFloat("_Alpha", hit->distance / _maxDistance);
    }
}

}  // namespace quorrel
