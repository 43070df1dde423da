// The store stand-in's ledger on any file: never crashes; a file it takes writes back to a file it
// reads the same, and a file it refuses is kept aside unchanged.
#include "engine/sdk/store/StoreLedger.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The process id keeps parallel fuzzing processes out of each other's folder.
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("store-ledger-fuzz-" + std::to_string(getpid()));
    // Files left by the previous input, such as one kept aside, must be gone before this run
    // starts.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "store-ledger.json";
    // The untouched copy is what a file kept aside is compared with later.
    const std::string input(reinterpret_cast<const char*>(data), size);
    {
        // The inner scope closes and flushes the stream before Load reads the file; binary mode
        // keeps the bytes as given.
        std::ofstream out(file, std::ios::binary);
        out << input;
    }
    Engine::Sdk::StoreLedger ledger(file, [](const std::string&) {});
    ledger.Load();
    if (!ledger.KeptAside().empty())
    {
        if (ReadFile(ledger.KeptAside()) != input)
        {
            std::abort();
        }
        return 0;
    }
    if (!ledger.Save())
    {
        std::abort();
    }
    // This is a copy of the list, held to compare with what a second ledger loads from the saved
    // file.
    const auto taken = ledger.Transactions();
    Engine::Sdk::StoreLedger again(file, [](const std::string&) {});
    again.Load();
    // Equal sizes are settled first, so the loop below can index both lists with i.
    if (!again.KeptAside().empty() || again.Transactions().size() != taken.size())
    {
        std::abort();
    }
    for (size_t i = 0; i < taken.size(); ++i)
    {
        const auto& a = taken[i];
        const auto& b = again.Transactions()[i];
        if (a.id != b.id || a.productId != b.productId || a.storeSpecificId != b.storeSpecificId ||
            a.status != b.status)
        {
            std::abort();
        }
    }
    return 0;
}
