/*
 * Puts the string of a text id into a UI element and derives the font size from a reference size
 * and the entry's factor. A refresh looks up the id, sets the size, then formats the text; a
 * failed lookup or format ends in a substitute text. The factor stored by the last sizing refresh
 * is what the two reference-size methods work with.
 */
#include "game/localization/LocalizedLabelState.h"

#include "game/localization/LocalizationLog.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/PrintableExtensions.h"
#include "game/localization/format/CompositeFormat.h"

#include <cmath>
#include <limits>

namespace QOV::Localization
{

float LocalizedLabelState::SizeFor(float referenceSize, float sizeMod)
{
    // The product is rounded to float before the floor: 40 x 0.9f is 36.0f, not 35.99999...
    volatile float product = referenceSize * sizeMod;
    return std::floor(static_cast<float>(product));
}

void LocalizedLabelState::RefreshText(ITextElement& element, bool applySize, const std::string& tag,
                                      const std::string& path)
{
    // Explicit text survives refreshes until the label clears this flag, as passing a new id or
    // parameters does.
    if (isExplicitlySet)
    {
        return;
    }
    if (localizationId.empty())
    {
        // A label without an id keeps the text the code gave it: detail, not a problem.
        LocalizationLog::Info(tag + "Unset localization id at: " + path);
        return;
    }
    const LocalizedText* entry = LocalizationManager::Get(localizationId);
    if (!entry)
    {
        LocalizationLog::Warning(tag + "Couldnt find id (" + localizationId + ") at (" + path + ")");
        // Returning here leaves the font size and stored factor as they were.
        element.SetText(LocalizationManager::MissingId(localizationId));
        return;
    }
    if (applySize)
    {
        currentSizeMod = entry->sizeMod;
        element.SetFontSize(SizeFor(referenceSize, currentSizeMod));
    }
    // Without parameters the formatter is skipped, so braces in the text appear as written.
    if (localizationParams.empty())
    {
        element.SetText(entry->text);
        return;
    }
    std::string error;
    auto formatted = CompositeFormat::Format(entry->text, localizationParams, error);
    if (!formatted)
    {
        using Extensions::Printables::PrintableExtensions;
        LocalizationLog::Warning(tag + "Couldnt format (LocalizedText) with " +
                                 PrintableExtensions::ToPrintableString(&localizationParams) + " at (" +
                                 path + ") -> " + error);
        element.SetText(LocalizationManager::InvalidFormatPlaceholder);
        return;
    }
    element.SetText(*formatted);
}

bool LocalizedLabelState::IsReferenceSizeMatched(const ITextElement& element) const
{
    float expected = SizeFor(referenceSize, currentSizeMod);
    // The tolerance grows with the size, about 0.00002 at 36, absorbing only float rounding.
    return std::fabs(element.GetFontSize() - expected) <=
           4 * std::numeric_limits<float>::epsilon() * std::max(1.0f, expected);
}

void LocalizedLabelState::MatchReferenceSizeToCurrent(const ITextElement& element)
{
    // Inverts SizeFor apart from its floor: size 36 with factor 0.9 gives about 40.
    referenceSize = element.GetFontSize() / currentSizeMod;
}

} // namespace QOV::Localization
