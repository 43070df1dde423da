#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/foundation/LogManager.h"
#include "game/foundation/PersistentAnchor.h"
#include "game/foundation/Singletons.h"
#include "game/foundation/TypeName.h"

#include <string>

namespace Utility
{

// The lazy process-wide singleton component: Instance() creates it on first access on an object of
// its own, "." plus the type's short name (".SaveManager"), under the persistent root. Once any T
// component has been destroyed (most often at exit) Instance() yields null for the rest of the
// process. A T placed in a scene by hand is not the singleton. Derived classes that override
// OnDestroy call MonoSingleton::OnDestroy.
//
//   class SaveManager : public Utility::MonoSingleton<SaveManager> { ... };
//   if (auto* save = SaveManager::Instance()) { save->EnqueueSave(); }
template <typename T> class MonoSingleton : public Engine::Component
{
public:
    // The singleton, created first when there is none; null once a T component has been destroyed.
    static T* Instance()
    {
        if (T* existing = static_cast<T*>(instance.Get()); existing != nullptr)
        {
            // Destroyed this frame: gone already, even before its destruction hook has run.
            return existing->IsDestroying() ? nullptr : existing;
        }
        if (applicationIsQuitting)
        {
            return nullptr;
        }
        static const bool registered = []
        {
            Singletons::AddReset(
                []
                {
                    instance = nullptr;
                    applicationIsQuitting = false;
                });
            return true;
        }();
        (void)registered;
        std::string name = ".";
        name += ShortTypeName<T>();
        Engine::Node& node = PersistentAnchor::Get().AddChild(std::move(name));
        T& created = node.template AddComponent<T>();
        instance = static_cast<Engine::Component*>(&created);
        return &created;
    }

    // Whether a T component has been destroyed (Instance() then yields null).
    static bool ApplicationIsQuitting() { return applicationIsQuitting; }

    // The object's tagged logger, tagged with the type's short name; created on first use.
    Logs::LogHandler& Debug()
    {
        if (logger == nullptr)
        {
            logger = &Logs::LogManager::Get(ShortTypeName<T>());
        }
        return *logger;
    }

protected:
    MonoSingleton() = default;
    void OnDestroy() override { applicationIsQuitting = true; }

private:
    Logs::LogHandler* logger = nullptr;
    // Held as a component handle: T is still incomplete where this member is declared.
    inline static Engine::Ref<Engine::Component> instance;
    inline static bool applicationIsQuitting = false;
};

} // namespace Utility
