#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine::UI
{

// Space kept free inside a layout group's rectangle.
struct RectOffset
{
    float Left = 0.0f;
    float Right = 0.0f;
    float Top = 0.0f;
    float Bottom = 0.0f;
};

// Base of the components that place and size the children of their object whenever the layout is
// rebuilt (see LayoutRebuilder); changing a setting marks the layout for the canvas above. The
// children it lays out are the active ones with a RectTransform, in sibling order, so reordering
// siblings reorders the layout. It anchors each child to its rectangle's top-left corner and
// writes the child's anchored position and size; the child's pivot stays.
class LayoutGroup : public Component
{
public:
    using EAxis = RectTransform::EAxis;

    RectOffset GetPadding() const { return _padding; }
    void SetPadding(RectOffset padding)
    {
        _padding = padding;
        LayoutRebuilder::MarkLayoutDirty(*this);
    }
    // Where the children sit when they leave space free.
    ETextAnchor GetChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(ETextAnchor alignment)
    {
        _childAlignment = alignment;
        LayoutRebuilder::MarkLayoutDirty(*this);
    }

    // The size the group asks for along `axis`, padding included.
    virtual float CalculatePreferredSize(EAxis axis) const = 0;
    // Places and sizes the children within the group's rectangle as it is now.
    virtual void ArrangeChildren() = 0;

protected:
    std::vector<RectTransform*> GetLayoutChildren() const;
    RectTransform& GetRect() const;
    float PaddingAlong(EAxis axis) const;
    // The padding on the side the layout starts from: left, or top.
    float LeadingPadding(EAxis axis) const;
    float AlignmentAlong(EAxis axis) const;
    // Sets `child` along `axis` to start `offset` from the group's left (or top) edge, `size` long.
    static void PlaceChild(RectTransform& child, EAxis axis, float offset, float size);

private:
    RectOffset _padding;
    ETextAnchor _childAlignment = ETextAnchor::UpperLeft;
};

// Children in a row (horizontal) or a column (vertical), one after another with spacing between.
// Along the row each child takes its size (see LayoutRebuilder::GetLayoutSize); force-expand shares
// the free space equally among them (a child whose size the group does not control is aligned in
// its share). Across the row a controlled child takes its preferred size up to the space there, or
// all of it with force-expand.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup
{
public:
    float GetSpacing() const { return _spacing; }
    void SetSpacing(float spacing)
    {
        _spacing = spacing;
        LayoutRebuilder::MarkLayoutDirty(*this);
    }
    bool GetChildControlWidth() const { return _controlWidth; }
    void SetChildControlWidth(bool control)
    {
        _controlWidth = control;
        LayoutRebuilder::MarkLayoutDirty(*this);
    }
    bool GetChildControlHeight() const { return _controlHeight; }
    void SetChildControlHeight(bool control)
    {
        _controlHeight = control;
        LayoutRebuilder::MarkLayoutDirty(*this);
    }
    bool GetChildForceExpandWidth() const { return _expandWidth; }
    void SetChildForceExpandWidth(bool expand)
    {
        _expandWidth = expand;
        LayoutRebuilder::MarkLayoutDirty(*this);
    }
    bool GetChildForceExpandHeight() const { return _expandHeight; }
    void SetChildForceExpandHeight(bool expand)
    {
        _expandHeight = expand;
        LayoutRebuilder::MarkLayoutDirty(*this);
    }

    float CalculatePreferredSize(EAxis axis) const override;
    void ArrangeChildren() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(EAxis mainAxis) : _mainAxis(mainAxis) {}

private:
    bool Controls(EAxis axis) const;
    bool Expands(EAxis axis) const;
    void ArrangeAlongMain(const std::vector<RectTransform*>& children);
    void ArrangeAcross(const std::vector<RectTransform*>& children);

    EAxis _mainAxis;
    float _spacing = 0.0f;
    bool _controlWidth = false;
    bool _controlHeight = false;
    bool _expandWidth = true;
    bool _expandHeight = true;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup
{
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(EAxis::Horizontal) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup
{
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(EAxis::Vertical) {}
};

// Children in cells of one size, filled row by row from the top-left corner. The column count is
// fixed, follows from a fixed row count, or (flexible) is as many as fit the group's width; the
// block of cells is aligned in the group's rectangle.
class GridLayoutGroup final : public LayoutGroup
{
public:
    enum class EConstraint
    {
        Flexible,
        FixedColumnCount,
        FixedRowCount,
    };

    Vector2 GetCellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size)
    {
        _cellSize = size;
        LayoutRebuilder::MarkLayoutDirty(*this);
    }
    Vector2 GetSpacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing)
    {
        _spacing = spacing;
        LayoutRebuilder::MarkLayoutDirty(*this);
    }
    EConstraint GetConstraint() const { return _constraint; }
    void SetConstraint(EConstraint constraint)
    {
        _constraint = constraint;
        LayoutRebuilder::MarkLayoutDirty(*this);
    }
    int GetConstraintCount() const { return _constraintCount; }
    // At least 1.
    void SetConstraintCount(int count);

    // Flexible grids ask for a square-ish block (the square root of the child count, rounded up,
    // as columns) and for as many rows as their current width leaves.
    float CalculatePreferredSize(EAxis axis) const override;
    void ArrangeChildren() override;

private:
    int ColumnsFor(int childCount, float width) const;

    Vector2 _cellSize{100.0f, 100.0f};
    Vector2 _spacing;
    EConstraint _constraint = EConstraint::Flexible;
    int _constraintCount = 2;
};

}  // namespace Engine::UI
