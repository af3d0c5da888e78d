#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Renderer;
}

namespace quorrel {

class RendererGroup;

/// Shows only what a bake found to be visible from the cell that holds the camera. Its object stands in the middle of
/// the first cell, and a camera outside the grid counts as in the nearest one. An id numbers the renderers and then the
/// groups. Lists that do not fit the grid or the ids refuse the file; with no cells at all it does nothing.
class Occ : public engine::Component {
public:
    struct Grid {
        static void Describe(engine::Type<Grid>& type);
        int64_t CellCount() const { return int64_t{Width} * Length * Height; }

        int Width = 3;   // x
        int Length = 3;  // z
        int Height = 3;  // y
    };

    /// Its lists ascend. With a reference they are what it sees more, and less, than that cell.
    struct Cell {
        static void Describe(engine::Type<Cell>& type);

        std::vector<int> VisibleList;
        std::vector<int> InvisibleList;
        bool HasRef = false;
        int RefCell = 0;
    };

    static void Describe(engine::Type<Occ>& type);

    bool IsBaked() const { return !_cells.empty(); }
    int RendererCount() const { return static_cast<int>(_renderers.size() + _rendererGroups.size()); }
    /// -1 before the first evaluation.
    int CurrentCell() const { return _currentCell; }
    /// Off, what is shown stays as it is.
    void SetOccEnabled(bool enabled) { _occEnabled = enabled; }
    /// What to follow in place of the level's camera, or none.
    void SetTargetCamera(engine::SceneObject* camera) { _currentTargetCamera = camera; }

    /// Applies the cell at that position, unless it is the current one.
    void EvaluatePosition(const engine::Vector3& position);
    void ApplyVisibility(int cell) const;
    /// The ids that the cell sees, ascending.
    std::vector<int> CheckCellVisibility(int cell) const;
    void ResetVisibility() const { ShowAll(true); }
    /// The bytes that the lists would take at two to an id.
    int EstimateSize() const;

private:
    void Validate() const override;
    // Late, so that a camera that has jumped in this frame is not drawn with the lists of the cell it left.
    void OnLateUpdate() override;

    engine::Ref<engine::SceneObject> Viewpoint() const;
    void Show(int id, bool shown) const;
    void ShowAll(bool shown) const;

    std::vector<engine::Ref<engine::Renderer>> _renderers;
    std::vector<engine::Ref<RendererGroup>> _rendererGroups;
    float _cellSize = 10;  // metres
    Grid _grid;
    std::vector<Cell> _cells;  // along x, then z, then y
    bool _occEnabled = true;

    engine::Ref<engine::SceneObject> _currentTargetCamera;
    int _currentCell = -1;
};

}  // namespace quorrel
