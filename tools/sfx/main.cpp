// sfx RECIPE.json OUT.wav: renders one sound recipe into a WAV file.

#include "tools/sfx/Synth.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: sfx RECIPE.json OUT.wav\n";
        return 2;
    }
    try
    {
        Sfx::RenderFile(argv[1], argv[2]);
    }
    catch (const std::exception& e)
    {
        std::cerr << "sfx: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
