#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine
{

// Identifies one subscription to an Event.
using SubscriptionId = std::uint64_t;

// One subscription that ends when the handle is reset, replaced or destroyed. The event must outlive
// the handle (the game's events are static).
class ScopedSubscription
{
public:
    ScopedSubscription() = default;
    explicit ScopedSubscription(std::function<void()> unsubscribe) : unsubscribe(std::move(unsubscribe)) {}
    ScopedSubscription(ScopedSubscription&& other) noexcept
        : unsubscribe(std::exchange(other.unsubscribe, nullptr))
    {
    }
    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            unsubscribe = std::exchange(other.unsubscribe, nullptr);
        }
        return *this;
    }
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;
    ~ScopedSubscription() { Reset(); }

    // Ends the subscription now (nothing when there is none).
    void Reset()
    {
        if (auto end = std::exchange(unsubscribe, nullptr))
        {
            end();
        }
    }
    // Whether a subscription is held.
    explicit operator bool() const { return static_cast<bool>(unsubscribe); }

private:
    std::function<void()> unsubscribe;
};

// A list of handlers raised together, in subscription order. Subscribing and unsubscribing are
// lock-free (compare-and-swap on an immutable handler list) and may happen on any thread, also
// while the event is raised; a raise calls the handlers subscribed when it began. A handler's error
// propagates to the raiser and skips the handlers after it.
template <typename... Args> class Event
{
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds `handler` (a null handler is ignored and gets id 0); returns the id to unsubscribe with.
    SubscriptionId Subscribe(Handler handler)
    {
        if (!handler)
        {
            return 0;
        }
        SubscriptionId id = nextId.fetch_add(1);
        auto entry = std::make_shared<const Entry>(Entry{id, std::move(handler)});
        Update([&](List& list) { list.push_back(entry); });
        return id;
    }

    // Adds `handler` for as long as the returned handle holds it.
    ScopedSubscription SubscribeScoped(Handler handler)
    {
        const SubscriptionId id = Subscribe(std::move(handler));
        return ScopedSubscription([this, id] { Unsubscribe(id); });
    }

    // Removes the subscription `id`; unknown ids are ignored.
    void Unsubscribe(SubscriptionId id)
    {
        if (id == 0)
        {
            return;
        }
        Update(
            [&](List& list)
            {
                for (auto it = list.begin(); it != list.end(); ++it)
                {
                    if ((*it)->id == id)
                    {
                        list.erase(it);
                        return;
                    }
                }
            });
    }

    // Calls every handler subscribed now, in subscription order.
    void Raise(Args... args) const
    {
        // An event nobody listens to costs one load, not a copy of the shared list.
        if (subscribed.load(std::memory_order_acquire) <= 0)
        {
            return;
        }
        auto snapshot = handlers.load();
        if (!snapshot)
        {
            return;
        }
        for (const auto& entry : *snapshot)
        {
            entry->handler(args...);
        }
    }

    // True when at least one handler is subscribed.
    bool HasSubscribers() const
    {
        auto snapshot = handlers.load();
        return snapshot && !snapshot->empty();
    }

    // Removes every handler.
    void Clear()
    {
        Update([](List& list) { list.clear(); });
    }

private:
    struct Entry
    {
        SubscriptionId id;
        Handler handler;
    };
    using List = std::vector<std::shared_ptr<const Entry>>;

    template <typename Change> void Update(Change change)
    {
        auto current = handlers.load();
        for (;;)
        {
            auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
            change(*next);
            const auto before = static_cast<std::ptrdiff_t>(current ? current->size() : 0);
            const auto after = static_cast<std::ptrdiff_t>(next->size());
            std::shared_ptr<const List> replacement = std::move(next);
            if (handlers.compare_exchange_weak(current, replacement))
            {
                // The count follows every change made: at rest it is the list's size, and while a
                // subscription is being made it may lag behind it only by that one.
                subscribed.fetch_add(after - before, std::memory_order_acq_rel);
                return;
            }
        }
    }

    std::atomic<std::shared_ptr<const List>> handlers;
    std::atomic<SubscriptionId> nextId{1};
    std::atomic<std::ptrdiff_t> subscribed{0};
};

} // namespace Engine
