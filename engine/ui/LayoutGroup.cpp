/*
 * Computes the size a layout group asks for and writes its children's anchors, sizes and
 * positions. Measuring and arranging both start from GetLayoutChildren, so they count the same
 * children. Rows and columns share one implementation that handles the main axis and the cross
 * axis separately, while grids arrange from a column count. The writes all go through PlaceChild.
 * Arranging reads the group's current rectangle, so that must have its final size beforehand.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Axis.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine::UI
{

namespace
{

using EAxis = RectTransform::EAxis;

// Rounds up for a non-negative value and a positive divisor: 7 over 3 gives 9 / 3 = 3, and 6 over
// 3 gives 8 / 3 = 2.
int CeilDivide(int value, int divisor)
{
    return (value + divisor - 1) / divisor;
}

}  // namespace

// ---- LayoutGroup ----

std::vector<RectTransform*> LayoutGroup::GetLayoutChildren() const
{
    std::vector<RectTransform*> children;
    for (SceneObject* child : GetSceneObject().GetChildren())
    {
        if (!child->IsActiveInHierarchy())
        {
            continue;
        }
        if (RectTransform* rect = child->GetComponent<RectTransform>())
        {
            children.push_back(rect);
        }
    }
    return children;
}

RectTransform& LayoutGroup::GetRect() const
{
    return GetSceneObject().GetOrAddComponent<RectTransform>();
}

float LayoutGroup::PaddingAlong(EAxis axis) const
{
    return axis == EAxis::Horizontal ? _padding.Left + _padding.Right : _padding.Top + _padding.Bottom;
}

float LayoutGroup::LeadingPadding(EAxis axis) const
{
    return axis == EAxis::Horizontal ? _padding.Left : _padding.Top;
}

float LayoutGroup::AlignmentAlong(EAxis axis) const
{
    return Axis::Get(AlignmentFraction(_childAlignment), axis);
}

void LayoutGroup::PlaceChild(RectTransform& child, EAxis axis, float offset, float size)
{
    // Offsets run right from the left edge and down from the top edge.
    const float edge = axis == EAxis::Horizontal ? 0.0f : 1.0f;
    Vector2 anchorMin = child.GetAnchorMin();
    Vector2 anchorMax = child.GetAnchorMax();
    // Both anchors must meet on one edge for the size delta set below to be the child's full
    // length on this axis. The other axis keeps its anchors.
    if (Axis::Get(anchorMin, axis) != edge || Axis::Get(anchorMax, axis) != edge)
    {
        Axis::Ref(anchorMin, axis) = edge;
        Axis::Ref(anchorMax, axis) = edge;
        child.SetAnchorMin(anchorMin);
        child.SetAnchorMax(anchorMax);
    }
    Vector2 sizeDelta = child.GetSizeDelta();
    // Unchanged values are not written, because a child's writes mark the rectangles above it for
    // layout again.
    if (Axis::Get(sizeDelta, axis) != size)
    {
        Axis::Ref(sizeDelta, axis) = size;
        child.SetSizeDelta(sizeDelta);
    }
    const float pivot = Axis::Get(child.GetPivot(), axis);
    // The anchored position places the pivot, with y pointing up: a vertical offset of 10, size 40
    // and pivot 0.25 give -(10 + 30) = -40.
    const float position =
        axis == EAxis::Horizontal ? offset + size * pivot : -(offset + size * (1.0f - pivot));
    Vector2 anchored = child.GetAnchoredPosition();
    if (Axis::Get(anchored, axis) != position)
    {
        Axis::Ref(anchored, axis) = position;
        child.SetAnchoredPosition(anchored);
    }
}

// ---- HorizontalOrVerticalLayoutGroup ----

bool HorizontalOrVerticalLayoutGroup::Controls(EAxis axis) const
{
    return axis == EAxis::Horizontal ? _controlWidth : _controlHeight;
}

bool HorizontalOrVerticalLayoutGroup::Expands(EAxis axis) const
{
    return axis == EAxis::Horizontal ? _expandWidth : _expandHeight;
}

float HorizontalOrVerticalLayoutGroup::CalculatePreferredSize(EAxis axis) const
{
    const auto children = GetLayoutChildren();
    float total = 0.0f;
    for (const RectTransform* child : children)
    {
        const float size = LayoutRebuilder::GetLayoutSize(*child, axis, Controls(axis));
        // Lengths add up along the main axis; across it the largest child decides.
        total = axis == _mainAxis ? total + size : std::max(total, size);
    }
    // With no children the unsigned size() - 1 would wrap round to a huge number of gaps. An empty
    // group asks for its padding alone.
    if (axis == _mainAxis && !children.empty())
    {
        total += _spacing * static_cast<float>(children.size() - 1);
    }
    return total + PaddingAlong(axis);
}

void HorizontalOrVerticalLayoutGroup::ArrangeChildren()
{
    const auto children = GetLayoutChildren();
    if (children.empty())
    {
        return;
    }
    // In a row this settles widths before heights are measured, which matters to a controlled
    // child grid whose row count follows from its current width.
    ArrangeAlongMain(children);
    ArrangeAcross(children);
}

// Needs at least one child, since the free space is divided by the count. Sizes are collected in a
// first pass because the start position depends on their total.
void HorizontalOrVerticalLayoutGroup::ArrangeAlongMain(const std::vector<RectTransform*>& children)
{
    const EAxis axis = _mainAxis;
    const float inner = Axis::Get(GetRect().GetRect().Size(), axis) - PaddingAlong(axis);
    std::vector<float> sizes;
    float used = _spacing * static_cast<float>(children.size() - 1);
    for (const RectTransform* child : children)
    {
        sizes.push_back(LayoutRebuilder::GetLayoutSize(*child, axis, Controls(axis)));
        used += sizes.back();
    }
    // With 300 inside, children of 100 and 50 and spacing 10, used is 160 and each share is 70, so
    // the slots are 170 and 120. Children that overflow get no share and are not shrunk.
    const float share =
        Expands(axis) ? std::max(0.0f, inner - used) / static_cast<float>(children.size()) : 0.0f;
    // Zero when the shares took up the free space. Negative on overflow: 100 inside with 160 used
    // leaves -60, so an alignment of 0.5 starts the row 30 before the padding edge.
    const float surplus = inner - used - share * static_cast<float>(children.size());
    float position = LeadingPadding(axis) + surplus * AlignmentAlong(axis);
    for (std::size_t i = 0; i < children.size(); ++i)
    {
        const float slot = sizes[i] + share;
        if (Controls(axis))
        {
            PlaceChild(*children[i], axis, position, slot);
        }
        else
        {
            PlaceChild(*children[i], axis, position + (slot - sizes[i]) * AlignmentAlong(axis), sizes[i]);
        }
        position += slot + _spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::ArrangeAcross(const std::vector<RectTransform*>& children)
{
    const EAxis axis = Axis::Other(_mainAxis);
    const float inner = Axis::Get(GetRect().GetRect().Size(), axis) - PaddingAlong(axis);
    for (RectTransform* child : children)
    {
        float size = LayoutRebuilder::GetLayoutSize(*child, axis, Controls(axis));
        if (Controls(axis))
        {
            // Force-expand counts across the row only for controlled children; others keep their
            // size and are just aligned.
            size = Expands(axis) ? inner : std::min(inner, size);
        }
        PlaceChild(*child, axis, LeadingPadding(axis) + (inner - size) * AlignmentAlong(axis), size);
    }
}

// ---- GridLayoutGroup ----

void GridLayoutGroup::SetConstraintCount(int count)
{
    // Checked before storing, so a rejected count leaves the old one in place. ColumnsFor divides
    // by this count or returns it as the number of columns, which ArrangeChildren divides by.
    if (count < 1)
    {
        throw ArgumentOutOfRangeException("A grid constraint count must be at least 1");
    }
    _constraintCount = count;
    LayoutRebuilder::MarkLayoutDirty(*this);
}

int GridLayoutGroup::ColumnsFor(int childCount, float width) const
{
    switch (_constraint)
    {
        case EConstraint::FixedColumnCount:
            return _constraintCount;
        case EConstraint::FixedRowCount:
            // Seven children in 3 rows need 3 columns. The minimum of 1 covers a grid without
            // children.
            return std::max(1, CeilDivide(childCount, _constraintCount));
        case EConstraint::Flexible:
            break;
    }
    // A small allowance, so that a width made for exactly n cells fits n despite rounding.
    const float inner = width - PaddingAlong(EAxis::Horizontal);
    // n cells have only n - 1 gaps, so one more spacing makes each cell cost the same: 430 inside
    // with cells of 100 and spacing 10 gives 440 / 110 = 4.
    const float columns = std::floor((inner + _spacing.X + 0.001f) / (_cellSize.X + _spacing.X));
    return std::max(1, static_cast<int>(columns));
}

float GridLayoutGroup::CalculatePreferredSize(EAxis axis) const
{
    const int count = static_cast<int>(GetLayoutChildren().size());
    int cells = 0;
    if (axis == EAxis::Horizontal)
    {
        // Five children give a square root of about 2.24, so 3 columns. The width passed as 0 is
        // ignored by both fixed constraints.
        cells = _constraint == EConstraint::Flexible ? static_cast<int>(std::ceil(std::sqrt(count)))
                                                     : ColumnsFor(count, 0.0f);
    }
    else if (_constraint == EConstraint::FixedRowCount)
    {
        // A fixed row count is asked for in full, even when fewer rows would be filled.
        cells = _constraintCount;
    }
    else if (count > 0)
    {
        cells = CeilDivide(count, ColumnsFor(count, GetRect().GetRect().Width));
    }
    const float extent = cells > 0 ? static_cast<float>(cells) * Axis::Get(_cellSize, axis) +
                                         static_cast<float>(cells - 1) * Axis::Get(_spacing, axis)
                                   : 0.0f;
    return extent + PaddingAlong(axis);
}

void GridLayoutGroup::ArrangeChildren()
{
    const auto children = GetLayoutChildren();
    if (children.empty())
    {
        return;
    }
    const int count = static_cast<int>(children.size());
    const Vector2 size = GetRect().GetRect().Size();
    // Capped at the child count so that the block covers only columns in use; otherwise two
    // children in a grid with room for four would be aligned as if four wide.
    const int columns = std::min(ColumnsFor(count, size.X), count);
    const int rows = CeilDivide(count, columns);
    const Vector2 block{
        static_cast<float>(columns) * _cellSize.X + static_cast<float>(columns - 1) * _spacing.X,
        static_cast<float>(rows) * _cellSize.Y + static_cast<float>(rows - 1) * _spacing.Y};
    const float startX =
        LeadingPadding(EAxis::Horizontal) +
        (size.X - PaddingAlong(EAxis::Horizontal) - block.X) * AlignmentAlong(EAxis::Horizontal);
    const float startY = LeadingPadding(EAxis::Vertical) +
                         (size.Y - PaddingAlong(EAxis::Vertical) - block.Y) * AlignmentAlong(EAxis::Vertical);
    for (int i = 0; i < count; ++i)
    {
        // Integer remainder and quotient, taken before the conversion to float: with 3 columns,
        // child 4 goes to column 1, row 1. A short last row starts at the block's left edge.
        const float column = static_cast<float>(i % columns);
        const float row = static_cast<float>(i / columns);
        PlaceChild(*children[i], EAxis::Horizontal, startX + column * (_cellSize.X + _spacing.X),
                   _cellSize.X);
        PlaceChild(*children[i], EAxis::Vertical, startY + row * (_cellSize.Y + _spacing.Y), _cellSize.Y);
    }
}

}  // namespace Engine::UI
