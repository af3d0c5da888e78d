/*
 * Places a shadow quad by the cheapest means that will do. Each enabled shadow is listed in a
 * per-run record, which picks whose turn it is when the quality settings allow one update a frame.
 * SnapToGround then does nothing, reuses the last flat ground or casts a ray, in that order, and
 * Place sets the quad's position, turn and faintness, skipping work whose inputs are unchanged.
 */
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
// Keeps the quad clear of the ground, so the two surfaces do not flicker through each other.
constexpr float GroundGapMetres = 0.08f;
/// How far a parent may go over flat ground before the ray is cast again: a car covers it in three frames, and a kerb
/// that it hides is as low as the gap below the quad.
constexpr float FlatReachMetres = 0.5f;
/// The least upward part of a ground's normal for it to count as flat.
constexpr float FlatNormalY = 0.999f;

struct Blobs {
    std::vector<const BlobShadow*> enabled;

    // The list must not be empty, or the remainder would divide by zero; OnUpdate asks only while
    // its own shadow is listed. With three shadows, frame 7 falls to index 1.
    const BlobShadow* Due() const { return enabled[static_cast<size_t>(engine::Time::FrameCount()) % enabled.size()]; }
};

}  // namespace

void BlobShadow::Describe(engine::Type<BlobShadow>& type) {
    type.Field("maxDistance", &BlobShadow::_maxDistance);
    type.Field("layerMask", &BlobShadow::_layerMask);
}

void BlobShadow::OnCreate() {
    // Taken before Place first moves the quad, since the ray must keep starting from the original
    // place under the parent.
    _offset = Owner().LocalPosition() + engine::Axis::Up * RayLiftMetres;
    _renderer = Get<engine::Renderer>();
}

void BlobShadow::OnEnable() {
    // Forces a new ray, as the ground may have changed while the shadow was off.
    _snapped = false;
    PerRun<Blobs>().enabled.push_back(this);
}

void BlobShadow::OnDisable() {
    // The list holds plain pointers, so a shadow must leave it before it goes away.
    std::erase(PerRun<Blobs>().enabled, this);
}

void BlobShadow::OnUpdate() {
    if (!_quality) {
        _quality = App::Quality();
    }
    if (!_quality->SingleBlobShadowUpdate() || PerRun<Blobs>().Due() == this) {
        SnapToGround();
    }
}

void BlobShadow::SnapToGround() {
    const auto caster = Owner().Parent();
    const engine::Vector3 from = caster->TransformPoint(_offset);
    const engine::Vector3 forward = caster->Forward();
    if (_snapped && from == _placedFrom && forward == _forward) {
        return;
    }
    _placedFrom = from;
    _forward = forward;
    if (_snapped && _flatGround) {
        // Measured from the last cast, not the last placing, so small moves add up: at 0.2 metres
        // a frame, the third one casts again.
        const engine::Vector2 across(from.x - _castFrom.x, from.z - _castFrom.z);
        const float height = from.y - _flatGround->y;
        if (engine::Magnitude(across) <= FlatReachMetres && height > 0.0f && height <= _maxDistance) {
            Place({from.x, _flatGround->y, from.z}, height, forward);
            return;
        }
    }

    const auto hit = engine::Physics::Raycast({from, engine::Axis::Down}, _maxDistance, _layerMask);
    _snapped = true;
    _castFrom = from;
    _flatGround.reset();
    _renderer->SetEnabled(hit.has_value());
    if (hit) {
        // Ground with a body may move, so its height is not kept for reuse.
        if (hit->normal.y >= FlatNormalY && !hit->collider->AttachedBody()) {
            _flatGround = hit->point;
        }
        Place(hit->point, hit->distance, forward);
    }
}

void BlobShadow::Place(const engine::Vector3& ground, float height, const engine::Vector3& forward) {
    Owner().SetPosition(ground + engine::Axis::Up * GroundGapMetres);
    if (!_turn || _turn->first != forward) {
        _turn = {forward, engine::LookRotation(engine::Axis::Up, forward)};
    }
    Owner().SetRotation(_turn->second);
    // Runs from 0 at the ground to 1 at full reach: 1.25 metres up with a reach of 5 gives 0.25.
    const float faintness = height / _maxDistance;
    // The material is compared too, so that one swapped in on the renderer also gets the value.
    if (!_faded || faintness != _faintness || _renderer->SharedMaterial() != _faded) {
        _faded = _renderer->OwnMaterial();
        _faded->SetFloat("_Alpha", faintness);
        _faintness = faintness;
    }
}

}  // namespace quorrel
