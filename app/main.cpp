#include "app/GameRun.h"
#include "app/automation/CommandLine.h"

#include <cstdlib>
#include <iostream>
#include <malloc.h>

int main(int argc, char** argv)
{
    // The software renderer's textures and surfaces come from the heap instead of a mapping each:
    // unmapping one interrupts every processor that runs the game's threads, and a texture made
    // again reuses pages already in place.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    std::vector<std::string> args(argv + 1, argv + argc);
    auto result = App::CommandLine::Parse(args,
                                          [](const char* name) -> std::optional<std::string>
                                          {
                                              const char* value = std::getenv(name);
                                              return value != nullptr ? std::optional<std::string>(value)
                                                                      : std::nullopt;
                                          });
    if (result.helpRequested)
    {
        std::cout << App::CommandLine::Usage();
        return 0;
    }
    if (!result.options)
    {
        std::cerr << "runechain: " << result.error << "\n" << App::CommandLine::Usage();
        return 2;
    }
    return App::RunGame(*result.options);
}
