#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"

#include <chrono>
#include <deque>
#include <functional>
#include <string>

namespace Presentation
{

// Shows the frame rate over the last frames (at most 90 stamps, at most a minute back).
class FpsCounter : public Engine::Component
{
public:
    using Clock = std::chrono::system_clock;
    static constexpr double LimitSeconds = 60.0;
    static constexpr size_t MinCount = 90;

    // The label written.
    Engine::Ref<Engine::UI::Label> label;
    // The source of the current UTC time (the system clock unless set, for tests).
    std::function<Clock::time_point()> now = [] { return Clock::now(); };

    // Adds a stamp and returns the text shown.
    std::string Step();

protected:
    void Update() override;

private:
    std::deque<Clock::time_point> queue;
};

} // namespace Presentation
