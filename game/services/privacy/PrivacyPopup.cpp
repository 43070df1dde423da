/*
 * Asks the player's age in a popup and stores the answer in the shared privacy record. BuildPopup
 * makes an inactive node with the PrivacyPopup component, lays out a separate canvas, binds its
 * widgets to the component and then activates the node, so that Awake finds them all. Slider and
 * terms changes both lead to RefreshConfirmButton, which asks ConfirmUsable; ActionConfirm asks it
 * again before it stores the age.
 */
#include "game/services/privacy/PrivacyPopup.h"

#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "game/foundation/ProjectSettingsDatabase.h"
#include "game/presentation/core/AssetManager.h"
#include "game/presentation/screens/popups/ScreenKit.h"
#include "game/services/privacy/PolicyLinks.h"
#include "game/services/privacy/UserPrivacyData.h"

#include <algorithm>
#include <cmath>

namespace External::Privacy
{

namespace
{

namespace Kit = Presentation::Screens::Kit;
using Engine::UI::Vec2;

constexpr float frameWidth = 940;
constexpr float frameHeight = 1220;
constexpr float sliderWidth = 700;
constexpr float handleWidth = 104;

// The registry's "gray100", else the built-in grey.
Engine::UI::Image::Material GreyMaterial()
{
    auto* assets = Presentation::AssetManager::Instance();
    auto material = assets != nullptr ? assets->GetMaterial("gray100", false) : nullptr;
    return material != nullptr ? material->material : Engine::UI::Image::Material::Grey;
}

// Calls an action of the popup while it lives, with the sound of a small button.
std::function<void()> Bind(Engine::Ref<PrivacyPopup> popup, void (PrivacyPopup::*action)())
{
    return [popup, action]
    {
        // The widgets sit on a canvas of their own, so a callback may outlive the component; it
        // then does nothing, not even the sound.
        if (PrivacyPopup* live = popup.Get())
        {
            Kit::PlayButtonSound();
            (live->*action)();
        }
    };
}

// A link to the policy: a gold caption on a dark pill.
Engine::UI::Button& AddLink(Engine::UI::Widget& frame, const std::string& name, const std::string& textId,
                            float x, float y)
{
    auto& link = Kit::AddButton(frame, name, "ui_frame_dark", {0.5f, 1}, {x, y}, {415, 96}, nullptr);
    auto& caption = Kit::AddCaption(link, textId, 34);
    if (auto* label = caption.GetNode().GetComponent<Engine::UI::Label>())
    {
        label->color = Kit::gold;
    }
    return link;
}

Engine::Node& BuildPopup(Engine::Node& parent)
{
    Engine::Node& holder = parent.AddChild("PrivacyPopup");
    // Inactive until every widget is bound, so that the popup sets itself up with all of them.
    holder.SetActive(false);
    auto& popup = holder.AddComponent<PrivacyPopup>();
    Engine::Ref<PrivacyPopup> self = &popup;

    // The canvas hangs under the persistent scene and not under `holder`. The component therefore
    // keeps it in `view` and has to destroy it itself.
    Engine::UI::Widget& root =
        Engine::UI::UiSystem::CreateRoot(parent.GetRuntime().PersistentScene(), "PrivacyPopup");
    root.MakeCanvas(PrivacyPopup::SortingOrder);
    popup.view = &root;

    auto& dim = root.Add<Engine::UI::Image>("Dim");
    dim.Stretch();
    dim.color = Kit::ink.WithAlpha(0.6f);

    auto& frame = Kit::AddPopupFrame(root, {frameWidth, frameHeight});
    auto& title = Kit::AddLocalizedLabel(frame, "Title", {0.5f, 1}, {0, -50}, {800, 110}, 64);
    title.Refresh("privacy_title");
    if (auto* label = title.GetNode().GetComponent<Engine::UI::Label>())
    {
        label->bold = true;
    }
    auto& question = Kit::AddLocalizedLabel(frame, "Question", {0.5f, 1}, {0, -180}, {800, 100}, 46);
    question.Refresh("privacy_age_question");

    auto& ageLabel = Kit::AddLabel(frame, "Age", {0.5f, 1}, {0, -290}, {400, 150}, 120, Kit::gold);
    ageLabel.bold = true;
    popup.ageLabel = &ageLabel;

    auto& slider = frame.Add<Engine::UI::Slider>("AgeSlider");
    Kit::Place(slider, {0.5f, 1}, {0, -500}, {sliderWidth, 56});
    auto& track = slider.Add<Engine::UI::Image>("Track");
    track.Stretch();
    track.type = Engine::UI::Image::Type::Sliced;
    track.SetSprite("ui_bar_bg");
    track.raycastTarget = false;
    // The fill reaches under the handle, so that its rounded end never shows beside it.
    auto& fill = slider.Add<Engine::UI::Image>("Fill");
    fill.pivot = {0, 0.5f};
    fill.sizeDelta = {handleWidth * 0.3f, -12};
    fill.anchoredPosition = {0, 0};
    fill.type = Engine::UI::Image::Type::Sliced;
    fill.SetSprite("ui_bar_fill_yellow");
    fill.raycastTarget = false;
    auto& handle = slider.Add<Engine::UI::Image>("Handle");
    handle.SetSprite("ui_slider_handle");
    handle.sizeDelta = {handleWidth, 48};
    handle.raycastTarget = false;
    slider.fillRect = &fill;
    slider.handleRect = &handle;
    slider.targetGraphic = &handle;
    popup.ageSlider = &slider;
    // The ends of the range under the slider's ends.
    Kit::AddLabel(frame, "Min", {0.5f, 1}, {-sliderWidth / 2, -580}, {160, 60}, 38);
    // Awake finds this label and the one before it by the paths "Frame/Max" and "Frame/Min", so a
    // renamed label would not get its number. With a sliderWidth of 700 they are placed at x 350
    // and -350.
    Kit::AddLabel(frame, "Max", {0.5f, 1}, {sliderWidth / 2, -580}, {160, 60}, 38);

    auto& terms = frame.Add<Engine::UI::Toggle>("Terms");
    // The whole row, caption included, takes the tap.
    terms.raycastTarget = true;
    Kit::Place(terms, {0.5f, 1}, {0, -680}, {820, 150});
    auto& box = Kit::AddImage(terms, "Box", "ui_checkbox", {0, 0.5f}, {50, 0}, {100, 100});
    auto& check = Kit::AddImage(box, "Check", "ui_checkmark", {0.5f, 0.5f}, {0, 0}, {100, 100});
    check.raycastTarget = false;
    check.SetActive(false);
    terms.targetGraphic = &box;
    terms.graphic = &check;
    auto& termsText = Kit::AddLocalizedLabel(terms, "Text", {0, 0.5f}, {180, 0}, {630, 150}, 40);
    termsText.Refresh("privacy_accept_terms");
    if (auto* label = termsText.GetNode().GetComponent<Engine::UI::Label>())
    {
        // With the pivot on its left edge, the text starts at x 180 of the row whatever its width,
        // to the right of the checkbox placed at 50.
        label->pivot = {0, 0.5f};
        label->horizontal = Engine::UI::Label::HAlign::Left;
    }
    // The toggle passes its new state, but the bound action takes no argument, so the wrapper
    // drops it; ConfirmUsable reads the toggle itself.
    terms.onValueChanged.Add([toggled = Bind(self, &PrivacyPopup::ActionTermsToggled)](bool) { toggled(); });
    popup.termsToggle = &terms;

    // The two links are 434 apart and 415 wide, which leaves a gap of 19 between them.
    AddLink(frame, "TermsLink", "privacy_terms_link", -217, -860)
        .onClick.Add(Bind(self, &PrivacyPopup::ActionTerms));
    AddLink(frame, "PrivacyLink", "privacy_privacy_link", 217, -860)
        .onClick.Add(Bind(self, &PrivacyPopup::ActionPrivacy));

    auto& confirm = Kit::AddButton(frame, "Confirm", "ui_button_green", {0.5f, 0}, {0, 70}, {560, 150},
                                   Bind(self, &PrivacyPopup::ActionConfirm));
    Kit::AddCaption(confirm, "button_confirm", 52);
    popup.confirmButton = &confirm;
    // Has to be set before the node is activated, because Awake already picks the confirm button's
    // material.
    popup.grayscaleMat = GreyMaterial();

    // From here Awake can run; a widget bound to the component after this line would miss its
    // set-up.
    holder.SetActive(true);
    return holder;
}

} // namespace

std::shared_ptr<const Presentation::Blueprint> PrivacyPopup::Template()
{
    // Nothing is built here: the blueprint only carries the function that makes a popup when it is
    // spawned.
    return std::make_shared<Presentation::Blueprint>(std::string(BlueprintId), &BuildPopup);
}

void PrivacyPopup::Awake()
{
    // Comes first because MinAge and MaxAge read these settings; without them they fall back to 1
    // and 65.
    userPrivacySettings =
        QOV::ProjectSettingsDatabase::LoadOrCreateSettingsAsset<QOV::Privacy::UserPrivacySettings>();
    if (auto* slider = ageSlider.Get())
    {
        slider->wholeNumbers = true;
        // The range has to be in place before the preset is set below, as the preset is fitted
        // into it.
        slider->minValue = static_cast<float>(MinAge());
        slider->maxValue = static_cast<float>(MaxAge());
        Engine::Ref<PrivacyPopup> self = this;
        slider->onValueChanged.Add(
            [self](float)
            {
                if (PrivacyPopup* popup = self.Get())
                {
                    popup->RefreshAgeLabel();
                    popup->RefreshConfirmButton();
                }
            });
        // The slider keeps the preset within its range: the default 0 shows the lowest age.
        slider->SetValue(static_cast<float>(userPrivacySettings->DefaultAge()));
    }
    if (auto* view = this->view.Get())
    {
        // The ends of the range.
        if (auto* low = dynamic_cast<Engine::UI::Label*>(view->Find("Frame/Min")))
        {
            Kit::FontLabelOf(*low).SetLabelText(std::to_string(MinAge()));
        }
        if (auto* high = dynamic_cast<Engine::UI::Label*>(view->Find("Frame/Max")))
        {
            // Passing the highest age as both arguments always adds the plus: 65 shows as "65+".
            Kit::FontLabelOf(*high).SetLabelText(QOV::Privacy::PolicyLinks::AgeText(MaxAge(), MaxAge()));
        }
    }
    // These calls do not rely on the preset having raised a change, and without a slider nothing
    // above would have set the label or the button.
    RefreshAgeLabel();
    RefreshConfirmButton();
}

void PrivacyPopup::OnDestroy()
{
    // The canvas is not a child of this node, so it would stay on screen if it were not destroyed
    // here.
    if (auto* screen = view.Get())
    {
        screen->Destroy();
    }
}

int PrivacyPopup::Age() const
{
    const auto* slider = ageSlider.Get();
    // Rounds to the nearest whole year; a missing slider gives 0, which ConfirmUsable refuses.
    return slider != nullptr ? static_cast<int>(std::lround(slider->Value())) : 0;
}

int PrivacyPopup::MinAge() const
{
    // An authored range below 1 or upside down still asks a sensible age.
    return std::max(1, userPrivacySettings != nullptr ? userPrivacySettings->MinAge() : 1);
}

int PrivacyPopup::MaxAge() const
{
    int authored = userPrivacySettings != nullptr ? userPrivacySettings->MaxAge() : 65;
    // An authored maximum of 10 with a minimum of 16 becomes 16, which leaves a range of one age.
    return std::max(MinAge(), authored);
}

bool PrivacyPopup::ConfirmUsable() const
{
    const auto* terms = termsToggle.Get();
    // A missing toggle counts as terms not accepted. MinAge is at least 1, so the age test matters
    // mainly when there is no slider.
    return terms != nullptr && terms->IsOn() && Age() > 0;
}

void PrivacyPopup::ActionTermsToggled()
{
    RefreshConfirmButton();
}

void PrivacyPopup::ActionConfirm()
{
    // The grey look does not disable the button, so a tap still arrives here and this check is
    // what turns it away.
    if (!ConfirmUsable())
    {
        return;
    }
    // Storing the age is also what closes the popup: the loop in PrivacyManager::HandlePrivacy
    // sees an age above 0 and destroys the node.
    QOV::Privacy::UserPrivacyData::Global().SetAge(Age());
}

void PrivacyPopup::ActionTerms()
{
    // The settings are null until Awake has run; a link does nothing before that.
    if (userPrivacySettings != nullptr)
    {
        QOV::Privacy::PolicyLinks::Open(userPrivacySettings->PrivacyPolicyUrl());
    }
}

void PrivacyPopup::ActionPrivacy()
{
    if (userPrivacySettings != nullptr)
    {
        QOV::Privacy::PolicyLinks::Open(userPrivacySettings->PrivacyPolicyUrl());
    }
}

void PrivacyPopup::RefreshAgeLabel()
{
    if (auto* label = ageLabel.Get())
    {
        Kit::FontLabelOf(*label).SetLabelText(QOV::Privacy::PolicyLinks::AgeText(Age(), MaxAge()));
    }
}

void PrivacyPopup::RefreshConfirmButton()
{
    auto* button = confirmButton.Get();
    // Stays null when there is no button or its target graphic is not an image; there is then
    // nothing to recolour.
    auto* image = button != nullptr ? dynamic_cast<Engine::UI::Image*>(button->targetGraphic.Get()) : nullptr;
    if (image != nullptr)
    {
        // Changes only the look. It must use the same test as ActionConfirm, or a button in normal
        // colours could ignore a tap.
        image->material = ConfirmUsable() ? Engine::UI::Image::Material::Normal : grayscaleMat;
    }
}

} // namespace External::Privacy
