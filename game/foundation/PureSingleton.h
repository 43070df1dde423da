#pragma once

#include "game/foundation/LogManager.h"
#include "game/foundation/TypeName.h"

namespace Utility
{

// The lazy process-wide singleton of a plain class, created with T's parameterless constructor on
// first access and kept for the whole process.
template <typename T> class PureSingleton
{
public:
    // The singleton of T.
    static T& Instance()
    {
        static T instance;
        return instance;
    }

    // The tagged logger of the type's short name; created once.
    Logs::LogHandler& Debug()
    {
        if (logger == nullptr)
        {
            logger = &Logs::LogManager::Get(ShortTypeName<T>());
        }
        return *logger;
    }

protected:
    PureSingleton() = default;

private:
    Logs::LogHandler* logger = nullptr;
};

} // namespace Utility
