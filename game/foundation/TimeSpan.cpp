/*
 * Formats a tick count as text by splitting its magnitude into days, clock fields and leftover
 * ticks, with the sign written once in front.
 */
#include "game/foundation/TimeSpan.h"

#include <cstdlib>

namespace Utility
{

namespace
{
// Pads with leading zeros up to the width; a longer number is written whole, not cut.
void AppendPadded(std::string& out, int64_t value, int width)
{
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
    {
        out.append(static_cast<size_t>(width) - digits.size(), '0');
    }
    out += digits;
}
} // namespace

std::string TimeSpan::ToString() const
{
    std::string out;
    // The magnitude of the smallest tick count has no positive counterpart; go through unsigned.
    uint64_t magnitude = ticks < 0 ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
    if (ticks < 0)
    {
        out += '-';
    }
    auto days = static_cast<int64_t>(magnitude / TicksPerDay);
    if (days != 0)
    {
        out += std::to_string(days);
        out += '.';
    }
    AppendPadded(out, static_cast<int64_t>(magnitude / TicksPerHour % 24), 2);
    out += ':';
    AppendPadded(out, static_cast<int64_t>(magnitude / TicksPerMinute % 60), 2);
    out += ':';
    AppendPadded(out, static_cast<int64_t>(magnitude / TicksPerSecond % 60), 2);
    // What is left below a second is under 10,000,000, so seven padded digits keep its place
    // value: 15,000,000 ticks give "00:00:01.5000000" and one tick gives "00:00:00.0000001".
    auto fraction = static_cast<int64_t>(magnitude % TicksPerSecond);
    if (fraction != 0)
    {
        out += '.';
        AppendPadded(out, fraction, 7);
    }
    return out;
}

} // namespace Utility
