/*
 * Runs a small state machine for each pointer id, kept in `pointers` from the first report until
 * one with `present` false. For each input, Process hit-tests, updates hover, handles a press, a
 * drag or a release, then scrolling, and last the removal. The press fixes which widgets may later
 * be clicked or dragged. They are held as references and looked up again before use, since a
 * handler may destroy them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

namespace Engine::UI
{

Widget* EventSystem::HandlerOf(Widget* from, PointerEventType type)
{
    // An inactive widget is passed over and the search goes on with its parent; a null start gives
    // null.
    for (Widget* w = from; w; w = w->Parent())
        if (w->ActiveInHierarchy() && (w->HandledEvents() & Bit(type)))
            return w;
    return nullptr;
}

Widget* EventSystem::Hovered(int pointerId) const
{
    const auto it = pointers.find(pointerId);
    if (it == pointers.end() || it->second.hovered.empty())
        return nullptr;
    return it->second.hovered.front().Get();
}

bool EventSystem::AnyDragging() const
{
    return std::any_of(pointers.begin(), pointers.end(), [](auto& p) { return p.second.dragging; });
}

// Compares the old chain of hit and ancestors with the new one and tells only the widgets that
// differ. Moving from one button to its sibling sends an exit to the first and an enter to the
// second, while their shared parent hears nothing. A null hit makes the new chain empty, so there
// are only exits.
void EventSystem::UpdateHover(PointerState& p, PointerEvent& e, Widget* hit)
{
    std::vector<WidgetRef> now;
    for (Widget* w = hit; w; w = w->Parent())
        now.emplace_back(w);
    const auto contains = [](const std::vector<WidgetRef>& list, Widget* w) {
        return std::any_of(list.begin(), list.end(), [&](const WidgetRef& r) { return r.Get() == w; });
    };
    // Exits go to the widgets left behind, innermost first; enters to the new ones, outermost
    // first, so that a parent hears of the pointer before its child does.
    const std::vector<WidgetRef> before = p.hovered;
    // Stored before the handlers run, so that a handler calling Hovered gets the new widget.
    p.hovered = now;
    for (const WidgetRef& r : before)
        if (Widget* w = r.Get(); w && !contains(now, w) && w->ActiveInHierarchy())
            w->OnPointerExit(e);
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (Widget* w = it->Get(); w && !contains(before, w))
            w->OnPointerEnter(e);
}

void EventSystem::Process(const std::vector<Input>& inputs, float screenHeight,
                          const std::function<Widget*(Vec2)>& hitTest)
{
    pressedThisFrame = false;
    for (const Input& in : inputs)
    {
        PointerState& p = pointers[in.id];
        const Vec2 world{in.screenPosition.x, screenHeight - in.screenPosition.y};
        Widget* hit = in.present ? hitTest(world) : nullptr;
        PointerEvent e;
        e.pointerId = in.id;
        e.delta = world - p.position;
        e.position = world;
        e.hit = hit;
        e.scrollDelta = in.scroll;
        const bool pressNow = in.present && in.down && !p.down;
        // A vanished pointer counts as released even if it is reported as down. Both edges are
        // taken from `p.down` before it changes, so one input is never a press and a release
        // together.
        const bool releaseNow = p.down && (!in.down || !in.present);
        p.position = world;

        // The event is a snapshot of the pointer's state, so this must run again after a change
        // that the next handler should see.
        const auto fill = [&] {
            e.pressPosition = p.pressPosition;
            e.dragging = p.dragging;
            e.eligibleForClick = p.eligibleForClick;
            e.pressed = p.pressed.Get();
            e.dragged = p.dragTarget.Get();
        };

        // Enter and exit first, so that a press lands on a widget that knows it is hovered.
        fill();
        UpdateHover(p, e, hit);

        if (pressNow)
        {
            pressedThisFrame = true;
            p.down = true;
            p.pressPosition = world;
            p.pressScreen = in.screenPosition;
            p.dragging = false;
            p.eligibleForClick = true;
            Widget* downTarget = HandlerOf(hit, PointerEventType::Down);
            Widget* clickTarget = HandlerOf(hit, PointerEventType::Click);
            // A widget that handles clicks but not presses still becomes `pressed`, because the
            // release considers a click only when `pressed` is set.
            p.pressed = downTarget ? downTarget : clickTarget;
            p.clickTarget = clickTarget;
            p.dragTarget = HandlerOf(hit, PointerEventType::Drag);
            fill();
            if (Widget* d = p.dragTarget.Get())
                if (d->HandledEvents() & Bit(PointerEventType::InitializePotentialDrag))
                    d->OnInitializePotentialDrag(e);
            if (downTarget)
                downTarget->OnPointerDown(e);
        }
        else if (p.down && !releaseNow)
        {
            // Drag: begins once the pointer has moved far enough from where it was pressed.
            Widget* drag = p.dragTarget.Get();
            // Measured from the press point, not the last frame, so slow movement adds up. With a
            // threshold of 10, a move of (6, 8) gives 100 and starts the drag.
            if (drag && !p.dragging &&
                (in.screenPosition - p.pressScreen).SqrLength() >= dragThreshold * dragThreshold)
            {
                p.dragging = true;
                fill();
                if (drag->HandledEvents() & Bit(PointerEventType::BeginDrag))
                    drag->OnBeginDrag(e);
                // A press that turns into a drag on another widget is released and is no click.
                if (Widget* pressed = p.pressed.Get(); pressed && pressed != drag)
                {
                    if (pressed->HandledEvents() & Bit(PointerEventType::Up))
                        pressed->OnPointerUp(e);
                    // Without this the widget would get a second OnPointerUp at the release.
                    p.pressed = WidgetRef();
                }
                p.eligibleForClick = false;
            }
            // Looked up again because the handlers above may have destroyed the target. The first
            // OnDrag can follow OnBeginDrag in the same frame; a pointer held still sends none.
            if (p.dragging && (drag = p.dragTarget.Get()) && e.delta.SqrLength() > 0)
            {
                fill();
                drag->OnDrag(e);
            }
        }

        if (releaseNow)
        {
            fill();
            if (Widget* pressed = p.pressed.Get())
            {
                if (pressed->HandledEvents() & Bit(PointerEventType::Up))
                    pressed->OnPointerUp(e);
                // The click handler under the release must be the one found at the press, so
                // sliding off a button before letting go cancels its click.
                Widget* clickHere = HandlerOf(hit, PointerEventType::Click);
                if (p.eligibleForClick && clickHere && clickHere == p.clickTarget.Get())
                {
                    e.clickCount = 1;
                    clickHere->OnPointerClick(e);
                }
            }
            if (p.dragging)
            {
                if (Widget* drop = HandlerOf(hit, PointerEventType::Drop))
                    drop->OnDrop(e);
                if (Widget* drag = p.dragTarget.Get(); drag && (drag->HandledEvents() & Bit(PointerEventType::EndDrag)))
                    drag->OnEndDrag(e);
            }
            // Cleared only after the handlers, so AnyDragging is still true inside OnDrop and
            // OnEndDrag.
            p.down = false;
            p.dragging = false;
            p.eligibleForClick = false;
            p.pressed = WidgetRef();
            p.clickTarget = WidgetRef();
            p.dragTarget = WidgetRef();
        }

        if (in.present && (in.scroll.x != 0 || in.scroll.y != 0))
            if (Widget* s = HandlerOf(hit, PointerEventType::Scroll))
                s->OnScroll(e);

        if (!in.present)
        {
            // A lifted finger leaves: its hovered widgets get their exits.
            UpdateHover(p, e, nullptr);
            // Must come last, since `p` refers into the erased entry.
            pointers.erase(in.id);
        }
    }
}

void EventSystem::Reset()
{
    std::vector<Input> gone;
    // Gathers the ids first, because Process erases entries of `pointers` as it goes. Reported as
    // absent, the pointers take the normal release path with a null hit, so nothing is clicked or
    // dropped on.
    for (auto& [id, p] : pointers)
        gone.push_back({id, {p.position.x, 0}, false, false, {}});
    Process(gone, 0, [](Vec2) { return nullptr; });
    pointers.clear();
}

} // namespace Engine::UI
