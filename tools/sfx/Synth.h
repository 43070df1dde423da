#pragma once

// Sound synthesis from small JSON recipes: one-shot effects made of layered voices, and music
// loops made of chords, a bass, a melody, an arpeggio and drums. The output is 16-bit PCM.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace Sfx
{

// A recipe that cannot be rendered: the message says what and where.
class RecipeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Rendered sound: interleaved samples in -1..1.
struct Sound
{
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;
    // Length in seconds.
    double Seconds() const { return samples.size() / static_cast<double>(channels) / sampleRate; }
};

// The frequency of a note name ("A4" is 440 Hz, "C#5", "Bb3"); throws RecipeError when unreadable.
double NoteFrequency(const std::string& name);
// Renders a recipe ("type": "effect" or "music").
Sound Render(const nlohmann::json& recipe);
// Writes a sound as a 16-bit PCM WAV file; throws RecipeError on a write failure.
void WriteWav(const Sound& sound, const std::filesystem::path& file);
// Reads, renders and writes one recipe file.
void RenderFile(const std::filesystem::path& recipe, const std::filesystem::path& wav);

} // namespace Sfx
