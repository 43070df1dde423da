#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <string>
#include <utility>

namespace Presentation
{

// How a screen's builder makes the window itself: the name of its root and the component put on it.
// By default the builder's own screen under its own name; a subclass of the screen (a tutorial
// variant) passes its class and name, and gets the whole screen built around it.
template <class Screen> struct WindowMaker
{
    // The root's name; empty: the screen's own.
    std::string name;
    // Puts the window component on the root; empty: a plain Screen.
    std::function<Screen&(Engine::Node&)> attach;
    // Whether the screen's widgets are built when the window manager first hands the window out
    // instead of at once (a screen the first frames never show).
    bool putOff = false;

    // A maker of the subclass W under `rootName`.
    template <class W> static WindowMaker Of(std::string rootName)
    {
        return {std::move(rootName), [](Engine::Node& node) -> Screen& { return node.AddComponent<W>(); }};
    }
    // A maker of the builder's own screen whose widgets are built on first use.
    static WindowMaker PutOff()
    {
        WindowMaker maker;
        maker.putOff = true;
        return maker;
    }
    // The root's name, `fallback` unless one is given.
    std::string NameOr(std::string fallback) const { return name.empty() ? std::move(fallback) : name; }
    // Puts the window component on the root.
    Screen& Attach(Engine::Node& node) const { return attach ? attach(node) : node.AddComponent<Screen>(); }
    // Builds the screen's widgets with `build`: at once, or on first use when put off.
    void Fill(Screen& window, std::function<void()> build) const
    {
        if (putOff)
        {
            window.BuildOnFirstUse(std::move(build));
        }
        else
        {
            build();
        }
    }
};

} // namespace Presentation
