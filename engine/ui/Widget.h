#pragma once

#include "engine/render/Affine.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Signal.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::UI
{

using Render::Affine;
using Render::Color;
using Render::Rect;

class DrawContext;
class LayoutGroup;
class UiSystem;

// A canvas: a widget whose subtree is drawn as one batch, in the order of `sortingOrder` among
// the other canvases. A canvas with no canvas above it is a root canvas: it covers the screen
// and scales it with its scaler. A nested canvas keeps its rectangle and joins its parent's
// drawing unless `overrideSorting` is set.
struct CanvasSettings
{
    int sortingOrder = 0;
    bool overrideSorting = false;
    // The scaler of a root canvas: the reference resolution and how much height (1) rather than
    // width (0) decides the scale, by a weight between them.
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    bool scaleWithScreen = true;
};

// A canvas group: alpha, interactivity and input blocking for a whole subtree.
struct GroupSettings
{
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// Sizes that layout groups and size fitters read in place of the computed ones.
struct LayoutElement
{
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
};

// How a size fitter sets a widget's size on one axis.
enum class FitMode
{
    Unconstrained,
    PreferredSize
};

// Optional pointer hooks, for widgets that need no class of their own.
struct PointerHooks
{
    std::function<void(PointerEvent&)> onEnter, onExit, onDown, onUp, onClick, onInitializePotentialDrag,
        onBeginDrag, onDrag, onEndDrag, onDrop, onScroll;
};

// A weak reference to a widget: empty once the widget has been destroyed.
class WidgetRef
{
public:
    WidgetRef() = default;
    WidgetRef(Widget* w);
    // The widget, or null when it is gone.
    Widget* Get() const { return life.expired() ? nullptr : widget; }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const WidgetRef& o) const { return Get() == o.Get(); }

private:
    Widget* widget = nullptr;
    std::weak_ptr<const void> life;
};

// A typed weak reference to a widget.
template <class T>
class Ref
{
public:
    Ref() = default;
    Ref(T* w) : ref(w) {}
    T* Get() const { return static_cast<T*>(ref.Get()); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    WidgetRef ref;
};

// A rectangle in a tree of widgets: the unit of layout, drawing and input. Every widget has a
// name; the names from the top of the tree form its path ("Battle/Grid/Slot-3x2").
//
// Layout follows anchors: the anchors are fractions of the parent's rectangle; with both
// anchors equal on an axis the size on it is `sizeDelta`, otherwise the anchored stretch plus
// `sizeDelta`. `anchoredPosition` places the pivot relative to the anchors' reference point.
// Coordinates are y up.
class Widget
{
public:
    explicit Widget(std::string name = "Widget");
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    // --- names and tree ---
    const std::string& Name() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }
    Widget* Parent() const { return parent; }
    size_t ChildCount() const { return children.size(); }
    Widget* Child(size_t index) const { return index < children.size() ? children[index].get() : nullptr; }
    // Creates a child of type T with a name (further arguments go to T's constructor).
    template <class T = Widget, class... A>
    T& Add(std::string childName, A&&... args)
    {
        auto child = std::make_unique<T>(std::forward<A>(args)...);
        child->SetName(std::move(childName));
        T& ref = *child;
        Adopt(std::move(child));
        return ref;
    }
    // Takes a widget as the last child (or at `index`).
    Widget& Adopt(std::unique_ptr<Widget> child, int index = -1);
    // Moves this widget under another parent, last among its children.
    void SetParent(Widget& newParent);
    // Removes this widget from its parent and hands it over.
    std::unique_ptr<Widget> Detach();
    // Position among the siblings (drawing order: later is on top).
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    // The names from the top of the tree, joined by '/' (the tree's own root is left out).
    std::string Path() const;
    // A descendant by a relative path of names; null when there is none.
    Widget* Find(std::string_view relativePath) const;
    // The first descendant (depth first) with a name.
    Widget* FindDeep(std::string_view childName) const;
    // The tree's top.
    Widget& Root();
    // The UI system the tree belongs to, or null.
    UiSystem* System() const;

    // --- activity and lifetime ---
    bool ActiveSelf() const { return active; }
    bool ActiveInHierarchy() const;
    void SetActive(bool value);
    // Marks the widget for removal at the end of the frame; it stops drawing and taking input.
    void Destroy();
    bool IsDestroyed() const { return destroyed; }
    // A token that expires when the widget is freed (for weak references and tweens).
    std::weak_ptr<const void> Life() const { return life; }

    // --- rect transform ---
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 scale{1, 1};
    float rotation = 0; // degrees about the view axis, counter-clockwise
    // Sets both anchors.
    Widget& SetAnchors(Vec2 min, Vec2 max);
    // Stretches over the parent with margins (left, bottom, right, top).
    Widget& Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Sets the size, keeping the anchors (the stretch is subtracted where anchors differ).
    Widget& SetSize(Vec2 size);
    // The rectangle in local space relative to the pivot, as last laid out.
    const Rect& LocalRect() const { return rect; }
    // The size as last laid out.
    Vec2 Size() const { return rect.Size(); }
    // Local space to world space (screen pixels, y up), as last laid out.
    const Affine& LocalToWorld() const { return localToWorld; }
    // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> WorldCorners() const;
    // The pivot's position in world space.
    Vec2 WorldPosition() const { return localToWorld.Apply({0, 0}); }
    // Moves the widget so that its pivot lands on a world point.
    void SetWorldPosition(Vec2 world);
    // A world point in this widget's local space (relative to the pivot).
    Vec2 WorldToLocal(Vec2 world) const { return localToWorld.Inverse().Apply(world); }
    // Whether a world point lies inside the rectangle.
    bool ContainsWorld(Vec2 world) const { return rect.Contains(WorldToLocal(world)); }

    // --- canvas, group, layout ---
    // Makes this widget a canvas (or returns its settings).
    CanvasSettings& MakeCanvas(int sortingOrder = 0, bool overrideSorting = false);
    CanvasSettings* Canvas() { return canvas.get(); }
    const CanvasSettings* Canvas() const { return canvas.get(); }
    // The canvas group of this widget (created on first use).
    GroupSettings& Group();
    GroupSettings* GroupIfAny() { return group.get(); }
    // The layout element settings (created on first use).
    LayoutElement& Element();
    const LayoutElement* ElementIfAny() const { return element.get(); }
    // Puts a layout group on this widget; it arranges the active children.
    template <class T, class... A>
    T& SetLayout(A&&... args)
    {
        auto group = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *group;
        layout = std::move(group);
        return ref;
    }
    LayoutGroup* Layout() const { return layout.get(); }
    // Fits the size to the preferred size on either axis.
    void SetFit(FitMode horizontal, FitMode vertical) { fit = {horizontal, vertical}; }
    // Clips children to this rectangle (a viewport mask).
    bool clipsChildren = false;
    // Whether this widget takes pointer hits (graphics set it; plain containers do not).
    bool raycastTarget = false;
    // Extra margins of the hit area (left, bottom, right, top; negative grows it).
    std::array<float, 4> raycastPadding{0, 0, 0, 0};

    // --- size for layout ---
    // The preferred size that layout groups and fitters use.
    virtual Vec2 PreferredSize() const;

    // --- per frame ---
    // Per-frame work (scaled and unscaled seconds); runs for active widgets before layout.
    virtual void OnUpdate(float dt, float unscaledDt);
    // Draws this widget (not its children) into the context.
    virtual void OnPopulate(DrawContext& context);
    // Called before this widget's rectangle is laid out (a widget may set its own anchors).
    virtual void OnBeforeLayout() {}
    // Called after this widget's rectangle is laid out and before its children are.
    virtual void OnLayout() {}

    // --- input ---
    // The pointer events this widget handles (bits of PointerEventType).
    virtual uint32_t HandledEvents() const;
    virtual void OnPointerEnter(PointerEvent& e);
    virtual void OnPointerExit(PointerEvent& e);
    virtual void OnPointerDown(PointerEvent& e);
    virtual void OnPointerUp(PointerEvent& e);
    virtual void OnPointerClick(PointerEvent& e);
    virtual void OnInitializePotentialDrag(PointerEvent& e);
    virtual void OnBeginDrag(PointerEvent& e);
    virtual void OnDrag(PointerEvent& e);
    virtual void OnEndDrag(PointerEvent& e);
    virtual void OnDrop(PointerEvent& e);
    virtual void OnScroll(PointerEvent& e);
    // Hooks for widgets without a class of their own.
    PointerHooks& Hooks();
    // Whether the groups above allow interaction (and this widget is active).
    bool GroupsInteractable() const;

    // --- state computed by the layout pass (read by drawing and input) ---
    float InheritedAlpha() const { return inheritedAlpha; }
    bool BlocksRaycastsInherited() const { return inheritedBlocks; }
    // The clip in world space that applies to this widget, when any.
    const std::optional<Rect>& WorldClip() const { return worldClip; }
    // Whether the widget has been laid out since it was created or activated.
    bool LaidOut() const { return laidOut; }
    // The pixels of the screen per unit of this widget's local space (x axis).
    float PixelScale() const { return localToWorld.ScaleX(); }

    // Called when the widget becomes active in the hierarchy, or stops being.
    virtual void OnEnable() {}
    virtual void OnDisable() {}

private:
    friend class UiSystem;
    friend class LayoutGroup;
    void NotifyActiveChanged(bool wasActive);

    std::string name;
    Widget* parent = nullptr;
    std::vector<std::unique_ptr<Widget>> children;
    bool active = true;
    bool destroyed = false;
    std::shared_ptr<int> life = std::make_shared<int>(0);

    std::unique_ptr<CanvasSettings> canvas;
    std::unique_ptr<GroupSettings> group;
    std::unique_ptr<LayoutElement> element;
    std::unique_ptr<LayoutGroup> layout;
    std::unique_ptr<PointerHooks> hooks;
    std::array<FitMode, 2> fit{FitMode::Unconstrained, FitMode::Unconstrained};

    Rect rect{-50, -50, 100, 100};
    Affine localToWorld;
    float inheritedAlpha = 1;
    bool inheritedBlocks = true;
    bool inheritedInteractable = true;
    std::optional<Rect> worldClip;
    bool laidOut = false;
    UiSystem* system = nullptr; // set on the tree's root by the system
};

} // namespace Engine::UI
