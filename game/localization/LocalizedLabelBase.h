#pragma once

#include "game/localization/ILocalizedLabel.h"
#include "game/localization/LocalizedLabelState.h"

#include <string>
#include <vector>

namespace QOV::Localization
{

// The operations every localized label shares, over its family's font label.
template <typename FontBase> class LocalizedLabelBase : public FontBase, public ILocalizedLabel
{
public:
    using FontBase::FontBase;

    // Applies the font, then the text.
    void Refresh() override
    {
        this->ApplyFont();
        RefreshText();
    }
    void Refresh(bool clearExplicit) override
    {
        if (clearExplicit)
        {
            state.isExplicitlySet = false;
        }
        Refresh();
    }
    void Refresh(const std::string& id) override
    {
        state.isExplicitlySet = false;
        state.localizationId = id;
        Refresh();
    }
    // A literal id is an id, not a truth value.
    void Refresh(const char* id) { Refresh(std::string(id)); }
    void Refresh(const std::string& id, const std::vector<std::string>& locParams) override
    {
        state.isExplicitlySet = false;
        state.localizationId = id;
        state.localizationParams = locParams;
        Refresh();
    }
    void RefreshParams(const std::vector<std::string>& locParams) override
    {
        state.isExplicitlySet = false;
        state.localizationParams = locParams;
        Refresh();
    }
    void RefreshExplicit(const std::string& text) override
    {
        state.isExplicitlySet = true;
        if (ITextElement* element = this->TextElement())
        {
            element->SetText(text);
        }
    }
    bool IsReferenceSizeMatched() const override
    {
        const ITextElement* element = this->TextElement();
        return element && state.IsReferenceSizeMatched(*element);
    }
    void MatchReferenceSizeToCurrent() override
    {
        if (const ITextElement* element = this->TextElement())
        {
            state.MatchReferenceSizeToCurrent(*element);
        }
    }
    // An authoring hook; does nothing in the game.
    void EditorRefresh() {}

    // The element's current text.
    std::string Text() const
    {
        const ITextElement* element = this->TextElement();
        return element ? element->GetText() : std::string();
    }
    // The log tag.
    virtual std::string GetTag() const { return "[LocalizedLabel] "; }

    // The authored id, parameters and reference size (changed without a refresh).
    const std::string& LocalizationId() const { return state.localizationId; }
    void SetLocalizationId(std::string id) { state.localizationId = std::move(id); }
    const std::vector<std::string>& LocalizationParams() const { return state.localizationParams; }
    void SetLocalizationParams(std::vector<std::string> params)
    {
        state.localizationParams = std::move(params);
    }
    float ReferenceSize() const { return state.referenceSize; }
    void SetReferenceSize(float size) { state.referenceSize = size; }
    // Whether an explicit text is shown.
    bool IsExplicitlySet() const { return state.isExplicitlySet; }
    // The size factor of the text last shown.
    float CurrentSizeMod() const { return state.currentSizeMod; }

protected:
    // Whether a text refresh sets the element's font size.
    virtual bool SizesFont() const { return true; }

    void RefreshText()
    {
        if (ITextElement* element = this->TextElement())
        {
            state.RefreshText(*element, SizesFont(), GetTag(), this->GetPath());
        }
    }

    LocalizedLabelState state;
};

} // namespace QOV::Localization
