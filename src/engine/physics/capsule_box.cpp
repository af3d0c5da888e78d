#include "engine/physics/capsule_box.h"

#include <algorithm>
#include <array>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

namespace engine {

namespace {

/// Below this, the segment is taken to pass through the box, and is pushed out through the nearest face.
constexpr float TouchingGap = 1e-6f;  // metres

btVector3 Clamped(const btVector3& point, const btVector3& halfSize) {
    return {std::clamp(point.x(), -halfSize.x(), halfSize.x()), std::clamp(point.y(), -halfSize.y(), halfSize.y()),
            std::clamp(point.z(), -halfSize.z(), halfSize.z())};
}

/// The way out of the box for a segment that passes through it: along the face that it needs the least push to
/// clear, from the end of the segment that lies deepest behind that face.
struct WayOut {
    btVector3 normal;
    btVector3 deepest;
    float push;
};

WayOut NearestFace(const btVector3& from, const btVector3& to, const btVector3& halfSize) {
    WayOut best{.normal = {0.0f, 1.0f, 0.0f}, .deepest = from, .push = SIMD_INFINITY};
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {1.0f, -1.0f}) {
            const btVector3& deepest = side * from[axis] < side * to[axis] ? from : to;
            const float push = halfSize[axis] - side * deepest[axis];
            if (push < best.push) {
                best.normal = {0.0f, 0.0f, 0.0f};
                best.normal[axis] = side;
                best.deepest = deepest;
                best.push = push;
            }
        }
    }
    return best;
}

}  // namespace

SegmentBoxNearest NearestOfSegmentAndBox(const btVector3& from, const btVector3& to, const btVector3& halfSize) {
    // The squared distance along the segment is convex, and a quadratic between the points where the segment crosses
    // the planes of the box's faces, since on each such piece the same coordinates are clamped to the same faces.
    const btVector3 along = to - from;
    std::array<float, 8> cuts{0.0f, 1.0f};
    size_t cutCount = 2;
    for (int axis = 0; axis < 3; ++axis) {
        if (along[axis] != 0.0f) {
            for (const float face : {-halfSize[axis], halfSize[axis]}) {
                const float t = (face - from[axis]) / along[axis];
                if (t > 0.0f && t < 1.0f) {
                    cuts[cutCount++] = t;
                }
            }
        }
    }
    std::sort(cuts.begin(), cuts.begin() + static_cast<std::ptrdiff_t>(cutCount));

    SegmentBoxNearest best{from, Clamped(from, halfSize)};
    float bestSquared = (best.onSegment - best.onBox).length2();
    for (size_t i = 0; i + 1 < cutCount; ++i) {
        const float start = cuts[i];
        const float end = cuts[i + 1];
        const btVector3 middle = from + along * ((start + end) / 2.0f);
        // On this piece, the squared distance is a t² + b t + c over the clamped coordinates.
        float a = 0.0f;
        float b = 0.0f;
        for (int axis = 0; axis < 3; ++axis) {
            const float face = std::clamp(middle[axis], -halfSize[axis], halfSize[axis]);
            if (face != middle[axis]) {
                a += along[axis] * along[axis];
                b += 2.0f * along[axis] * (from[axis] - face);
            }
        }
        const float t = a > 0.0f ? std::clamp(-b / (2.0f * a), start, end) : start;
        const btVector3 onSegment = from + along * t;
        const btVector3 onBox = Clamped(onSegment, halfSize);
        const float squared = (onSegment - onBox).length2();
        if (squared < bestSquared) {
            best = {onSegment, onBox};
            bestSquared = squared;
        }
    }
    const btVector3 onBox = Clamped(to, halfSize);
    if ((to - onBox).length2() < bestSquared) {
        best = {to, onBox};
    }
    return best;
}

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                         const btCollisionObjectWrapper* first, const btCollisionObjectWrapper* second,
                                         bool swapped)
    : btActivatingCollisionAlgorithm(info, first, second), _swapped(swapped) {
    if (m_dispatcher->needsCollision(first->getCollisionObject(), second->getCollisionObject())) {
        _manifold = m_dispatcher->getNewManifold(first->getCollisionObject(), second->getCollisionObject());
    }
}

CapsuleBoxAlgorithm::~CapsuleBoxAlgorithm() {
    if (_manifold != nullptr) {
        m_dispatcher->releaseManifold(_manifold);
    }
}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* first,
                                           const btCollisionObjectWrapper* second, const btDispatcherInfo&,
                                           btManifoldResult* result) {
    if (_manifold == nullptr) {
        return;
    }
    result->setPersistentManifold(_manifold);
    const btCollisionObjectWrapper* capsuleObject = _swapped ? second : first;
    const btCollisionObjectWrapper* boxObject = _swapped ? first : second;
    const auto& capsule = static_cast<const btCapsuleShape&>(*capsuleObject->getCollisionShape());
    const auto& box = static_cast<const btBoxShape&>(*boxObject->getCollisionShape());

    // In the box's own axes, against the box within its margin, which rounds it; the capsule is its axis and radius.
    const btTransform& boxPose = boxObject->getWorldTransform();
    const btTransform toBox = boxPose.inverseTimes(capsuleObject->getWorldTransform());
    btVector3 halfAxis(0.0f, 0.0f, 0.0f);
    halfAxis[capsule.getUpAxis()] = capsule.getHalfHeight();
    const btVector3 from = toBox(halfAxis);
    const btVector3 to = toBox(-halfAxis);
    const btVector3 halfSize = box.getHalfExtentsWithoutMargin();
    const float margins = capsule.getRadius() + box.getMargin();

    const SegmentBoxNearest nearest = NearestOfSegmentAndBox(from, to, halfSize);
    const btVector3 gap = nearest.onSegment - nearest.onBox;
    const float length = gap.length();
    btVector3 normal;  // from the box to the capsule
    btVector3 onAxis;
    btVector3 onBox;
    float distance;
    if (length > TouchingGap) {
        normal = gap / length;
        onAxis = nearest.onSegment;
        onBox = nearest.onBox;
        distance = length - margins;
    } else {
        const WayOut out = NearestFace(from, to, halfSize);
        normal = out.normal;
        onAxis = out.deepest;
        onBox = out.deepest + out.normal * out.push;
        distance = -out.push - margins;
    }

    const btVector3 worldNormal = boxPose.getBasis() * normal;
    if (_swapped) {
        result->addContactPoint(-worldNormal, boxPose(onAxis - normal * capsule.getRadius()), distance);
    } else {
        result->addContactPoint(worldNormal, boxPose(onBox + normal * box.getMargin()), distance);
    }
    result->refreshContactPoints();
}

void CapsuleBoxAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (_manifold != nullptr) {
        manifolds.push_back(_manifold);
    }
}

btCollisionAlgorithm* CapsuleBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* first,
    const btCollisionObjectWrapper* second) {
    void* room = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
    return new (room) CapsuleBoxAlgorithm(info, first, second, m_swapped);
}

}  // namespace engine
