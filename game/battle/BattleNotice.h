#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace State
{

// A notice without arguments that any number of handlers can subscribe to; raised synchronously.
class BattleNotice
{
public:
    using Handler = std::function<void()>;

    // Adds a handler; the answer is the token that removes it again.
    int Subscribe(Handler handler)
    {
        handlers.emplace_back(++lastToken, std::move(handler));
        return lastToken;
    }
    // Removes the handler of a token; unknown tokens are ignored.
    void Unsubscribe(int token)
    {
        std::erase_if(handlers, [token](const auto& entry) { return entry.first == token; });
    }
    // Calls every handler in subscription order (handlers may subscribe or unsubscribe meanwhile).
    void Raise() const
    {
        if (handlers.empty())
        {
            return;
        }
        auto copy = handlers;
        for (auto& entry : copy)
        {
            entry.second();
        }
    }
    // Number of handlers.
    size_t Count() const { return handlers.size(); }

private:
    std::vector<std::pair<int, Handler>> handlers;
    int lastToken = 0;
};

} // namespace State
