/*
 * Sizes and positions a widget's children in a row, a column or a grid, and works out the room
 * they need. Measuring and arranging start from the same filtered child list, so a child left out
 * affects neither result. Positions run from the owner's top-left with y growing downwards, and
 * one shared placing step turns them into anchors and pivot-based offsets. Arranging reads the
 * owner's current size, so that size has to be settled first.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI
{

std::vector<Widget*> LayoutGroup::LaidOutChildren(const Widget& owner)
{
    std::vector<Widget*> out;
    for (size_t i = 0; i < owner.ChildCount(); ++i)
    {
        Widget* c = owner.Child(i);
        if (!c->ActiveSelf() || c->IsDestroyed())
            continue;
        // A child without a layout element takes part like any other.
        if (const LayoutElement* e = c->ElementIfAny(); e && e->ignoreLayout)
            continue;
        out.push_back(c);
    }
    return out;
}

// Both anchors sit on one point, so sizeDelta is the whole size. The pivot is what gets
// positioned, and the sign flips because anchored y grows upwards: x 10, y 20, size 100 by 40 and
// a centred pivot give (60, -40).
void LayoutGroup::Place(Widget&, Widget& child, float x, float y, Vec2 size)
{
    child.anchorMin = {0, 1};
    child.anchorMax = {0, 1};
    child.sizeDelta = size;
    child.anchoredPosition = {x + child.pivot.x * size.x, -(y + (1 - child.pivot.y) * size.y)};
}

Vec2 LinearLayout::Preferred(const Widget& owner) const
{
    const auto kids = LaidOutChildren(owner);
    float along = 0, across = 0;
    for (Widget* c : kids)
    {
        const Vec2 p = c->PreferredSize();
        const float a = vertical ? p.y : p.x;
        const float b = vertical ? p.x : p.y;
        along += a;
        across = std::max(across, b);
    }
    // The count is unsigned, so without this check an empty list would wrap around instead of
    // giving -1 gaps.
    if (!kids.empty())
        along += spacing * static_cast<float>(kids.size() - 1);
    const float padAlong = vertical ? padding.top + padding.bottom : padding.left + padding.right;
    const float padAcross = vertical ? padding.left + padding.right : padding.top + padding.bottom;
    return vertical ? Vec2{across + padAcross, along + padAlong} : Vec2{along + padAlong, across + padAcross};
}

void LinearLayout::Arrange(Widget& owner)
{
    auto kids = LaidOutChildren(owner);
    if (kids.empty())
        return;
    if (reverse)
        std::reverse(kids.begin(), kids.end());
    const Vec2 size = owner.Size();
    const float innerW = size.x - padding.left - padding.right;
    const float innerH = size.y - padding.top - padding.bottom;
    const float innerAlong = vertical ? innerH : innerW;
    const float innerAcross = vertical ? innerW : innerH;
    const bool controlAlong = vertical ? controlHeight : controlWidth;
    const bool controlAcross = vertical ? controlWidth : controlHeight;
    const bool expandAlong = vertical ? forceExpandHeight : forceExpandWidth;
    const bool expandAcross = vertical ? forceExpandWidth : forceExpandHeight;

    std::vector<Vec2> sizes;
    float total = spacing * static_cast<float>(kids.size() - 1);
    for (Widget* c : kids)
    {
        const Vec2 pref = c->PreferredSize();
        // Before the first layout there is no computed size yet, so sizeDelta stands in for it. An
        // axis that is not controlled keeps this size.
        const Vec2 current = c->LaidOut() ? c->Size() : c->sizeDelta;
        Vec2 s = current;
        float& along = vertical ? s.y : s.x;
        float& across = vertical ? s.x : s.y;
        if (controlAlong)
            along = vertical ? pref.y : pref.x;
        // Across the line a controlled child either fills the inner room or takes its preferred
        // size, cut to that room. Along the line nothing is cut, so children may run past the end.
        if (controlAcross)
            across = expandAcross ? innerAcross : std::min(innerAcross, vertical ? pref.x : pref.y);
        total += along;
        sizes.push_back(s);
    }
    // Spare room goes equally to every child when they are told to expand.
    if (controlAlong && expandAlong && total < innerAlong)
    {
        // Three children of 80 with gaps of 10 total 260; in an inner length of 320 each gains 20
        // and becomes 100. The total then equals the inner length, which leaves alignment nothing
        // to shift.
        const float extra = (innerAlong - total) / static_cast<float>(kids.size());
        for (auto& s : sizes)
            (vertical ? s.y : s.x) += extra;
        total = innerAlong;
    }
    const float alignAlong = vertical ? childAlignment.y : childAlignment.x;
    const float alignAcross = vertical ? childAlignment.x : childAlignment.y;
    // Children longer than the room start at the padding whatever the alignment, and overflow at
    // the far end only.
    float pos = (vertical ? padding.top : padding.left) + std::max(0.0f, innerAlong - total) * alignAlong;
    for (size_t i = 0; i < kids.size(); ++i)
    {
        const Vec2 s = sizes[i];
        const float across = vertical ? s.x : s.y;
        const float acrossPos = (vertical ? padding.left : padding.top) + (innerAcross - across) * alignAcross;
        if (vertical)
            Place(owner, *kids[i], acrossPos, pos, s);
        else
            Place(owner, *kids[i], pos, acrossPos, s);
        pos += (vertical ? s.y : s.x) + spacing;
    }
}

void GridLayout::Counts(const Widget& owner, int count, int& columns, int& rows) const
{
    if (constraint == Constraint::FixedColumnCount)
    {
        columns = std::max(1, constraintCount);
        // Rounds up, so a partly filled last row counts: 7 children in 3 columns need 3 rows.
        rows = (count + columns - 1) / columns;
    }
    else if (constraint == Constraint::FixedRowCount)
    {
        rows = std::max(1, constraintCount);
        columns = (count + rows - 1) / rows;
    }
    else
    {
        const float inner = owner.Size().x - padding.left - padding.right;
        // n columns need n cells and n - 1 gaps, so one extra gap makes the width divide evenly:
        // an inner width of 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small
        // addend keeps an exact fit from being floored to one column fewer.
        columns = std::max(1, static_cast<int>(std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        rows = (count + columns - 1) / columns;
    }
}

Vec2 GridLayout::Preferred(const Widget& owner) const
{
    const int count = static_cast<int>(LaidOutChildren(owner).size());
    int columns = 1, rows = 0;
    Counts(owner, count, columns, rows);
    // A flexible grid asks only for the columns its children fill, while a fixed column count
    // reserves its full width even when there are fewer children.
    if (constraint == Constraint::Flexible)
        columns = std::min(columns, std::max(1, count));
    const float w = padding.left + padding.right + columns * cellSize.x + std::max(0, columns - 1) * spacing.x;
    const float h = padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    return {w, h};
}

void GridLayout::Arrange(Widget& owner)
{
    const auto kids = LaidOutChildren(owner);
    const int count = static_cast<int>(kids.size());
    int columns = 1, rows = 0;
    Counts(owner, count, columns, rows);
    // Alignment works on the filled columns, so two children in a grid with room for five are
    // centred as a block two cells wide.
    const int usedColumns = std::min(columns, std::max(1, count));
    const float contentW = usedColumns * cellSize.x + std::max(0, usedColumns - 1) * spacing.x;
    const float contentH = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    const float innerW = owner.Size().x - padding.left - padding.right;
    const float innerH = owner.Size().y - padding.top - padding.bottom;
    const float x0 = padding.left + std::max(0.0f, innerW - contentW) * childAlignment.x;
    const float y0 = padding.top + std::max(0.0f, innerH - contentH) * childAlignment.y;
    // With a fixed row count and no children, columns is 0; the loop then does not run, so nothing
    // is divided by it.
    for (int i = 0; i < count; ++i)
    {
        const int col = i % columns;
        const int row = i / columns;
        Place(owner, *kids[i], x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y), cellSize);
    }
}

} // namespace Engine::UI
