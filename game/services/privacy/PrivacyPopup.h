#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/presentation/core/Blueprint.h"
#include "game/services/privacy/UserPrivacySettings.h"

#include <memory>
#include <string_view>

namespace External::Privacy
{

// The age gate's popup: an age slider, the terms toggle with the terms and privacy links, and a
// confirm button that is greyed out until the terms are accepted with an age above 0. It is drawn
// above the loading display, outside the window manager; its widgets lie in a screen root of their
// own ("PrivacyPopup") that lives as long as the component.
class PrivacyPopup : public Engine::Component
{
public:
    // The id of its template in the asset registry.
    static constexpr std::string_view BlueprintId = "privacy_popup";
    // The canvas order of its screen: above the loading display.
    static constexpr int SortingOrder = 31000;

    Engine::Ref<Engine::UI::Slider> ageSlider;
    Engine::Ref<Engine::UI::Label> ageLabel;
    Engine::Ref<Engine::UI::Toggle> termsToggle;
    Engine::Ref<Engine::UI::Button> confirmButton;
    // The material that greys the confirm button out while it is not usable.
    Engine::UI::Image::Material grayscaleMat = Engine::UI::Image::Material::Grey;
    // The privacy settings, loaded when the popup is created.
    std::shared_ptr<QOV::Privacy::UserPrivacySettings> userPrivacySettings;
    // The popup's screen root.
    Engine::Ref<Engine::UI::Widget> view;

    // The template "privacy_popup": builds the popup under a parent object.
    static std::shared_ptr<const Presentation::Blueprint> Template();

    // The slider's value as a whole number.
    int Age() const;
    // The settings' lowest and highest age.
    int MinAge() const;
    int MaxAge() const;
    // Whether confirming would store an age: the terms are accepted and the age is above 0.
    bool ConfirmUsable() const;

    // The terms toggle changed.
    void ActionTermsToggled();
    // Stores the age in the shared privacy record when the confirm button is usable.
    void ActionConfirm();
    // Both open the privacy policy, which holds the terms too.
    void ActionTerms();
    void ActionPrivacy();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RefreshAgeLabel();
    void RefreshConfirmButton();
};

} // namespace External::Privacy
