#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Engine
{

// The error a cancelled task or wait ends with; tell it apart from a fault with
// `catch (const TaskCanceled&)` or Task::IsCanceled(). Never reported as unobserved.
class TaskCanceled : public std::runtime_error
{
public:
    TaskCanceled() : std::runtime_error("task canceled") {}
};

namespace Detail
{
struct CancellationState;
}

// Undoes one callback registration when destroyed (or on Reset()).
class CancellationRegistration
{
public:
    // An empty registration.
    CancellationRegistration() = default;
    // The registration `id` on `state` (made by CancellationToken::Register).
    CancellationRegistration(std::weak_ptr<Detail::CancellationState> state, std::uint64_t id);
    ~CancellationRegistration() { Reset(); }
    CancellationRegistration(CancellationRegistration&& other) noexcept;
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    // Removes the callback now, if it has not run yet.
    void Reset();

private:
    std::weak_ptr<Detail::CancellationState> state;
    std::uint64_t id = 0;
};

// A read-only view of a cancellation source; the default token is never cancelled. Main thread only.
class CancellationToken
{
public:
    CancellationToken() = default;
    // True once the source (or any source it is linked to) has been cancelled.
    bool IsCancellationRequested() const;
    // False for the default token, which never cancels.
    bool CanBeCanceled() const { return state != nullptr; }
    // Throws TaskCanceled when cancellation was requested.
    void ThrowIfCancellationRequested() const;
    // Runs `callback` once on cancellation (at once when already cancelled); the registration undoes it.
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;
    // The token that never cancels.
    static CancellationToken None() { return {}; }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<Detail::CancellationState> s) : state(std::move(s)) {}
    std::shared_ptr<Detail::CancellationState> state;
};

// Signals cancellation to every holder of its tokens. A linked source is also cancelled when any of
// the tokens it was linked to is, for as long as it or one of its tokens lives. Destroying a source
// does not cancel it. Main thread only.
class CancellationSource
{
public:
    // A fresh source, not cancelled.
    CancellationSource();
    // A source that is cancelled as soon as one of `tokens` is (at once when one already is).
    static CancellationSource CreateLinked(std::initializer_list<CancellationToken> tokens);
    // As above, for a list of tokens.
    static CancellationSource CreateLinked(const std::vector<CancellationToken>& tokens);
    CancellationSource(CancellationSource&&) noexcept = default;
    CancellationSource& operator=(CancellationSource&&) noexcept = default;
    CancellationSource(const CancellationSource&) = delete;
    CancellationSource& operator=(const CancellationSource&) = delete;
    ~CancellationSource() = default;

    // A token observing this source.
    CancellationToken Token() const { return CancellationToken(state); }
    // Requests cancellation: runs the registered callbacks once, in registration order; later calls do
    // nothing.
    void Cancel();
    // True once cancelled.
    bool IsCancellationRequested() const;

private:
    std::shared_ptr<Detail::CancellationState> state;
};

} // namespace Engine
