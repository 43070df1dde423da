#pragma once

#include "game/localization/FontLabel.h"

namespace QOV::Localization
{

// Gives a world-space text mesh the current language's plain-text font; does nothing without one.
class WorldTextFontLabel : public FontLabel
{
public:
    using FontLabel::FontLabel;
};

} // namespace QOV::Localization
