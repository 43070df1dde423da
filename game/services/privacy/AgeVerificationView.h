#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/services/privacy/UserPrivacySettings.h"

#include <memory>

namespace QOV::Privacy
{

// The privacy library's own age question: a whole-number slider over the settings' age range, the
// age shown beside it, and a confirm button that stores the age in the shared record. Set the three
// widgets before the component's node first becomes active.
class AgeVerificationView : public Engine::Component
{
public:
    Engine::Ref<Engine::UI::Slider> ageSlider;
    Engine::Ref<Engine::UI::Label> ageLabel;
    Engine::Ref<Engine::UI::Button> confirmButton;

    // The slider's value as a whole number.
    int Age() const;
    // The settings' lowest and highest age.
    int MinAge() const;
    int MaxAge() const;
    // Stores the slider's age in the shared record (which saves it and asks for the server time).
    void ConfirmAge();

protected:
    void Awake() override;

private:
    void OnAgeChanged();

    std::shared_ptr<UserPrivacySettings> settings;
};

} // namespace QOV::Privacy
