#pragma once

#include "engine/core/Frame.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteCatalogue.h"
#include "engine/render/TextMeasurer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Widget.h"

#include <memory>
#include <vector>

namespace Engine
{
class Runtime;
class Scene;
}

namespace Engine::UI
{

// The UI of a runtime: input, layout and the draw list of every widget in its scenes. It needs
// no renderer: layout measures text through a TextMeasurer, and drawing only fills a draw list.
// It plugs into the frame loop: pointer input in the Input stage, layout in the Layout stage and
// the draw list in the Render stage (widgets update as components in the Update stage, and
// destroyed ones go in the DeferredDestroy stage). Each top-level node of a scene that carries a
// widget is laid out on the whole screen; canvases may sit at any depth below; widgets outside
// every canvas are laid out but not drawn.
class UiSystem
{
public:
    explicit UiSystem(Runtime& runtime);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The UI system created last and still alive (widgets reach the screen through it).
    static UiSystem* Current();
    // A plain top-level widget the size of the screen, in a scene of its own ("UI"), made on
    // first use (for tools and tests; the game's screens make their own top-level nodes).
    Widget& Root();
    // Creates a top-level node with a widget in a scene.
    static Widget& CreateRoot(Scene& scene, std::string name);
    Runtime& GetRuntime() { return runtime; }
    // A function asked in the Layout stage for the screen's size in pixels (the window follows
    // its resizes through it).
    void SetScreenSizeSource(std::function<Vec2()> source) { screenSize = std::move(source); }
    // A function called in the Render stage with the built draw list (the renderer).
    void SetPresenter(std::function<void(const Render::DrawList&)> presenter) { present = std::move(presenter); }
    // A function asked in the Render stage whether this frame is to be shown: a frame that is not
    // is neither built nor presented (FrameDraws builds it when it is asked for).
    void SetFrameWanted(std::function<bool()> wanted) { frameWanted = std::move(wanted); }
    Screen& GetScreen() { return screen; }
    EventSystem& Events() { return events; }
    // The sprites images and rich text draw from (may be empty).
    void SetSprites(const Render::SpriteCatalogue* catalogue) { sprites = catalogue; }
    const Render::SpriteCatalogue* Sprites() const { return sprites; }
    // The text measurer (the renderer's, or the approximate one by default).
    void SetMeasurer(Render::TextMeasurer* measurer);
    Render::TextMeasurer& Measurer() { return *measurer; }

    // Queues one pointer state for the next ProcessInput.
    void QueuePointer(const EventSystem::Input& input) { pendingInput.push_back(input); }
    // Shorthands for the mouse (pointer 0), in screen pixels with y down.
    void MouseMove(Vec2 screenPos);
    void MouseDown(Vec2 screenPos);
    void MouseUp(Vec2 screenPos);

    // Sends the queued pointer input to the widgets (one hit test per pointer and state).
    void ProcessInput();
    // Per-frame work of every active widget.
    void Update(float dt, float unscaledDt);
    // Lays out the whole tree.
    void Layout();
    // Fills the draw list from the laid-out tree, canvases in sorting order.
    const Render::DrawList& BuildDrawList();
    const Render::DrawList& Draws() const { return drawList; }
    // The last frame's draw list, built now when that frame was not shown.
    const Render::DrawList& FrameDraws();
    // Runs one frame of the runtime (all stages in order).
    void Frame(float dt);

    // The widget that takes a pointer hit at a world point (y up), or null.
    Widget* HitTest(Vec2 world);
    // The scale factor of a root canvas for the current screen.
    float ScaleFactorOf(const CanvasSettings& canvas) const;
    // Looks a widget up by its absolute path ("Battle/Grid/Slot-3x2").
    Widget* Find(std::string_view path);

private:
    struct SortEntry
    {
        Widget* canvas;
        int order;
        size_t sequence;
    };
    void LayoutNode(Widget& w, const Rect& parentRect, const Affine& parentWorld, float parentAlpha,
                    bool parentBlocks, const std::optional<Rect>& parentClip, bool insideCanvas, int canvasOrder);
    void DrawNode(Widget& w, DrawContext& ctx, std::optional<Rect>& currentClip, bool isCanvasRoot);
    void CollectCanvases(Widget& w, bool insideCanvas);
    void CollectAllCanvases();
    template <class F>
    void ForEachTop(F&& f);
    bool HitNode(Widget& w, Vec2 world, Widget*& hit, bool isCanvasRoot);

    Runtime& runtime;
    Ref<Widget> root;
    Screen screen;
    std::function<void(const Render::DrawList&)> present;
    std::function<bool()> frameWanted;
    bool frameSkipped = false;
    std::function<Vec2()> screenSize;
    std::vector<FrameLoop::HookId> hooks;
    UiSystem* previous = nullptr;
    EventSystem events;
    const Render::SpriteCatalogue* sprites = nullptr;
    Render::ApproxTextMeasurer approx;
    Render::TextMeasurer* measurer = &approx;
    Render::DrawList drawList;
    std::vector<EventSystem::Input> pendingInput;
    std::vector<SortEntry> canvases;
    bool mouseDown = false;
};

} // namespace Engine::UI
