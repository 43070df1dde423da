/*
 * Ties each widget to its scene node: tree queries go through the node, while the rectangle,
 * matrix and laid-out flag live in the widget for layout, drawing and input to read. SetSize and
 * SetWorldPosition also patch those cached values, so code that runs before the next layout pass
 * sees the change. Canvas, group, element and hook settings are made on first request, so a null
 * pointer means the feature is unused. Pointer events reach the optional hooks through the default
 * handlers.
 */
#include "engine/ui/Widget.h"

#include "engine/ui/DrawContext.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace Engine::UI
{

Widget::Widget(std::string) {}

// The token expires before the other members are destroyed, so a holder of Life() never sees it
// alive during their teardown.
Widget::~Widget() { life.reset(); }

Widget* Widget::Parent() const
{
    Node* p = GetNode().Parent();
    return p ? p->GetComponent<Widget>() : nullptr;
}

Widget* Widget::Child(size_t index) const
{
    if (index >= GetNode().ChildCount())
        return nullptr;
    return GetNode().Child(index).GetComponent<Widget>();
}

void Widget::SetParent(Widget& newParent)
{
    // Under the same parent already, so the sibling order and the laid-out state stay as they are.
    if (&newParent.GetNode() == GetNode().Parent())
        return;
    GetNode().SetParent(&newParent.GetNode());
    laidOut = false;
}

size_t Widget::SiblingIndex() const { return GetNode().SiblingIndex(); }

void Widget::SetSiblingIndex(size_t index) { GetNode().SetSiblingIndex(index); }

std::string Widget::Path() const { return GetNode().Path(); }

Widget* Widget::Find(std::string_view relativePath) const
{
    Node* n = GetNode().Find(relativePath);
    if (!n || n->IsDestroying())
        return nullptr;
    return n->GetComponent<Widget>();
}

Widget* Widget::FindDeep(std::string_view childName) const
{
    for (size_t i = 0; i < ChildCount(); ++i)
    {
        Widget* c = Child(i);
        // A child node without a widget hides its whole subtree from this search.
        if (!c)
            continue;
        // A child is tested before its own descendants, and those before the next sibling.
        if (c->Name() == childName && !c->IsDestroyed())
            return c;
        if (Widget* found = c->FindDeep(childName))
            return found;
    }
    return nullptr;
}

Widget& Widget::Root()
{
    Widget* w = this;
    while (Widget* p = w->Parent())
        w = p;
    return *w;
}

UiSystem* Widget::System() const { return UiSystem::Current(); }

bool Widget::ActiveInHierarchy() const { return !IsDestroying() && IsActiveAndEnabled(); }

void Widget::OnEnable()
{
    // The old rectangle may be out of date, so PreferredSize uses sizeDelta until the next layout.
    laidOut = false;
    OnWidgetEnable();
}

void Widget::OnDisable() { OnWidgetDisable(); }

void Widget::Update()
{
    const Time& t = GetRuntime().Clock();
    OnUpdate(static_cast<float>(t.DeltaTime()), static_cast<float>(t.UnscaledDeltaTime()));
}

Widget& Widget::SetAnchors(Vec2 min, Vec2 max)
{
    anchorMin = min;
    anchorMax = max;
    return *this;
}

Widget& Widget::Stretch(float left, float bottom, float right, float top)
{
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // With margins 10 left and 30 right in a parent 200 wide, sizeDelta.x is -40 and the centre
    // shifts by -10, so the widget covers 10 to 170.
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
    return *this;
}

Widget& Widget::SetSize(Vec2 size)
{
    Vec2 stretch{0, 0};
    if (const Widget* parent = Parent())
    {
        // Uses the parent's rectangle as last laid out. With a parent 400 wide, anchors 0.25 and
        // 0.75 and a wanted width of 300, the stretch is 200 and sizeDelta.x becomes 100. Set the
        // anchors first, since a later change to them alters the result.
        const Vec2 ps = parent->rect.Size();
        stretch = {ps.x * (anchorMax.x - anchorMin.x), ps.y * (anchorMax.y - anchorMin.y)};
    }
    sizeDelta = size - stretch;
    rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return *this;
}

std::array<Vec2, 4> Widget::WorldCorners() const
{
    return {localToWorld.Apply({rect.x, rect.y}), localToWorld.Apply({rect.x, rect.YMax()}),
            localToWorld.Apply({rect.XMax(), rect.YMax()}), localToWorld.Apply({rect.XMax(), rect.y})};
}

void Widget::SetWorldPosition(Vec2 world)
{
    const Vec2 now = WorldPosition();
    Vec2 delta = world - now;
    // anchoredPosition is measured in the parent's space, so the world displacement is converted
    // before it is added. Adding a difference works whatever the anchors are.
    if (const Widget* parent = Parent())
        delta = parent->localToWorld.Inverse().ApplyVector(delta);
    anchoredPosition += delta;
    // Only this widget's matrix is patched; its descendants keep theirs until the next layout.
    localToWorld.tx = world.x;
    localToWorld.ty = world.y;
}

CanvasSettings& Widget::MakeCanvas(int sortingOrder, bool overrideSorting)
{
    // The arguments count only on the call that creates the canvas; later calls return the
    // existing settings unchanged.
    if (!canvas)
    {
        canvas = std::make_unique<CanvasSettings>();
        canvas->sortingOrder = sortingOrder;
        canvas->overrideSorting = overrideSorting;
    }
    return *canvas;
}

GroupSettings& Widget::Group()
{
    if (!group)
        group = std::make_unique<GroupSettings>();
    return *group;
}

LayoutElement& Widget::Element()
{
    if (!element)
        element = std::make_unique<LayoutElement>();
    return *element;
}

Vec2 Widget::PreferredSize() const
{
    Vec2 size = rect.Size();
    if (layout)
        size = layout->Preferred(*this);
    else if (!laidOut)
        size = sizeDelta;
    // The element's sizes override the computed ones axis by axis. A negative value means unset,
    // while 0 is a real size.
    if (element)
    {
        if (element->preferredWidth >= 0)
            size.x = element->preferredWidth;
        if (element->preferredHeight >= 0)
            size.y = element->preferredHeight;
    }
    return size;
}

void Widget::OnUpdate(float, float) {}
void Widget::OnPopulate(DrawContext&) {}

PointerHooks& Widget::Hooks()
{
    if (!hooks)
        hooks = std::make_unique<PointerHooks>();
    return *hooks;
}

uint32_t Widget::HandledEvents() const
{
    if (!hooks)
        return 0;
    uint32_t bits = 0;
    const auto add = [&](const auto& fn, PointerEventType t) {
        if (fn)
            bits |= Bit(t);
    };
    add(hooks->onEnter, PointerEventType::Enter);
    add(hooks->onExit, PointerEventType::Exit);
    add(hooks->onDown, PointerEventType::Down);
    add(hooks->onUp, PointerEventType::Up);
    add(hooks->onClick, PointerEventType::Click);
    add(hooks->onInitializePotentialDrag, PointerEventType::InitializePotentialDrag);
    add(hooks->onBeginDrag, PointerEventType::BeginDrag);
    add(hooks->onDrag, PointerEventType::Drag);
    add(hooks->onEndDrag, PointerEventType::EndDrag);
    add(hooks->onDrop, PointerEventType::Drop);
    add(hooks->onScroll, PointerEventType::Scroll);
    return bits;
}

// The hook is tested before the call because calling an empty std::function throws.
#define RC_HOOK(method, field)                                                                                \
    void Widget::method(PointerEvent& e)                                                                       \
    {                                                                                                          \
        if (hooks && hooks->field)                                                                             \
            hooks->field(e);                                                                                   \
    }
RC_HOOK(OnPointerEnter, onEnter)
RC_HOOK(OnPointerExit, onExit)
RC_HOOK(OnPointerDown, onDown)
RC_HOOK(OnPointerUp, onUp)
RC_HOOK(OnPointerClick, onClick)
RC_HOOK(OnInitializePotentialDrag, onInitializePotentialDrag)
RC_HOOK(OnBeginDrag, onBeginDrag)
RC_HOOK(OnDrag, onDrag)
RC_HOOK(OnEndDrag, onEndDrag)
RC_HOOK(OnDrop, onDrop)
RC_HOOK(OnScroll, onScroll)
#undef RC_HOOK

bool Widget::GroupsInteractable() const
{
    if (!ActiveInHierarchy())
        return false;
    // The nearest group is asked first. A group that ignores its parents still applies its own
    // flag before the walk stops.
    for (const Widget* w = this; w; w = w->Parent())
        if (w->group)
        {
            if (!w->group->interactable)
                return false;
            if (w->group->ignoreParentGroups)
                return true;
        }
    return true;
}

} // namespace Engine::UI
