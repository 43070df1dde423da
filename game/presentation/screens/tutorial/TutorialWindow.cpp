/*
 * Draws a tutorial step's guidance over the screen: an advisor with a speech, an arrow and a dark
 * cover with a hole. Build creates the widgets once and registers the arrow's template. Each
 * record then comes in through SetData, Refresh fills in the advisor from it, and FollowTargets
 * places everything by where the targets are. FollowTargets runs again on every late update, so
 * the guidance keeps up with targets that move, hide or vanish. Presses on the cover or the
 * continue button run the actions held in the record.
 */
#include "game/presentation/screens/tutorial/TutorialWindow.h"

#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"
#include "game/presentation/core/AssetList.h"
#include "game/presentation/core/AssetManager.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/popups/ScreenKit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Presentation::Tutorial
{

namespace Kit = Screens::Kit;

namespace
{

// A target counts while it is on show: a destroyed one is gone, and an inactive one (a list's
// element given back to its pool) has no place on the screen.
Engine::UI::Widget* Shown(const Engine::Ref<Engine::UI::Widget>& target)
{
    Engine::UI::Widget* widget = target.Get();
    return widget != nullptr && widget->ActiveInHierarchy() ? widget : nullptr;
}

// Bobs the arrow's picture up and down above the point it stands on.
class ArrowBob : public Engine::Component
{
public:
    static constexpr float height = 18;
    static constexpr float speed = 5;

protected:
    void LateUpdate() override
    {
        const float dt = static_cast<float>(Engine::Time::Current().DeltaTime());
        // Wrapping at a full turn keeps the phase small, so the float loses no precision however
        // long the arrow is shown.
        phase = std::fmod(phase + dt * speed, 2 * std::numbers::pi_v<float>);
        if (auto* widget = GetNode().GetComponent<Engine::UI::Widget>())
        {
            // The offset runs from 0 to 18 and never below the resting point; phase 0 gives 9. It
            // moves only the picture, so it does not disturb the position FollowTargets gives the
            // arrow itself.
            widget->anchoredPosition.y = height * (0.5f + 0.5f * std::sin(phase));
        }
    }

private:
    float phase = 0;
};

} // namespace

// Accepts the two corners in any order, which OverlayBoxes relies on. From (100, 50) to (20, 200)
// gives x 20, y 50, width 80, height 150.
Engine::Render::Rect TutorialWindow::Box::Bounds() const
{
    const float x0 = std::min(from.x, to.x);
    const float y0 = std::min(from.y, to.y);
    return {x0, y0, std::max(from.x, to.x) - x0, std::max(from.y, to.y) - y0};
}

WindowSettings TutorialWindow::Settings()
{
    WindowSettings settings;
    settings.windowType = WindowType::Tutorial;
    settings.windowLayer = WindowLayer::Tutorial;
    // A step's guidance follows the previous one at once; the overlay draws its own cover.
    settings.isAnimated = false;
    settings.useBackgroundBlend = false;
    settings.backBehaviour = WindowBackBehaviour::Custom;
    settings.backgroundBehaviour = WindowBackgroundBehaviour::Ignore;
    return settings;
}

TutorialWindow& TutorialWindow::Build(Engine::UI::Widget& parent)
{
    auto& root = parent.Add<Engine::UI::Widget>("Tutorial");
    root.Stretch();
    root.SetActive(false);
    auto& window = root.GetNode().AddComponent<TutorialWindow>();
    // The button callbacks hold this handle instead of a raw pointer, so a press that arrives
    // after the window is destroyed does nothing.
    Engine::Ref<TutorialWindow> handle = &window;
    auto& cover = root.Add<Engine::UI::Widget>("Cover");
    cover.Stretch();
    for (size_t i = 0; i < window.overlays.size(); ++i)
    {
        auto& dark = cover.Add<Engine::UI::Button>("Dark" + std::to_string(i));
        // Anchored at the window's centre with the pivot at the bottom-left corner, so that
        // FollowTargets can write a rectangle's minimum and size straight into position and size.
        dark.anchorMin = dark.anchorMax = {0.5f, 0.5f};
        dark.pivot = {0, 0};
        dark.sizeDelta = {0, 0};
        auto& shade = dark.Add<Engine::UI::Image>("Shade");
        shade.Stretch();
        shade.color = Kit::ink.WithAlpha(0.72f);
        dark.onClick.Add(
            [handle]
            {
                if (TutorialWindow* live = handle.Get())
                {
                    live->ActionOverlayPressed();
                }
            });
        window.overlays[i] = &dark;
    }
    // The registry's grey, else the built-in one.
    auto grey = AssetManager::Instance()->GetMaterial("gray100", false);
    if (grey != nullptr)
    {
        window.grayMaterial = grey->material;
    }
    auto& group = root.Add<Engine::UI::Widget>("Advisor");
    Kit::Place(group, {0.5f, 0.5f}, {0, 0}, {advisorWidth, 456});
    auto& speech = Kit::AddImage(group, "Speech", "ui_frame_panel", {0.5f, 1}, {0, 0}, {760, 260}, true);
    // Presses on the speech go to what lies under it: the dark cover, or the hole.
    speech.raycastTarget = false;
    window.advisorLabel =
        &Kit::AddLocalizedLabel(speech, "Text", {0.5f, 0.5f}, {0, 0}, {700, 220}, 40, Kit::ink);
    // The tail points from the speech down at the advisor who speaks; his picture is drawn over its tip.
    auto& tail = Kit::AddImage(group, "Tail", "tutorial_speech_tail", {0, 0}, {0, 200}, {64, 48});
    tail.pivot = {0.5f, 1};
    tail.raycastTarget = false;
    window.advisorTail = &tail;
    // The order of creation matters: a record's icon number is the index into advisorIcons. The
    // pictures start at x 20 and 190.
    for (int i = 0; i < 2; ++i)
    {
        auto& icon = Kit::AddImage(group, "Icon" + std::to_string(i), "tutorial_advisor_" + std::to_string(i),
                                   {0, 0}, {20.0f + 170.0f * static_cast<float>(i), 0}, {160, 160});
        window.advisorIcons.push_back(&icon);
    }
    auto& button = Kit::AddButton(group, "Continue", "ui_button_green", {1, 0}, {-10, 10}, {300, 120},
                                  [handle]
                                  {
                                      if (TutorialWindow* live = handle.Get())
                                      {
                                          live->ActionAdvisorPressed();
                                      }
                                  });
    Kit::AddCaption(button, "tutorial_continue");
    window.advisorButton = &button;
    window.advisorGroup = &group;
    // The side slots keep the advisor a margin inside the window's edges, whatever its width.
    const float inset = advisorWidth / 2 + 24;
    // Slot 0 hangs on the right edge and slot 2 on the left one, so a positive align moves the
    // advisor to the right.
    const std::array<Vec2, 3> slotAnchors{Vec2{1, 0.5f}, Vec2{0.5f, 0.5f}, Vec2{0, 0.5f}};
    const std::array<float, 3> slotX{-inset, 0, inset};
    const std::array<const char*, 3> slotNames{"SlotPositive", "SlotCentre", "SlotNegative"};
    for (size_t i = 0; i < slotX.size(); ++i)
    {
        auto& slot = root.Add<Engine::UI::Widget>(slotNames[i]);
        Kit::Place(slot, slotAnchors[i], {slotX[i], 0}, {0, 0});
        window.advisorSlots[i] = &slot;
    }

    BlueprintList templates;
    templates.list.push_back(
        {arrowBlueprintId, std::make_shared<Blueprint>(
                               arrowBlueprintId,
                               [](Engine::Node& holder) -> Engine::Node&
                               {
                                   // The arrow becomes a child of the holder's widget when it has
                                   // one, else it gets a plain child node with a widget of its
                                   // own.
                                   auto* at = holder.GetComponent<Engine::UI::Widget>();
                                   Engine::UI::Widget& arrow =
                                       at != nullptr
                                           ? at->Add<Engine::UI::Widget>("Arrow")
                                           : holder.AddChild("Arrow").AddComponent<Engine::UI::Widget>();
                                   arrow.anchorMin = arrow.anchorMax = {0.5f, 0.5f};
                                   // The pivot at the middle of the bottom edge is the point
                                   // FollowTargets places, and the point the arrow turns about
                                   // when it is flipped to stand below a target.
                                   arrow.pivot = {0.5f, 0};
                                   arrow.sizeDelta = {110, 140};
                                   auto& image = arrow.Add<Engine::UI::Image>("Image");
                                   image.Stretch();
                                   image.SetSprite("tutorial_arrow");
                                   image.raycastTarget = false;
                                   image.GetNode().AddComponent<ArrowBob>();
                                   return arrow.GetNode();
                               })});
    // SetData looks the template up by its id, so Build has to run before the first record
    // arrives.
    AssetManager::Instance()->Register(templates);
    return window;
}

void TutorialWindow::Open(Data data)
{
    WindowManager::Instance()->Open(WindowType::Tutorial, std::make_shared<Data>(std::move(data)), 0);
}

// Moves in a straight line between the centre and the chosen side. With the centre at x 0 and the
// negative side at x -300, align -0.5 gives -150, and align -3 is clamped to the whole way, -300.
TutorialWindow::Vec2 TutorialWindow::AdvisorPosition(Vec2 centre, Vec2 positiveSide, Vec2 negativeSide,
                                                     float align)
{
    const Vec2 side = align >= 0 ? positiveSide : negativeSide;
    const float t = std::min(std::fabs(align), 1.0f);
    return {centre.x + (side.x - centre.x) * t, centre.y + (side.y - centre.y) * t};
}

std::array<TutorialWindow::Box, 4>
TutorialWindow::OverlayBoxes(const std::array<Vec2, 4>& window,
                             const std::optional<std::array<Vec2, 4>>& target)
{
    std::array<Box, 4> boxes{};
    if (!target)
    {
        // Two opposite corners span the whole window; the other three boxes stay empty at zero
        // size.
        boxes[0] = {window[0], window[2]};
        return boxes;
    }
    const auto& hole = *target;
    // Each window corner i is paired with hole corner (i + 3) % 4, which makes the boxes meet
    // without gap or overlap; an overlap would look darker, as the shade is translucent. For a
    // window from (-500, -900) to (500, 900) and a hole from (-100, 0) to (100, 200), box 0 covers
    // x -500 to 100 below y 0, box 1 x -500 to -100 above y 0, box 2 x -100 to 500 above y 200,
    // and box 3 x 100 to 500 below y 200.
    boxes[0] = {window[0], hole[3]};
    boxes[1] = {window[1], hole[0]};
    boxes[2] = {window[2], hole[1]};
    boxes[3] = {window[3], hole[2]};
    return boxes;
}

TutorialWindow::Vec2 TutorialWindow::ArrowPosition(const std::array<Vec2, 4>& targetCorners)
{
    // Corners 1 and 2 are the ends of the top edge. With these at (-100, 200) and (100, 200) the
    // arrow stands at (0, 210).
    const Vec2& left = targetCorners[1];
    const Vec2& right = targetCorners[2];
    return {(left.x + right.x) / 2, (left.y + right.y) / 2 + arrowRaise};
}

bool TutorialWindow::ArrowBelow(const std::array<Vec2, 4>& targetCorners, float arrowHeight, float topY)
{
    // With a target's top edge at 850, an arrow 158 high would reach 850 + 10 + 158 = 1018, past a
    // window top of 900, so it goes below. Reaching the top exactly still counts as fitting.
    return ArrowPosition(targetCorners).y + arrowHeight > topY;
}

TutorialWindow::Vec2 TutorialWindow::ArrowPositionBelow(const std::array<Vec2, 4>& targetCorners)
{
    const Vec2& left = targetCorners[0];
    const Vec2& right = targetCorners[3];
    return {(left.x + right.x) / 2, (left.y + right.y) / 2 - arrowRaise};
}

void TutorialWindow::SetData(std::shared_ptr<IData> record)
{
    // A null record or one of another type leaves data null, which the other methods treat as
    // nothing to show.
    data = std::dynamic_pointer_cast<Data>(record);
    // Each record may run its continue action once, so a new record arms the button again.
    advisorActionTaken = false;
    // The pool is kept once found; while the template is missing, each new record tries again.
    if (arrowPool == nullptr)
    {
        auto* assets = AssetManager::Instance();
        auto blueprint = assets != nullptr ? assets->GetBlueprint(arrowBlueprintId) : nullptr;
        if (blueprint != nullptr)
        {
            arrowPool = &PoolManager::Instance()->GetPool<Engine::UI::Widget>(blueprint);
        }
    }
    Window::SetData(std::move(record));
}

void TutorialWindow::Refresh()
{
    auto* group = advisorGroup.Get();
    if (group == nullptr)
    {
        return;
    }
    if (data == nullptr || !data->advisor)
    {
        // Only the advisor is hidden here; the arrow and the cover are still placed by OnOpen and
        // LateUpdate.
        group->SetActive(false);
        return;
    }
    const Advisor& advisor = *data->advisor;
    if (auto* label = advisorLabel.Get())
    {
        label->Refresh(advisor.textId);
    }
    group->SetActive(true);
    if (auto* button = advisorButton.Get())
    {
        button->SetActive(static_cast<bool>(advisor.action));
    }
    for (size_t i = 0; i < advisorIcons.size(); ++i)
    {
        if (auto* icon = advisorIcons[i].Get())
        {
            // An icon number that matches no picture greys them all, and the tail below is hidden
            // too.
            icon->material =
                static_cast<int>(i) == advisor.icon ? Engine::UI::Image::Material::Normal : grayMaterial;
        }
    }
    if (auto* tail = advisorTail.Get())
    {
        const bool speaks = advisor.icon >= 0 && static_cast<size_t>(advisor.icon) < advisorIcons.size() &&
                            advisorIcons[static_cast<size_t>(advisor.icon)].Get() != nullptr;
        tail->SetActive(speaks);
        if (speaks)
        {
            const auto* icon = advisorIcons[static_cast<size_t>(advisor.icon)].Get();
            // Puts the tail over the middle of the speaking picture: for icon 1 that is 190 + 160
            // / 2 = 270. This works because pictures and tail are placed from the same corner of
            // the group.
            tail->anchoredPosition.x = icon->anchoredPosition.x + icon->sizeDelta.x / 2;
        }
    }
    FollowTargets();
}

void TutorialWindow::OnOpen()
{
    // The cover and the advisor are in place in the frame that first draws the window, measured
    // on the window's real rectangle.
    Kit::LayoutNow();
    FollowTargets();
}

void TutorialWindow::OnClose()
{
    ReleaseArrows();
}

void TutorialWindow::BackCustomBehaviour()
{
}

void TutorialWindow::ActionOverlayPressed()
{
    if (data != nullptr && data->overlay && data->overlay->action)
    {
        // Runs a copy, because the action may bring in a new record and so destroy the stored
        // function while it is still running.
        std::function<void()> action = data->overlay->action;
        action();
    }
}

void TutorialWindow::ActionAdvisorPressed()
{
    // The continue button completes a step: a second press before the overlay has closed, or one
    // while other windows are still opening or closing, would complete the next step unseen.
    auto* windows = WindowManager::Existing();
    if (data == nullptr || !data->advisor || !data->advisor->action || advisorActionTaken ||
        (windows != nullptr && windows->IsBusy()))
    {
        return;
    }
    // Set before the action runs: if the action brings in a new record, SetData clears the flag
    // for it, and setting it afterwards would block that record's button.
    advisorActionTaken = true;
    Kit::PlayButtonSound();
    std::function<void()> action = data->advisor->action;
    action();
}

void TutorialWindow::FollowTargets()
{
    // Without a record there is nothing to follow: self stays null, the arrows go back to the pool
    // and the cover is left as it is.
    Engine::UI::Widget* self = data != nullptr ? Rect() : nullptr;
    Engine::UI::Widget* arrowTarget = self != nullptr && data->arrow ? Shown(data->arrow->target) : nullptr;
    if (arrowTarget == nullptr || arrowPool == nullptr)
    {
        ReleaseArrows();
    }
    if (self == nullptr)
    {
        return;
    }
    Engine::UI::Widget* holeTarget = data->overlay ? Shown(data->overlay->target) : nullptr;
    if (arrowTarget != nullptr && arrowPool != nullptr)
    {
        // The arrow shown stays taken while it has a target; a new one only when none is held.
        Engine::UI::Widget* arrow = arrows.empty() ? nullptr : arrows.front().Get();
        if (arrow == nullptr)
        {
            arrows.clear();
            arrow = arrowPool->Get(GetNode());
            if (arrow != nullptr)
            {
                arrows.push_back(arrow);
            }
        }
        if (arrow != nullptr)
        {
            // Drawn above the target unless it would leave the window there (a target at the top
            // edge); then below it, turned to point up.
            const auto corners = arrowTarget->WorldCorners();
            // The arrow's size plus the full bob, (140 + 18) = 158 local units, scaled to world
            // units because the corners it is compared with are in world space.
            const float height = (arrow->sizeDelta.y + ArrowBob::height) * self->PixelScale();
            const bool below = ArrowBelow(corners, height, self->WorldCorners()[1].y);
            arrow->rotation = below ? 180.0f : 0.0f;
            arrow->SetWorldPosition(below ? ArrowPositionBelow(corners) : ArrowPosition(corners));
        }
    }
    // The cover's rectangles are placed in the window's local space, while widgets report their
    // corners in world space.
    const auto toLocal = [self](const std::array<Vec2, 4>& corners)
    {
        std::array<Vec2, 4> local{};
        for (size_t i = 0; i < corners.size(); ++i)
        {
            local[i] = self->WorldToLocal(corners[i]);
        }
        return local;
    };
    // The advisor keeps clear of the hole first, and of the arrow's target only when there is no
    // hole.
    PlaceAdvisor(holeTarget != nullptr ? holeTarget : arrowTarget);
    std::array<Box, 4> boxes{};
    // Without an overlay the boxes stay empty, which shrinks the dark rectangles to zero size. An
    // overlay whose target is hidden or gone darkens the whole window.
    if (data->overlay)
    {
        std::optional<std::array<Vec2, 4>> hole;
        if (Engine::UI::Widget* target = holeTarget)
        {
            hole = toLocal(target->WorldCorners());
        }
        boxes = OverlayBoxes(toLocal(self->WorldCorners()), hole);
    }
    for (size_t i = 0; i < overlays.size(); ++i)
    {
        if (auto* dark = overlays[i].Get())
        {
            const Engine::Render::Rect bounds = boxes[i].Bounds();
            dark->anchoredPosition = bounds.Min();
            dark->sizeDelta = bounds.Size();
        }
    }
}

float TutorialWindow::AdvisorHeight(float windowCentreY, std::optional<float> targetTopY)
{
    if (!targetTopY)
    {
        return windowCentreY + advisorMiddle;
    }
    // Around a centre of 0, a top edge at 200 gives -520 and one at -300 gives 420. A top edge
    // exactly at the centre counts as below it.
    return windowCentreY + (*targetTopY > windowCentreY ? advisorLow : advisorHigh);
}

void TutorialWindow::PlaceAdvisor(const Engine::UI::Widget* target)
{
    Engine::UI::Widget* self = Rect();
    Engine::UI::Widget* group = advisorGroup.Get();
    if (self == nullptr || group == nullptr)
    {
        return;
    }
    std::optional<float> targetY;
    if (target != nullptr)
    {
        // Takes the middle of the target's top edge into the window's local space; only its height
        // is used.
        const auto corners = target->WorldCorners();
        targetY =
            self->WorldToLocal({(corners[1].x + corners[2].x) / 2, (corners[1].y + corners[2].y) / 2}).y;
    }
    float x = 0;
    auto* centre = advisorSlots[1].Get();
    auto* positive = advisorSlots[0].Get();
    auto* negative = advisorSlots[2].Get();
    // If the record has no advisor or a slot is gone, the advisor stays centred at x 0.
    if (data != nullptr && data->advisor && centre != nullptr && positive != nullptr && negative != nullptr)
    {
        x = AdvisorPosition(self->WorldToLocal(centre->WorldPosition()),
                            self->WorldToLocal(positive->WorldPosition()),
                            self->WorldToLocal(negative->WorldPosition()), data->advisor->align)
                .x;
    }
    // The group is anchored at the window's centre, so 0 stands for the centre's height and
    // targetY is compared with it in local units.
    group->anchoredPosition = {x, AdvisorHeight(0, targetY)};
}

void TutorialWindow::LateUpdate()
{
    FollowTargets();
}

void TutorialWindow::ReleaseArrows()
{
    // Arrows already destroyed are skipped. The list is emptied in any case, so a second call
    // gives nothing back twice.
    for (const auto& held : arrows)
    {
        if (Engine::UI::Widget* arrow = held.Get(); arrow != nullptr && arrowPool != nullptr)
        {
            arrowPool->Dispose(*arrow);
        }
    }
    arrows.clear();
}

} // namespace Presentation::Tutorial
