/*
 * Shows the purchase dialog once for each possible choice, reads it back through the UI snapshot
 * and presses the matching button. The answer arrives through the callback given to Show, and the
 * dialog must be gone before the next round, because each round finds it under the same name.
 */
#include "game/bootstrap/StorePurchaseDialog.h"

#include "engine/scene/Runtime.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/bootstrap/UiSnapshot.h"
#include "support/GameRuntime.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

using Engine::Sdk::StoreSdk;
using Choice = Engine::Sdk::StoreStandIn::Choice;

class StorePurchaseDialogTest : public Testing::GameRuntimeTest
{
};

TEST_F(StorePurchaseDialogTest, EveryChoiceIsAButtonThatAnswersOnceAndClosesTheDialog)
{
    Engine::UI::UiSystem ui(*runtime);
    const StoreSdk::Product product{"gems_1", "com.game.gems1", StoreSdk::ProductType::Consumable, true,
                                    StoreSdk::ProductMetadata{4.99, "4.99 EUR", "EUR"}};
    const std::vector<std::pair<const char*, Choice>> buttons = {{"Buy", Choice::Buy},
                                                                 {"Cancel", Choice::Cancel},
                                                                 {"Decline", Choice::Decline},
                                                                 {"Pending", Choice::LeavePending}};
    for (const auto& [name, choice] : buttons)
    {
        SCOPED_TRACE(name);
        std::vector<Choice> answers;
        // The callback keeps a reference to answers, which lives for one round only, so the dialog
        // has to close within that round.
        Bootstrap::StorePurchaseDialog::Show(product, [&](Choice answer) { answers.push_back(answer); });
        const nlohmann::json tree = Bootstrap::UiSnapshot::Tree(ui);
        // Checked first because at() throws on a missing key, which would hide the reason for the
        // failure.
        ASSERT_TRUE(tree.contains("StoreDialog"));
        const auto& frame = tree.at("StoreDialog").at("children").at("Frame").at("children");
        EXPECT_NE(frame.at("Title").at("text").get<std::string>().find("4.99 EUR"), std::string::npos);
        for (const auto& other : buttons)
        {
            EXPECT_EQ(frame.at(other.first).at("interactable"), true);
        }

        auto* button = dynamic_cast<Engine::UI::Button*>(ui.Find(std::string("StoreDialog/Frame/") + name));
        ASSERT_NE(button, nullptr);
        button->onClick.Invoke();
        // The second press comes before any frame has run, while the button still exists. It must
        // add nothing, so answers holds one entry and not two.
        button->onClick.Invoke();
        EXPECT_EQ(answers, std::vector<Choice>{choice});
        Frames();
        EXPECT_FALSE(Bootstrap::UiSnapshot::Tree(ui).contains("StoreDialog"));
    }
}

} // namespace
