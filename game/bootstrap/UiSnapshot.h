#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace Engine
{
class Node;
}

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

    // The top-level nodes of every scene, the persistent scene's first, leaving out those being
    // destroyed: the order Tree lists their widgets in.
    static std::vector<Engine::Node*> TopNodes(Engine::UI::UiSystem& ui);
    // How the tree lists the Nth sibling named `name`: "Name" for the first, "Name#N" after.
    static std::string NumberedName(const std::string& name, int nth);
    // The name and the sibling's number (1 when it has none) of a path segment written as
    // NumberedName writes it.
    static std::pair<std::string, int> SplitNumberedName(const std::string& segment);
};

} // namespace Bootstrap
