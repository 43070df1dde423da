#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine::UI
{

// A list of handlers that can be added and removed; invoking it calls each in the order added.
// A handler removed while the signal runs is not called afterwards.
template <class... Args>
class Signal
{
public:
    using Handler = std::function<void(Args...)>;
    // Adds a handler; the id removes it again.
    uint64_t Add(Handler handler)
    {
        handlers.push_back({++lastId, std::move(handler)});
        return lastId;
    }
    // Removes a handler by id; an unknown id changes nothing.
    void Remove(uint64_t id)
    {
        for (auto& h : handlers)
            if (h.id == id)
                h.id = 0;
        if (depth == 0)
            Compact();
    }
    // Removes every handler.
    void Clear()
    {
        for (auto& h : handlers)
            h.id = 0;
        if (depth == 0)
            handlers.clear();
    }
    // Calls every handler.
    void Invoke(Args... args)
    {
        ++depth;
        const size_t n = handlers.size(); // handlers added while invoking wait for the next call
        for (size_t i = 0; i < n; ++i)
            if (handlers[i].id != 0)
            {
                Handler copy = handlers[i].fn;
                copy(args...);
            }
        if (--depth == 0)
            Compact();
    }
    // Whether any handler is attached.
    bool Empty() const
    {
        for (auto& h : handlers)
            if (h.id != 0)
                return false;
        return true;
    }

private:
    struct Entry
    {
        uint64_t id;
        Handler fn;
    };
    void Compact() { std::erase_if(handlers, [](const Entry& e) { return e.id == 0; }); }
    std::vector<Entry> handlers;
    uint64_t lastId = 0;
    int depth = 0;
};

} // namespace Engine::UI
