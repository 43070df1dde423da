/*
 * Turns the live widgets and the open windows into JSON for the state snapshot. Tree takes the
 * root nodes from TopNodes and Describe walks down from each root that is a widget, while Windows
 * reads the window manager's stacks on its own. Siblings of one name are told apart by number,
 * which SplitNumberedName turns back into name and position. The JSON type used here sorts its
 * keys, so sibling order shows only in those numbers.
 */
#include "game/bootstrap/UiSnapshot.h"

#include "engine/scene/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/presentation/core/WindowBackground.h"
#include "game/presentation/core/WindowManager.h"

#include <charconv>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Bootstrap
{

namespace
{
const char* LayerName(int layer)
{
    switch (static_cast<Presentation::WindowLayer>(layer))
    {
    case Presentation::WindowLayer::Bottom:
        return "Bottom";
    case Presentation::WindowLayer::Middle:
        return "Middle";
    case Presentation::WindowLayer::Top:
        return "Top";
    case Presentation::WindowLayer::Tutorial:
        return "Tutorial";
    case Presentation::WindowLayer::Debug:
        return "Debug";
    }
    // Null stands for a layer outside the enumeration; Windows then uses the layer's number as the
    // key.
    return nullptr;
}

// Adds `value` under the widget's name, or under "Name#N" for the Nth sibling of that name.
void AddNamed(nlohmann::json& into, std::map<std::string, int>& seen, const std::string& name,
              nlohmann::json value)
{
    // A new map entry starts at 0, so the first "Icon" counts as 1 and keeps its plain name, and
    // the second becomes "Icon#2".
    into[UiSnapshot::NumberedName(name, ++seen[name])] = std::move(value);
}
} // namespace

nlohmann::json UiSnapshot::Describe(const Engine::UI::Widget& widget)
{
    nlohmann::json out = nlohmann::json::object();
    out["active"] = widget.ActiveInHierarchy();
    // These casts are separate tests, not a chain, so a widget that is several of these types adds
    // a member for each.
    if (const auto* label = dynamic_cast<const Engine::UI::Label*>(&widget))
    {
        out["text"] = label->PlainText();
    }
    if (const auto* image = dynamic_cast<const Engine::UI::Image*>(&widget); image && !image->Sprite().empty())
    {
        out["sprite"] = image->Sprite();
    }
    if (const auto* selectable = dynamic_cast<const Engine::UI::Selectable*>(&widget))
    {
        out["interactable"] = selectable->IsInteractable();
    }
    nlohmann::json children = nlohmann::json::object();
    // A fresh count for each parent: the numbering starts again at every level.
    std::map<std::string, int> seen;
    for (size_t i = 0; i < widget.ChildCount(); ++i)
    {
        const Engine::UI::Widget* child = widget.Child(i);
        // Destroyed children use up no number. With three children "Row" and the first destroyed,
        // the other two are listed as "Row" and "Row#2".
        if (child != nullptr && !child->IsDestroyed())
        {
            AddNamed(children, seen, child->Name(), Describe(*child));
        }
    }
    if (!children.empty())
    {
        out["children"] = std::move(children);
    }
    return out;
}

nlohmann::json UiSnapshot::Tree(Engine::UI::UiSystem& ui)
{
    nlohmann::json out = nlohmann::json::object();
    // One count serves all scenes, because their roots share one object; a later scene's "Canvas"
    // becomes "Canvas#2" after a persistent one.
    std::map<std::string, int> seen;
    for (Engine::Node* node : TopNodes(ui))
    {
        // A root without a widget is passed over together with everything below it.
        if (const auto* widget = node->GetComponent<Engine::UI::Widget>())
        {
            AddNamed(out, seen, widget->Name(), Describe(*widget));
        }
    }
    return out;
}

std::vector<Engine::Node*> UiSnapshot::TopNodes(Engine::UI::UiSystem& ui)
{
    Engine::Runtime& runtime = ui.GetRuntime();
    // The order matters: putting the persistent scene first gives its roots the lower numbers.
    std::vector<Engine::Scene*> scenes{&runtime.PersistentScene()};
    for (Engine::Scene* scene : runtime.Scenes())
    {
        scenes.push_back(scene);
    }
    std::vector<Engine::Node*> nodes;
    for (Engine::Scene* scene : scenes)
    {
        for (size_t i = 0; i < scene->RootCount(); ++i)
        {
            if (Engine::Node& node = scene->Root(i); !node.IsDestroying())
            {
                nodes.push_back(&node);
            }
        }
    }
    return nodes;
}

std::string UiSnapshot::NumberedName(const std::string& name, int nth)
{
    return nth == 1 ? name : name + "#" + std::to_string(nth);
}

std::pair<std::string, int> UiSnapshot::SplitNumberedName(const std::string& segment)
{
    // The last '#' is the mark, so "A#B#3" splits into "A#B" and 3.
    if (const size_t mark = segment.rfind('#'); mark != std::string::npos)
    {
        // Digits only, and few enough to be a number: anything else is part of the name.
        const char* first = segment.data() + mark + 1;
        const char* last = segment.data() + segment.size();
        int nth = 0;
        const auto [end, error] = std::from_chars(first, last, nth);
        // from_chars accepts a minus sign, hence the extra test. "Slot#" has no digits, "Slot#2b"
        // leaves a rest and "Slot#99999999999" overflows an int; each comes back whole with number
        // 1.
        if (first != last && *first != '-' && end == last && error == std::errc())
        {
            return {segment.substr(0, mark), nth};
        }
    }
    return {segment, 1};
}

nlohmann::json UiSnapshot::Windows(const Presentation::WindowManager& windows)
{
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [layer, stack] : windows.Stacks())
    {
        const char* name = LayerName(layer);
        // Made as an array up front so that a layer with no windows reads [] and not null.
        nlohmann::json list = nlohmann::json::array();
        for (const auto& instance : stack.Instances())
        {
            // The window may be gone while its entry is still in the stack; it is then listed as
            // inactive.
            const Presentation::Window* window = instance.window.Get();
            list.push_back({{"name", instance.name},
                            {"channel", instance.channel},
                            {"order", instance.order},
                            {"active", window != nullptr && window->GetNode().ActiveInHierarchy()}});
        }
        out[name != nullptr ? name : std::to_string(layer)] = std::move(list);
    }
    // The dim: its level, its place and whether it still fades or moves.
    if (const Presentation::WindowBackground* dim = windows.Background())
    {
        // Rounded to three decimals as a double, so float noise stays out of comparisons: 0.6f
        // widens to about 0.60000002 and is written as 0.6.
        out["dim"] = {{"alpha", std::round(static_cast<double>(dim->CurrentAlpha()) * 1000.0) / 1000.0},
                      {"order", dim->CurrentOrder()},
                      {"moving", dim->IsMoving()}};
    }
    return out;
}

} // namespace Bootstrap
