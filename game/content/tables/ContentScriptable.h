#pragma once

#include "engine/core/MainThread.h"
#include "engine/core/SharedTask.h"
#include "engine/core/Task.h"
#include "engine/core/ThreadAside.h"
#include "engine/io/Resources.h"
#include "game/content/tables/SheetSource.h"

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Content
{

// The base of a read-only content table T (T names itself: CRTP). The import step parses the
// sheets into a table and writes it as the packaged resource "Content/<T>.json"; at run time
// Instance() loads that resource on first use, and the table never changes afterwards.
// T provides `static constexpr std::string_view TypeName`, `Parse`, and the packaged form:
// `std::string ToPackagedJson() const` and `bool FromPackagedJson(std::string_view)`.
// How a table's Load() joins start-up: the start-up composition installs the join of its `Content`
// phase here, since the tables sit below the start-up sequencer. Without one, Load() only loads.
struct ContentLoading
{
    static inline std::function<void(Engine::SharedTask<>)> joinContentPhase;
};

template <typename T> class ContentScriptable
{
public:
    // Display flag for authoring tools; no game logic reads it.
    bool showData = false;

    virtual ~ContentScriptable() = default;

    // Fills the table's records from its sheets; throws ImportError on a failure.
    virtual void Parse(const SheetSource& sheets) = 0;

    // This table after parsing the sheets (the import step's entry).
    T& LoadAndParse(const SheetSource& sheets)
    {
        Parse(sheets);
        return static_cast<T&>(*this);
    }

    // The loaded table; loads the packaged resource on the first access. Null when the resource
    // is missing or does not read (the next access tries again).
    static const T* Instance()
    {
        TakeAhead();
        auto& slot = Slot();
        if (!slot)
        {
            slot = LoadPackaged();
        }
        return slot.get();
    }

    // Reads the packaged resource on a worker thread and keeps the result on the main thread
    // (replacing a loaded table, or clearing it when the resource is missing or does not read).
    static Engine::Task<> LoadAsync()
    {
        TakeAhead();
        Engine::TaskCompletionSource<std::shared_ptr<T>> read;
        std::thread(
            [read, file = GetResourceFile()]() mutable
            {
                std::shared_ptr<T> table;
                if (auto text = Engine::Resources::ReadText(file))
                {
                    table = FromPackaged(*text);
                }
                Engine::MainThread::Post([read, table]() mutable { read.TrySetResult(table); });
            })
            .detach();
        auto shared = read.GetTask();
        std::shared_ptr<T> table = co_await shared;
        Slot().reset(table ? new T(std::move(*table)) : nullptr);
    }

    // Starts LoadAsync at once and makes start-up's `Content` phase wait for it.
    static void Load()
    {
        Engine::SharedTask<> task(LoadAsync());
        if (ContentLoading::joinContentPhase)
        {
            ContentLoading::joinContentPhase(task);
        }
    }

    // "Content/" + the table's type name.
    static std::string GetPath() { return "Content/" + std::string(T::TypeName); }
    // The packaged file of the table, relative to the resource folder.
    static std::string GetResourceFile() { return GetPath() + ".json"; }

    // The table read from packaged text; null when the text does not read as this table or holds
    // values the game cannot play (the import refuses those too). `problem`, when given, says why.
    static std::unique_ptr<T> FromPackaged(std::string_view text, std::string* problem = nullptr)
    {
        auto table = std::make_unique<T>();
        if (!table->FromPackagedJson(text))
        {
            if (problem != nullptr)
            {
                *problem = "does not read as the table";
            }
            return nullptr;
        }
        if constexpr (requires(const T& t) { t.Problem(); })
        {
            if (auto found = table->Problem())
            {
                if (problem != nullptr)
                {
                    *problem = *found;
                }
                return nullptr;
            }
        }
        return table;
    }

    // Why the last load found no table ("" after a load that found one, or before any load).
    static const std::string& LoadProblem()
    {
        TakeAhead();
        return LastProblem();
    }

    // Forgets the loaded table, so that the next access loads it again (tests, resource folder changes).
    static void Unload()
    {
        TakeAhead();
        Slot().reset();
    }

    // ReadAhead's part: reads the packaged table into the read ahead (on the reading thread).
    static void ReadIntoAhead() { Ahead().table = ReadPackaged(Ahead().problem); }
    // ReadAhead's part: the first access takes the read ahead once `done` (on this thread).
    static void ExpectAhead(std::shared_future<void> done)
    {
        TakeAhead();
        Ahead() = {};
        AheadDone() = std::move(done);
    }

    // Sets the display flag.
    void ShowData() { showData = true; }
    // Clears the display flag.
    void HideData() { showData = false; }

private:
    static std::unique_ptr<T>& Slot()
    {
        static std::unique_ptr<T> instance;
        return instance;
    }

    static std::string& LastProblem()
    {
        static std::string problem;
        return problem;
    }

    static std::unique_ptr<T> ReadPackaged(std::string& problem)
    {
        auto text = Engine::Resources::ReadText(GetResourceFile());
        if (!text)
        {
            problem = GetResourceFile() + " is missing";
            return nullptr;
        }
        std::string why;
        auto table = FromPackaged(*text, &why);
        problem = table ? std::string() : GetResourceFile() + ": " + why;
        return table;
    }

    static std::unique_ptr<T> LoadPackaged() { return ReadPackaged(LastProblem()); }

    // A table read on another thread, and the sign that the read is done.
    struct AheadRead
    {
        std::unique_ptr<T> table;
        std::string problem;
    };
    static AheadRead& Ahead()
    {
        static AheadRead read;
        return read;
    }
    static std::shared_future<void>& AheadDone()
    {
        static std::shared_future<void> done;
        return done;
    }

    // Keeps a read ahead as the loaded table, unless one is loaded already, once it is done.
    static void TakeAhead()
    {
        auto& done = AheadDone();
        if (!done.valid())
        {
            return;
        }
        done.wait();
        done = {};
        if (!Slot())
        {
            Slot() = std::move(Ahead().table);
            LastProblem() = std::move(Ahead().problem);
        }
        Ahead() = {};
    }
};

// Reads the tables on another thread, one after the other, while this one goes on; each table's
// first access takes its read, waiting for it when it is not done. The reads end before the process
// does.
template <typename... Tables> void ReadAhead()
{
    auto reads = std::make_shared<std::packaged_task<void()>>([] { (Tables::ReadIntoAhead(), ...); });
    std::shared_future<void> done = reads->get_future().share();
    // Before the reads start: the tables' reads ahead are theirs from then on.
    (Tables::ExpectAhead(done), ...);
    Engine::StartThreadAside([reads] { (*reads)(); });
    // Made after the tables' reads, so gone before them at exit.
    static struct Waiter
    {
        std::vector<std::shared_future<void>> reads;
        ~Waiter()
        {
            for (auto& read : reads)
            {
                read.wait();
            }
        }
    } waiter;
    waiter.reads.push_back(done);
}

} // namespace Content
