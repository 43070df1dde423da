/*
 * Sizes one bar part to the smaller and one to the larger of two values, and labels their signed
 * gap.
 */
#include "game/presentation/core/DoubleBar.h"

#include "game/foundation/FormatHelper.h"
#include "game/presentation/core/BarSizing.h"

#include <algorithm>
#include <string>

namespace Presentation::Generic
{

using namespace BarSizing;

void DoubleBar::Set(int current, int next, int max)
{
    // Sorting the pair makes gain and loss draw alike: 30 to 50 and 50 to 30 both give lo 30 and
    // hi 50.
    const int lo = std::min(current, next);
    const int hi = std::max(current, next);
    SizeTo(barNormal.Get(), barFull.Get(), Share(lo, max), horizontal, vertical);
    SizeTo(barChange.Get(), barFull.Get(), Share(hi, max), horizontal, vertical);
    if (Engine::UI::Widget* tip = tooltip.Get())
    {
        tip->SetActive(current != next);
        if (current != next)
        {
            if (Engine::UI::Label* label = labelChange.Get())
            {
                const int difference = next - current;
                // Only a gain needs a sign added, since to_string already writes the minus: +20 or
                // -20.
                label->SetText(Utility::General::FormatHelper::Prefixed(difference > 0 ? "+" : "",
                                                                        std::to_string(difference)));
            }
        }
    }
}

} // namespace Presentation::Generic
