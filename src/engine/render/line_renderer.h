#pragma once

#include <deque>

#include "engine/render/renderer.h"

namespace engine {

/// A ribbon through points that always faces the camera. Its width and colour run evenly from its start to its end, as
/// does the texture coordinate u.
class RibbonRenderer : public Renderer {
public:
    static void Describe(Type<RibbonRenderer>& type);

    float startWidth = 0.1f;  // metres
    float endWidth = 0.1f;
    Color startColor = Colors::White;
    Color endColor = Colors::White;

    Bounds WorldBounds() const final;
    Geometry BuildGeometry(const View& view, MeshData& scratch) final;

private:
    /// In the world, from the start.
    virtual std::vector<Vector3> Path() const = 0;
};

/// A ribbon through given points.
class LineRenderer : public RibbonRenderer {
public:
    static void Describe(Type<LineRenderer>& type);

    std::vector<Vector3> points;
    /// Otherwise the points move with the object.
    bool worldSpace = true;

private:
    std::vector<Vector3> Path() const override;
};

/// A ribbon that starts at the object and runs back along where it has been.
class TrailRenderer : public RibbonRenderer {
public:
    static void Describe(Type<TrailRenderer>& type);

    /// How long the trail lasts, in game time.
    float seconds = 0.5f;
    /// The shortest stretch between two points, in metres.
    float spacing = 0.1f;

    void Clear() { _marks.clear(); }

private:
    struct Mark {
        Vector3 position;
        double time;
    };

    void OnEnable() override;
    void OnLateUpdate() override;
    std::vector<Vector3> Path() const override;

    std::deque<Mark> _marks;  // The newest first.
};

}  // namespace engine
