/*
 * Builds a small widget tree by hand and checks the JSON that the snapshot makes of it: nested
 * children keyed by name, with the properties that fit each widget.
 */
#include "game/bootstrap/UiSnapshot.h"

#include "engine/scene/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

using namespace Engine::UI;

TEST(UiSnapshotTest, TreeNamesEveryWidgetWithItsActivityTextSpriteAndInteractivity)
{
    Engine::Runtime runtime;
    UiSystem ui(runtime);
    Widget& top = UiSystem::CreateRoot(runtime.CreateScene("Main"), "Windows");
    auto& list = top.Add<Widget>("List");
    // Three siblings share one name on purpose. JSON keys must be unique, so the later ones are
    // expected as Row#2 and Row#3.
    list.Add<Label>("Row").SetText("<b>First</b>");
    list.Add<Label>("Row").SetText("Second");
    list.Add<Label>("Row").SetActive(false);
    auto& play = top.Add<Button>("Play");
    play.SetInteractable(false);
    play.Add<Image>("Icon").SetSprite("icon_soft");
    play.GetNode().AddChild("Marker"); // a node without a widget is not part of the UI
    Widget& gone = top.Add<Widget>("Gone");
    // No frame runs between this and the snapshot, so the tree must leave the widget out at once.
    gone.Destroy();

    nlohmann::json tree = Bootstrap::UiSnapshot::Tree(ui);
    const nlohmann::json& windows = tree.at("Windows");
    EXPECT_EQ(windows.at("active"), true);
    const nlohmann::json& rows = windows.at("children").at("List").at("children");
    EXPECT_EQ(rows.at("Row").at("text"), "First"); // as shown, without tags
    EXPECT_EQ(rows.at("Row#2").at("text"), "Second");
    EXPECT_EQ(rows.at("Row#3").at("active"), false);
    const nlohmann::json& button = windows.at("children").at("Play");
    EXPECT_EQ(button.at("interactable"), false);
    // A size of 1 means Icon alone, which proves that Marker was left out.
    EXPECT_EQ(button.at("children").size(), 1u);
    EXPECT_EQ(button.at("children").at("Icon").at("sprite"), "icon_soft");
    EXPECT_FALSE(windows.at("children").contains("Gone"));
    // The key is absent, not empty, for a widget that shows no sprite.
    EXPECT_FALSE(windows.at("children").at("List").contains("sprite"));
}
