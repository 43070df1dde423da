/*
 * Keeps a sliding queue of frame stamps and writes the rate it yields to the label on every
 * update.
 */
#include "game/presentation/core/FpsCounter.h"

#include <cstdio>

namespace Presentation
{

namespace
{
// A number with two decimals and group separators ("1,234.50").
std::string Grouped(double value)
{
    char digits[64];
    std::snprintf(digits, sizeof(digits), "%.2f", value);
    std::string text(digits);
    const size_t point = text.find('.');
    size_t start = text[0] == '-' ? 1 : 0;
    // Walks left from the point: 1234.50 gets a comma at index 1, 123.45 gets none.
    for (size_t at = point; at > start + 3;)
    {
        at -= 3;
        text.insert(at, 1, ',');
    }
    return text;
}
} // namespace

std::string FpsCounter::Step()
{
    const Clock::time_point stamp = now();
    queue.push_back(stamp);
    auto span = [&] { return std::chrono::duration<double>(stamp - queue.front()).count(); };
    // The newest stamp spans 0 seconds to itself, so this loop never empties the queue.
    while (queue.size() > MinCount || span() > LimitSeconds)
    {
        queue.pop_front();
    }
    const size_t n = queue.size();
    if (n > 1 && span() > 0)
    {
        // Stamps bound one interval fewer: 90 stamps over 1.5 seconds give 89 / 1.5 = 59.33.
        return Grouped(static_cast<double>(n - 1) / span());
    }
    // Reached with a lone stamp or no positive span, where a division would give no usable rate.
    std::string below = "<";
    below += Grouped(1.0 / 60.0);
    return below;
}

void FpsCounter::Update()
{
    std::string text = Step();
    if (Engine::UI::Label* target = label.Get())
    {
        target->SetText(text);
    }
}

} // namespace Presentation
