/*
 * Builds the settings popup in code and ties its controls to the sound volumes, the language and
 * the way out of a battle. Build makes the whole widget tree inactive and leaves the window
 * references to the parts that change later. OnOpen copies the present state into the controls
 * while isOpening mutes their handlers; after that a change by the player goes straight to the
 * services. The leave button works through a callback that is registered from outside with
 * SetBattleLeaver, and it does nothing until one is set.
 */
#include "game/presentation/screens/settings/SettingsWindow.h"

#include "game/localization/LocalizationManager.h"
#include "game/presentation/core/SoundManager.h"
#include "game/presentation/core/WindowManager.h"
#include "game/presentation/screens/popups/ScreenKit.h"
#include "game/state/tutorial/TutorialManager.h"

#include <algorithm>
#include <cctype>

namespace Presentation::Screens
{

namespace
{

using QOV::Localization::LocalizationManager;

// The frame is 680 units high on its own and 880 with the leave-battle block; SetBattleGroupActive
// switches between the two.
constexpr float frameWidth = 860;
constexpr float frameHeight = 680;
constexpr float battleHeight = 200;

SettingsWindow::BattleLeaver& Leaver()
{
    // A static inside the function is constructed on first use, so a leaver can be registered at
    // any time, even before the first window is built. It is shared by all settings windows.
    static SettingsWindow::BattleLeaver leaver;
    return leaver;
}

// A row's caption on the left of the frame.
void AddRowCaption(Engine::UI::Widget& frame, const std::string& name, const std::string& textId, float y,
                   float width = 420)
{
    auto& caption = Kit::AddLocalizedLabel(frame, name, {0, 1}, {70, y}, {width, 110}, 44);
    if (auto* label = caption.GetNode().GetComponent<Engine::UI::Label>())
    {
        // Place has put the pivot at the top left corner. With the pivot at half height, y names
        // the middle of the row, as it does for the switches and the language list, so both sides
        // of a row line up.
        label->pivot = {0, 0.5f};
        label->horizontal = Engine::UI::Label::HAlign::Left;
    }
    caption.Refresh(textId);
}

// An on/off switch at the right of a row.
Engine::UI::Toggle& AddSwitch(Engine::UI::Widget& frame, const std::string& name, float y)
{
    auto& toggle = frame.Add<Engine::UI::Toggle>(name);
    Kit::Place(toggle, {1, 1}, {-70, y}, {190, 100});
    toggle.pivot = {1, 0.5f};
    auto& off = toggle.Add<Engine::UI::Image>("Off");
    off.Stretch();
    off.SetSprite("ui_toggle_off");
    auto& on = toggle.Add<Engine::UI::Image>("On");
    on.Stretch();
    on.SetSprite("ui_toggle_on");
    toggle.targetGraphic = &off;
    // The toggle's graphic is the part that marks the on state; the Off picture below it is there
    // in both states.
    toggle.graphic = &on;
    return toggle;
}

} // namespace

std::string SettingsWindow::LanguageNameId(const std::string& languageId)
{
    std::string id = "language_name_";
    for (const char c : languageId)
    {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values, which a plain char can hold. An id "pt-BR" would give "language_name_pt_br".
        id += c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return id;
}

WindowSettings SettingsWindow::Settings()
{
    WindowSettings settings;
    settings.windowType = WindowType::Settings;
    settings.windowLayer = WindowLayer::Top;
    return settings;
}

void SettingsWindow::SetBattleLeaver(BattleLeaver leaver)
{
    // Replaces the leaver set before. Passing an empty function takes it away, and
    // ActionLeaveBattle then returns early.
    Leaver() = std::move(leaver);
}

SettingsWindow& SettingsWindow::Build(Engine::UI::Widget& parent)
{
    auto& root = parent.Add<Engine::UI::Widget>("Settings");
    root.Stretch();
    // Built inactive: nothing of it runs before the window manager opens it.
    root.SetActive(false);
    auto& window = root.GetNode().AddComponent<SettingsWindow>();
    // The handlers below capture this reference instead of the window itself, so one that runs
    // after the window is gone finds null and does nothing.
    Engine::Ref<SettingsWindow> self = &window;

    auto& panel = Kit::AddPopupFrame(root, {frameWidth, frameHeight});
    // The frame grows downwards from its top edge when the leave-battle block shows.
    panel.pivot = {0.5f, 1};
    window.frame = &panel;
    auto& title = Kit::AddLocalizedLabel(panel, "Title", {0.5f, 1}, {0, -40}, {640, 110}, 60);
    title.Refresh("settings_title");
    if (auto* label = title.GetNode().GetComponent<Engine::UI::Label>())
    {
        label->bold = true;
    }
    Kit::AddCloseButton(panel,
                        [self]
                        {
                            if (auto* settings = self.Get())
                            {
                                settings->ActionClose();
                            }
                        });

    // The languages' own names need a wider box than a switch: the caption gives way.
    AddRowCaption(panel, "LanguageCaption", "settings_language", -240, 290);
    auto& dropdown = panel.Add<Engine::UI::Dropdown>("Language");
    // The list starts at 860 - 70 - 420 = 370 from the frame's left edge, and the caption ends at
    // 70 + 290 = 360. With the default caption width of 420 the two would overlap.
    Kit::Place(dropdown, {1, 1}, {-70, -240}, {420, 100});
    dropdown.pivot = {1, 0.5f};
    auto& dropdownBg = dropdown.Add<Engine::UI::Image>("Background");
    dropdownBg.Stretch();
    dropdownBg.SetSprite("ui_frame_panel");
    dropdownBg.type = Engine::UI::Image::Type::Sliced;
    dropdown.targetGraphic = &dropdownBg;
    auto& caption = dropdown.Add<Engine::UI::Label>("Label");
    // The 80 units on the right keep the text clear of the arrow, which takes up 24 + 50 = 74
    // units from that edge.
    caption.Stretch(28, 0, 80, 0);
    caption.fontSize = 40;
    caption.color = Kit::ink;
    caption.minFontScale = Kit::minTextScale;
    dropdown.caption = &caption;
    // Seventeen languages reach past the screen: the list shows eight and scrolls.
    dropdown.maxVisibleItems = 8;
    auto& arrow = Kit::AddImage(dropdown, "Arrow", "ui_dropdown_arrow", {1, 0.5f}, {-24, 0}, {50, 50});
    arrow.pivot = {1, 0.5f};
    // Eight visible items of 56 units make a list 448 units high.
    dropdown.itemHeight = 56;
    dropdown.captionFontSize = 34;
    dropdown.onValueChanged.Add(
        [self](int option)
        {
            if (auto* settings = self.Get())
            {
                settings->ActionLangChanged(option);
            }
        });
    // The options are still empty at this point; the first OnOpen fills them.
    window.langDropdown = &dropdown;

    AddRowCaption(panel, "MusicCaption", "settings_music", -390);
    auto& music = AddSwitch(panel, "Music", -390);
    music.onValueChanged.Add(
        [self](bool on)
        {
            if (auto* settings = self.Get())
            {
                settings->ActionMusicChanged(on);
            }
        });
    window.musicToggle = &music;

    AddRowCaption(panel, "EffectsCaption", "settings_sound", -540);
    auto& effects = AddSwitch(panel, "Effects", -540);
    effects.onValueChanged.Add(
        [self](bool on)
        {
            if (auto* settings = self.Get())
            {
                settings->ActionSoundEffectsChanged(on);
            }
        });
    window.soundEffectsToggle = &effects;

    auto& battle = panel.Add<Engine::UI::Widget>("Battle");
    // The block is fixed to the frame's bottom edge and so moves with it. In the 880 unit frame it
    // lies 660 to 820 units below the top, clear of the effects row, whose caption ends at 595.
    Kit::Place(battle, {0.5f, 0}, {0, 60}, {frameWidth - 140, battleHeight - 40});
    battle.pivot = {0.5f, 0};
    auto& leave = Kit::AddButton(battle, "Leave", "ui_button_red", {0.5f, 0.5f}, {0, 0}, {560, 130},
                                 [self]
                                 {
                                     if (auto* settings = self.Get())
                                     {
                                         settings->ActionLeaveBattle();
                                     }
                                 });
    Kit::AddCaption(leave, "settings_leave_battle");
    window.battleGroup = &battle.GetNode();
    // This also sets the frame's size and position for the closed state. It has to come after
    // frame and battleGroup are assigned, because it skips references that are empty.
    window.SetBattleGroupActive(false);
    return window;
}

void SettingsWindow::OnOpen()
{
    // Without this flag the toggles set below would act as if the player had pressed them: a music
    // volume of 0.5 turns the toggle on, and its handler would then raise the volume to 1.
    isOpening = true;
    if (!dropdownInitialized)
    {
        FillLanguages();
    }
    SoundManager* sound = SoundManager::Instance();
    if (auto* toggle = musicToggle.Get())
    {
        // Any volume above zero counts as on; without a sound manager the switch shows off.
        toggle->SetIsOn(sound != nullptr && sound->GetMusicVolume() > 0);
    }
    if (auto* toggle = soundEffectsToggle.Get())
    {
        toggle->SetIsOn(sound != nullptr && sound->GetEffectVolume() > 0);
    }
    WindowManager* windows = WindowManager::Instance();
    auto* tutorial = State::TutorialManager::Instance();
    bool inBattle = false;
    try
    {
        inBattle = windows != nullptr && windows->IsOpen(WindowType::Battle);
    }
    catch (const std::exception&)
    {
        // No battle screen is registered: no battle can be running.
        inBattle = false;
    }
    // Leaving is offered only with a battle open and the tutorial at its end. A missing tutorial
    // manager counts as a tutorial that has not ended.
    SetBattleGroupActive(inBattle && tutorial != nullptr && tutorial->Phase() == State::TutorialPhase::End);
    // The handlers stay mute until this line, so a return added above it would have to clear the
    // flag as well.
    isOpening = false;
    Kit::PlayPopupSound(*this);
}

void SettingsWindow::OnClose()
{
    if (auto* dropdown = langDropdown.Get(); dropdown != nullptr && dropdown->IsExpanded())
    {
        dropdown->Hide();
    }
}

void SettingsWindow::FillLanguages()
{
    auto* dropdown = langDropdown.Get();
    if (dropdown == nullptr)
    {
        return;
    }
    // Set only once the list is known to exist, so an opening without one leaves the filling to
    // the next.
    dropdownInitialized = true;
    // Each language is listed under its own name, in the order of the ids that a choice maps back to.
    const std::vector<std::string> languages = LocalizationManager::GetAllDefinedLanguages();
    dropdown->options.clear();
    for (const std::string& language : languages)
    {
        dropdown->options.push_back(LocalizationManager::GetText(LanguageNameId(language)));
    }
    const std::string current = LocalizationManager::CurrentLangId();
    auto found = std::find(languages.begin(), languages.end(), current);
    // If the current language is not in the list, the first entry is shown as chosen, but the
    // game's language stays as it is.
    int index = found == languages.end() ? 0 : static_cast<int>(found - languages.begin());
    dropdown->SetValue(index, false);
    // The index may be the one the list already held, while the texts behind it are new, so the
    // caption is refreshed on its own.
    dropdown->RefreshShownValue();
}

void SettingsWindow::ActionMusicChanged(bool on)
{
    if (isOpening)
    {
        return;
    }
    if (auto* sound = SoundManager::Instance())
    {
        // The switch knows two levels only: turning it on gives full volume, whatever the level
        // was before it was turned off.
        sound->SetMusicVolume(on ? 1.0f : 0.0f);
    }
    Kit::PlayButtonSound();
}

void SettingsWindow::ActionSoundEffectsChanged(bool on)
{
    if (isOpening)
    {
        return;
    }
    if (auto* sound = SoundManager::Instance())
    {
        sound->SetEffectVolume(on ? 1.0f : 0.0f);
    }
    // The volume is changed first, so the button sound is requested under the new setting.
    Kit::PlayButtonSound();
}

void SettingsWindow::ActionLangChanged(int option)
{
    if (isOpening)
    {
        return;
    }
    // The option is an index into this list, fetched anew here. It names the right language only
    // while the order is the one FillLanguages used. An index outside the list is dropped without
    // a sound.
    const std::vector<std::string> languages = LocalizationManager::GetAllDefinedLanguages();
    if (option < 0 || option >= static_cast<int>(languages.size()))
    {
        return;
    }
    // Choosing the language already in use skips the switch and the redraw of the labels but still
    // plays the button sound.
    if (languages[static_cast<size_t>(option)] != LocalizationManager::CurrentLangId())
    {
        // Stored as the player's choice, which the service reads at the next start; every label on screen
        // takes the new language at once.
        LocalizationManager::ForceLanguage(languages[static_cast<size_t>(option)]);
        LocalizationManager::ForceRefreshLabels();
    }
    Kit::PlayButtonSound();
}

void SettingsWindow::ActionLeaveBattle()
{
    WindowManager* windows = WindowManager::Instance();
    if (windows == nullptr || !Leaver())
    {
        return;
    }
    Window* battle = nullptr;
    try
    {
        battle = &windows->GetWindow(WindowType::Battle);
    }
    catch (const std::exception&)
    {
        return;
    }
    // The leaver does not leave by itself: it looks at the battle window and hands back the action
    // to run, or an empty one. With an empty one the popup stays open.
    std::function<void()> leave = Leaver()(*battle);
    if (!leave)
    {
        return;
    }
    // The popup closes first, so that whatever the action opens does not come up beneath it. The
    // action is a local copy and does not depend on the popup from here on.
    windows->CloseTop(WindowType::Settings);
    leave();
}

void SettingsWindow::SetBattleGroupActive(bool active)
{
    if (Engine::Node* group = battleGroup.Get())
    {
        group->SetActive(active);
    }
    if (auto* panel = frame.Get())
    {
        const float height = active ? frameHeight + battleHeight : frameHeight;
        panel->sizeDelta = {frameWidth, height};
        // The pivot is the top edge and the anchor the window's middle, so a top edge at half the
        // height centres the frame: 340 for 680 units, 440 for 880.
        panel->anchoredPosition = {0, height / 2};
    }
}

} // namespace Presentation::Screens
