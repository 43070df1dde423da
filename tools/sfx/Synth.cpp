/*
 * Renders JSON recipes into sound and stores it as 16-bit WAV. RenderFile parses a recipe, Render
 * sends it to RenderEffect, which sums layers into one growing buffer, or to RenderMusic, which
 * mixes tracks into a stereo loop of fixed length, and WriteWav saves the samples. Both renderers
 * mix freely and scale the peak to the recipe's volume at the end. Bad recipe values raise
 * RecipeError, to which RenderFile adds the recipe's path. Each sound starts one Noise generator
 * and shares it by reference, so reordering layers or tracks changes the noise each receives.
 */
#include "tools/sfx/Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace Sfx
{

namespace
{

constexpr double Pi = 3.14159265358979323846;
// Samples per second for all the timing here; seconds times Rate gives a sample index. The
// renderers do not set Sound's sampleRate, so its default has to agree with this or the file plays
// at another pitch.
constexpr int Rate = 44100;

// A small deterministic generator, so that the same recipe always gives the same file.
struct Noise
{
    // Must not be zero: the shifts and xors below would then produce zero for good.
    uint32_t state = 0x9E3779B9u;
    float Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing by 2^31 and subtracting 1 maps the 32-bit state onto -1 to 1.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// Reads an optional number. Both bounds are inclusive and apply only to a value present in the
// recipe; the fallback is returned as given. A gain of 5 against a limit of 4 throws instead of
// being clamped.
double Number(const nlohmann::json& j, const char* key, double fallback, double lo = -1e9, double hi = 1e9)
{
    // The presence test has to come first, because operator[] on a const json requires the key to
    // exist.
    if (!j.contains(key))
        return fallback;
    if (!j[key].is_number())
        throw RecipeError(std::string("\"") + key + "\" must be a number");
    const double v = j[key].get<double>();
    if (!std::isfinite(v) || v < lo || v > hi)
        throw RecipeError(std::string("\"") + key + "\" is out of range");
    return v;
}

std::string Text(const nlohmann::json& j, const char* key, const std::string& fallback)
{
    if (!j.contains(key))
        return fallback;
    if (!j[key].is_string())
        throw RecipeError(std::string("\"") + key + "\" must be a text");
    return j[key].get<std::string>();
}

// Accepts either hertz or a note name, so 440 and "A4" mean the same pitch.
double Frequency(const nlohmann::json& v)
{
    if (v.is_number())
        return v.get<double>();
    if (v.is_string())
        return NoteFrequency(v.get<std::string>());
    throw RecipeError("a note must be a frequency or a note name");
}

// One oscillator sample at a phase in cycles.
float Wave(const std::string& wave, double phase, double duty, Noise& noise)
{
    // Keeps only the fraction of the cycle, so phase may grow without limit: 3.25 becomes 0.25.
    const double p = phase - std::floor(phase);
    if (wave == "sine")
        return static_cast<float>(std::sin(2 * Pi * p));
    if (wave == "square") // a pulse without a DC offset, whatever its duty
        return static_cast<float>(0.7 * ((p < duty ? 1.0 : -1.0) - (2 * duty - 1)));
    if (wave == "triangle")
        return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    if (wave == "saw")
        return static_cast<float>(2 * p - 1) * 0.7f;
    if (wave == "noise")
        return noise.Next();
    if (wave == "bell") // a sine with a soft inharmonic partial
        return static_cast<float>(0.8 * std::sin(2 * Pi * p) + 0.25 * std::sin(2 * Pi * p * 2.76));
    throw RecipeError("unknown wave \"" + wave + "\"");
}

// Attack, decay to sustain, hold, release: the level of an envelope at time t of a note
// lasting `length` seconds before its release.
double Envelope(double t, double length, double attack, double decay, double sustain, double release)
{
    if (t < 0)
        return 0;
    // Rises from 0 to 1 in the attack, then falls in a straight line to sustain. With attack 0.1,
    // decay 0.2 and sustain 0.5, time 0.2 gives 1 - 0.5 * 0.1 / 0.2 = 0.75.
    double level;
    if (t < attack)
        level = t / attack;
    else if (t < attack + decay)
        level = 1 - (1 - sustain) * (t - attack) / decay;
    else
        level = sustain;
    if (t > length)
    {
        // Fraction of the release that has passed. The floor on release avoids dividing by zero.
        const double r = (t - length) / std::max(release, 1e-4);
        if (r >= 1)
            return 0;
        // The level reached at the release point, falling away.
        const double atRelease = Envelope(length, length + 1, attack, decay, sustain, release);
        // The call above passes length + 1, so its time lies before its release point and it does
        // not recurse again. It also lets a note released during its attack fade from the level it
        // had reached. The squared factor falls fast at first: halfway through the release a
        // quarter of the level is left.
        return atRelease * (1 - r) * (1 - r);
    }
    return level;
}

// One layer of an effect, added into the buffer.
void RenderLayer(const nlohmann::json& layer, std::vector<float>& out, Noise& noise)
{
    if (!layer.is_object())
        throw RecipeError("a layer must be an object");
    const std::string wave = Text(layer, "wave", "sine");
    const double delay = Number(layer, "delay", 0, 0, 30);
    const double gain = Number(layer, "gain", 0.5, 0, 4);
    // The lower limits on attack and decay stay above zero because Envelope divides by both.
    const double attack = Number(layer, "attack", 0.005, 0.0001, 10);
    const double decay = Number(layer, "decay", 0.1, 0.0001, 30);
    const double sustain = Number(layer, "sustain", 0, 0, 1);
    const double hold = Number(layer, "hold", 0, 0, 30);
    const double release = Number(layer, "release", 0.05, 0.0001, 10);
    const double duty = Number(layer, "duty", 0.5, 0.01, 0.99);
    const double lowpass = Number(layer, "lowpass", 0, 0, 20000);
    const double vibRate = Number(layer, "vibratoRate", 0, 0, 50);
    const double vibDepth = Number(layer, "vibratoDepth", 0, 0, 1);
    // A layer is a note, or an arpeggio of notes `step` seconds apart.
    std::vector<double> freqs;
    // "notes" takes precedence over "freq"; with neither, the layer plays 440 Hz.
    if (layer.contains("notes"))
    {
        if (!layer["notes"].is_array() || layer["notes"].empty())
            throw RecipeError("\"notes\" must be a list of notes");
        for (const auto& n : layer["notes"])
            freqs.push_back(Frequency(n));
    }
    else
        freqs.push_back(layer.contains("freq") ? Frequency(layer["freq"]) : 440.0);
    const double step = Number(layer, "step", 0.08, 0, 10);
    // The ratio is taken from the first note and applied to each one, so an arpeggio glides by a
    // common interval. Notes 440 and 880 with freqEnd 220 give 0.5, and the second note ends at
    // 440.
    const double ratio = layer.contains("freqEnd") ? Frequency(layer["freqEnd"]) / freqs.front() : 1.0;
    const double noteLength = attack + decay + hold;
    for (size_t n = 0; n < freqs.size(); ++n)
    {
        const double start = delay + step * static_cast<double>(n);
        const double total = noteLength + release;
        const size_t first = static_cast<size_t>(start * Rate);
        const size_t count = static_cast<size_t>(total * Rate);
        // The buffer only grows, so layers can come in any order and a delay leaves silence in
        // front. New samples are zero, ready to be added to.
        if (out.size() < first + count)
            out.resize(first + count, 0.0f);
        double phase = 0, lp = 0;
        // Coefficient of a one-pole low-pass: 1000 Hz gives about 0.133. With lowpass 0 it is 1,
        // and the filter then passes each sample unchanged.
        const double alpha = lowpass > 0 ? 1 - std::exp(-2 * Pi * lowpass / Rate) : 1;
        for (size_t i = 0; i < count; ++i)
        {
            const double t = static_cast<double>(i) / Rate;
            // The pitch glides exponentially to `freqEnd` over the note.
            const double glide = std::pow(ratio, std::min(1.0, t / std::max(noteLength, 1e-4)));
            const double vib = 1 + vibDepth * std::sin(2 * Pi * vibRate * t);
            // Phase is accumulated step by step instead of computed as frequency times time, so
            // that glide and vibrato change the pitch without a jump in the wave.
            phase += freqs[n] * glide * vib / Rate;
            double s = Wave(wave, phase, duty, noise);
            lp += alpha * (s - lp);
            s = lp;
            // Adds rather than assigns, since notes overlap when step is shorter than a note and
            // layers share the buffer.
            out[first + i] += static_cast<float>(s * gain * Envelope(t, noteLength, attack, decay, sustain, release));
        }
    }
}

// A small room: four combs and two all-passes (Schroeder), for the music's sense of space.
class Reverb
{
public:
    // roomSize scales the comb delays but not the all-pass delays. It must leave each comb at
    // least one sample, because Process takes the position modulo the buffer size.
    explicit Reverb(double roomSize)
    {
        for (int d : {1557, 1617, 1491, 1422})
            combs.push_back({std::vector<float>(static_cast<size_t>(d * roomSize), 0.0f), 0, 0});
        for (int d : {225, 556})
            allpasses.push_back({std::vector<float>(static_cast<size_t>(d), 0.0f), 0});
    }
    // Feeds one sample through the four combs side by side and then through the all-pass stages in
    // series. State carries over between calls, so samples must arrive in time order.
    float Process(float in)
    {
        float sum = 0;
        for (auto& c : combs)
        {
            // The slot at pos holds what was written one full buffer length ago: it is read as the
            // delayed output, then overwritten.
            float& y = c.buf[c.pos];
            // A low-pass inside the feedback path, so high frequencies fade sooner than low ones
            // with each trip round the buffer. The 0.78 below stays under 1, which makes the tail
            // die away.
            c.filter = y * 0.7f + c.filter * 0.3f;
            const float out = y;
            y = in + c.filter * 0.78f;
            c.pos = (c.pos + 1) % c.buf.size();
            sum += out;
        }
        float x = sum * 0.25f;
        for (auto& a : allpasses)
        {
            float& b = a.buf[a.pos];
            const float out = -x + b;
            b = x + b * 0.5f;
            a.pos = (a.pos + 1) % a.buf.size();
            x = out;
        }
        return x;
    }

private:
    struct Comb
    {
        std::vector<float> buf;
        size_t pos;
        // The comb's last low-passed value, kept for the next sample.
        float filter;
    };
    struct AllPass
    {
        std::vector<float> buf;
        size_t pos;
    };
    std::vector<Comb> combs;
    std::vector<AllPass> allpasses;
};

// The notes of a chord symbol ("C", "Am", "F#m7", "Gsus4") above a root octave.
std::vector<double> ChordTones(const std::string& symbol, int octave)
{
    if (symbol.empty())
        throw RecipeError("an empty chord");
    // Splits the symbol into a root of one letter with an optional # or b, and the remaining kind:
    // "F#m7" gives "F#" and "m7". An empty kind means a major chord, and NoteFrequency rejects an
    // unknown root letter.
    size_t i = 1;
    std::string root(1, symbol[0]);
    if (i < symbol.size() && (symbol[i] == '#' || symbol[i] == 'b'))
        root += symbol[i++];
    const std::string kind = symbol.substr(i);
    const double base = NoteFrequency(root + std::to_string(octave));
    // Semitones above the root. The fifth, 7, is at index 2 in each of these lists, which the bass
    // track relies on.
    std::vector<int> steps{0, 4, 7};
    if (kind == "m")
        steps = {0, 3, 7};
    else if (kind == "7")
        steps = {0, 4, 7, 10};
    else if (kind == "m7")
        steps = {0, 3, 7, 10};
    else if (kind == "maj7")
        steps = {0, 4, 7, 11};
    else if (kind == "sus4")
        steps = {0, 5, 7};
    else if (kind == "sus2")
        steps = {0, 2, 7};
    else if (!kind.empty())
        throw RecipeError("unknown chord \"" + symbol + "\"");
    // Twelve semitones double the frequency, so the fifth is the root times 2^(7/12), about 1.498.
    std::vector<double> out;
    for (int s : steps)
        out.push_back(base * std::pow(2.0, s / 12.0));
    return out;
}

// Adds a note into a stereo buffer with wrap-around, so that a loop's tails fall into its start.
struct Track
{
    // References to the shared mix: each Track adds into the same two buffers, which must outlive
    // it.
    std::vector<float>& left;
    std::vector<float>& right;
    double pan; // -1 left .. 1 right
    void Add(size_t index, float value)
    {
        // The index may run past the end and is wrapped, so the buffer must not be empty.
        const size_t n = left.size();
        const size_t k = index % n;
        // The squares of the two gains add up to 1, which keeps the loudness even across the
        // stereo field. Centre gives about 0.707 on each side, and -1 puts everything on the left.
        left[k] += value * static_cast<float>(std::sqrt((1 - pan) / 2));
        right[k] += value * static_cast<float>(std::sqrt((1 + pan) / 2));
    }
};

// A plucked string (Karplus-Strong): warm and short, for bass and arpeggios.
void Pluck(Track& t, size_t start, double freq, double seconds, double gain, Noise& noise, double brightness)
{
    // One cycle in whole samples: 110 Hz gives 400. At least two are needed, since each sample is
    // averaged with its neighbour.
    const size_t period = std::max<size_t>(2, static_cast<size_t>(Rate / freq));
    // Starts as one period of noise and is replayed in a circle. Each pass averages neighbouring
    // samples, so the high partials die first and a pitched, string-like tone remains.
    std::vector<float> ring(period);
    for (auto& s : ring)
        s = noise.Next() * 0.5f;
    const size_t count = static_cast<size_t>(seconds * Rate);
    size_t pos = 0;
    // Half of a loss factor, as it multiplies a sum of two samples. Brightness 0.3 gives 0.493 and
    // 0.8 gives 0.498, so a brighter string rings longer.
    const float keep = static_cast<float>(0.5 * (0.98 + 0.02 * brightness));
    for (size_t i = 0; i < count; ++i)
    {
        const float a = ring[pos];
        const float b = ring[(pos + 1) % period];
        ring[pos] = (a + b) * keep + (a - b) * 0.0f;
        pos = (pos + 1) % period;
        // Fades the last 2000 samples, about 45 ms, to avoid a click at the cut. The test adds to
        // i instead of subtracting from count, because count is unsigned and would wrap for a
        // short note.
        const double fade = i + 2000 > count ? (count - i) / 2000.0 : 1.0;
        t.Add(start + i, static_cast<float>(a * gain * fade));
    }
}

// Adds one enveloped note; seconds is the time until release, so the sound lasts seconds + release
// and may overlap the next note.
void Tone(Track& t, size_t start, double freq, double seconds, double gain, const std::string& wave, double attack,
          double release, Noise& noise, double vibrato = 0)
{
    const size_t count = static_cast<size_t>((seconds + release) * Rate);
    double phase = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const double tt = static_cast<double>(i) / Rate;
        // Vibrato runs at 5 Hz and grows to full depth over the first 0.3 seconds, so the note
        // starts on pitch.
        const double vib = 1 + vibrato * std::sin(2 * Pi * 5.0 * tt) * std::min(1.0, tt / 0.3);
        phase += freq * vib / Rate;
        const double env = Envelope(tt, seconds, attack, seconds * 0.5, 0.6, release);
        t.Add(start + i, static_cast<float>(Wave(wave, phase, 0.5, noise) * gain * env));
    }
}

// Synthesises one hit of the named drum from time zero. Each kind has a fixed length, so hits
// closer together than that overlap in the mix.
void Drum(Track& t, size_t start, const std::string& kind, double gain, Noise& noise)
{
    if (kind == "kick")
    {
        double phase = 0;
        for (size_t i = 0; i < static_cast<size_t>(0.35 * Rate); ++i)
        {
            const double tt = static_cast<double>(i) / Rate;
            // The pitch drops from 135 Hz at the start towards 45 Hz, which gives the beat its
            // thump.
            phase += (45 + 90 * std::exp(-tt * 30)) / Rate;
            t.Add(start + i, static_cast<float>(std::sin(2 * Pi * phase) * std::exp(-tt * 9) * gain));
        }
    }
    else if (kind == "snare")
    {
        double lp = 0;
        for (size_t i = 0; i < static_cast<size_t>(0.2 * Rate); ++i)
        {
            const double tt = static_cast<double>(i) / Rate;
            const double n = noise.Next();
            // lp follows the slow part of the noise, so n - lp below keeps the bright part, mixed
            // with a short 190 Hz tone for body.
            lp += 0.5 * (n - lp);
            const double tone = std::sin(2 * Pi * 190 * tt) * std::exp(-tt * 30);
            t.Add(start + i, static_cast<float>(((n - lp) * 0.6 + tone * 0.5) * std::exp(-tt * 18) * gain));
        }
    }
    else if (kind == "hat")
    {
        double prev = 0;
        for (size_t i = 0; i < static_cast<size_t>(0.06 * Rate); ++i)
        {
            const double tt = static_cast<double>(i) / Rate;
            const double n = noise.Next();
            // The difference of neighbouring noise samples suppresses low frequencies and leaves a
            // thin hiss.
            const double hp = n - prev;
            prev = n;
            t.Add(start + i, static_cast<float>(hp * 0.4 * std::exp(-tt * 60) * gain));
        }
    }
    else if (kind == "shaker")
    {
        for (size_t i = 0; i < static_cast<size_t>(0.09 * Rate); ++i)
        {
            const double tt = static_cast<double>(i) / Rate;
            // Half a sine over the 0.09 seconds: it swells to the middle and falls back, with no
            // sharp start.
            const double env = std::sin(Pi * std::min(1.0, tt / 0.09));
            t.Add(start + i, static_cast<float>(noise.Next() * 0.12 * env * gain));
        }
    }
    else
        throw RecipeError("unknown drum \"" + kind + "\"");
}

// A melody line: tokens "E5:1" (note and beats) or "-:0.5" (a rest), separated by spaces.
std::vector<std::pair<double, double>> Melody(const std::string& line)
{
    // Pairs of frequency and beats, with frequency 0 marking a rest. "E5:1 -:0.5 G5" gives about
    // (659.3, 1), (0, 0.5) and (784.0, 1).
    std::vector<std::pair<double, double>> notes;
    std::istringstream in(line);
    std::string token;
    while (in >> token)
    {
        // Without a colon, find returns npos, substr then takes the whole token, and the note
        // lasts one beat.
        const size_t colon = token.find(':');
        const std::string note = token.substr(0, colon);
        double beats = 1;
        if (colon != std::string::npos)
        {
            try
            {
                beats = std::stod(token.substr(colon + 1));
            }
            catch (const std::exception&)
            {
                throw RecipeError("unreadable length in \"" + token + "\"");
            }
            // The condition is written as a negation so that NaN, which stod can read, is refused
            // as well.
            if (!(beats > 0 && beats <= 64))
                throw RecipeError("bad length in \"" + token + "\"");
        }
        notes.emplace_back(note == "-" ? 0.0 : NoteFrequency(note), beats);
    }
    return notes;
}

// Checks the chords, sizes the loop from them, mixes the tracks into it, then adds reverb and
// scales the result. A recipe without tracks is accepted and gives silence.
Sound RenderMusic(const nlohmann::json& r)
{
    const double bpm = Number(r, "bpm", 96, 30, 240);
    const int beatsPerBar = static_cast<int>(Number(r, "beatsPerBar", 4, 2, 12));
    if (!r.contains("chords") || !r["chords"].is_array() || r["chords"].empty())
        throw RecipeError("a music recipe needs \"chords\", one per bar");
    std::vector<std::string> chords;
    for (const auto& c : r["chords"])
    {
        if (!c.is_string())
            throw RecipeError("every chord must be a text");
        chords.push_back(c.get<std::string>());
        ChordTones(chords.back(), 4); // every chord is checked, even when no track plays it
    }
    const int bars = static_cast<int>(chords.size());
    const double beat = 60.0 / bpm;
    // The loop lasts exactly its bars. Four chords of 4 beats at 96 bpm are 16 beats of 0.625
    // seconds, so 10 seconds or 441000 samples; what rings longer is wrapped by Track.
    const size_t length = static_cast<size_t>(bars * beatsPerBar * beat * Rate);
    std::vector<float> left(length, 0.0f), right(length, 0.0f);
    Noise noise;
    // Turns a position in beats into a sample index. Callers pass positions counted from the
    // loop's start, so rounding does not add up from step to step.
    const auto at = [&](double beats) { return static_cast<size_t>(beats * beat * Rate); };

    const nlohmann::json tracks = r.value("tracks", nlohmann::json::array());
    if (!tracks.is_array())
        throw RecipeError("\"tracks\" must be a list");
    for (const auto& tr : tracks)
    {
        if (!tr.is_object())
            throw RecipeError("a track must be an object");
        const std::string kind = Text(tr, "instrument", "");
        const double gain = Number(tr, "gain", 0.3, 0, 4);
        Track t{left, right, Number(tr, "pan", 0, -1, 1)};
        if (kind == "pad")
        {
            // Each chord held for its bar, three voices each slightly detuned for width.
            for (int b = 0; b < bars; ++b)
                for (double f : ChordTones(chords[static_cast<size_t>(b)], static_cast<int>(Number(tr, "octave", 4, 1, 7))))
                    for (double detune : {0.997, 1.003})
                        Tone(t, at(b * beatsPerBar), f * detune, beatsPerBar * beat, gain / 4,
                             Text(tr, "wave", "triangle"), 0.4, 0.8, noise);
        }
        else if (kind == "bass")
        {
            const std::string pattern = Text(tr, "pattern", "x...x...");
            // The pattern is stretched over one bar whatever its length: 8 characters in a bar of
            // 4 beats are half a beat each.
            const double stepBeats = beatsPerBar / static_cast<double>(pattern.size());
            for (int b = 0; b < bars; ++b)
            {
                const auto tones = ChordTones(chords[static_cast<size_t>(b)], static_cast<int>(Number(tr, "octave", 2, 1, 5)));
                // 'x' plucks the root and 'o' the fifth; other characters are rests. Each pluck
                // lasts 1.8 steps, so it rings into the next one.
                for (size_t s = 0; s < pattern.size(); ++s)
                    if (pattern[s] == 'x' || pattern[s] == 'o')
                        Pluck(t, at(b * beatsPerBar + s * stepBeats), pattern[s] == 'o' ? tones[2 % tones.size()] : tones[0],
                              stepBeats * beat * 1.8, gain, noise, 0.3);
            }
        }
        else if (kind == "arp")
        {
            const std::string order = Text(tr, "order", "0121");
            const double stepBeats = Number(tr, "step", 0.5, 0.125, 4);
            // Whole steps that fit in a bar: 4 beats at 0.5 make 8, so the order "0121" plays
            // twice. The order restarts with each bar.
            const int steps = static_cast<int>(beatsPerBar / stepBeats);
            for (int b = 0; b < bars; ++b)
            {
                const auto tones = ChordTones(chords[static_cast<size_t>(b)], static_cast<int>(Number(tr, "octave", 4, 2, 7)));
                for (int s = 0; s < steps; ++s)
                {
                    // A digit selects a chord tone; a character that is not a digit leaves the
                    // step silent.
                    const int idx = order[static_cast<size_t>(s) % order.size()] - '0';
                    if (idx < 0 || idx > 9)
                        continue;
                    double f = tones[static_cast<size_t>(idx) % tones.size()];
                    // An index past the chord's tones wraps and sounds an octave higher. On a
                    // triad, '3' is the root doubled; on a seventh chord it is the seventh itself.
                    if (static_cast<size_t>(idx) >= tones.size())
                        f *= 2;
                    Pluck(t, at(b * beatsPerBar + s * stepBeats), f, stepBeats * beat * 3, gain, noise, 0.8);
                }
            }
        }
        else if (kind == "lead")
        {
            const std::string wave = Text(tr, "wave", "bell");
            // Position in beats from the loop's start. Rests move it too, and a line running past
            // the end continues from the beginning through Track's wrap-around.
            double pos = Number(tr, "start", 0, 0, 1000);
            for (const auto& [freq, beats] : Melody(Text(tr, "notes", "")))
            {
                if (freq > 0)
                    Tone(t, at(pos), freq, beats * beat * 0.9, gain, wave, 0.01, 0.25, noise,
                         Number(tr, "vibrato", 0.004, 0, 0.05));
                pos += beats;
            }
        }
        else if (kind == "drums")
        {
            if (!tr.contains("patterns") || !tr["patterns"].is_object())
                throw RecipeError("drums need \"patterns\" by drum name");
            for (const auto& [drum, pat] : tr["patterns"].items())
            {
                // An empty pattern is refused here because its size divides the bar below.
                if (!pat.is_string() || pat.get<std::string>().empty())
                    throw RecipeError("a drum pattern must be a text");
                const std::string p = pat.get<std::string>();
                const double stepBeats = beatsPerBar / static_cast<double>(p.size());
                for (int b = 0; b < bars; ++b)
                    for (size_t s = 0; s < p.size(); ++s)
                        if (p[s] == 'x' || p[s] == 'X')
                            Drum(t, at(b * beatsPerBar + s * stepBeats), drum, gain * (p[s] == 'X' ? 1.0 : 0.6), noise);
            }
        }
        else
            throw RecipeError("unknown instrument \"" + kind + "\"");
    }

    // The room runs over the loop twice, so that its tail at the end carries into the start.
    const double wet = Number(r, "reverb", 0.25, 0, 1);
    // The right room's combs are 7% longer, for example 1665 samples against 1557, so the two
    // tails differ and sound wide.
    Reverb rl(1.0), rr(1.07);
    // The first pass only fills the reverbs' delay lines; its output is overwritten by the second,
    // which is the one heard.
    std::vector<float> wl(length), wr(length);
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < length; ++i)
        {
            wl[i] = rl.Process(left[i]);
            wr[i] = rr.Process(right[i]);
        }
    Sound s;
    s.channels = 2;
    s.samples.resize(length * 2);
    float peak = 0;
    for (size_t i = 0; i < length; ++i)
    {
        // Left and right alternate in the sample array, as WAV expects. The dry and wet shares add
        // up to 1.
        s.samples[2 * i] = left[i] * static_cast<float>(1 - wet) + wl[i] * static_cast<float>(wet);
        s.samples[2 * i + 1] = right[i] * static_cast<float>(1 - wet) + wr[i] * static_cast<float>(wet);
        peak = std::max({peak, std::fabs(s.samples[2 * i]), std::fabs(s.samples[2 * i + 1])});
    }
    const float volume = static_cast<float>(Number(r, "volume", 0.8, 0, 1));
    // One peak is taken over both channels, so scaling keeps the stereo balance. Silence is
    // skipped to avoid dividing by zero.
    if (peak > 0)
        for (auto& v : s.samples)
            v *= volume / peak;
    return s;
}

// Layers are rendered in recipe order into one buffer that takes the length of the latest ending,
// then scaled so that the loudest sample equals volume.
Sound RenderEffect(const nlohmann::json& r)
{
    if (!r.contains("layers") || !r["layers"].is_array() || r["layers"].empty())
        throw RecipeError("an effect recipe needs \"layers\"");
    std::vector<float> out;
    Noise noise;
    for (const auto& layer : r["layers"])
        RenderLayer(layer, out, noise);
    float peak = 0;
    for (float v : out)
        peak = std::max(peak, std::fabs(v));
    const float volume = static_cast<float>(Number(r, "volume", 0.8, 0, 1));
    if (peak > 0)
        for (auto& v : out)
            v *= volume / peak;
    // A few milliseconds of fade at the end, so that no effect ends in a click.
    const size_t fade = std::min<size_t>(out.size(), 200);
    // Walks back from the end: the last sample is multiplied by 0 and the 200th from the end by
    // 0.995. It follows the scaling, so a peak inside this stretch ends up below volume.
    for (size_t i = 0; i < fade; ++i)
        out[out.size() - 1 - i] *= static_cast<float>(i) / fade;
    Sound s;
    s.samples = std::move(out);
    return s;
}

} // namespace

// Reads a capital letter, an optional # or b, and one octave digit from 0 to 8, tuned to A4 = 440
// Hz.
double NoteFrequency(const std::string& name)
{
    // Semitones from the A of the same octave. Octaves start at C, so C to G are negative and B is
    // above A.
    static const std::map<char, int> semis{{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4}, {'G', -2}, {'A', 0}, {'B', 2}};
    if (name.size() < 2 || !semis.contains(name[0]))
        throw RecipeError("unreadable note \"" + name + "\"");
    int semi = semis.at(name[0]);
    size_t i = 1;
    if (name[i] == '#')
    {
        ++semi;
        ++i;
    }
    else if (name[i] == 'b')
    {
        // A flat may cross the octave's edge without special handling: "Cb4" gives -10, the same
        // as "B3".
        --semi;
        ++i;
    }
    // The digit must be the last character. The length is compared first, so for "C#" the test
    // stops before reading past the name.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8')
        throw RecipeError("unreadable note \"" + name + "\"");
    const int octave = name[i] - '0';
    // "C4" gives -9 semitones, about 261.6 Hz; "Bb3" gives 1 - 12 = -11, about 233.1 Hz.
    return 440.0 * std::pow(2.0, (semi + (octave - 4) * 12) / 12.0);
}

// A recipe without "type" is treated as an effect.
Sound Render(const nlohmann::json& recipe)
{
    if (!recipe.is_object())
        throw RecipeError("a recipe must be a JSON object");
    const std::string type = Text(recipe, "type", "effect");
    if (type == "effect")
        return RenderEffect(recipe);
    if (type == "music")
        return RenderMusic(recipe);
    throw RecipeError("unknown recipe type \"" + type + "\"");
}

void WriteWav(const Sound& sound, const std::filesystem::path& file)
{
    std::ofstream out(file, std::ios::binary);
    if (!out)
        throw RecipeError("cannot write " + file.string());
    const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // Two bytes per sample, with the samples of all channels already counted in the array.
    const uint32_t bytes = static_cast<uint32_t>(sound.samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size excludes its own 8-byte header: 4 bytes for "WAVE", 24 for the format chunk
    // and 8 for the data chunk's header make 36.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    // Format 1 is uncompressed PCM. The fields that follow are channels, sample rate, bytes per
    // second, bytes per frame and bits per sample, and their order is fixed by the format.
    u16(1);
    u16(static_cast<uint16_t>(sound.channels));
    u32(static_cast<uint32_t>(sound.sampleRate));
    u32(static_cast<uint32_t>(sound.sampleRate * sound.channels * 2));
    u16(static_cast<uint16_t>(sound.channels * 2));
    u16(16);
    out.write("data", 4);
    u32(bytes);
    // Clamping comes before the conversion, so a value beyond full scale is limited instead of
    // wrapping round. 1.0 becomes 32767 and -1.0 becomes -32767.
    for (float v : sound.samples)
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))));
    // A failed stream stays failed, so one test here covers the writes above.
    if (!out)
        throw RecipeError("cannot write " + file.string());
}

void RenderFile(const std::filesystem::path& recipe, const std::filesystem::path& wav)
{
    std::ifstream in(recipe);
    if (!in)
        throw RecipeError(recipe.string() + ": cannot read");
    nlohmann::json j;
    try
    {
        j = nlohmann::json::parse(in);
    }
    catch (const nlohmann::json::exception& e)
    {
        throw RecipeError(recipe.string() + ": " + e.what());
    }
    try
    {
        // Render finishes before WriteWav opens the file, so a recipe that fails to render leaves
        // an existing WAV untouched.
        WriteWav(Render(j), wav);
    }
    catch (const RecipeError& e)
    {
        throw RecipeError(recipe.string() + ": " + e.what());
    }
}

} // namespace Sfx
