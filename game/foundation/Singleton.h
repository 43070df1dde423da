#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Runtime.h"
#include "game/foundation/BlueprintAttribute.h"
#include "game/foundation/PlatformLog.h"
#include "game/foundation/Singletons.h"
#include "game/foundation/TypeName.h"

namespace QOV
{

// The core library's component singleton, base of its hidden per-frame objects. Instance() takes
// an active T already loaded, or creates one on a new persistent object named after T's short type
// name. A second T that wakes up destroys its own object; once the registered instance has been
// destroyed, Instance() yields null for the rest of the process. Derived classes that override
// Awake or OnDestroy call the base hook.
template <typename T> class Singleton : public Engine::Component
{
public:
    // The singleton; null once the registered instance has been destroyed.
    static T* Instance()
    {
        if (isAppQuitting)
        {
            return nullptr;
        }
        if (T* existing = static_cast<T*>(instance.Get()); existing != nullptr)
        {
            return existing;
        }
        static const bool registered = []
        {
            Utility::Singletons::AddReset(
                []
                {
                    instance = nullptr;
                    isAppQuitting = false;
                });
            return true;
        }();
        (void)registered;
        Engine::Runtime& runtime = Engine::Runtime::Require();
        if (T* found = FindLoaded(runtime))
        {
            instance = static_cast<Engine::Component*>(found);
            return found;
        }
        if constexpr (requires { T::blueprint.ResourcesPath; })
        {
            if (T* cloned = FromBlueprint(runtime, T::blueprint.ResourcesPath))
            {
                return cloned;
            }
        }
        Engine::Node& node = runtime.PersistentScene().AddRoot(Utility::ShortTypeName<T>());
        node.template AddComponent<T>();
        return static_cast<T*>(instance.Get());
    }

protected:
    Singleton() = default;

    // Wake-up hook: registers the first T, destroys the object of any later one.
    void Awake() override
    {
        T* existing = static_cast<T*>(instance.Get());
        if (existing != nullptr && existing != static_cast<T*>(this))
        {
            GetNode().Destroy();
            return;
        }
        instance = static_cast<Engine::Component*>(this);
        if (!GetNode().GetScene().IsPersistent())
        {
            GetRuntime().MakePersistent(GetNode());
        }
    }

    // Destruction hook: the registered instance, once gone, is never created again.
    void OnDestroy() override
    {
        if (static_cast<T*>(instance.Get()) == static_cast<T*>(this))
        {
            instance = nullptr;
            isAppQuitting = true;
        }
    }

private:
    // Builds the object from the template at `path`; null (with a log line) when there is no such
    // template or it carries no T.
    static T* FromBlueprint(Engine::Runtime& runtime, const std::string& path)
    {
        Blueprints::Template build = Blueprints::Find(path);
        if (build)
        {
            Engine::Node& node = runtime.PersistentScene().AddRoot(Utility::ShortTypeName<T>());
            build(node);
            if (T* component = node.template GetComponent<T>())
            {
                instance = static_cast<Engine::Component*>(component);
                return component;
            }
            node.Destroy();
        }
        std::string line = "The template at '";
        line += path;
        line += "' has no ";
        line += Utility::ShortTypeName<T>();
        line += " component";
        Utility::Logs::PlatformLog::Write(Utility::Logs::LogType::Error, line);
        return nullptr;
    }

    static T* FindLoaded(Engine::Runtime& runtime)
    {
        std::vector<Engine::Scene*> scenes = runtime.Scenes();
        scenes.push_back(&runtime.PersistentScene());
        for (Engine::Scene* scene : scenes)
        {
            for (size_t i = 0; i < scene->RootCount(); ++i)
            {
                if (T* found = scene->Root(i).template GetComponentInChildren<T>(); found != nullptr)
                {
                    return found;
                }
            }
        }
        return nullptr;
    }

    // Held as a component handle: T is still incomplete where this member is declared.
    inline static Engine::Ref<Engine::Component> instance;
    inline static bool isAppQuitting = false;
};

} // namespace QOV
