/*
 * Sets up an age question from the privacy settings and writes the confirmed age to the shared
 * record. Awake gives the slider its range and preset and hooks the callbacks. A later slider
 * change goes through OnAgeChanged, which works out the button and label anew from the slider's
 * value. A widget that is not set is skipped, so the rest still works.
 */
#include "game/services/privacy/AgeVerificationView.h"

#include "game/foundation/ProjectSettingsDatabase.h"
#include "game/services/privacy/PolicyLinks.h"
#include "game/services/privacy/UserPrivacyData.h"

#include <cmath>

namespace QOV::Privacy
{

void AgeVerificationView::Awake()
{
    settings = ProjectSettingsDatabase::LoadOrCreateSettingsAsset<UserPrivacySettings>();
    if (auto* slider = ageSlider.Get())
    {
        slider->wholeNumbers = true;
        slider->minValue = static_cast<float>(settings->MinAge());
        slider->maxValue = static_cast<float>(settings->MaxAge());
        // The handler is added after this, so the preset does not reach OnAgeChanged; the button
        // and label get their first state further down.
        slider->SetValue(static_cast<float>(settings->DefaultAge()), false);
        Engine::Ref<AgeVerificationView> self = this;
        slider->onValueChanged.Add(
            [self](float)
            {
                if (auto* view = self.Get())
                {
                    view->OnAgeChanged();
                }
            });
    }
    if (auto* button = confirmButton.Get())
    {
        button->SetInteractable(settings->DefaultAge() > 0);
        Engine::Ref<AgeVerificationView> self = this;
        button->onClick.Add(
            [self]
            {
                if (auto* view = self.Get())
                {
                    view->ConfirmAge();
                }
            });
    }
    if (auto* label = ageLabel.Get())
    {
        label->SetText(PolicyLinks::AgeText(Age(), MaxAge()));
    }
}

int AgeVerificationView::Age() const
{
    const auto* slider = ageSlider.Get();
    // Rounds to the nearest year, where a bare cast would turn 17.9 into 17. Without a slider the
    // age is 0, which OnAgeChanged treats as not confirmable.
    return slider != nullptr ? static_cast<int>(std::lround(slider->Value())) : 0;
}

int AgeVerificationView::MinAge() const
{
    // Before Awake has loaded the settings, a default-constructed object answers.
    return settings != nullptr ? settings->MinAge() : UserPrivacySettings().MinAge();
}

int AgeVerificationView::MaxAge() const
{
    return settings != nullptr ? settings->MaxAge() : UserPrivacySettings().MaxAge();
}

void AgeVerificationView::OnAgeChanged()
{
    if (auto* button = confirmButton.Get())
    {
        button->SetInteractable(Age() > 0);
    }
    if (auto* label = ageLabel.Get())
    {
        label->SetText(PolicyLinks::AgeText(Age(), MaxAge()));
    }
}

void AgeVerificationView::ConfirmAge()
{
    UserPrivacyData& record = UserPrivacyData::Global();
    record.SetAge(Age());
    record.TryUpdateDataBasedOnServerTime();
}

} // namespace QOV::Privacy
