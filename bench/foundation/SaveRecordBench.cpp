// Writing, flushing and reading back the saved record of a grown-up player: 50 heroes, 50 weapons,
// 40 stages, 60 inventory items, a shop with offers, timers and dictionaries, chests with cooldowns.
#include "engine/io/PrefsStore.h"
#include "game/foundation/RecordJson.h"
#include "game/foundation/SerializableDateTime.h"
#include "game/foundation/SerializableDictionary.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <unistd.h>

namespace
{
using Utility::DateTime;
using Utility::Serialization::RecordJson;
using Utility::Serialization::DateTime::SerializableDateTime;
using Utility::Serialization::Dictionary::SerializableDictionary;

// Builds one large save record with fixed values and times its way to JSON text, to disk and back.
// The structs give the record its shape, MakeRecord fills it, and RecordJson turns it into the
// text that PrefsStore keeps under the key savestate. The benchmarks that touch the disk work in a
// temporary folder named after the process id, and let the store go out of scope before they
// delete that folder. One of them also times a plain SQLite commit of the same document, as a
// yardstick.
enum class Currency
{
    Soft,
    Hard,
    Orbs,
};

struct Production
{
    float rate = 0;
    SerializableDateTime lastRefresh;
    // The macro knows only the fields named here, so a new field has to be added to this list as
    // well as to the struct.
    RC_RECORD(Production, rate, lastRefresh)
};
struct CurrencyRecord
{
    Currency currency = Currency::Soft;
    int amount = 0;
    // Null by default; MakeRecord gives each currency an object of its own.
    std::shared_ptr<Production> production;
    RC_RECORD(CurrencyRecord, currency, amount, production)
};
struct CurrencyState
{
    std::vector<CurrencyRecord> currencies;
    RC_RECORD(CurrencyState, currencies)
};
// MakeRecord fills this by position, so swapping two fields of one type, such as level and shards,
// would still compile but exchange their values.
struct OwnedRecord
{
    std::string id;
    int level = 0;
    int shards = 0;
    bool unlocked = false;
    bool seen = false;
    RC_RECORD(OwnedRecord, id, level, shards, unlocked, seen)
};
// Serves both heroes and weapons; the two differ only in the prefix of their ids.
struct RosterState
{
    std::vector<OwnedRecord> owned;
    std::string selected;
    RC_RECORD(RosterState, owned, selected)
};
struct StageRecord
{
    std::string id;
    int stars = 0;
    bool completed = false;
    bool sideQuestDone = false;
    // Empty when no side reward was taken. MakeRecord sets it for 14 of the 40 stages, so both
    // cases are written and read.
    std::optional<SerializableDateTime> lastSideReward;
    RC_RECORD(StageRecord, id, stars, completed, sideQuestDone, lastSideReward)
};
struct StageState
{
    std::vector<StageRecord> stages;
    int dailyOrbs = 0;
    SerializableDateTime orbReset;
    RC_RECORD(StageState, stages, dailyOrbs, orbReset)
};
struct Item
{
    std::string id;
    int amount = 0;
    RC_RECORD(Item, id, amount)
};
struct InventoryState
{
    std::vector<Item> items;
    RC_RECORD(InventoryState, items)
};
struct TimedOffer
{
    std::string offerId;
    SerializableDateTime end;
    bool presented = false;
    RC_RECORD(TimedOffer, offerId, end, presented)
};
struct ShopState
{
    std::vector<TimedOffer> hotOffers;
    std::vector<TimedOffer> specialOffers;
    SerializableDictionary<int, int> tierPerType;
    SerializableDictionary<std::string, int> usedHeroes;
    SerializableDictionary<std::string, int> usedWeapons;
    std::vector<std::string> boughtOffers;
    int defeatsInRow = 0;
    SerializableDateTime adOfferCooldown;
    int adOfferTier = 0;
    RC_RECORD(ShopState, hotOffers, specialOffers, tierPerType, usedHeroes, usedWeapons, boughtOffers,
              defeatsInRow, adOfferCooldown, adOfferTier)
};
struct ChestRecord
{
    std::string id;
    SerializableDateTime cooldownEnd;
    int opened = 0;
    RC_RECORD(ChestRecord, id, cooldownEnd, opened)
};
struct ChestState
{
    std::vector<ChestRecord> chests;
    std::vector<std::string> hotChests;
    SerializableDateTime hotChestsEnd;
    RC_RECORD(ChestState, chests, hotChests, hotChestsEnd)
};
struct ArenaState
{
    std::string hero;
    std::vector<std::string> weapons;
    RC_RECORD(ArenaState, hero, weapons)
};
struct TutorialState
{
    int phase = 0;
    int step = 0;
    RC_RECORD(TutorialState, phase, step)
};
// Every part is a pointer that starts out null, and a copy of the record shares its parts with the
// original. The save benchmarks write through tutorialState, so MakeRecord has to fill it.
struct GrownUpSave
{
    std::shared_ptr<ArenaState> arenaState;
    std::shared_ptr<ChestState> chestState;
    std::shared_ptr<CurrencyState> currencyState;
    std::shared_ptr<RosterState> heroState;
    std::shared_ptr<InventoryState> inventoryState;
    std::shared_ptr<ShopState> shopState;
    std::shared_ptr<StageState> stageState;
    std::shared_ptr<TutorialState> tutorialState;
    std::shared_ptr<RosterState> weaponState;
    RC_RECORD(GrownUpSave, arenaState, chestState, currencyState, heroState, inventoryState, shopState,
              stageState, tutorialState, weaponState)
};

// The date is fixed rather than taken from the clock, so every call gives the same content and the
// text size can be compared between runs.
GrownUpSave MakeRecord()
{
    DateTime now(2026, 12, 26, 8, 30, 0);
    GrownUpSave save;
    save.arenaState =
        std::make_shared<ArenaState>(ArenaState{"hero_knight", {"sword_fire", "bow_ice", "", "staff_earth"}});
    save.chestState = std::make_shared<ChestState>();
    for (int i = 0; i < 6; ++i)
    {
        // Cooldowns end an hour apart, from 8:30 for chest 0 to 13:30 for chest 5.
        save.chestState->chests.push_back({"chest_" + std::to_string(i), now.AddHours(i), i * 3});
    }
    save.chestState->hotChests = {"chest_hot_1", "chest_hot_2", "chest_hot_3"};
    save.chestState->hotChestsEnd = now.AddDays(1);
    save.currencyState = std::make_shared<CurrencyState>();
    for (Currency c : {Currency::Soft, Currency::Hard, Currency::Orbs})
    {
        auto production = std::make_shared<Production>(Production{0.25f, now});
        save.currencyState->currencies.push_back({c, 123456, production});
    }
    auto roster = [](const std::string& prefix)
    {
        auto state = std::make_shared<RosterState>();
        for (int i = 0; i < 50; ++i)
        {
            // Levels run from 1 to 30 and start over: entry 29 has level 30, entry 30 has level 1.
            // Every third entry from 0 on is locked, 17 of the 50.
            state->owned.push_back({prefix + std::to_string(i), i % 30 + 1, i * 17, i % 3 != 0, i % 2 == 0});
        }
        state->selected = prefix + "0";
        return state;
    };
    save.heroState = roster("hero_");
    save.weaponState = roster("weapon_");
    save.inventoryState = std::make_shared<InventoryState>();
    for (int i = 0; i < 60; ++i)
    {
        save.inventoryState->items.push_back({"shard_item_" + std::to_string(i), i * 11});
    }
    save.shopState = std::make_shared<ShopState>();
    for (int i = 0; i < 4; ++i)
    {
        // The four hot offers end at 14:30, 15:30, 16:30 and 17:30 on the day of the record.
        save.shopState->hotOffers.push_back(
            {"hot_offer_" + std::to_string(i), now.AddHours(6 + i), i % 2 == 0});
        save.shopState->specialOffers.push_back({"special_" + std::to_string(i), now.AddDays(2), false});
    }
    for (int i = 0; i < 12; ++i)
    {
        // The keys 10 to 21 are all different, so twelve entries remain; their values go round
        // from 0 to 3.
        save.shopState->tierPerType.Set(10 + i, i % 4);
        save.shopState->usedHeroes.Set("hero_" + std::to_string(i), i * 2);
        save.shopState->usedWeapons.Set("weapon_" + std::to_string(i), i * 3);
        save.shopState->boughtOffers.push_back("offer_" + std::to_string(i));
    }
    save.shopState->adOfferCooldown = now.AddMinutes(45);
    save.stageState = std::make_shared<StageState>();
    for (int i = 0; i < 40; ++i)
    {
        StageRecord stage{"stage_" + std::to_string(i), i % 4, true, i % 2 == 0, std::nullopt};
        if (i % 3 == 0)
        {
            // The reward lies as many days back as the stage's number: stage 3 gets 23 December,
            // stage 39 gets 17 November.
            stage.lastSideReward = SerializableDateTime(now.AddDays(-i));
        }
        save.stageState->stages.push_back(stage);
    }
    save.stageState->orbReset = now.Date();
    save.tutorialState = std::make_shared<TutorialState>(TutorialState{8, 0});
    return save;
}

void BM_WriteSaveRecord(benchmark::State& state)
{
    // Made before the loop, so that only the writing is timed. The record does not change
    // afterwards, so bytes is the same after every pass.
    GrownUpSave save = MakeRecord();
    size_t bytes = 0;
    for (auto _ : state)
    {
        std::string text = RecordJson::Write(save);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteSaveRecord);

void BM_ReadSaveRecord(benchmark::State& state)
{
    GrownUpSave save = MakeRecord();
    std::string text = RecordJson::Write(save);
    for (auto _ : state)
    {
        auto back = RecordJson::Read<GrownUpSave>(text);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_ReadSaveRecord);

// What a save costs: write the record, keep the replaced one as the previous record, and commit both
// in one transaction to prefs.sqlite3 (WAL, synchronous=FULL) on the machine's temporary folder.
void BM_SaveAndFlush(benchmark::State& state)
{
    auto folder = std::filesystem::temp_directory_path() / ("rc_bench_save_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    {
        // The inner block ends the store's life before the folder is removed below.
        auto store = Engine::PrefsStore::Open(folder / "prefs.sqlite3");
        GrownUpSave save = MakeRecord();
        int round = 0;
        for (auto _ : state)
        {
            // A new step in every round makes each saved text differ from the one it replaces.
            save.tutorialState->step = ++round;
            std::string text = RecordJson::Write(save);
            // The old text must be fetched before savestate is overwritten, or the previous record
            // would equal the new one. It is fetched for both arguments; only storing it depends
            // on the argument. In a new store the first round finds nothing to keep.
            if (auto replaced = store->GetString("savestate"); replaced && state.range(0) != 0)
            {
                store->SetString("savestate.previous", *replaced);
            }
            store->SetString("savestate", text);
            if (!store->Flush())
            {
                state.SkipWithError("flush failed");
                // SkipWithError only marks the run as failed. Leaving by break rather than return
                // still reaches the removal of the folder.
                break;
            }
        }
    }
    // The library may call this function several times, with other iteration counts and arguments;
    // each call then starts without a saved text.
    std::filesystem::remove_all(folder);
}
// Argument 1: with the previous record kept (as the save service does); 0: the record alone.
BENCHMARK(BM_SaveAndFlush)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The reference of a save: the same document dumped by nlohmann::json and committed as one row in
// one transaction to a plain SQLite database (WAL, synchronous=FULL). Every iteration times the
// game's save (with the previous record kept) and the reference in turn; the counters give their
// medians and the ratio of the medians.
void BM_SaveAgainstReference(benchmark::State& state)
{
    auto folder = std::filesystem::temp_directory_path() / ("rc_bench_save_ref_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::vector<double> game, reference;
    {
        auto store = Engine::PrefsStore::Open(folder / "prefs.sqlite3");
        sqlite3* db = nullptr;
        sqlite3_open((folder / "reference.sqlite3").c_str(), &db);
        // The synchronous setting belongs to the connection, so it is made on the same one that
        // commits in the loop.
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                     "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* put = nullptr;
        // Prepared once, so the loop does not pay for parsing the insert. The key is the primary
        // key, so each insert replaces the row and the table stays at one.
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES ('savestate', ?)", -1, &put,
                           nullptr);
        GrownUpSave save = MakeRecord();
        nlohmann::json document = nlohmann::json::parse(RecordJson::Write(save));
        int round = 0;
        using Clock = std::chrono::steady_clock;
        for (auto _ : state)
        {
            const auto start = Clock::now();
            save.tutorialState->step = ++round;
            std::string text = RecordJson::Write(save);
            if (auto replaced = store->GetString("savestate"))
            {
                store->SetString("savestate.previous", *replaced);
            }
            store->SetString("savestate", text);
            const bool flushed = store->Flush();
            const auto saved = Clock::now();
            // Changes the reference just as the record was changed. The names must match those in
            // the written text: operator[] would add a missing member and leave the old step as it
            // was. This falls after saved, so it counts towards the reference.
            document["tutorialState"]["step"] = round;
            const std::string dumped = document.dump();
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            // SQLITE_STATIC makes SQLite use the buffer without copying it, so dumped has to live
            // and stay unchanged until the step is done.
            sqlite3_bind_text(put, 1, dumped.data(), static_cast<int>(dumped.size()), SQLITE_STATIC);
            const bool stepped = sqlite3_step(put) == SQLITE_DONE;
            // SQLite refuses a new binding on a stepped statement until it is reset, so the next
            // pass depends on this.
            sqlite3_reset(put);
            const bool committed = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
            const auto done = Clock::now();
            if (!flushed || !stepped || !committed)
            {
                state.SkipWithError(!flushed ? "flush failed" : "the reference commit failed");
                break;
            }
            // Only passes in which both saves succeeded are kept, so the two lists have equal
            // length.
            game.push_back(std::chrono::duration<double>(saved - start).count());
            reference.push_back(std::chrono::duration<double>(done - saved).count());
            // With manual time the benchmark's own figure is the game's save alone; the reference
            // shows up only in the counters.
            state.SetIterationTime(game.back());
        }
        // The statement goes first, because sqlite3_close fails with SQLITE_BUSY while one is
        // still open.
        sqlite3_finalize(put);
        sqlite3_close(db);
    }
    std::filesystem::remove_all(folder);
    // Takes a copy, since sorting would reorder the caller's list. An even count gives the upper
    // of the two middle values: 1, 2, 3, 4 gives 3. An empty list gives 0.
    const auto median = [](std::vector<double> v)
    {
        if (v.empty())
            return 0.0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double gameMedian = median(game), referenceMedian = median(reference);
    state.counters["game_us"] = gameMedian * 1e6;
    state.counters["reference_us"] = referenceMedian * 1e6;
    // Above 1 the game's save is the slower one. It is 0 when no reference time was collected.
    state.counters["ratio"] = referenceMedian > 0 ? gameMedian / referenceMedian : 0;
}
BENCHMARK(BM_SaveAgainstReference)->UseManualTime()->Unit(benchmark::kMicrosecond);

// What creating the store costs on a player's first start: open it in a new folder, set the
// first values and commit them.
void BM_CreateStoreInNewFolder(benchmark::State& state)
{
    const auto root =
        std::filesystem::temp_directory_path() / ("rc_bench_create_" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    int round = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        // Each pass has a folder of its own, so Open always has to create the database.
        const auto folder = root / std::to_string(++round);
        std::filesystem::create_directories(folder);
        state.ResumeTiming();
        {
            // The block closes the store before the timer is paused, so closing is part of the
            // measured time.
            auto store = Engine::PrefsStore::Open(folder / "prefs.sqlite3");
            store->SetInt("language", 1);
            store->SetFloat("MusicVolume", -6);
            if (!store->Flush())
            {
                state.SkipWithError("flush failed");
                break;
            }
        }
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
    }
    std::filesystem::remove_all(root);
}
// Waiting for the disk hardly shows in CPU time, so the wall clock decides.
BENCHMARK(BM_CreateStoreInNewFolder)->UseRealTime()->Unit(benchmark::kMicrosecond);

// What a start-up read costs: open the store, take the text and read the record.
void BM_OpenAndLoad(benchmark::State& state)
{
    auto folder = std::filesystem::temp_directory_path() / ("rc_bench_load_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    {
        // Fills the database once and closes it, so the timed passes find a finished file.
        auto store = Engine::PrefsStore::Open(folder / "prefs.sqlite3");
        GrownUpSave save = MakeRecord();
        store->SetString("savestate", RecordJson::Write(save));
        store->Flush();
    }
    for (auto _ : state)
    {
        // Opened afresh in every pass and closed at its end, so both are measured along with the
        // read.
        auto store = Engine::PrefsStore::Open(folder / "prefs.sqlite3");
        auto back = RecordJson::Read<GrownUpSave>(store->GetString("savestate").value_or(""));
        benchmark::DoNotOptimize(back);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_OpenAndLoad)->Unit(benchmark::kMicrosecond);
} // namespace
