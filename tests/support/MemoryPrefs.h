#pragma once

#include "game/foundation/PrefsHandlerPrefs.h"
#include "game/foundation/PrefsManager.h"

#include <memory>

namespace TestSupport
{

// A preference handler on an in-memory store that counts flushes; installed for a test's lifetime.
class MemoryPrefs : public Utility::PrefsHandlerPrefs
{
public:
    MemoryPrefs() : Utility::PrefsHandlerPrefs(Engine::PrefsStore::InMemory()) {}
    bool Save() override
    {
        ++saves;
        return failSaves ? false : Utility::PrefsHandlerPrefs::Save();
    }
    int saves = 0;
    bool failSaves = false;
};

// Installs a fresh MemoryPrefs as the preference handler and removes it afterwards.
class ScopedMemoryPrefs
{
public:
    ScopedMemoryPrefs() : prefs(std::make_shared<MemoryPrefs>())
    {
        Utility::PrefsManager::RegisterHandler(prefs);
    }
    ~ScopedMemoryPrefs() { Utility::PrefsManager::RegisterHandler(nullptr); }
    MemoryPrefs& operator*() { return *prefs; }
    MemoryPrefs* operator->() { return prefs.get(); }

private:
    std::shared_ptr<MemoryPrefs> prefs;
};

} // namespace TestSupport
