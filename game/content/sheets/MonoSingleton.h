#pragma once

#include "game/foundation/Singletons.h"
#include "game/foundation/TypeName.h"

#include <memory>
#include <string>

namespace QOV::GoogleDriveAccess::Internal
{

// The sheet service's own self-creating singleton base: Instance() creates the one T on first
// access and runs its Init(). Once the instance has been destroyed (at exit) Instance() yields
// null for the rest of the process. Main thread only.
template <typename T> class MonoSingleton
{
public:
    virtual ~MonoSingleton() = default;
    MonoSingleton(const MonoSingleton&) = delete;
    MonoSingleton& operator=(const MonoSingleton&) = delete;

    // The instance, created first when there is none; null once the service has begun to quit.
    static T* Instance()
    {
        if (!Slot() && !applicationIsQuitting)
        {
            Create();
        }
        return Slot().get();
    }
    // Whether a live instance exists.
    static bool HasInstance() { return Slot() != nullptr; }
    // Creates the instance and runs its Init(); nothing when one lives.
    static void Create()
    {
        if (Slot())
        {
            return;
        }
        static const bool registered = []
        {
            Utility::Singletons::AddReset(
                []
                {
                    Slot().reset();
                    applicationIsQuitting = false;
                });
            return true;
        }();
        (void)registered;
        Slot().reset(new T());
        Slot()->Init();
    }
    // Destroys the instance (at exit); later Instance() calls yield null.
    static void Destroy()
    {
        if (auto& slot = Slot())
        {
            slot->OnDestroyInternal();
            slot.reset();
        }
    }
    // The class name.
    static std::string GetName() { return Utility::ShortTypeName<T>(); }
    // "." + the class name.
    static std::string GetObjectName()
    {
        // Appended, not "." + ...: g++ 12 at -O3 takes that form for an overlapping copy (-Wrestrict).
        std::string name = ".";
        name += GetName();
        return name;
    }
    // "[" + the class name + "] ", the tag of the service's log lines.
    static std::string GetTag()
    {
        // Appended, not "[" + ...: g++ 12 at -O3 takes that form for an overlapping copy (-Wrestrict).
        std::string tag = "[";
        tag += GetName();
        tag += "] ";
        return tag;
    }

protected:
    MonoSingleton() = default;
    // Runs once, right after creation.
    virtual void Init() {}
    // Runs when the instance is destroyed.
    virtual void OnDestroyInternal() { applicationIsQuitting = true; }

private:
    static std::unique_ptr<T>& Slot()
    {
        static std::unique_ptr<T> slot;
        return slot;
    }
    inline static bool applicationIsQuitting = false;
};

} // namespace QOV::GoogleDriveAccess::Internal
