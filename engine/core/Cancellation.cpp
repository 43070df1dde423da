/*
 * Implements cancellation around one shared state per source, holding a flag and a list of
 * callbacks. Sources and tokens own the state, while registrations refer to it weakly and so do
 * not keep it alive. Cancelling sets the flag and then runs the callbacks; a linked source is an
 * ordinary one whose state has registered a callback with each parent token.
 */
#include "engine/core/Cancellation.h"

#include "engine/core/UnobservedErrors.h"

#include <utility>

namespace Engine
{

namespace Detail
{
struct CancellationState
{
    bool canceled = false;
    // Ids start at 1, leaving 0 to mark an empty registration.
    std::uint64_t nextId = 1;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
    // Registrations on the sources this one is linked to: they live as long as this state (any
    // token keeps the link), and going they unhook this state from its parents.
    std::vector<CancellationRegistration> links;

    void Cancel()
    {
        if (canceled)
        {
            return;
        }
        // Set before the callbacks run, so that a nested Cancel returns at once and a Register
        // made from a callback runs its function immediately.
        canceled = true;
        // Callbacks may register or unregister others (or cancel linked sources): run a detached list.
        auto pending = std::move(callbacks);
        // A moved-from vector has unspecified contents, so it is emptied explicitly.
        callbacks.clear();
        for (auto& entry : pending)
        {
            try
            {
                entry.second();
            }
            catch (...)
            {
                // A callback that throws is reported and does not keep the later ones from
                // running.
                UnobservedErrors::Report(std::current_exception());
            }
        }
    }
};
} // namespace Detail

CancellationRegistration::CancellationRegistration(std::weak_ptr<Detail::CancellationState> s,
                                                   std::uint64_t i)
    : state(std::move(s)), id(i)
{
}

CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : state(std::move(other.state)), id(std::exchange(other.id, 0))
{
}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept
{
    if (this != &other)
    {
        // The callback held so far is removed first; overwriting the id would leave it registered
        // with nothing able to undo it.
        Reset();
        state = std::move(other.state);
        id = std::exchange(other.id, 0);
    }
    return *this;
}

void CancellationRegistration::Reset()
{
    // When the state is already gone, its callbacks went with it and there is nothing to remove.
    if (auto locked = state.lock())
    {
        auto& list = locked->callbacks;
        for (auto it = list.begin(); it != list.end(); ++it)
        {
            if (it->first == id)
            {
                list.erase(it);
                break;
            }
        }
    }
    state.reset();
    id = 0;
}

bool CancellationToken::IsCancellationRequested() const
{
    return state && state->canceled;
}

void CancellationToken::ThrowIfCancellationRequested() const
{
    if (IsCancellationRequested())
    {
        throw TaskCanceled();
    }
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const
{
    if (!state || !callback)
    {
        return {};
    }
    if (state->canceled)
    {
        // Runs in the caller's context: an exception from here reaches the caller of Register,
        // unlike one thrown during Cancel.
        callback();
        return {};
    }
    std::uint64_t id = state->nextId++;
    state->callbacks.emplace_back(id, std::move(callback));
    return CancellationRegistration(state, id);
}

CancellationSource::CancellationSource() : state(std::make_shared<Detail::CancellationState>())
{
}

CancellationSource CancellationSource::CreateLinked(std::initializer_list<CancellationToken> tokens)
{
    return CreateLinked(std::vector<CancellationToken>(tokens));
}

CancellationSource CancellationSource::CreateLinked(const std::vector<CancellationToken>& tokens)
{
    CancellationSource source;
    std::weak_ptr<Detail::CancellationState> weak = source.state;
    // A token already cancelled runs the callback inside Register, so the source is returned
    // cancelled. A default token yields an empty registration, which does no harm in the list.
    for (const auto& token : tokens)
    {
        // The parent holds only a weak reference, so a linked source can be dropped before its parents.
        source.state->links.push_back(token.Register(
            [weak]
            {
                if (auto locked = weak.lock())
                {
                    locked->Cancel();
                }
            }));
    }
    return source;
}

void CancellationSource::Cancel()
{
    if (state)
    {
        // A callback may destroy this source, so a local reference keeps the state alive until the
        // loop has finished.
        auto keep = state;
        keep->Cancel();
    }
}

bool CancellationSource::IsCancellationRequested() const
{
    return state && state->canceled;
}

} // namespace Engine
