#pragma once

#include "engine/assets/assets.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/rendering.h"
#include "support/picture_test.h"

namespace engine {

using support::HasColor;

constexpr Vector2 Middle{0.5f, 0.5f};

/// A camera at the origin that clears to black and sees, at a depth of 10, from -10 to 10 upwards.
class DrawingTest : public support::PictureTest {
protected:
    static Ref<Camera> AddCamera() {
        const Ref<Camera> added = SceneObject::Create("Camera")->Add<Camera>();
        added->SetFieldOfView(90.0f);
        return added;
    }

    static Ref<MeshRenderer> AddShape(std::string_view mesh, const Vector3& position, float size, const Color& color,
                                      std::string_view shader = "Unlit", SceneObject* parent = nullptr) {
        const Ref<SceneObject> object = SceneObject::Create(std::string(mesh), parent);
        object->SetPosition(position);
        object->SetLocalScale(Vector3(size));
        const Ref<MeshRenderer> renderer = object->Add<MeshRenderer>();
        renderer->SetSharedMesh(Assets::Load<Mesh>(mesh));
        renderer->SetSharedMaterial(Assets::Create<Material>(shader));
        renderer->SharedMaterial()->SetColor(color);
        return renderer;
    }

    /// Whether the next frame has that colour where the camera sees `point`.
    testing::AssertionResult Shows(const Vector3& point, const Color& color) {
        return HasColor(Picture(), camera->WorldToViewportPoint(point), color);
    }

    Ref<Camera> camera = AddCamera();
};

}  // namespace engine
