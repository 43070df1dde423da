#include "engine/ui/Widget.h"

#include "engine/ui/DrawContext.h"
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

namespace Engine::UI
{

WidgetRef::WidgetRef(Widget* w) : widget(w)
{
    if (w)
        life = w->Life();
}

Widget::Widget(std::string widgetName) : name(std::move(widgetName)) {}

Widget::~Widget()
{
    // Children go first so that each one's life token expires while the parent still exists.
    children.clear();
    life.reset();
}

Widget& Widget::Adopt(std::unique_ptr<Widget> child, int index)
{
    Widget& ref = *child;
    const bool wasActive = child->ActiveInHierarchy();
    child->parent = this;
    if (index < 0 || static_cast<size_t>(index) >= children.size())
        children.push_back(std::move(child));
    else
        children.insert(children.begin() + index, std::move(child));
    ref.laidOut = false;
    ref.NotifyActiveChanged(wasActive);
    return ref;
}

std::unique_ptr<Widget> Widget::Detach()
{
    if (!parent)
        return nullptr;
    const bool wasActive = ActiveInHierarchy();
    auto& siblings = parent->children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
    std::unique_ptr<Widget> self = std::move(*it);
    siblings.erase(it);
    parent = nullptr;
    NotifyActiveChanged(wasActive);
    return self;
}

void Widget::SetParent(Widget& newParent)
{
    if (&newParent == parent || &newParent == this)
        return;
    if (!parent)
        return; // a widget without a parent is owned by someone else and cannot be moved
    newParent.Adopt(Detach());
}

size_t Widget::SiblingIndex() const
{
    if (!parent)
        return 0;
    for (size_t i = 0; i < parent->children.size(); ++i)
        if (parent->children[i].get() == this)
            return i;
    return 0;
}

void Widget::SetSiblingIndex(size_t index)
{
    if (!parent)
        return;
    auto& siblings = parent->children;
    const size_t from = SiblingIndex();
    std::unique_ptr<Widget> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + index, std::move(self));
}

std::string Widget::Path() const
{
    std::vector<const Widget*> chain;
    for (const Widget* w = this; w && w->parent; w = w->parent)
        chain.push_back(w);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    {
        if (!path.empty())
            path += '/';
        path += (*it)->name;
    }
    return path;
}

Widget* Widget::Find(std::string_view relativePath) const
{
    const Widget* at = this;
    while (!relativePath.empty() && at)
    {
        const size_t slash = relativePath.find('/');
        const std::string_view part = relativePath.substr(0, slash);
        const Widget* next = nullptr;
        for (auto& c : at->children)
            if (c->name == part && !c->destroyed)
            {
                next = c.get();
                break;
            }
        at = next;
        relativePath = slash == std::string_view::npos ? std::string_view() : relativePath.substr(slash + 1);
    }
    return const_cast<Widget*>(at);
}

Widget* Widget::FindDeep(std::string_view childName) const
{
    for (auto& c : children)
    {
        if (c->name == childName && !c->destroyed)
            return c.get();
        if (Widget* found = c->FindDeep(childName))
            return found;
    }
    return nullptr;
}

Widget& Widget::Root()
{
    Widget* w = this;
    while (w->parent)
        w = w->parent;
    return *w;
}

UiSystem* Widget::System() const
{
    const Widget* w = this;
    while (w->parent)
        w = w->parent;
    return w->system;
}

bool Widget::ActiveInHierarchy() const
{
    for (const Widget* w = this; w; w = w->parent)
        if (!w->active || w->destroyed)
            return false;
    return true;
}

void Widget::NotifyActiveChanged(bool wasActive)
{
    const bool now = ActiveInHierarchy();
    if (now == wasActive)
        return;
    // Every widget of the subtree that changes state hears of it, parents first.
    std::function<void(Widget&)> visit = [&](Widget& w) {
        if (!w.active || w.destroyed)
            return;
        if (now)
        {
            w.laidOut = false;
            w.OnEnable();
        }
        else
            w.OnDisable();
        for (auto& c : w.children)
            visit(*c);
    };
    if (now)
        visit(*this);
    else
    {
        // The widget itself is already inactive, so it is visited by hand.
        OnDisable();
        for (auto& c : children)
            visit(*c);
    }
}

void Widget::SetActive(bool value)
{
    if (active == value)
        return;
    const bool wasActive = ActiveInHierarchy();
    active = value;
    NotifyActiveChanged(wasActive);
}

void Widget::Destroy()
{
    if (destroyed)
        return;
    const bool wasActive = ActiveInHierarchy();
    destroyed = true;
    if (wasActive)
        NotifyActiveChanged(true);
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
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
    return *this;
}

Widget& Widget::SetSize(Vec2 size)
{
    Vec2 stretch{0, 0};
    if (parent)
    {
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
    if (parent)
        delta = parent->localToWorld.Inverse().ApplyVector(delta);
    anchoredPosition += delta;
    localToWorld.tx = world.x;
    localToWorld.ty = world.y;
}

CanvasSettings& Widget::MakeCanvas(int sortingOrder, bool overrideSorting)
{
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
    for (const Widget* w = this; w; w = w->parent)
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
