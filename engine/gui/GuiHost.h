#pragma once

// The immediate-mode GUI host (Dear ImGui) of the developer tools.
//
// Implemented features:
//  - one GUI context for the process, framed around the passes of its users: each frame begins,
//    runs every registered pass once (layout and input of that pass together) and ends with its
//    draw data ready for a drawer;
//  - pointer position, buttons and wheel, text input and the editing keys, fed by the platform;
//  - whether the GUI takes the pointer or the keyboard, so that the platform hands such input to
//    the GUI before the game's UI;
//  - one font, a TrueType file at a pixel size that the users may change between frames (the
//    built-in font when none is given or the file cannot be read).
// Missing features:
//  - gamepads, clipboard, several fonts, multiple viewports.

#include <functional>
#include <map>
#include <string>

struct ImDrawData;
struct ImGuiContext;

namespace Engine::Gui
{

// The keys the GUI's text fields understand.
enum class GuiKey
{
    Tab,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Delete,
    Backspace,
    Enter,
    Escape,
};

class GuiHost
{
public:
    using Pass = std::function<void()>;

    GuiHost();
    ~GuiHost();
    GuiHost(const GuiHost&) = delete;
    GuiHost& operator=(const GuiHost&) = delete;

    // The host of this process, or null before one is made.
    static GuiHost* Current();

    // Registers a pass run once in every GUI frame; returns its id.
    int AddPass(Pass pass);
    // Unregisters a pass (an unknown id does nothing).
    void RemovePass(int id);
    // Whether any pass is registered.
    bool HasPasses() const { return !passes.empty(); }

    // Runs one GUI frame on a screen of `width` × `height` pixels: begins it, runs the passes and
    // ends it. Does nothing without passes (the last frame's draw data is then dropped).
    void Frame(float width, float height, float delta);
    // The draw data of the last frame, or null when that frame drew nothing.
    ImDrawData* DrawData() const;

    // Uses the TrueType file at `file` at `pixels` high from the next frame on.
    void SetFont(std::string file, float pixels);
    // The font's pixel size in use.
    float FontPixels() const { return fontPixels; }
    // Bumped each time the font atlas is rebuilt, so that a drawer re-uploads its texture.
    int FontGeneration() const { return fontGeneration; }

    // Pointer input in screen pixels; buttons 0 (left), 1 (right), 2 (middle).
    void PointerMoved(float x, float y);
    void PointerButton(int button, bool down);
    void Wheel(float dx, float dy);
    // Text typed (UTF-8).
    void Text(const char* utf8);
    // An editing key pressed or released, with the modifiers held.
    void Key(GuiKey key, bool down, bool shift = false, bool ctrl = false);

    // Whether the last frame's GUI lies under the pointer or is being dragged (the platform then
    // keeps pointer input from the game).
    bool WantsPointer() const;
    // Whether a GUI text field has the keyboard.
    bool WantsKeyboard() const;

private:
    void RebuildFont();

    ImGuiContext* context = nullptr;
    std::map<int, Pass> passes;
    int nextId = 1;
    bool drewLastFrame = false;
    std::string fontFile;
    float fontPixels = 13.0f;
    bool fontDirty = true;
    int fontGeneration = 0;
};

} // namespace Engine::Gui
