#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace Utility::Decorators
{

// A transformation of a value registered at a priority (smaller runs first).
template <class TValue> class Decorator
{
public:
    virtual ~Decorator() = default;
    // A text naming the decorator.
    virtual std::string GetId() const = 0;
    // Where the decorator runs in its chain.
    virtual int GetPriority() const = 0;
    // Merges another decorator of the same priority into this one; by default refuses with an error.
    virtual void Stack(const std::shared_ptr<Decorator>& other)
    {
        (void)other;
        throw std::logic_error("Decorator " + GetId() + " does not handle stacking");
    }
    // The transformed value.
    virtual TValue Decorate(TValue value) = 0;
};

// A chain: at most one decorator (possibly a stack) per priority, in ascending priority.
template <class TValue> using DecoratorChain = std::map<int, std::shared_ptr<Decorator<TValue>>>;

// Adds a decorator; one at a priority already taken is stacked onto the one there.
template <class TValue>
void AddDecorator(DecoratorChain<TValue>& chain, const std::shared_ptr<Decorator<TValue>>& decorator)
{
    int priority = decorator->GetPriority();
    auto it = chain.find(priority);
    if (it != chain.end())
    {
        it->second->Stack(decorator);
        return;
    }
    chain.emplace(priority, decorator);
}

// Removes whatever sits at the decorator's priority.
template <class TValue>
void RemoveDecorator(DecoratorChain<TValue>& chain, const std::shared_ptr<Decorator<TValue>>& decorator)
{
    chain.erase(decorator->GetPriority());
}

// Runs a value through a chain in ascending priority.
template <class TValue> TValue RunChain(const DecoratorChain<TValue>& chain, TValue value)
{
    for (const auto& [priority, decorator] : chain)
    {
        value = decorator->Decorate(std::move(value));
    }
    return value;
}

template <class... Types> class DecoratedFunction;

// A function from parameters to a result whose parameters and result pass through decorator chains.
template <class TParams, class TResult> class DecoratedFunction<TParams, TResult>
{
public:
    explicit DecoratedFunction(std::function<TResult(TParams)> func) : func(std::move(func)) {}
    void AddParams(const std::shared_ptr<Decorator<TParams>>& d) { AddDecorator(paramsDecors, d); }
    void RemoveParams(const std::shared_ptr<Decorator<TParams>>& d) { RemoveDecorator(paramsDecors, d); }
    void AddResult(const std::shared_ptr<Decorator<TResult>>& d) { AddDecorator(resultDecors, d); }
    void RemoveResult(const std::shared_ptr<Decorator<TResult>>& d) { RemoveDecorator(resultDecors, d); }
    // Parameter chain, the function, then the result chain.
    TResult Invoke(TParams params) const
    {
        return RunChain(resultDecors, func(RunChain(paramsDecors, std::move(params))));
    }

private:
    std::function<TResult(TParams)> func;
    DecoratorChain<TParams> paramsDecors;
    DecoratorChain<TResult> resultDecors;
};

// A function without parameters whose result passes through a decorator chain.
template <class TResult> class DecoratedFunction<TResult>
{
public:
    explicit DecoratedFunction(std::function<TResult()> func) : func(std::move(func)) {}
    void AddResult(const std::shared_ptr<Decorator<TResult>>& d) { AddDecorator(resultDecors, d); }
    void RemoveResult(const std::shared_ptr<Decorator<TResult>>& d) { RemoveDecorator(resultDecors, d); }
    // The function, then the result chain.
    TResult Invoke() const { return RunChain(resultDecors, func()); }

private:
    std::function<TResult()> func;
    DecoratorChain<TResult> resultDecors;
};

// An action whose parameters pass through a decorator chain.
template <class TParams> class DecoratedAction
{
public:
    explicit DecoratedAction(std::function<void(TParams)> func) : func(std::move(func)) {}
    void AddParams(const std::shared_ptr<Decorator<TParams>>& d) { AddDecorator(paramsDecors, d); }
    void RemoveParams(const std::shared_ptr<Decorator<TParams>>& d) { RemoveDecorator(paramsDecors, d); }
    // The parameter chain, then the action.
    void Invoke(TParams params) const { func(RunChain(paramsDecors, std::move(params))); }

private:
    std::function<void(TParams)> func;
    DecoratorChain<TParams> paramsDecors;
};

// A stored value read through one decorated function and written through another.
template <class TValue> class DecoratedValue
{
public:
    // Stores the initial value as it is.
    explicit DecoratedValue(TValue initial)
        : value(std::move(initial)), decorateGet([](TValue v) { return v; }),
          decorateSet([](TValue v) { return v; })
    {
    }
    // The stored value through the reading function.
    TValue Value() const { return decorateGet.Invoke(value); }
    // Stores the value after the writing function.
    void SetValue(TValue newValue) { value = decorateSet.Invoke(std::move(newValue)); }
    // The stored value itself.
    const TValue& Stored() const { return value; }

    // The reading and writing functions, to add decorators to.
    DecoratedFunction<TValue, TValue>& DecorateGet() { return decorateGet; }
    DecoratedFunction<TValue, TValue>& DecorateSet() { return decorateSet; }

private:
    TValue value;
    DecoratedFunction<TValue, TValue> decorateGet;
    DecoratedFunction<TValue, TValue> decorateSet;
};

} // namespace Utility::Decorators
