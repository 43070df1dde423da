/*
 * Draws the amounts of three currencies, each as an inline sprite and a number, and opens the shop
 * on a press. The feed, the pending amounts and the list of live bars are shared by the whole
 * class. Amounts are read through the feed at each redraw, so a bar stores none itself. A redraw
 * comes when start-up has completed, when the feed reports a change, or when the pending amounts
 * are replaced.
 */
#include "game/presentation/core/CurrencyBar.h"

#include "game/presentation/core/InlineSpriteTag.h"
#include "game/presentation/core/WindowManager.h"
#include "game/state/core/InitManager.h"
#include "game/state/tutorial/TutorialManager.h"

#include <string>

namespace Presentation::Generic
{

namespace
{
std::vector<std::pair<Content::CurrencyType, int64_t>>& Pending()
{
    static std::vector<std::pair<Content::CurrencyType, int64_t>> pending;
    return pending;
}

// The bars alive, to redraw when the pending amounts change.
std::vector<CurrencyBar*>& Bars()
{
    static std::vector<CurrencyBar*> bars;
    return bars;
}

CurrencyBar::Feed& TheFeed()
{
    static CurrencyBar::Feed feed;
    return feed;
}

constexpr Content::CurrencyType kCurrencies[] = {Content::CurrencyType::Soft, Content::CurrencyType::Hard,
                                                 Content::CurrencyType::Orbs};
} // namespace

void CurrencyBar::SetFeed(Feed feed)
{
    // Replacing the feed neither redraws the bars nor moves their subscriptions, so it has to be
    // in place before the bars subscribe.
    TheFeed() = std::move(feed);
}

void CurrencyBar::SetPending(std::vector<std::pair<Content::CurrencyType, int64_t>> amounts)
{
    // The new list replaces the old one whole; an empty list makes the bars show the full amounts
    // again.
    Pending() = std::move(amounts);
    for (CurrencyBar* bar : Bars())
    {
        bar->Refresh();
    }
}

void CurrencyBar::OnInit()
{
    SimpleHideable::OnInit();
    Bars().push_back(this);
    SubscribeWhenStarted().Forget();
}

Engine::Task<> CurrencyBar::SubscribeWhenStarted()
{
    // The wait can outlast the bar, so the coroutine goes on through this reference and ends if
    // the bar is gone.
    Engine::Ref<CurrencyBar> self = this;
    if (State::InitManager::Current() != State::InitPhase::Completed)
    {
        co_await State::InitManager::WaitForEnd(State::InitPhase::Completed);
    }
    CurrencyBar* bar = self.Get();
    if (bar == nullptr)
    {
        co_return;
    }
    if (TheFeed().subscribe)
    {
        for (Content::CurrencyType type : kCurrencies)
        {
            uint64_t id = TheFeed().subscribe(type,
                                              [self]
                                              {
                                                  if (CurrencyBar* live = self.Get())
                                                  {
                                                      live->Refresh();
                                                  }
                                              });
            // The type is kept beside the id because unsubscribing takes both.
            bar->subscriptions.emplace_back(type, id);
        }
    }
    bar->Refresh();
}

void CurrencyBar::OnDeregister()
{
    SimpleHideable::OnDeregister();
    // The list holds raw pointers; a bar left in it after its destruction would be called by the
    // next SetPending.
    std::erase(Bars(), this);
    Unsubscribe();
}

void CurrencyBar::Unsubscribe()
{
    if (TheFeed().unsubscribe)
    {
        for (const auto& [type, id] : subscriptions)
        {
            TheFeed().unsubscribe(type, id);
        }
    }
    // Emptying the list keeps a second call from releasing the same ids again.
    subscriptions.clear();
}

void CurrencyBar::Refresh()
{
    auto draw = [](const Engine::Ref<QOV::Localization::RichTextFontLabel>& held, Content::CurrencyType type)
    {
        QOV::Localization::RichTextFontLabel* label = held.Get();
        if (label == nullptr)
        {
            return;
        }
        int64_t amount = TheFeed().amount ? TheFeed().amount(type) : 0;
        for (const auto& [pendingType, pendingAmount] : Pending())
        {
            // Several entries of one type add up: an amount of 500 with pending 100 and 50 shows
            // 350.
            amount -= pendingType == type ? pendingAmount : 0;
        }
        const std::string id = Content::CurrencyTypeExtensions::ToItemId(type);
        label->SetLabelText(InlineSpriteTag::GetItem(id) + " " + std::to_string(amount));
    };
    draw(currencySoftDisplay, Content::CurrencyType::Soft);
    draw(currencyHardDisplay, Content::CurrencyType::Hard);
    draw(currencyOrbDisplay, Content::CurrencyType::Orbs);
}

void CurrencyBar::ActionPressed()
{
    WindowManager* manager = WindowManager::Existing();
    if (manager == nullptr || manager->IsBusy())
    {
        return;
    }
    // A registered shop or chest reward window that is active swallows the press.
    for (WindowType blocking : {WindowType::Shop, WindowType::ChestReward})
    {
        Window* window = manager->RegisteredWindow(blocking);
        if (window != nullptr && window->GetNode().ActiveSelf())
        {
            return;
        }
    }
    auto* tutorial = State::TutorialManager::Instance();
    // The shop opens only in phases after Shop; without a tutorial manager it stays closed too.
    if (tutorial == nullptr || tutorial->Phase() <= State::TutorialPhase::Shop)
    {
        return;
    }
    manager->Open(WindowType::Shop, nullptr, 0);
}

} // namespace Presentation::Generic
