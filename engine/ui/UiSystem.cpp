/*
 * Takes the widget trees of the scenes through a frame: queued pointer input is hit-tested,
 * widgets get their rectangles and transforms, and canvases are sorted and drawn into one draw
 * list. These steps hang on the frame loop's Input, Layout and Render stages. Layout stores
 * transform, alpha, raycast blocking and clip in each active widget; drawing and hit testing only
 * read them, so a widget never laid out is neither drawn nor hit. Input therefore works on the
 * rectangles of whichever layout ran last.
 */
#include "engine/ui/UiSystem.h"

#include "engine/scene/Runtime.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI
{

namespace
{

// The upright box around the four corners. For a turned widget it is larger than the widget
// itself: a 100x100 square at 45 degrees gives a box about 141 wide.
Rect WorldBounds(const Widget& w)
{
    const auto c = w.WorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c)
    {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The outermost canvas takes its own turn in the order; a nested one does so only with
// overrideSorting, and otherwise draws as part of the canvas around it.
bool IsSortingCanvas(const Widget& w, bool insideCanvas)
{
    return w.Canvas() && (!insideCanvas || w.Canvas()->overrideSorting);
}

// Whether a widget drawn in a canvas's own turn is a plain opaque colour over the whole screen,
// upright and unclipped: nothing drawn before it can show.
bool HidesTheScreen(const Widget& w, bool isCanvasRoot, Vec2 screenSize)
{
    // Doubtful cases answer false: a wrong true would drop canvases that show, while a wrong false
    // only costs some drawing.
    const auto* image = dynamic_cast<const Image*>(&w);
    if (!image || !w.ActiveInHierarchy() || !w.LaidOut() || w.WorldClip() || w.InheritedAlpha() < 0.999f)
        return false;
    if (!isCanvasRoot && w.Canvas() && w.Canvas()->overrideSorting)
        return false;
    if (!image->Sprite().empty() || (image->color * image->transitionTint).a < 0.999f)
        return false;
    const auto corners = w.WorldCorners();
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners)
    {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    constexpr float eps = 0.01f;
    // An upright rectangle has each corner on two sides of its bounding box; a turned one has
    // corners part way along the sides and fails.
    const auto at = [&](float v, float a, float b) { return std::abs(v - a) < eps || std::abs(v - b) < eps; };
    for (const Vec2& c : corners)
        if (!at(c.x, x0, x1) || !at(c.y, y0, y1))
            return false; // turned or sheared
    return x0 <= eps && y0 <= eps && x1 >= screenSize.x - eps && y1 >= screenSize.y - eps;
}

// Looks at the canvas and its direct children only. A cover nested deeper goes unnoticed, and the
// canvases below are then drawn as usual.
bool CanvasHidesTheScreen(Widget& canvas, Vec2 screenSize)
{
    if (HidesTheScreen(canvas, true, screenSize))
        return true;
    for (size_t i = 0; i < canvas.ChildCount(); ++i)
        if (const Widget* c = canvas.Child(i); c && HidesTheScreen(*c, false, screenSize))
            return true;
    return false;
}

} // namespace

namespace
{
// The system created last. Each one remembers its predecessor and restores it when destroyed, so
// nested systems must end in reverse order of creation.
UiSystem* current = nullptr;
}

UiSystem::UiSystem(Runtime& rt) : runtime(rt), previous(current)
{
    current = this;
    FrameLoop& loop = rt.Loop();
    hooks.push_back(loop.AddHook(FrameStage::Input, [this] { ProcessInput(); }));
    hooks.push_back(loop.AddHook(FrameStage::Layout,
                                 [this]
                                 {
                                     if (screenSize)
                                         screen.SetSize(screenSize());
                                     Layout();
                                 }));
    hooks.push_back(loop.AddHook(FrameStage::Render,
                                 [this]
                                 {
                                     // A skipped frame leaves the old draw list in place; the flag
                                     // tells FrameDraws that it is out of date.
                                     frameSkipped = frameWanted && !frameWanted();
                                     if (frameSkipped)
                                         return;
                                     BuildDrawList();
                                     if (present)
                                         present(drawList);
                                 }));
}

// Builds the list on demand after a skipped frame. Clearing the flag makes further calls in that
// frame reuse the result.
const Render::DrawList& UiSystem::FrameDraws()
{
    if (frameSkipped)
    {
        frameSkipped = false;
        BuildDrawList();
    }
    return drawList;
}

UiSystem::~UiSystem()
{
    // The hooks captured this object, so they must leave the loop before it is gone.
    for (auto id : hooks)
        runtime.Loop().RemoveHook(id);
    if (current == this)
        current = previous;
}

UiSystem* UiSystem::Current()
{
    return current;
}

Widget& UiSystem::CreateRoot(Scene& scene, std::string name)
{
    Node& node = scene.AddRoot(std::move(name));
    Widget& w = node.AddComponent<Widget>();
    w.Stretch();
    return w;
}

// The root is held by reference and looked up on each call, so it is created on first use and
// again if the reference has become null.
Widget& UiSystem::Root()
{
    if (Widget* r = root.Get())
        return *r;
    Scene* scene = runtime.FindScene("UI");
    Widget& w = CreateRoot(scene ? *scene : runtime.CreateScene("UI"), "UI");
    root = &w;
    return w;
}

template <class F> void UiSystem::ForEachTop(F&& f)
{
    std::vector<Scene*> scenes{&runtime.PersistentScene()};
    for (Scene* s : runtime.Scenes())
        scenes.push_back(s);
    for (Scene* s : scenes)
        for (size_t i = 0; i < s->RootCount(); ++i)
            if (Widget* w = s->Root(i).GetComponent<Widget>())
                f(*w);
}

Widget* UiSystem::Find(std::string_view path)
{
    Node* n = runtime.Find(path);
    return n && !n->IsDestroying() ? n->GetComponent<Widget>() : nullptr;
}

void UiSystem::SetMeasurer(Render::TextMeasurer* m)
{
    // Null selects the built-in approximation, because BuildDrawList dereferences the measurer
    // without a check.
    measurer = m ? m : &approx;
}

void UiSystem::MouseMove(Vec2 p)
{
    QueuePointer({0, p, mouseDown, true, {}});
}
void UiSystem::MouseDown(Vec2 p)
{
    mouseDown = true;
    QueuePointer({0, p, true, true, {}});
}
void UiSystem::MouseUp(Vec2 p)
{
    mouseDown = false;
    QueuePointer({0, p, false, true, {}});
}

// The weight runs from width only (0) to height only (1). With a 540x960 reference and a 1080x960
// frame, 0.5 blends log2 values 1 and 0 into a factor of about 1.41.
float UiSystem::ScaleFactorOf(const CanvasSettings& c) const
{
    if (!c.scaleWithScreen || c.referenceResolution.x <= 0 || c.referenceResolution.y <= 0)
        return 1;
    // Logarithmic blend of the width and height ratios, so that a screen twice as wide and
    // half as tall scales by 1 at a weight of 0.5. The frame is what the canvas covers.
    const Rect frame = screen.Frame();
    const float lw = std::log2(frame.w / c.referenceResolution.x);
    const float lh = std::log2(frame.h / c.referenceResolution.y);
    const float m = std::clamp(c.matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(lw + (lh - lw) * m);
}

void UiSystem::ProcessInput()
{
    std::vector<EventSystem::Input> inputs;
    // Swapping first means that input queued by a handler waits for the next call instead of
    // changing the list being walked.
    inputs.swap(pendingInput);
    for (const auto& in : inputs)
        events.Process({in}, screen.Height(), [this](Vec2 p) { return HitTest(p); });
}

void UiSystem::Update(float dt, float unscaledDt)
{
    // Widgets update as components in the runtime's Update stage; this runs them by hand for a
    // caller that drives the UI without the frame loop.
    std::vector<Ref<Widget>> all;
    std::vector<Widget*> stack;
    ForEachTop([&](Widget& w) { stack.push_back(&w); });
    while (!stack.empty())
    {
        Widget* w = stack.back();
        stack.pop_back();
        if (!w->ActiveInHierarchy())
            continue;
        all.emplace_back(w);
        // Pushed in reverse so that the stack hands siblings back in child order, after their
        // parent.
        for (size_t i = w->ChildCount(); i-- > 0;)
            if (Widget* c = w->Child(i))
                stack.push_back(c);
    }
    // An earlier OnUpdate may have destroyed or deactivated a widget, hence the references and the
    // second check.
    for (auto& r : all)
        if (Widget* w = r.Get(); w && w->ActiveInHierarchy())
            w->OnUpdate(dt, unscaledDt);
}

void UiSystem::LayoutNode(Widget& w, const Rect& parentRect, const Affine& parentWorld, float parentAlpha,
                          bool parentBlocks, const std::optional<Rect>& parentClip, bool insideCanvas,
                          int canvasOrder)
{
    (void)canvasOrder;
    if (!w.ActiveInHierarchy())
        return;
    // Must come before the anchors are read: SafeAreaPanel rewrites its own here.
    w.OnBeforeLayout();
    const bool rootCanvas = w.Canvas() && !insideCanvas;
    if (rootCanvas)
    {
        // A root canvas covers the screen's frame, whatever its anchors say, at the scaler's factor.
        const float sf = ScaleFactorOf(*w.Canvas());
        const Rect frame = screen.Frame();
        const Vec2 size = frame.Size() / sf;
        // Local rectangles have the pivot at the origin, in canvas units: a 1080x1920 frame at
        // factor 2 with a centred pivot gives (-270, -480, 540, 960).
        w.rect = {-w.pivot.x * size.x, -w.pivot.y * size.y, size.x, size.y};
        w.localToWorld = Affine::Trs(frame.Min() + frame.Size().Scale(w.pivot), 0, {sf, sf});
    }
    else
    {
        // Anchors are fractions of the parent and sizeDelta is added to the span between them: in
        // a parent 400 wide, anchors 0.25 and 0.75 span 200, and a sizeDelta of 20 makes the
        // widget 220 wide.
        const Vec2 psize = parentRect.Size();
        const Vec2 aMin = parentRect.Min() + psize.Scale(w.anchorMin);
        const Vec2 aMax = parentRect.Min() + psize.Scale(w.anchorMax);
        const Vec2 stretch = aMax - aMin;
        if (w.fit[0] == FitMode::PreferredSize || w.fit[1] == FitMode::PreferredSize)
        {
            // The stretch is added back below, so it is taken off here: a preferred width of 120
            // over a stretch of 50 stores 70.
            const Vec2 pref = w.PreferredSize();
            if (w.fit[0] == FitMode::PreferredSize)
                w.sizeDelta.x = pref.x - stretch.x;
            if (w.fit[1] == FitMode::PreferredSize)
                w.sizeDelta.y = pref.y - stretch.y;
        }
        const Vec2 size = stretch + w.sizeDelta;
        const Vec2 pivotPos = aMin + stretch.Scale(w.pivot) + w.anchoredPosition;
        w.rect = {-w.pivot.x * size.x, -w.pivot.y * size.y, size.x, size.y};
        w.localToWorld = parentWorld * Affine::Trs(pivotPos, w.rotation, w.scale);
    }
    // Group alphas multiply down the tree, 0.5 inside 0.5 giving 0.25, unless a group ignores its
    // parents and starts afresh.
    const GroupSettings* g = w.GroupIfAny();
    w.inheritedAlpha = g ? (g->ignoreParentGroups ? g->alpha : parentAlpha * g->alpha) : parentAlpha;
    w.inheritedBlocks =
        g ? (g->ignoreParentGroups ? g->blocksRaycasts : parentBlocks && g->blocksRaycasts) : parentBlocks;
    w.worldClip = parentClip;
    w.laidOut = true;
    // The widget's rectangle is final by now and its children are not yet visited, so what
    // OnLayout and Arrange set on them takes effect in this same pass.
    w.OnLayout();
    if (w.layout)
        w.layout->Arrange(w);
    // A clipping widget cuts its children, not itself, and nested clips intersect, so an inner one
    // cannot widen an outer one.
    std::optional<Rect> childClip = parentClip;
    if (w.clipsChildren)
        childClip = parentClip ? Rect::Intersect(*parentClip, WorldBounds(w)) : WorldBounds(w);
    const bool childInside = insideCanvas || w.Canvas();
    for (size_t i = 0; i < w.ChildCount(); ++i)
        if (Widget* c = w.Child(i))
            LayoutNode(*c, w.rect, w.localToWorld, w.inheritedAlpha, w.inheritedBlocks, childClip,
                       childInside, 0);
}

void UiSystem::Layout()
{
    const Rect screenRect{0, 0, screen.Width(), screen.Height()};
    ForEachTop([&](Widget& w) { LayoutNode(w, screenRect, Affine{}, 1, true, std::nullopt, false, 0); });
}

// Lists the canvases from bottom to top. Drawing and hit testing both start from this list, so a
// widget with no canvas at or above it takes part in neither.
void UiSystem::CollectAllCanvases()
{
    canvases.clear();
    ForEachTop([&](Widget& w) { CollectCanvases(w, false); });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const SortEntry& a, const SortEntry& b)
                     { return a.order != b.order ? a.order < b.order : a.sequence < b.sequence; });
}

void UiSystem::CollectCanvases(Widget& w, bool insideCanvas)
{
    if (!w.ActiveInHierarchy())
        return;
    // The sequence is the position in tree order, so among equal sorting orders a nested canvas
    // lands above the one containing it.
    if (IsSortingCanvas(w, insideCanvas))
        canvases.push_back({&w, w.Canvas()->sortingOrder, canvases.size()});
    const bool inside = insideCanvas || w.Canvas();
    for (size_t i = 0; i < w.ChildCount(); ++i)
        if (Widget* c = w.Child(i))
            CollectCanvases(*c, inside);
}

void UiSystem::DrawNode(Widget& w, DrawContext& ctx, std::optional<Rect>& currentClip, bool isCanvasRoot)
{
    if (!w.ActiveInHierarchy() || !w.laidOut)
        return;
    if (!isCanvasRoot && w.Canvas() && w.Canvas()->overrideSorting)
        return; // drawn in its own turn
    // The clip is shared by the whole traversal and sent only when it changes. The draw list
    // counts y downwards: on a 960-pixel screen a clip at y 100, 200 high, starts at 660.
    if (w.worldClip != currentClip)
    {
        currentClip = w.worldClip;
        if (currentClip)
        {
            const Rect& c = *currentClip;
            drawList.SetClip(true, {c.x, screen.Height() - c.YMax(), c.w, c.h});
        }
        else
            drawList.SetClip(false, {});
    }
    ctx.transform = w.localToWorld;
    ctx.alpha = w.inheritedAlpha;
    // An invisible widget still has its children visited, since a group below may ignore the
    // inherited alpha.
    if (w.inheritedAlpha > 0.001f)
        w.OnPopulate(ctx);
    for (size_t i = 0; i < w.ChildCount(); ++i)
        if (Widget* c = w.Child(i))
            DrawNode(*c, ctx, currentClip, false);
}

const Render::DrawList& UiSystem::BuildDrawList()
{
    drawList.Clear();
    CollectAllCanvases();
    DrawContext ctx(drawList, sprites, *measurer, screen.Height());
    // Canvases under one that covers the screen with a plain opaque colour (the start-up display
    // over the screens being built) are not drawn, so their sprites are rasterised and their texts
    // measured only once they show.
    size_t first = canvases.size();
    const Vec2 screenSize{screen.Width(), screen.Height()};
    while (first > 0 && !CanvasHidesTheScreen(*canvases[first - 1].canvas, screenSize))
        --first;
    // The loop stops just past the topmost covering canvas: if the second of three covers, first
    // is 2 and drawing starts at index 1. With no cover it starts at 0.
    first = first > 0 ? first - 1 : 0;
    std::optional<Rect> clip;
    for (size_t i = first; i < canvases.size(); ++i)
        DrawNode(*canvases[i].canvas, ctx, clip, true);
    if (clip)
        drawList.SetClip(false, {});
    return drawList;
}

bool UiSystem::HitNode(Widget& w, Vec2 world, Widget*& hit, bool isCanvasRoot)
{
    // A widget that does not block raycasts takes its whole subtree out of the test.
    if (!w.ActiveInHierarchy() || !w.laidOut || !w.inheritedBlocks)
        return false;
    if (!isCanvasRoot && w.Canvas() && w.Canvas()->overrideSorting)
        return false;
    // Later children are drawn on top, so they are tested first.
    for (size_t i = w.ChildCount(); i-- > 0;)
        if (Widget* c = w.Child(i); c && HitNode(*c, world, hit, false))
            return true;
    // Checked after the children, so they can be hit even when this widget is no target or they
    // reach outside its rectangle.
    if (!w.raycastTarget)
        return false;
    if (w.worldClip && !w.worldClip->Contains(world))
        return false;
    // Testing in local space accounts for rotation and scale. Positive padding shrinks the target:
    // 10 on the left and right leaves 80 of a width of 100.
    const Vec2 local = w.WorldToLocal(world);
    const auto& pad = w.raycastPadding;
    const Rect r{w.rect.x + pad[0], w.rect.y + pad[1], w.rect.w - pad[0] - pad[2],
                 w.rect.h - pad[1] - pad[3]};
    if (!r.Contains(local))
        return false;
    hit = &w;
    return true;
}

Widget* UiSystem::HitTest(Vec2 world)
{
    // Collected afresh, as the canvases may have changed since the last draw; walking them
    // backwards finds the topmost hit first.
    CollectAllCanvases();
    Widget* hit = nullptr;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (HitNode(*it->canvas, world, hit, true))
            return hit;
    return nullptr;
}

void UiSystem::Frame(float dt)
{
    runtime.Step(dt);
}

} // namespace Engine::UI
