#pragma once

// Placeholder of the window base until the screen framework is built: a component with a type.

#include "engine/scene/Component.h"
#include "game/presentation/core/WindowType.h"

namespace Presentation
{

// The base of every screen.
class Window : public Engine::Component
{
public:
    // The marker of a screen's open record.
    class IData
    {
    public:
        virtual ~IData() = default;
    };

    // When set, windows open and close without animation.
    inline static bool skipAnimation = false;

    explicit Window(WindowType type = WindowType::None) : type(type) {}
    // The window's type.
    WindowType Type() const { return type; }

private:
    WindowType type;
};

} // namespace Presentation
