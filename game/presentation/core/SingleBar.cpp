/*
 * Hands the share of current in max to BarSizing, which sizes the fill widget against the full
 * one.
 */
#include "game/presentation/core/SingleBar.h"

#include "game/presentation/core/BarSizing.h"

namespace Presentation::Generic
{

void SingleBar::Set(int current, int max)
{
    BarSizing::SizeTo(barFill.Get(), barFull.Get(), BarSizing::Share(current, max), horizontal, vertical);
}

} // namespace Presentation::Generic
