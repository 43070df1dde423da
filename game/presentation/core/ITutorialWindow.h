#pragma once

namespace Presentation
{

class Window;

// A tutorial variant of a screen: the ordinary screen's class extended with the tutorial's step
// script. When the tutorial puts the variant in place of the ordinary screen, the variant takes
// over what it needs of it.
class ITutorialWindow
{
public:
    virtual ~ITutorialWindow() = default;
    // Called once, right after the variant was built, with the ordinary screen it replaces.
    virtual void OnInject(Window& baseWindow) = 0;
};

} // namespace Presentation
