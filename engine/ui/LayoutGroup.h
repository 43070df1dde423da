#pragma once

#include "engine/render/Vec2.h"

#include <vector>

namespace Engine::UI
{

using Render::Vec2;
class Widget;

// Padding inside a layout group.
struct Padding
{
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

// Where content smaller than its group sits: 0 is left or top, 0.5 the middle, 1 right or bottom.
struct Alignment
{
    float x = 0;
    float y = 0;
};

// Arranges a widget's active children (those not ignoring layout). The children are anchored to
// the group's top-left and placed by their pivots.
class LayoutGroup
{
public:
    virtual ~LayoutGroup() = default;
    // Places and sizes the children inside the owner's rectangle.
    virtual void Arrange(Widget& owner) = 0;
    // The size the children need.
    virtual Vec2 Preferred(const Widget& owner) const = 0;

    Padding padding;
    Alignment childAlignment;

protected:
    // The children that take part, in order.
    static std::vector<Widget*> LaidOutChildren(const Widget& owner);
    // Places a child so that its rectangle's top-left corner sits at (x, y) below the owner's
    // top-left corner (y grows downwards), with the given size.
    static void Place(Widget& owner, Widget& child, float x, float y, Vec2 size);
};

// A row (horizontal) or a column (vertical) of children.
class LinearLayout : public LayoutGroup
{
public:
    explicit LinearLayout(bool vertical) : vertical(vertical) {}
    void Arrange(Widget& owner) override;
    Vec2 Preferred(const Widget& owner) const override;

    bool vertical;
    float spacing = 0;
    bool controlWidth = false;  // children take their preferred (or stretched) width
    bool controlHeight = false; // children take their preferred (or stretched) height
    bool forceExpandWidth = false;
    bool forceExpandHeight = false;
    bool reverse = false;
};

// A row of children.
class HorizontalLayout final : public LinearLayout
{
public:
    HorizontalLayout() : LinearLayout(false) {}
};

// A column of children.
class VerticalLayout final : public LinearLayout
{
public:
    VerticalLayout() : LinearLayout(true) {}
};

// Children in cells of one size, row after row from the top-left.
class GridLayout final : public LayoutGroup
{
public:
    void Arrange(Widget& owner) override;
    Vec2 Preferred(const Widget& owner) const override;

    enum class Constraint
    {
        Flexible,
        FixedColumnCount,
        FixedRowCount
    };
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

private:
    void Counts(const Widget& owner, int count, int& columns, int& rows) const;
};

} // namespace Engine::UI
