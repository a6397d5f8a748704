#pragma once
// Lays its active children out in a grid of equal cells, in sibling order,
// row by row from the start corner, inside its rectangle less the padding.
// Each child is pinned to the grid's top-left corner and sized to the cell.
// The layout is applied every frame after the LateUpdate hooks of this
// object; SetLayout applies it at once.

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

class GridLayoutGroup : public Component
{
public:
    enum class Corner
    {
        UpperLeft,
        UpperRight,
        LowerLeft,
        LowerRight,
    };
    enum class Constraint
    {
        Flexible,         // as many columns as fit the width
        FixedColumnCount, // constraintCount columns
        FixedRowCount,    // constraintCount rows
    };
    struct Padding
    {
        float left = 0;
        float right = 0;
        float top = 0;
        float bottom = 0;
    };

    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f, 0.0f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    Padding padding;
    Corner startCorner = Corner::UpperLeft;

    void SetLayout();
    // Columns and rows the active children take now.
    glm::ivec2 gridSize() const;

protected:
    void LateUpdate() override { SetLayout(); }

private:
    int ActiveChildren() const;
};

} // namespace engine
