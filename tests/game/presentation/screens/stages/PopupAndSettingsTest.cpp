/*
 * Drives the generic popup and the settings window through their widgets in a started game and
 * checks what they show, run and save. The fixture finds widgets by path, reads captions and
 * presses buttons, and lets the window manager settle between steps because opening and closing
 * take frames. Popup behaviour comes from a data record holding the text, the buttons, a close
 * action and an optional check that closes it. Settings changes are compared with the sound
 * manager, the saved preferences and the current language. Teardown clears the battle leaver,
 * which is static and would otherwise outlast the test that set it.
 */
#include "StartedGame.h"

#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"
#include "game/foundation/PrefsManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/presentation/core/SoundManager.h"
#include "game/presentation/screens/popups/PopupWindow.h"
#include "game/presentation/screens/settings/SettingsWindow.h"

using Presentation::PopupButtonStyle;
using Presentation::WindowType;
using Presentation::Screens::PopupWindow;
using Presentation::Screens::SettingsWindow;
using QOV::Localization::LocalizationManager;

namespace
{

class PopupAndSettingsTest : public Testing::StartedGame
{
protected:
    void TearDown() override
    {
        // The leaver set by a test captures a local counter by reference, so it must be gone
        // before another test opens the settings.
        SettingsWindow::SetBattleLeaver(nullptr);
        StartedGame::TearDown();
    }

    std::string Text(const std::string& path)
    {
        auto* label = dynamic_cast<Engine::UI::Label*>(Find(path));
        return label != nullptr ? label->Text() : "<none>";
    }

    // The popup's buttons' captions, left to right.
    std::vector<std::string> Buttons()
    {
        std::vector<std::string> captions;
        Engine::UI::Widget* row = Find("GenericPopup/Frame/Buttons");
        // A missing row skips the loop and gives an empty list, the same answer as a row without
        // buttons.
        for (size_t i = 0; row != nullptr && i < row->ChildCount(); ++i)
        {
            Engine::Node& button = row->GetNode().Child(i);
            // A popup opened again may still have its former buttons as children while they wait
            // for destruction. Counting them would mix old captions with new ones.
            if (!button.IsDestroying())
            {
                captions.push_back(button.GetComponent<Engine::UI::Widget>()->Find("Label")->GetNode()
                                       .GetComponent<Engine::UI::Label>()->Text());
            }
        }
        return captions;
    }

    // The index counts only buttons that are not being destroyed, so it matches the positions in
    // Buttons(). Past the end the result is null, and callers here use it unchecked, so they must
    // ask for a button that exists.
    Engine::UI::Button* ButtonAt(size_t index)
    {
        Engine::UI::Widget* row = Find("GenericPopup/Frame/Buttons");
        std::vector<Engine::UI::Button*> live;
        for (size_t i = 0; row != nullptr && i < row->ChildCount(); ++i)
        {
            if (!row->GetNode().Child(i).IsDestroying())
            {
                live.push_back(row->GetNode().Child(i).GetComponent<Engine::UI::Button>());
            }
        }
        return index < live.size() ? live[index] : nullptr;
    }

    // Runs a frame before settling, so the key press has been acted on when the caller looks at
    // the windows.
    void Back()
    {
        Windows().PressBack();
        Frames();
        Settle();
    }

    // Takes the base record type, as the window manager does; the tests pass the popup's own
    // derived record.
    void OpenPopup(std::shared_ptr<Presentation::PopupData> data)
    {
        Windows().Open(WindowType::GenericPopup, std::move(data), 0);
        Settle();
    }
};

} // namespace

TEST_F(PopupAndSettingsTest, ThePopupShowsItsTextAndButtonsInOrder)
{
    auto byId = std::make_shared<PopupWindow::Data>();
    // With both fields filled the text id wins, and the plain text must not appear anywhere.
    byId->textId = "battle_leave_sure";
    byId->text = "ignored";
    byId->buttons = {{"button_yes", PopupButtonStyle::Blue, nullptr}, {"button_no", PopupButtonStyle::Default, nullptr}};
    OpenPopup(byId);
    EXPECT_EQ(Text("GenericPopup/Frame/Text"), LocalizationManager::GetText("battle_leave_sure"));
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(ButtonAt(0)->Find("Background")->GetNode().GetComponent<Engine::UI::Image>()->Sprite(), "ui_button_blue");
    EXPECT_TRUE(Find("GenericPopup/Frame/Close")->ActiveSelf());

    // Re-opened with a plain text and no buttons: the text as written, no buttons, no close button.
    auto plain = std::make_shared<PopupWindow::Data>();
    // Deliberately a valid text id placed in the plain field: it has to be shown letter for letter
    // and not looked up.
    plain->text = "battle_leave_sure";
    plain->closeButtonEnabled = false;
    OpenPopup(plain);
    Frames();
    EXPECT_EQ(Text("GenericPopup/Frame/Text"), "battle_leave_sure");
    EXPECT_TRUE(Buttons().empty());
    EXPECT_FALSE(Find("GenericPopup/Frame/Close")->ActiveSelf());
    // The back key still closes it.
    Back();
    EXPECT_FALSE(Windows().IsOpen(WindowType::GenericPopup));

    // The back key's quit question on the map: its text and its two buttons, in the game's language.
    Back();
    ASSERT_TRUE(Windows().IsOpen(WindowType::GenericPopup));
    EXPECT_EQ(Text("GenericPopup/Frame/Text"), "Are you sure you want to quit the game?");
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"Yes", "No"}));
    // Closes the English question, so that the next back press builds a new one after the language
    // has changed.
    Back();
    ASSERT_FALSE(Windows().IsOpen(WindowType::GenericPopup));
    LocalizationManager::ForceLanguage("de");
    Back();
    ASSERT_TRUE(Windows().IsOpen(WindowType::GenericPopup));
    EXPECT_EQ(Text("GenericPopup/Frame/Text"), "Möchtest du das Spiel wirklich beenden?");
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"Ja", "Nein"}));
}

TEST_F(PopupAndSettingsTest, AButtonClosesThePopupAndRunsItsActionAtOnceTheCloseActionAfter)
{
    std::vector<std::string> log;
    // The record is kept in a local because it is opened twice, and its actions have to work both
    // times.
    auto data = std::make_shared<PopupWindow::Data>();
    data->textId = "battle_leave_sure";
    data->buttons = {{"button_yes", PopupButtonStyle::Blue, [&] { log.push_back("yes"); }},
                     {"button_no", PopupButtonStyle::Default, nullptr}};
    data->closeAction = [&] { log.push_back("closed"); };
    OpenPopup(data);

    // A press while the window manager is busy is lost.
    Windows().Open(WindowType::Settings, nullptr, 0);
    // No Settle follows the opening above, so the manager is still busy with the settings window.
    // The press is dropped, not queued: the log stays empty after settling too.
    ButtonAt(0)->Press();
    EXPECT_TRUE(log.empty());
    Settle();
    Windows().CloseTop(WindowType::Settings);
    Settle();

    ButtonAt(0)->Press();
    // Checked before Settle: the button's action has run inside Press, while the close action
    // waits until the popup has actually closed.
    EXPECT_EQ(log, std::vector<std::string>{"yes"});
    Settle();
    EXPECT_FALSE(Windows().IsOpen(WindowType::GenericPopup));
    EXPECT_EQ(log, (std::vector<std::string>{"yes", "closed"}));

    // A button without an action only closes.
    log.clear();
    OpenPopup(data);
    // The second button has a null action, which must be skipped, while the close action still
    // runs. The log therefore holds a single entry.
    ButtonAt(1)->Press();
    Settle();
    EXPECT_FALSE(Windows().IsOpen(WindowType::GenericPopup));
    EXPECT_EQ(log, std::vector<std::string>{"closed"});
}

TEST_F(PopupAndSettingsTest, TheCloseCheckClosesThePopupByItself)
{
    int checks = 0;
    bool closed = false;
    auto data = std::make_shared<PopupWindow::Data>();
    data->text = "wait";
    // The counter goes up with each call, so it also records how often the popup asked.
    data->closeCheck = PopupWindow::CloseCheck([&] {
        // True from the third check on, three seconds after the popup took its record.
        return ++checks >= 3;
    });
    data->closeAction = [&] { closed = true; };
    OpenPopup(data);
    // Five seconds of frames at 60 a second is an upper bound, 300 frames against the roughly 180
    // that three checks need. A popup that never closes then fails the test instead of hanging it.
    for (int frame = 0; frame < 60 * 5 && !closed; ++frame)
    {
        Frames();
    }
    EXPECT_TRUE(closed);
    EXPECT_FALSE(Windows().IsOpen(WindowType::GenericPopup));
    // The answer that closes the popup is the last one asked for, so the count stays at the call
    // that first returned true.
    EXPECT_EQ(checks, 3);
    // No check runs once it has closed.
    Frames(120);
    EXPECT_EQ(checks, 3);
}

TEST_F(PopupAndSettingsTest, SettingsReadTheSavedVolumesAndStoreTheToggles)
{
    auto& sound = *Presentation::SoundManager::Instance();
    // Set before the window opens, so the toggle can only be off if it is read from the sound
    // manager's volume. The effect volume is left as the new game has it, which shows as on.
    sound.SetMusicVolume(0);
    Windows().Open(WindowType::Settings, nullptr, 0);
    Settle();
    auto& settings = WindowOf<SettingsWindow>(WindowType::Settings);
    EXPECT_FALSE(settings.musicToggle->IsOn());
    EXPECT_TRUE(settings.soundEffectsToggle->IsOn());
    // Opening changes nothing saved.
    EXPECT_EQ(Utility::PrefsManager::GetFloat("MusicVolume", -1), 0.0f);
    // Never the leave-battle block outside a battle.
    EXPECT_FALSE(settings.battleGroup->ActiveSelf());

    // A toggle stands for the two ends of the range: on writes 1 and off writes 0, to the sound
    // manager and to the preferences at once.
    settings.musicToggle->SetIsOn(true);
    EXPECT_EQ(sound.GetMusicVolume(), 1.0f);
    EXPECT_EQ(Utility::PrefsManager::GetFloat("MusicVolume", -1), 1.0f);
    settings.soundEffectsToggle->SetIsOn(false);
    EXPECT_EQ(sound.GetEffectVolume(), 0.0f);
    EXPECT_EQ(Utility::PrefsManager::GetFloat("EffectVolume", -1), 0.0f);

    // Reopened: the toggles follow the saved volumes again.
    Windows().CloseTop(WindowType::Settings);
    Settle();
    // Changed while the window is closed, so a toggle that kept its earlier state would still be
    // off.
    sound.SetEffectVolume(1);
    Windows().Open(WindowType::Settings, nullptr, 0);
    Settle();
    // The reference taken at the first opening is still used: the same window object is shown
    // again, and its toggles must be read anew on each opening.
    EXPECT_TRUE(settings.musicToggle->IsOn());
    EXPECT_TRUE(settings.soundEffectsToggle->IsOn());
}

TEST_F(PopupAndSettingsTest, ChoosingALanguageSwitchesTheGameToItAndKeepsIt)
{
    Windows().Open(WindowType::Settings, nullptr, 0);
    Settle();
    auto& settings = WindowOf<SettingsWindow>(WindowType::Settings);
    auto& dropdown = *settings.langDropdown;
    const auto languages = LocalizationManager::GetAllDefinedLanguages();
    // The list names each language in its own words, in the order of the ids.
    ASSERT_EQ(dropdown.options.size(), languages.size());
    // Four samples, including a script other than Latin and an id with a region part. The size
    // check above covers the length of the whole list.
    const std::vector<std::pair<std::string, std::string>> ownNames{
        {"en", "English"}, {"de", "Deutsch"}, {"ja", "日本語"}, {"zh-CHT", "繁體中文"}};
    for (const auto& [id, name] : ownNames)
    {
        const auto at = std::find(languages.begin(), languages.end(), id);
        ASSERT_NE(at, languages.end()) << id;
        // The iterator's distance from the start is the option's index, since both lists share one
        // order.
        EXPECT_EQ(dropdown.options[static_cast<size_t>(at - languages.begin())], name) << id;
    }
    const auto current = std::find(languages.begin(), languages.end(), LocalizationManager::CurrentLangId());
    ASSERT_NE(current, languages.end());
    // The dropdown starts on the language in use, again as an index into the id list.
    EXPECT_EQ(dropdown.Value(), current - languages.begin());

    const auto german = std::find(languages.begin(), languages.end(), "de");
    ASSERT_NE(german, languages.end());
    // Setting the value acts like a choice by the player and fires the change handler, which
    // switches the language.
    dropdown.SetValue(static_cast<int>(german - languages.begin()));
    EXPECT_EQ(LocalizationManager::CurrentLangId(), "de");
    // Texts already on screen follow at once, both in the open window and on the stage list
    // beneath it, without being opened again.
    EXPECT_EQ(Text("Settings/Frame/Title"), "Einstellungen");
    EXPECT_EQ(Text("StageList/World-0/Chapter"), "Kapitel I");
}

TEST_F(PopupAndSettingsTest, LeavingTheBattleAsksTheBattleScreenOnlyWhenThereIsOne)
{
    int asked = 0;
    // The leaver is asked with the window and answers with a function to run. A non-empty answer
    // means that the battle can be left, and running it raises the counter.
    SettingsWindow::SetBattleLeaver([&](Presentation::Window&) -> std::function<void()> { return [&] { ++asked; }; });
    Windows().Open(WindowType::Settings, nullptr, 0);
    Settle();
    // The scene registers the battle screen: it is asked once and the popup closes.
    WindowOf<SettingsWindow>(WindowType::Settings).ActionLeaveBattle();
    Settle();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(Windows().IsOpen(WindowType::Settings));
    // A leaver that answers nothing for this screen leaves the popup open.
    SettingsWindow::SetBattleLeaver([](Presentation::Window&) -> std::function<void()> { return {}; });
    Windows().Open(WindowType::Settings, nullptr, 0);
    Settle();
    WindowOf<SettingsWindow>(WindowType::Settings).ActionLeaveBattle();
    Settle();
    // An empty function is a refusal: nothing may be called, and the window stays so the player
    // sees that nothing happened.
    EXPECT_TRUE(Windows().IsOpen(WindowType::Settings));
}
