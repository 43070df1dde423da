#pragma once

#include <string>
#include <vector>

namespace QOV::Localization
{

// A label that shows the text of a text id, optionally formatted with parameters.
class ILocalizedLabel
{
public:
    virtual ~ILocalizedLabel() = default;
    // Clears an explicit text first when asked, then refreshes font and text.
    virtual void Refresh(bool clearExplicit) = 0;
    // Shows another id with the parameters it has.
    virtual void Refresh(const std::string& id) = 0;
    // A literal id is an id, not a truth value.
    void Refresh(const char* id) { Refresh(std::string(id)); }
    // Shows another id with other parameters.
    virtual void Refresh(const std::string& id, const std::vector<std::string>& locParams) = 0;
    // Shows the id with other parameters.
    virtual void RefreshParams(const std::vector<std::string>& locParams) = 0;
    // Shows a text as it is; later text refreshes leave it until a call clears it.
    virtual void RefreshExplicit(const std::string& text) = 0;
    // Whether the element's font size is the one the reference size and size factor give.
    virtual bool IsReferenceSizeMatched() const = 0;
    // Takes the reference size from the element's current font size.
    virtual void MatchReferenceSizeToCurrent() = 0;
};

} // namespace QOV::Localization
