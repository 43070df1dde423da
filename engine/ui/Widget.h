#pragma once

#include "engine/render/Affine.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/ui/PointerEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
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

class Widget;
// A weak handle to a widget: null once it has been destroyed.
using WidgetRef = Engine::Ref<Widget>;
using Engine::Ref;

// A rectangle on a scene node: the unit of layout, drawing and input. The widget tree is the
// node tree (a node of the UI carries one widget; child nodes without one are left out of
// layout, drawing and input), so a widget's name is its node's name and its path the node's
// path ("Battle/Grid/Slot-3x2"). Other components of the node reach it with GetComponent.
//
// Layout follows anchors: the anchors are fractions of the parent's rectangle; with both
// anchors equal on an axis the size on it is `sizeDelta`, otherwise the anchored stretch plus
// `sizeDelta`. `anchoredPosition` places the pivot relative to the anchors' reference point.
// Coordinates are y up.
class Widget : public Engine::Component
{
public:
    // The name is only a default for widgets made outside Add (the node's name wins).
    explicit Widget(std::string name = "Widget");
    ~Widget() override;

    // --- names and tree ---
    const std::string& Name() const { return GetNode().Name(); }
    void SetName(std::string newName) { GetNode().SetName(std::move(newName)); }
    // The widget of the parent node, or null.
    Widget* Parent() const;
    // Number of child nodes (some may carry no widget).
    size_t ChildCount() const { return GetNode().ChildCount(); }
    // The widget of the child node at `index`, or null.
    Widget* Child(size_t index) const;
    // Creates a child node with a widget of type T (further arguments go to T's constructor).
    template <class T = Widget, class... A>
    T& Add(std::string childName, A&&... args)
    {
        Node& child = GetNode().AddChild(std::move(childName));
        return child.AddComponent<T>(std::forward<A>(args)...);
    }
    // Moves this widget's node under another widget's node, last among its children.
    void SetParent(Widget& newParent);
    // Position among the siblings (drawing order: later is on top).
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    // The names from the top of the tree, joined by '/' (the tree's own root is left out).
    std::string Path() const;
    // A descendant by a relative path of names; null when there is none.
    Widget* Find(std::string_view relativePath) const;
    // The first descendant (depth first) with a name.
    Widget* FindDeep(std::string_view childName) const;
    // The top-most widget above this one (itself when it has no parent widget).
    Widget& Root();
    // The UI system the tree belongs to, or null.
    UiSystem* System() const;

    // --- activity and lifetime ---
    bool ActiveSelf() const { return GetNode().ActiveSelf(); }
    bool ActiveInHierarchy() const;
    void SetActive(bool value) { GetNode().SetActive(value); }
    // Destroys the widget's node at the end of the frame; it stops drawing and taking input now.
    void Destroy() { GetNode().Destroy(); }
    bool IsDestroyed() const { return IsDestroying(); }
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

protected:
    // Called when the widget becomes active in the hierarchy, or stops being.
    virtual void OnWidgetEnable() {}
    virtual void OnWidgetDisable() {}
    void OnEnable() final;
    void OnDisable() final;
    void Update() override;

private:
    friend class UiSystem;
    friend class LayoutGroup;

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
};

} // namespace Engine::UI
