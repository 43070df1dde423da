/*
 * Draws one battle cell from layered images and keeps them in step with the model through four
 * subscriptions, two on the cell and two on the grid manager. Build has to run first, since the
 * other methods use the parts without checking them; Init then binds a cell, and drawing starts
 * with the next Refresh or event. The line, dot and end badge live in layers outside this widget,
 * so the refresh methods copy the slot's position to them. PlayUse and PlayMove draw replay
 * effects, and OnUpdate advances the drop.
 */
#include "game/presentation/screens/battle/CellSlot.h"

#include "engine/core/Random.h"
#include "game/battle/GridManager.h"
#include "game/foundation/Easings.h"
#include "game/foundation/EnumInfo.h"
#include "game/presentation/screens/battle/CellGrid.h"

#include <cmath>
#include <cstdio>

namespace Presentation::Battle
{

namespace
{

const Engine::Render::Color Cream = Engine::Render::Color::Rgb(0xFFF8E8);
const Engine::Render::Color Ink = Engine::Render::Color::Rgb(0x2A1F3D);

// A copy of a cell's art that flies off and fades out, then removes itself.
class UseClone final : public Engine::UI::Image
{
public:
    // Clones ignore the pointer, so one flying over other cells does not block input to them.
    explicit UseClone(std::string name = "Use") : Image(std::move(name)) { raycastTarget = false; }
    Engine::Render::Vec2 velocity{0, 0};
    bool blacken = false;
    float time = 0;

    void OnUpdate(float dt, float) override
    {
        time += dt;
        // Age is capped at 1 so a long last frame cannot push the alpha below zero.
        const float t = std::min(time, 1.0f);
        anchoredPosition = anchoredPosition + velocity * dt;
        if (blacken)
        {
            color = {color.r * (1 - t), color.g * (1 - t), color.b * (1 - t), 1 - t};
        }
        else
        {
            color.a = 1 - t;
        }
        if (time >= 1)
        {
            velocity = {0, 0};
            Destroy();
        }
    }
};

// Adds a square image that lets the pointer through, which leaves the slot itself as the target
// for input.
Engine::UI::Image& Part(Engine::UI::Widget& parent, const std::string& name, const std::string& sprite,
                        float size)
{
    auto& image = parent.Add<Engine::UI::Image>(name);
    image.sizeDelta = {size, size};
    image.SetSprite(sprite);
    image.raycastTarget = false;
    return image;
}

} // namespace

CellSlot::CellSlot(std::string name) : Widget(std::move(name))
{
}

CellSlot::~CellSlot()
{
    // The subscribed callbacks capture this, so they have to be gone before the view is.
    Unlink();
}

void CellSlot::Build(Engine::UI::Widget& lineLayer, Engine::UI::Widget& capLayer)
{
    sizeDelta = {Size, Size};
    raycastTarget = true;
    background = &Part(*this, "Background", "icon_cell_background_0", Size);
    glow = &Part(*this, "Glow", "icon_cell_selected_Red", Size);
    glow->SetActive(false);
    // The icon and its badges share one group, so a drop or a hide affects them together while the
    // background and glow stay in place.
    auto& group = Add<Engine::UI::Widget>("Block");
    group.sizeDelta = {Size, Size};
    blockGroup = &group;
    icon = &Part(group, "Icon", "icon_cell_Red", Size * 0.8f);
    staminaDecal = &Part(group, "StaminaDecal", "icon_stamina", Size * 0.3f);
    staminaDecal->anchoredPosition = {Size * 0.28f, -Size * 0.28f};
    staminaDecal->SetActive(false);
    status = &Part(group, "Status", "icon_cell_status_Boost", Size * 0.42f);
    // Offset 34.56 plus half the badge's size, 26.88, gives 61.44, just inside the cell's half
    // edge of 64.
    status->anchoredPosition = {Size * 0.27f, Size * 0.27f};
    status->SetActive(false);
    shade = &Part(*this, "Shade", "ui_white", Size);
    shade->color = Ink.WithAlpha(0.45f);
    shade->SetActive(false);

    auto& line = lineLayer.Add<Engine::UI::Image>("Line");
    line.SetSprite("ui_white");
    line.color = Cream;
    // The width is only a start value; Refresh sets the real length and angle for each link.
    line.sizeDelta = {Size, 16};
    line.raycastTarget = false;
    line.SetActive(false);
    lineDynamic = &line;
    auto& dot = capLayer.Add<Engine::UI::Image>("Dot");
    dot.SetSprite("ui_white");
    dot.color = Cream;
    dot.sizeDelta = {30, 30};
    dot.raycastTarget = false;
    dot.SetActive(false);
    lineStatic = &dot;

    auto& end = capLayer.Add<Engine::UI::Widget>("AttackEnd");
    end.sizeDelta = {Size, Size};
    attackEndGroup = &end;
    // A one-line badge on the cell's top edge: the block under it stays in sight.
    auto& plate = Part(end, "Plate", "ui_frame_dark", Size * 0.9f);
    plate.type = Engine::UI::Image::Type::Sliced;
    // Replaces the square size given by Part: the plate is 128 wide and 51.2 high, centred on the
    // cell's top edge at 64.
    plate.sizeDelta = {Size * 1.0f, Size * 0.4f};
    plate.anchoredPosition = {0, Size * 0.5f};
    auto label = [&](const std::string& name, float x, float size)
    {
        auto& l = end.Add<Engine::UI::Label>(name);
        l.sizeDelta = {Size * 0.5f, Size * 0.36f};
        l.anchoredPosition = {x, Size * 0.5f};
        l.minFontScale = 0.6f;
        l.fontSize = size;
        l.bold = true;
        l.color = Cream;
        l.horizontal = Engine::UI::Label::HAlign::Center;
        l.shadowColor = Ink.WithAlpha(0.8f);
        l.shadowOffset = {0, -2};
        l.raycastTarget = false;
        return &l;
    };
    attackEndMult = label("Mult", -Size * 0.23f, 28);
    attackEndDmg = label("Dmg", Size * 0.25f, 32);
    end.SetActive(false);
}

void CellSlot::Init(CellGrid& owner, State::GridManager& gridManager, State::Cell& newCell)
{
    // Must come before the pointers change, because the stored ids belong to the old cell and
    // manager.
    Unlink();
    grid = &owner;
    manager = &gridManager;
    cell = &newCell;
    SetName("Slot-" + cell->ToString());
    const int pick = static_cast<int>(Engine::Random::Range(0, 3));
    // The clamp keeps the sprite number within 0 to 2 even if the draw yields the upper bound 3.
    background->SetSprite("icon_cell_background_" + std::to_string(std::clamp(pick, 0, 2)));
    Link();
}

// Subscribes once: a nonzero linkSub marks the view as linked, so Init and OnWidgetEnable may both
// call this without doubling the callbacks. An unbound view stays unlinked.
void CellSlot::Link()
{
    if (cell == nullptr || linkSub != 0)
    {
        return;
    }
    linkSub = cell->EventLinkChanged.Subscribe([this] { Refresh(); });
    blockSub = cell->EventBlockChanged.Subscribe([this] { RefreshBlock(); });
    if (manager != nullptr)
    {
        startedSub = manager->EventChainStarted.Subscribe([this] { Refresh(); });
        changedSub = manager->EventChainChanged.Subscribe([this] { RefreshChain(); });
    }
}

// Reads the old cell and manager, so both must still be alive here. Clearing the ids makes a
// second call harmless and lets Link subscribe again.
void CellSlot::Unlink()
{
    if (cell != nullptr && linkSub != 0)
    {
        cell->EventLinkChanged.Unsubscribe(linkSub);
        cell->EventBlockChanged.Unsubscribe(blockSub);
    }
    if (manager != nullptr && startedSub != 0)
    {
        manager->EventChainStarted.Unsubscribe(startedSub);
        manager->EventChainChanged.Unsubscribe(changedSub);
    }
    linkSub = blockSub = startedSub = changedSub = 0;
}

void CellSlot::Release()
{
    // Unlinking needs the cell pointer, so it comes before the pointer is cleared. With no cell, a
    // later enable does not subscribe again.
    Unlink();
    cell = nullptr;
}

void CellSlot::OnWidgetEnable()
{
    // Subscribes without redrawing; changes raised while the view was disabled appear at the next
    // refresh.
    Link();
}

void CellSlot::OnWidgetDisable()
{
    Unlink();
}

void CellSlot::Refresh()
{
    if (cell == nullptr || manager == nullptr)
    {
        return;
    }
    RefreshBlock();
    lineStatic->anchoredPosition = anchoredPosition;
    lineStatic->SetActive(manager->GetChainIndex(cell) > 0);
    State::Cell* prev = manager->GetChainPrev(cell);
    // The later cell of a pair owns the line back to its predecessor. The first cell of a chain
    // has none, nor does one whose predecessor has no view.
    CellSlot* other = prev != nullptr && grid != nullptr ? grid->GetSlot(prev) : nullptr;
    lineDynamic->SetActive(other != nullptr);
    if (other != nullptr)
    {
        const auto a = anchoredPosition;
        const auto b = other->anchoredPosition;
        const float dx = b.x - a.x;
        const float dy = b.y - a.y;
        // The line is centred between the cells and turned about that point. From (0, 0) to (128,
        // 128) it sits at (64, 64), about 181 long, at 45 degrees.
        lineDynamic->anchoredPosition = {(a.x + b.x) / 2, (a.y + b.y) / 2};
        lineDynamic->sizeDelta = {std::sqrt(dx * dx + dy * dy), 16};
        // atan2: a vertical link has dx = 0.
        lineDynamic->rotation = std::atan2(dy, dx) * 180.0f / 3.14159265f;
    }
}

void CellSlot::RefreshBlock(const State::BlockPtr& given)
{
    if (cell == nullptr)
    {
        return;
    }
    // A given block wins over the cell's own, which lets the replay show a block that differs from
    // the model. With neither, the group is hidden but the chain marks are still updated.
    const State::BlockPtr block = given ? given : cell->block;
    if (!block)
    {
        EmptyBlock();
        RefreshChain();
        return;
    }
    blockGroup->SetActive(true);
    using State::BlockColor;
    using State::BlockStatus;
    const bool stamina = block->status == BlockStatus::Stamina;
    const bool rock = block->status == BlockStatus::Rock;
    // Stamina and rock replace the colour icon and so get no status badge. Enum names form part of
    // the sprite ids, so renaming a value changes which sprite is asked for.
    icon->SetSprite(stamina ? "icon_cell_Stamina"
                    : rock  ? "icon_cell_Rock"
                            : "icon_cell_" + std::string(Utility::EnumName(block->color)));
    const bool showStatus = block->HasStatus() && !stamina && !rock;
    status->SetActive(showStatus);
    if (showStatus)
    {
        status->SetSprite("icon_cell_status_" + std::string(Utility::EnumName(block->status)));
    }
    staminaDecal->SetActive(stamina);
    RefreshChain();
}

void CellSlot::RefreshChain()
{
    if (cell == nullptr || manager == nullptr)
    {
        return;
    }
    const auto color = manager->GetAttackColor(cell);
    glow->SetActive(color.has_value());
    if (color)
    {
        glow->SetSprite("icon_cell_selected_" + std::string(Utility::EnumName(*color)));
    }
    // Damage above zero is what marks a cell as a segment's end; the badge stays hidden for the
    // rest.
    const int damage = manager->GetCellDamage(cell);
    attackEndGroup->SetActive(damage > 0);
    if (damage > 0)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.1fx", static_cast<double>(manager->GetCellMultiplier(cell)));
        attackEndMult->SetText(text);
        attackEndDmg->SetText(std::to_string(damage));
        attackEndGroup->anchoredPosition = anchoredPosition;
    }
}

void CellSlot::EmptyBlock()
{
    blockGroup->SetActive(false);
}

// Leaves the glow alone, which PlayUse still checks to decide whether to clone it.
void CellSlot::EmptyChain()
{
    attackEndGroup->SetActive(false);
    lineStatic->SetActive(false);
    lineDynamic->SetActive(false);
}

void CellSlot::PlayUse()
{
    // The clones go into the line layer, not under this slot, so hiding the block does not hide
    // them. Positions carry over as they do for the link line.
    Engine::UI::Widget* layer = lineDynamic->Parent();
    if (layer == nullptr)
    {
        return;
    }
    auto& iconClone = layer->Add<UseClone>("UseIcon");
    iconClone.SetSprite(icon->Sprite());
    iconClone.sizeDelta = icon->sizeDelta;
    iconClone.anchoredPosition = anchoredPosition;
    // A random direction: a point in the unit circle, normalised.
    auto& random = Engine::Random::Global();
    const float x = (random.NextFloat() * 2 - 1);
    const float y = (random.NextFloat() * 2 - 1);
    const float length = std::sqrt(x * x + y * y);
    // Dividing by the length gives a speed of 100 whatever the draw: (0.3, 0.4) has length 0.5 and
    // becomes (60, 80). A draw too close to zero would divide by almost nothing, so that clone
    // fades where it is.
    if (length >= 0.00001f)
    {
        iconClone.velocity = {100 * x / length, 100 * y / length};
    }
    if (glow->ActiveSelf())
    {
        auto& glowClone = layer->Add<UseClone>("UseGlow");
        glowClone.SetSprite(glow->Sprite());
        glowClone.sizeDelta = glow->sizeDelta;
        glowClone.anchoredPosition = anchoredPosition;
        // The glow clone gets no velocity: it darkens and fades in place while the icon flies off.
        glowClone.blacken = true;
    }
    // Stays hidden until RefreshBlock has a block to draw.
    blockGroup->SetActive(false);
}

float CellSlot::PlayMove(const State::BlockPtr& block, int rows)
{
    // Comes first because it also shows the group again after PlayUse hid it.
    RefreshBlock(block);
    dropDuration = static_cast<float>(rows) * 0.2f;
    dropHeight = static_cast<float>(rows) * Size;
    dropTime = 0;
    // Lifts the block at once, so it is not seen at rest before the first update. Three rows give
    // 384 units and 0.6 seconds; zero rows leave it in place with no drop to run.
    blockGroup->anchoredPosition = {0, dropHeight};
    return dropDuration;
}

void CellSlot::SetInteractable(bool state)
{
    raycastTarget = state;
    shade->SetActive(!state);
}

void CellSlot::OnUpdate(float dt, float unscaledDt)
{
    Widget::OnUpdate(dt, unscaledDt);
    if (dropDuration > 0)
    {
        dropTime += dt;
        if (dropTime >= dropDuration)
        {
            // A zero duration means no drop is running. The offset is set to exactly zero so no
            // easing remainder is left.
            dropDuration = 0;
            blockGroup->anchoredPosition = {0, 0};
            return;
        }
        const float fall = Utility::General::Easings::EaseOutBounce(dropTime, dropDuration, 1, 0);
        blockGroup->anchoredPosition = {0, dropHeight * (1 - fall)};
    }
}

} // namespace Presentation::Battle
