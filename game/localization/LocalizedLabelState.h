#pragma once

#include "game/localization/ITextElement.h"

#include <string>
#include <vector>

namespace QOV::Localization
{

// What every localized label keeps (id, parameters, explicit flag, size factor and reference size)
// and the text refresh they share.
class LocalizedLabelState
{
public:
    std::string localizationId;
    std::vector<std::string> localizationParams;
    bool isExplicitlySet = false;
    float currentSizeMod = 1.0f;
    float referenceSize = 1.0f;

    // Shows the id's text in the element (sizing its font only when `applySize`); logs with the tag
    // and the label's path.
    void RefreshText(ITextElement& element, bool applySize, const std::string& tag, const std::string& path);
    // Whether the element's font size is the largest integer not above reference size x size factor.
    bool IsReferenceSizeMatched(const ITextElement& element) const;
    // Takes the reference size from the element's font size and the current size factor.
    void MatchReferenceSizeToCurrent(const ITextElement& element);

    // The font size a size factor gives: single precision, so 40 x 0.9 is 36.
    static float SizeFor(float referenceSize, float sizeMod);
};

} // namespace QOV::Localization
