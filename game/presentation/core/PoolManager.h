#pragma once

#include "engine/core/Cancellation.h"
#include "engine/core/Task.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/foundation/MonoSingleton.h"
#include "game/foundation/TypeName.h"
#include "game/presentation/core/Blueprint.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <vector>

namespace Presentation
{

// Keeps one pool of reusable instances per template object, so that screens that rebuild their
// lists allocate no new objects once enough instances exist.
class PoolManager : public Utility::MonoSingleton<PoolManager>
{
public:
    // The common marker of pools of any component type.
    class IPool
    {
    public:
        virtual ~IPool() = default;
    };

    // Hands out and takes back instances of one template; an instance's component T is what callers hold.
    template <typename T> class Pool : public IPool
    {
    public:
        // A pool of copies of `template` whose free instances wait under `poolParent`.
        Pool(std::shared_ptr<const Blueprint> blueprint, Engine::Node& parent, Engine::CancellationToken destroyToken)
            : poolParent(&parent), blueprint(std::move(blueprint)), destroyToken(std::move(destroyToken))
        {
        }

        // A free instance moved under `parent` and activated, or a new copy made there; null when the
        // copy carries no T.
        T* Get(Engine::Node& parent)
        {
            while (!poolStack.empty())
            {
                Engine::Ref<T> held = poolStack.back();
                poolStack.pop_back();
                if (T* instance = held.Get())
                {
                    instance->GetNode().SetParent(&parent);
                    instance->GetNode().SetActive(true);
                    return instance;
                }
            }
            ++created;
            return blueprint->Spawn(parent).template GetComponent<T>();
        }
        // Takes an instance back: deactivated, under the pool's holder, first to be handed out next.
        void Dispose(T& instance)
        {
            instance.GetNode().SetActive(false);
            if (Engine::Node* holder = poolParent.Get())
            {
                instance.GetNode().SetParent(holder);
            }
            poolStack.push_back(&instance);
        }
        // Makes one free instance ahead of need.
        void PrepareOne()
        {
            Engine::Node* holder = poolParent.Get();
            if (holder == nullptr)
            {
                return;
            }
            Engine::Node& copy = blueprint->Spawn(*holder);
            copy.SetActive(false);
            ++created;
            if (T* instance = copy.template GetComponent<T>())
            {
                poolStack.push_back(instance);
            }
        }
        // Makes free instances until `count` have been created.
        void PrepareImmediate(int count)
        {
            while (created < count && poolParent.Get() != nullptr)
            {
                PrepareOne();
            }
        }
        // Makes one free instance per frame until `count` have been created.
        void PrepareLazy(int count) { PrepareLazyAsync(count).Forget(); }
        // How many instances this pool has created.
        int Created() const { return created; }
        // How many instances are free.
        size_t FreeCount() const { return poolStack.size(); }
        // The holder of the free instances.
        Engine::Node* PoolParent() const { return poolParent.Get(); }

    private:
        Engine::Task<> PrepareLazyAsync(int count);

        Engine::Ref<Engine::Node> poolParent;
        std::vector<Engine::Ref<T>> poolStack;
        std::shared_ptr<const Blueprint> blueprint;
        Engine::CancellationToken destroyToken;
        int created = 0;
    };

    // Captures the manager's destruction token.
    void Init() { destroyToken = DestroyToken(); }

    // The pool of a template, made on first request under a holder named after the template and T;
    // throws std::logic_error when the template is pooled under another component type.
    template <typename T> Pool<T>& GetPool(const std::shared_ptr<const Blueprint>& blueprint)
    {
        if (blueprint == nullptr)
        {
            throw std::invalid_argument("a pool needs a template");
        }
        auto found = poolDictionary.find(blueprint.get());
        if (found != poolDictionary.end())
        {
            if (found->second.type != std::type_index(typeid(T)))
            {
                throw std::logic_error("the template '" + blueprint->Name() + "' is pooled under another type");
            }
            return static_cast<Pool<T>&>(*found->second.pool);
        }
        Engine::Node& holder = GetNode().AddChild(blueprint->Name() + " as " + Utility::ShortTypeName<T>());
        auto pool = std::make_unique<Pool<T>>(blueprint, holder, DestroyToken());
        Pool<T>& result = *pool;
        poolDictionary.emplace(blueprint.get(), Entry{std::type_index(typeid(T)), blueprint, std::move(pool)});
        return result;
    }

private:
    struct Entry
    {
        std::type_index type;
        std::shared_ptr<const Blueprint> keep;
        std::unique_ptr<IPool> pool;
    };
    std::map<const Blueprint*, Entry> poolDictionary;
    Engine::CancellationToken destroyToken;
};

} // namespace Presentation

#include "engine/core/Waits.h"

namespace Presentation
{
template <typename T> Engine::Task<> PoolManager::Pool<T>::PrepareLazyAsync(int count)
{
    Engine::CancellationToken token = destroyToken;
    while (created < count && poolParent.Get() != nullptr)
    {
        PrepareOne();
        co_await Engine::NextFrame(token);
    }
}
} // namespace Presentation
