#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/SpriteCatalogue.h"
#include "engine/render/TextMeasurer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Widget.h"

#include <memory>
#include <vector>

namespace Engine::UI
{

// The UI of one screen: a tree of widgets with its input, layout and draw list. It needs no
// renderer: layout measures text through a TextMeasurer, and drawing only fills a draw list.
// A frame runs ProcessInput, Update, Layout, BuildDrawList and FlushDestroyed in that order
// (the frame loop calls them in its input, update, layout and render stages).
class UiSystem
{
public:
    UiSystem();
    ~UiSystem();

    // The top of the tree: a plain container the size of the screen. Canvases may sit at any
    // depth below it; widgets outside every canvas are laid out but not drawn.
    Widget& Root() { return *root; }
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
    // Frees the widgets destroyed during the frame.
    void FlushDestroyed();
    // All stages of one frame in order.
    void Frame(float dt);

    // The widget that takes a pointer hit at a world point (y up), or null.
    Widget* HitTest(Vec2 world);
    // The scale factor of a root canvas for the current screen.
    float ScaleFactorOf(const CanvasSettings& canvas) const;
    // Looks a widget up by its path from the root.
    Widget* Find(std::string_view path) { return root->Find(path); }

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
    bool HitNode(Widget& w, Vec2 world, Widget*& hit, bool isCanvasRoot);

    std::unique_ptr<Widget> root;
    Screen screen;
    EventSystem events;
    const Render::SpriteCatalogue* sprites = nullptr;
    Render::ApproxTextMeasurer approx;
    Render::TextMeasurer* measurer = &approx;
    Render::DrawList drawList;
    std::vector<EventSystem::Input> pendingInput;
    std::vector<SortEntry> canvases;
    std::vector<Widget*> updateScratch;
    bool mouseDown = false;
};

} // namespace Engine::UI
