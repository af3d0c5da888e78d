#pragma once

#include <optional>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace quorrel {

/// Gives its object's mesh renderer a box that reaches from the origin along the positive axes, and removes itself.
/// Each cell of a face shows that face's whole part of the texture. Sizes and divisions too small to build are raised.
class MeshBlock : public engine::Component {
public:
    struct Division {
        static void Describe(engine::Type<Division>& type);

        int X = 1;
        int Y = 1;
        int Z = 1;
    };

    static void Describe(engine::Type<MeshBlock>& type);

    void UpdateMesh();

private:
    static constexpr engine::Rect WholeTexture{0.0f, 0.0f, 1.0f, 1.0f};

    void OnCreate() override;

    bool _left = true;
    bool _right = true;
    bool _top = true;
    bool _botton = true;
    bool _front = true;
    bool _back = true;
    engine::Rect _leftUV = WholeTexture;
    engine::Rect _rightUV = WholeTexture;
    engine::Rect _topUV = WholeTexture;
    engine::Rect _bottonUV = WholeTexture;
    engine::Rect _frontUV = WholeTexture;
    engine::Rect _backUV = WholeTexture;
    Division _divisions;
    engine::Vector3 _size{1.0f};
    float _sizeScale = 1.0f;
};

}  // namespace quorrel
