#pragma once

#include <optional>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/view.h"
#include "engine/scene/component.h"

namespace engine {

class Camera;
class DetailLevels;

class Renderer;

/// A renderer's before-draw event. It tells the frame which renderers have ever had a listener, so that each camera
/// looks at those alone rather than at every renderer in the scenes.
class DrawHook : public Event<Camera&> {
public:
    explicit DrawHook(Renderer& renderer) : _renderer(renderer) {}
    DrawHook(const DrawHook&) = delete;
    DrawHook& operator=(const DrawHook&) = delete;

    template <class... Subscription>
    ListenerId Add(Subscription&&... subscription) {
        const ListenerId id = Event::Add(std::forward<Subscription>(subscription)...);
        Hooked();
        return id;
    }

private:
    void Hooked();

    Renderer& _renderer;
};

/// Something that cameras draw while it is enabled, with one material for each part of its mesh.
/// A class that overrides `OnEnable` or `OnDisable` must call this one's.
class Renderer : public Component {
public:
    static void Describe(Type<Renderer>& type);

    /// Raised for each camera that is about to draw it, also on frames that make no picture.
    DrawHook BeforeDraw{*this};

    /// The first material, or none. Changing a shared material changes all that use it.
    Ref<Material> SharedMaterial() const;
    const std::vector<Ref<Material>>& SharedMaterials() const { return _materials; }
    /// Replaces the first material.
    void SetSharedMaterial(Ref<Material> material);
    void SetSharedMaterials(std::vector<Ref<Material>> materials) { _materials = std::move(materials); }

    /// As the shared ones, but each is first replaced with a copy for this renderer alone, once.
    Ref<Material> OwnMaterial();
    const std::vector<Ref<Material>>& OwnMaterials();

    /// Values that win over those of its materials, and copy nothing.
    const MaterialProperties& PropertyBlock() const { return _propertyBlock; }
    void SetPropertyBlock(MaterialProperties block) { _propertyBlock = std::move(block); }

    /// Whether it lies in the view of a camera that drew the last frame. Walls do not hide it.
    bool IsVisible() const;
    /// Whether a camera that drew the last frame and shows that layer has any of `box` in view, detail levels aside.
    /// A first test for renderers that all lie within the box: where it fails, none of them is visible.
    static bool MayBeVisible(const Bounds& box, int layer);
    /// As that, for renderers that are drawn only while their own detail levels choose the first, which is drawn up
    /// to `detailDistance` (see `DetailLevels::MayChooseFirst`): where it fails, none of them is visible.
    static bool MayBeVisible(const Bounds& box, int layer, float detailDistance);

    /// For what stands still: the sun's shadows are drawn again only when such a renderer comes or goes.
    bool CastsShadow() const { return _castsShadow; }
    void SetCastsShadow(bool casts) { _castsShadow = casts; }

    /// Kept for content that was baked with light maps. Our shaders take baked light from vertex colours instead.
    int lightmapIndex = -1;
    Vector4 lightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};

    /// A box in the world that holds all it draws.
    virtual Bounds WorldBounds() const = 0;

    struct Geometry {
        /// None means the triangles in `scratch`.
        Mesh* mesh = nullptr;
        Matrix4 localToWorld{1.0f};
    };

    /// What to draw for this view: a mesh, or triangles made now in `scratch`, which is empty on entry. Only called
    /// when a picture is made. The engine trusts the indices.
    virtual Geometry BuildGeometry(const View& view, MeshData& scratch) = 0;

    /// Whether the detail levels above it choose it for this view; with none, for the closest view.
    bool IsChosenDetail(const View* view) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class DetailLevels;
    friend class DrawHook;
    friend class Rendering;

    struct Detail {
        Ref<DetailLevels> group;
        int level;
    };

    void MakeOwn(Ref<Material>& material);

    std::vector<Ref<Material>> _materials;
    bool _castsShadow = false;

    std::vector<Ref<Material>> _copies;
    MaterialProperties _propertyBlock;
    std::vector<Detail> _details;
    std::optional<size_t> _slot;  // In `Rendering`'s list.
    bool _drawHooked = false;     // Whether `BeforeDraw` has had a listener.
};

}  // namespace engine
