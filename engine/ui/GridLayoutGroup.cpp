/*
 * Gets a column count from the constraint and a row count from the number of children, then writes
 * anchors, size and position into each child. ActiveChildren and SetLayout skip the same children,
 * and the two tests must stay alike or the block size will not match the cells filled.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

int GridLayoutGroup::ActiveChildren() const
{
    int n = 0;
    for (const Transform* c : transform().children())
        if (c->gameObject().activeSelf() && c->gameObject().GetComponent<RectTransform>())
            ++n;
    return n;
}

glm::ivec2 GridLayoutGroup::gridSize() const
{
    const int n = ActiveChildren();
    int columns = 1;
    switch (constraint) {
    case Constraint::FixedColumnCount:
        columns = std::max(1, constraintCount);
        break;
    case Constraint::FixedRowCount: {
        const int rows = std::max(1, constraintCount);
        // Rounds up: 7 children in at most 3 rows need (7 + 2) / 3 = 3 columns.
        columns = std::max(1, (n + rows - 1) / rows);
        break;
    }
    case Constraint::Flexible: {
        const RectTransform* r = GetComponent<RectTransform>();
        const float width = (r ? r->size().x : 0.0f) - padding.left - padding.right;
        const float step = cellSize.x + spacing.x;
        // A row of k cells has k - 1 gaps, so one spacing is added to the width: 320 wide with
        // cells of 100 and gaps of 10 gives 330 / 110 = 3. A step of zero or less gives one
        // column.
        columns = step > 0 ? std::max(1, static_cast<int>(std::floor((width + spacing.x) / step))) : 1;
        break;
    }
    }
    // Columns is at least 1 by now, so neither this division nor those in SetLayout can be by
    // zero.
    const int rows = n == 0 ? 0 : (n + columns - 1) / columns;
    return {columns, rows};
}

void GridLayoutGroup::SetLayout()
{
    const RectTransform* self = GetComponent<RectTransform>();
    if (!self)
        return;
    const glm::ivec2 grid = gridSize();
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    const glm::vec2 step = cellSize + spacing;
    const float blockWidth = static_cast<float>(grid.x) * step.x - spacing.x;
    const float blockHeight = static_cast<float>(grid.y) * step.y - spacing.y;

    int i = 0;
    for (const Transform* c : transform().children()) {
        if (!c->gameObject().activeSelf())
            continue;
        auto* r = c->gameObject().GetComponent<RectTransform>();
        if (!r)
            continue;
        const int col = i % grid.x;
        const int row = i / grid.x;
        ++i;
        // Cells from the start corner; the block itself sits at the upper left.
        float x = padding.left + static_cast<float>(col) * step.x;
        float yFromTop = padding.top + static_cast<float>(row) * step.y;
        // Two columns of 100 with a gap of 10 make a block of 210, so column 0 starts at 110 and
        // column 1 at 0, before padding.
        if (fromRight)
            x = padding.left + blockWidth - cellSize.x - static_cast<float>(col) * step.x;
        if (fromBottom)
            yFromTop = padding.top + blockHeight - cellSize.y - static_cast<float>(row) * step.y;
        r->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        r->sizeDelta = cellSize;
        // This places the pivot, with y negative going down from the top edge. A centred pivot in
        // the first cell of 100, without padding, lands at (50, -50).
        r->SetAnchoredPosition({x + r->pivot.x * cellSize.x, -(yFromTop + (1.0f - r->pivot.y) * cellSize.y)});
    }
}

} // namespace engine
