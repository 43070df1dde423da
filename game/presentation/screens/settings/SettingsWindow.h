#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widget.h"
#include "game/presentation/core/Window.h"

#include <functional>

namespace Presentation::Screens
{

// The settings popup (Settings): music and sound effects on or off, the language, and in a battle
// after the tutorial a button that offers to leave the battle.
class SettingsWindow : public Window
{
public:
    // The battle window's leave action (which opens the leave confirmation), or none when the window
    // is not a battle screen.
    using BattleLeaver = std::function<std::function<void()>(Window& battle)>;

    // The window's settings.
    static WindowSettings Settings();
    // Builds the popup under the windows' root and returns it.
    static SettingsWindow& Build(Engine::UI::Widget& parent);
    // Sets how the battle screen is asked to offer leaving (the battle screens set it).
    static void SetBattleLeaver(BattleLeaver leaver);

    SettingsWindow() : Window(Settings()) {}

    Engine::Ref<Engine::UI::Toggle> musicToggle;
    Engine::Ref<Engine::UI::Toggle> soundEffectsToggle;
    Engine::Ref<Engine::UI::Dropdown> langDropdown;
    // The leave-battle block; the frame grows by its height while it shows.
    Engine::Ref<Engine::Node> battleGroup;
    // The frame that grows with the leave-battle block.
    Engine::Ref<Engine::UI::Widget> frame;
    // Whether the language list has been filled.
    bool dropdownInitialized = false;
    // Set while OnOpen sets the controls, so that their handlers ignore those changes.
    bool isOpening = false;

    void OnOpen() override;
    // Closes the language list with the window, so that it is not left over the next opening.
    void OnClose() override;
    // The music toggle's handler: volume 1 or 0, saved at once, and the button sound.
    void ActionMusicChanged(bool on);
    // The effects toggle's handler.
    void ActionSoundEffectsChanged(bool on);
    // The language list's handler: switches the game to the chosen language and keeps the choice.
    void ActionLangChanged(int option);
    // The leave-battle button: closes the popup and has the battle screen ask to leave.
    void ActionLeaveBattle();
    // The text id of a language's own name ("language_name_zh_cht" for "zh-CHT").
    static std::string LanguageNameId(const std::string& languageId);

private:
    void FillLanguages();
    void SetBattleGroupActive(bool active);
};

} // namespace Presentation::Screens
