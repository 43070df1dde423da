#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace QOV::Ads
{

// The development stand-in of an ad on screen: the placement's id, a list of option toggles and a
// close button. Closing runs the actions of the ticked options in order, then the close action,
// and removes the view. Built with the UI toolkit as a top-level canvas of its own.
class MockAdView : public Engine::Component
{
public:
    // One option: its text and what closing with it ticked does.
    using Option = std::pair<std::string, std::function<void()>>;
    // Builds a view object from the template; null when there is no UI to show it on.
    using Template = std::function<MockAdView*()>;

    // The template registered under a resource path ("MockAdClient/MockAdView"), or null.
    static Template LoadTemplate(const std::string& resourcePath);
    // The view built last, while it lives.
    static MockAdView* Current();

    // Shows the placement id and the options; `onClose` runs after the ticked options.
    void Show(const std::string& adId, std::function<void()> onClose,
              const std::vector<Option>& onCloseOptions);
    // Runs the ticked options' actions, then the close action, then removes the view (once).
    void OnClose();

    // The view's top-level widget (it carries the canvas).
    Engine::UI::Widget* Root() const;
    // Makes one option toggle with its caption under the container.
    std::function<Engine::UI::Toggle&(Engine::UI::Widget& container, const std::string& name)>
        toggleElementTemplate;
    // The close button.
    Engine::UI::Button* closeButton = nullptr;
    // Where the option toggles go.
    Engine::UI::Widget* toggleContainer = nullptr;
    // The line that names the placement.
    Engine::UI::Label* AdIdLabel = nullptr;
    // The option toggles, in creation order, and their actions.
    std::vector<Engine::Ref<Engine::UI::Toggle>> toggleElements;
    std::map<const Engine::UI::Toggle*, std::function<void()>> onCloseActions;
    // Runs after the options.
    std::function<void()> onCloseAction;

private:
    bool closed = false;
};

} // namespace QOV::Ads
