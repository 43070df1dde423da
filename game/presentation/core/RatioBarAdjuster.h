#pragma once

#include "engine/render/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Widget.h"

namespace Presentation::Generic
{

// Fills the bands that the ratio safe area trims off very tall screens with a top and a bottom bar.
class RatioBarAdjuster : public Engine::Component
{
public:
    Engine::Ref<Engine::UI::Widget> topBar;
    float topBarOffset = 0;
    Engine::Ref<Engine::UI::Widget> bottomBar;
    float bottomBarOffset = 0;

    // Sizes and shows the bars for a screen size.
    void Apply(Engine::Render::Vec2 screen);

protected:
    void Start() override;
};

} // namespace Presentation::Generic
