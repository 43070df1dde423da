#pragma once

#include "game/localization/FontLabel.h"
#include "game/localization/LocalizedLabelBase.h"

namespace QOV::Localization
{

// Shows a text id's text, formatted with its parameters, in a UI text element with the plain font.
class LocalizedLabel : public LocalizedLabelBase<FontLabel>
{
public:
    using LocalizedLabelBase<FontLabel>::LocalizedLabelBase;
    using LocalizedLabelBase<FontLabel>::Refresh;
};

} // namespace QOV::Localization
