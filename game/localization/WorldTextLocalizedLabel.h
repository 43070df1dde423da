#pragma once

#include "game/localization/LocalizedLabelBase.h"
#include "game/localization/WorldTextFontLabel.h"

namespace QOV::Localization
{

// Shows a text id's text in a world-space text mesh with the plain font.
class WorldTextLocalizedLabel : public LocalizedLabelBase<WorldTextFontLabel>
{
public:
    using LocalizedLabelBase<WorldTextFontLabel>::LocalizedLabelBase;
    using LocalizedLabelBase<WorldTextFontLabel>::Refresh;
};

} // namespace QOV::Localization
