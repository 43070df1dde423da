#pragma once

#include "engine/render/Vec2.h"

#include <filesystem>
#include <functional>
#include <string>
#include <variant>

namespace Engine::UI
{
class UiSystem;
class Widget;
}

namespace App
{

// The automation driver's own commands, added to the game's command registry: `tap PATH`,
// `drag PATH PATH...` (through the UI's real pointer input), `back`, `idle` (nothing registered
// as busy), `clock +SECONDS` (moves the game's wall clock on) and `screenshot FILE`.
class GameDriver
{
public:
    // Writes the frame as drawn; false with `error` set otherwise.
    using Screenshot = std::function<bool(const std::filesystem::path& file, std::string& error)>;
    // How many frames `idle` waits before it fails.
    static constexpr int idleFrameLimit = 18000;
    // Frames a drag takes from one widget to the next.
    static constexpr int dragFramesPerLeg = 4;

    // Adds the commands; `ui` and the screenshot function must outlive every script command.
    static void Register(Engine::UI::UiSystem& ui, Screenshot screenshot);
    // The widget at a node path ("Windows/StageList/Play"), also relative to a top-level widget;
    // null when there is none.
    static Engine::UI::Widget* FindWidget(Engine::UI::UiSystem& ui, const std::string& path);
    // Where a press on a widget lands, in screen pixels (y down), or the reason it cannot be
    // pressed there: missing, inactive, not interactable, without size, or covered by another one.
    // `fraction` places the point inside the widget, from its left and top edges (the centre by default).
    static std::variant<Engine::Render::Vec2, std::string> PressPoint(Engine::UI::UiSystem& ui, const std::string& path,
                                                              bool mustBeInteractable,
                                                              Engine::Render::Vec2 fraction = {0.5f, 0.5f});
    // Stops moving the clock (tests).
    static void ResetClock();
};

} // namespace App
