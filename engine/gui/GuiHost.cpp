/*
 * Wraps one Dear ImGui context. Input methods write into its ImGuiIO between frames, Frame lets
 * the registered passes consume that input and build the GUI, and DrawData hands out the result.
 * drewLastFrame ties these together: while it is false, there is no draw data and the GUI claims
 * no input. Public methods that touch ImGui make this context current first, and RebuildFont
 * relies on Frame having done so.
 */
#include "engine/gui/GuiHost.h"

#include <filesystem>
#include <imgui.h>
#include <vector>

namespace Engine::Gui
{

namespace
{
// The host constructed last; destroying an earlier one leaves it in place.
GuiHost* current = nullptr;

// The constructor's KeyMap and the KeysDown writes in Key must use the same index: Left is 1 in
// both.
int KeyIndex(GuiKey key)
{
    return static_cast<int>(key);
}
} // namespace

GuiHost::GuiHost()
{
    context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    // Nothing is written beside the game: no layout file, no log file.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendPlatformName = "runechain";
    // The GUI's own key ids are the GuiKey values.
    io.KeyMap[ImGuiKey_Tab] = KeyIndex(GuiKey::Tab);
    io.KeyMap[ImGuiKey_LeftArrow] = KeyIndex(GuiKey::Left);
    io.KeyMap[ImGuiKey_RightArrow] = KeyIndex(GuiKey::Right);
    io.KeyMap[ImGuiKey_UpArrow] = KeyIndex(GuiKey::Up);
    io.KeyMap[ImGuiKey_DownArrow] = KeyIndex(GuiKey::Down);
    io.KeyMap[ImGuiKey_Home] = KeyIndex(GuiKey::Home);
    io.KeyMap[ImGuiKey_End] = KeyIndex(GuiKey::End);
    io.KeyMap[ImGuiKey_Delete] = KeyIndex(GuiKey::Delete);
    io.KeyMap[ImGuiKey_Backspace] = KeyIndex(GuiKey::Backspace);
    io.KeyMap[ImGuiKey_Enter] = KeyIndex(GuiKey::Enter);
    io.KeyMap[ImGuiKey_Escape] = KeyIndex(GuiKey::Escape);
    ImGui::StyleColorsDark();
    current = this;
}

GuiHost::~GuiHost()
{
    if (current == this)
    {
        current = nullptr;
    }
    ImGui::DestroyContext(context);
}

GuiHost* GuiHost::Current()
{
    return current;
}

int GuiHost::AddPass(Pass pass)
{
    // Ids are not reused, and the map is ordered by id, so passes run in the order they were
    // added.
    const int id = nextId++;
    passes.emplace(id, std::move(pass));
    return id;
}

void GuiHost::RemovePass(int id)
{
    passes.erase(id);
}

void GuiHost::SetFont(std::string file, float pixels)
{
    if (file == fontFile && pixels == fontPixels)
    {
        return;
    }
    fontFile = std::move(file);
    fontPixels = pixels;
    // The rebuild waits for the next Frame because ImGui locks the atlas between NewFrame and
    // Render, and a pass may call SetFont.
    fontDirty = true;
}

void GuiHost::RebuildFont()
{
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    std::error_code error;
    ImFont* font = nullptr;
    // The error_code overload answers false for an unreadable path instead of throwing.
    if (!fontFile.empty() && std::filesystem::is_regular_file(fontFile, error))
    {
        font = io.Fonts->AddFontFromFileTTF(fontFile.c_str(), fontPixels);
    }
    if (font == nullptr)
    {
        ImFontConfig config;
        config.SizePixels = fontPixels;
        io.Fonts->AddFontDefault(&config);
    }
    io.Fonts->Build();
    fontDirty = false;
    ++fontGeneration;
}

void GuiHost::Frame(float width, float height, float delta)
{
    ImGui::SetCurrentContext(context);
    if (passes.empty() || width <= 0 || height <= 0)
    {
        drewLastFrame = false;
        return;
    }
    if (fontDirty)
    {
        RebuildFont();
    }
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(width, height);
    // ImGui needs a positive time step, so a delta of 0 counts as a sixtieth of a second.
    io.DeltaTime = delta > 0 ? delta : 1.0f / 60.0f;
    ImGui::NewFrame();
    // A pass may remove itself (the console closing from its own button): run over a copy.
    std::vector<Pass> running;
    running.reserve(passes.size());
    // A pass removed by another pass still runs in this frame, and one added meanwhile first runs
    // in the next.
    for (const auto& [id, pass] : passes)
    {
        running.push_back(pass);
    }
    for (const Pass& pass : running)
    {
        pass();
    }
    ImGui::Render();
    // Set after Render, so passes that ask WantsPointer or WantsKeyboard still see the previous
    // frame's flag.
    drewLastFrame = true;
}

ImDrawData* GuiHost::DrawData() const
{
    if (!drewLastFrame)
    {
        return nullptr;
    }
    ImGui::SetCurrentContext(context);
    return ImGui::GetDrawData();
}

void GuiHost::PointerMoved(float x, float y)
{
    ImGui::SetCurrentContext(context);
    ImGui::GetIO().MousePos = ImVec2(x, y);
}

void GuiHost::PointerButton(int button, bool down)
{
    // ImGui's MouseDown has five entries; other button numbers are ignored.
    if (button < 0 || button >= 5)
    {
        return;
    }
    ImGui::SetCurrentContext(context);
    ImGui::GetIO().MouseDown[button] = down;
}

void GuiHost::Wheel(float dx, float dy)
{
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    // Added up, as several wheel events can arrive before one frame: two steps of 1 scroll by 2.
    // ImGui zeroes the sums when the frame ends.
    io.MouseWheelH += dx;
    io.MouseWheel += dy;
}

void GuiHost::Text(const char* utf8)
{
    ImGui::SetCurrentContext(context);
    ImGui::GetIO().AddInputCharactersUTF8(utf8);
}

void GuiHost::Key(GuiKey key, bool down, bool shift, bool ctrl)
{
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.KeysDown[KeyIndex(key)] = down;
    io.KeyShift = shift;
    io.KeyCtrl = ctrl;
}

bool GuiHost::WantsPointer() const
{
    // Without a drawn frame the capture flag would be left over from an earlier one and keep input
    // from the game.
    if (!drewLastFrame)
    {
        return false;
    }
    ImGui::SetCurrentContext(context);
    return ImGui::GetIO().WantCaptureMouse;
}

bool GuiHost::WantsKeyboard() const
{
    if (!drewLastFrame)
    {
        return false;
    }
    ImGui::SetCurrentContext(context);
    return ImGui::GetIO().WantCaptureKeyboard;
}

} // namespace Engine::Gui
