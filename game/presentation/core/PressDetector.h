#pragma once

#include "engine/render/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Widget.h"

#include <cstdint>
#include <functional>

namespace Presentation::Generic
{

// Calls `onPressed` when a press begins anywhere on the screen outside `ignoreRect`, without taking
// the press from what lies below. It fires once per press.
class PressDetector : public Engine::Component
{
public:
    Engine::Ref<Engine::UI::Widget> ignoreRect;
    std::function<void()> onPressed;

    // Answers one hit test of a world point; a press that began in this frame fires the action once.
    void Test(Engine::Render::Vec2 world, bool pressBeganThisFrame);

protected:
    void Update() override;

private:
    std::uint64_t firedFrame = 0;
};

} // namespace Presentation::Generic
