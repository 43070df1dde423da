#pragma once

#include "game/presentation/core/Window.h"
#include "game/state/monetization/ShopManager.h"

#include <memory>

namespace Presentation
{

// The open record of the hot offer popup: the running hot offer it shows.
class HotOfferPopupData : public Window::IData
{
public:
    std::shared_ptr<State::TimedOffer> offer;
};

// The open record of the special offer popup: the running pair it shows.
class SpecialOfferPopupData : public Window::IData
{
public:
    State::ShopManager::SpecialOfferInfo offer;
};

} // namespace Presentation
