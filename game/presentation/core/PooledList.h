#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/presentation/core/Blueprint.h"
#include "game/presentation/core/IPooledListElement.h"
#include "game/presentation/core/PoolManager.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Presentation
{

// Binds an ordered list of values to pooled element views under a parent: element i shows value i.
// Remake grows the set from the pool, parks the surplus and rebinds every element in place.
template <typename TElement, typename TValue> class PooledList
{
public:
    // The object the live elements sit under (their order there is the list's order).
    Engine::Ref<Engine::Node> parent;
    // The element template.
    std::shared_ptr<const Blueprint> template_;
    // Placeholders placed at authoring time; destroyed by Init.
    std::vector<Engine::Ref<Engine::Node>> dummies;

    // Takes the pool, keeps the actions and removes the placeholders; call before Remake.
    void Init(std::function<void(TElement&, const TValue&)> init, std::function<void(TElement&)> dispose = nullptr)
    {
        pool = &PoolManager::Instance()->GetPool<TElement>(template_);
        initAction = std::move(init);
        disposeAction = std::move(dispose);
        for (const auto& dummy : dummies)
        {
            if (Engine::Node* node = dummy.Get())
            {
                node->Destroy();
            }
        }
        dummies.clear();
    }

    // Rebinds the list to `values`: appends what is missing, parks the surplus (dispose action
    // first), then binds and refreshes every element in order.
    void Remake(const std::vector<TValue>& values)
    {
        if (pool == nullptr)
        {
            throw std::logic_error("PooledList::Remake before Init");
        }
        std::erase_if(instances, [](const Engine::Ref<TElement>& element) { return element.Get() == nullptr; });
        Engine::Node* holder = parent.Get();
        while (instances.size() < values.size() && holder != nullptr)
        {
            TElement* element = pool->Get(*holder);
            if (element == nullptr)
            {
                throw std::logic_error("the list template '" + template_->Name() + "' makes no element");
            }
            element->GetNode().SetSiblingIndex(holder->ChildCount());
            instances.push_back(element);
        }
        for (size_t i = values.size(); i < instances.size(); ++i)
        {
            if (TElement* element = instances[i].Get())
            {
                if (disposeAction)
                {
                    disposeAction(*element);
                }
                pool->Dispose(*element);
            }
        }
        if (instances.size() > values.size())
        {
            instances.resize(values.size());
        }
        for (size_t i = 0; i < instances.size(); ++i)
        {
            TElement& element = *instances[i];
            if (initAction)
            {
                initAction(element, values[i]);
            }
            element.Refresh();
        }
    }

    // Redraws every live element in order.
    void Refresh()
    {
        for (const auto& held : instances)
        {
            if (TElement* element = held.Get())
            {
                element->Refresh();
            }
        }
    }

    // The live elements, element i showing value i.
    const std::vector<Engine::Ref<TElement>>& Instances() const { return instances; }

private:
    std::vector<Engine::Ref<TElement>> instances;
    std::function<void(TElement&, const TValue&)> initAction;
    std::function<void(TElement&)> disposeAction;
    PoolManager::Pool<TElement>* pool = nullptr;
};

} // namespace Presentation
