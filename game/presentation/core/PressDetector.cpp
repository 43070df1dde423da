#include "game/presentation/core/PressDetector.h"

#include "engine/core/Time.h"
#include "engine/ui/UiSystem.h"

namespace Presentation::Generic
{

void PressDetector::Test(Engine::Render::Vec2 world, bool pressBeganThisFrame)
{
    if (!pressBeganThisFrame)
    {
        return;
    }
    const std::uint64_t frame = Engine::Time::Current().FrameCount();
    // The pointer system may test several points (or one point several times) in the frame of a press.
    if (firedFrame == frame)
    {
        return;
    }
    if (Engine::UI::Widget* ignored = ignoreRect.Get(); ignored != nullptr && ignored->ContainsWorld(world))
    {
        return;
    }
    firedFrame = frame;
    if (onPressed)
    {
        onPressed();
    }
}

void PressDetector::Update()
{
    Engine::UI::UiSystem* ui = Engine::UI::UiSystem::Current();
    if (ui == nullptr || !ui->Events().PressedThisFrame())
    {
        return;
    }
    // The event system names the widget under the press, not its point: the widget's place stands for
    // it, and a press on nothing lies outside every rectangle.
    Engine::UI::Widget* hovered = ui->Events().Hovered(0);
    Test(hovered != nullptr ? hovered->WorldPosition() : Engine::Render::Vec2{-1e9f, -1e9f}, true);
}

} // namespace Presentation::Generic
