#pragma once

#include <nlohmann/json.hpp>

namespace Engine::UI
{
class UiSystem;
class Widget;
}

namespace Presentation
{
class WindowManager;
}

namespace Bootstrap
{

// The parts of the state snapshot that show the screens: the widget tree and the window stacks.
class UiSnapshot
{
public:
    // Every top-level widget tree by name: {"Name": {"active", "text", "sprite", "interactable",
    // "children": {...}}}; a second sibling of the same name is listed as "Name#2", and so on.
    static nlohmann::json Tree(Engine::UI::UiSystem& ui);
    // One widget and its subtree.
    static nlohmann::json Describe(const Engine::UI::Widget& widget);
    // The open windows of each layer, bottom first: {"Bottom": [{"name", "channel", "order",
    // "active"}], ...}.
    static nlohmann::json Windows(const Presentation::WindowManager& windows);
};

} // namespace Bootstrap
