#pragma once

#include "game/presentation/core/ITutorialWindow.h"
#include "game/presentation/screens/shop/ShopWindow.h"
#include "game/presentation/screens/tutorial/TutorialScript.h"

namespace Presentation::Tutorial
{

// The shop during the tutorial: no special offers, the third normal chest card sells the chest
// "tutorial_03", and buying it leads back to the map, which ends the tutorial.
class TutorialShopWindow : public Shop::ShopWindow, public ITutorialWindow
{
public:
    // The chest the tutorial shop sells on its third normal chest card.
    static constexpr const char* tutorialChestId = "tutorial_03";
    // The card that shows it.
    static constexpr size_t tutorialChestCard = 2;

    // Builds the variant (the whole shop) under the windows' root.
    static TutorialShopWindow& Build(Engine::UI::Widget& parent);

    void OnOpen() override;
    void OnClose() override;
    // Shows no special offers.
    void RefreshSpecialOffers() override;
    // The ordinary chest cards, then the tutorial chest on the third.
    void RefreshNormalChestOffers() override;
    // Buys the chest; at the script's step then completes it, opens the map and, once the window
    // manager is idle, completes the next.
    bool PurchaseChest(const std::string& id) override;
    // Takes the ordinary shop's hub tab.
    void OnInject(Window& baseWindow) override;
    // The shop's part of the script.
    void HandleTutorial();
    // Scrolls the shop so that a widget of its column is in view.
    void ScrollTo(Engine::UI::Widget& target);

private:
    TutorialScript script;
};

} // namespace Presentation::Tutorial
