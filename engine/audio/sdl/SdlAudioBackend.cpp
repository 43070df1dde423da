/*
 * Plays clips through SDL by mixing them in software. LoadClip converts each WAV file to the
 * output format once, Play puts a clip into a free voice slot, and SDL's audio thread calls Mix
 * through Callback to add the active voices into its buffer. Clips and voices are shared with that
 * thread, so changes to them happen between Lock and Unlock. A voice is addressed by an id that
 * SlotOf checks against its slot, so calls with an ended voice's id do nothing.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <dlfcn.h>

namespace Engine::Audio
{

namespace
{

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...)
{
}

// ALSA prints its own lines to standard error when no sound card is there, before SDL gets to
// report the one failure. When SDL has loaded ALSA, its message handler is replaced by one that
// says nothing: what went wrong still reaches us through SDL's error.
void SilenceAlsa()
{
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver == nullptr || std::strcmp(driver, "alsa") != 0)
        return;
    // RTLD_NOLOAD yields a handle only if the library is already in the process, so this never
    // loads ALSA itself. The handle still counts as a reference, which dlclose gives back.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (alsa == nullptr)
        return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&IgnoreAlsaMessage);
    dlclose(alsa);
}

// Clamps to 0..1 and scales to SDL's integer range, where the maximum is 128: 0.5 gives 64, and
// 1.5 gives 128.
int ToMixVolume(float volume)
{
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * SDL_MIX_MAXVOLUME));
}

} // namespace

SdlAudioBackend::SdlAudioBackend()
{
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0)
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        {
            error = SDL_GetError();
            return;
        }
        // Remembered so that the destructor shuts the audio subsystem down only if this object
        // started it.
        initedAudio = true;
    }
    SilenceAlsa();
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants, so the clips are kept in
    // this one format.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0)
    {
        error = SDL_GetError();
        return;
    }
    frequency = have.freq;
    format = have.format;
    channels = have.channels;
    silence = have.silence;
    // Bytes in one sample for all channels: 16-bit stereo gives 16 / 8 * 2 = 4.
    frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    open = true;
    // SDL opens a device paused. It is started last because the callback reads the format and
    // silence values set above.
    SDL_PauseAudioDevice(device, 0);
}

// Becomes usable without opening a device, so SDL does not call Mix for it.
SdlAudioBackend::SdlAudioBackend(int rate) : frequency(rate), format(AUDIO_S16SYS)
{
    open = true;
}

SdlAudioBackend::~SdlAudioBackend()
{
    // Closing the device ends the callbacks before the clips and voices they read are destroyed.
    if (device != 0)
        SDL_CloseAudioDevice(device);
    if (initedAudio)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Lock() const
{
    if (device != 0)
        SDL_LockAudioDevice(device);
}

void SdlAudioBackend::Unlock() const
{
    if (device != 0)
        SDL_UnlockAudioDevice(device);
}

std::optional<uint32_t> SdlAudioBackend::LoadClip(const std::filesystem::path& file)
{
    if (!open)
        return std::nullopt;
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (rw == nullptr)
        return std::nullopt;
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the stream, even when loading fails.
    if (SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length) == nullptr)
        return std::nullopt;
    SDL_AudioCVT cvt{};
    const int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, format,
                                        static_cast<Uint8>(channels), frequency);
    if (built < 0)
    {
        SDL_FreeWAV(buffer);
        return std::nullopt;
    }
    Clip clip;
    clip.data.assign(buffer, buffer + length);
    SDL_FreeWAV(buffer);
    if (built == 1)
    {
        cvt.len = static_cast<int>(length);
        // SDL converts in place, so the buffer must first have room for the largest intermediate
        // size; len_cvt then gives the real length to trim to.
        clip.data.resize(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)));
        cvt.buf = clip.data.data();
        if (SDL_ConvertAudio(&cvt) != 0)
            return std::nullopt;
        clip.data.resize(static_cast<size_t>(cvt.len_cvt));
    }
    // Whole frames only, so that a voice's position always falls on a frame.
    clip.data.resize(clip.data.size() - clip.data.size() % static_cast<size_t>(frameBytes));
    // Adding a clip may move the vector's storage while Mix is reading from it.
    Lock();
    clips.push_back(std::move(clip));
    const auto index = static_cast<uint32_t>(clips.size() - 1);
    Unlock();
    return index;
}

// Whole frames divided by the rate: 176400 bytes at 4 bytes a frame and 44100 Hz last 1 second. An
// unknown clip gives 0.
float SdlAudioBackend::ClipLength(uint32_t clip) const
{
    if (clip >= clips.size())
        return 0;
    return static_cast<float>(clips[clip].data.size() / static_cast<size_t>(frameBytes)) /
           static_cast<float>(frequency);
}

// The remainder finds the slot, and the full id must still match, since a freed slot holds -1 and
// a reused one a newer id. Callers hold the lock.
int SdlAudioBackend::SlotOf(int voice) const
{
    if (voice < 0)
        return -1;
    const int slot = voice % Voices;
    return voices[static_cast<size_t>(slot)].id == voice ? slot : -1;
}

int SdlAudioBackend::Play(uint32_t clip, bool loop, float volume)
{
    // An empty clip is refused because, when looped, it would never advance Mix's inner loop.
    if (!open || clip >= clips.size() || clips[clip].data.empty())
        return -1;
    Lock();
    int id = -1;
    for (size_t slot = 0; slot < voices.size(); ++slot)
    {
        if (voices[slot].id >= 0)
            continue;
        // A voice id is slot + Voices × generation, so that an old id never controls a slot that
        // has been given to a newer voice.
        id = static_cast<int>(slot) + Voices * (nextGeneration++ % 1000000);
        voices[slot] = Voice{id, clip, 0, ToMixVolume(volume), loop, false};
        break;
    }
    Unlock();
    return id;
}

void SdlAudioBackend::SetVolume(int voice, float volume)
{
    Lock();
    if (const int slot = SlotOf(voice); slot >= 0)
        voices[static_cast<size_t>(slot)].volume = ToMixVolume(volume);
    Unlock();
}

void SdlAudioBackend::Pause(int voice)
{
    Lock();
    if (const int slot = SlotOf(voice); slot >= 0)
        voices[static_cast<size_t>(slot)].paused = true;
    Unlock();
}

void SdlAudioBackend::Resume(int voice)
{
    Lock();
    if (const int slot = SlotOf(voice); slot >= 0)
        voices[static_cast<size_t>(slot)].paused = false;
    Unlock();
}

void SdlAudioBackend::Stop(int voice)
{
    Lock();
    if (const int slot = SlotOf(voice); slot >= 0)
        voices[static_cast<size_t>(slot)].id = -1;
    Unlock();
}

// A paused voice keeps its id, so it counts as playing.
bool SdlAudioBackend::IsPlaying(int voice) const
{
    Lock();
    const bool playing = SlotOf(voice) >= 0;
    Unlock();
    return playing;
}

void SdlAudioBackend::Callback(void* self, uint8_t* stream, int bytes)
{
    static_cast<SdlAudioBackend*>(self)->Mix(stream, bytes);
}

// SDL holds the device lock during the callback, so no Lock is needed here. The buffer is filled
// with silence first because voices are added onto what it contains.
void SdlAudioBackend::Mix(uint8_t* out, int bytes)
{
    if (bytes <= 0)
        return;
    std::memset(out, silence, static_cast<size_t>(bytes));
    const auto wanted = static_cast<size_t>(bytes);
    for (Voice& v : voices)
    {
        if (v.id < 0 || v.paused)
            continue;
        const std::vector<uint8_t>& data = clips[v.clip].data;
        size_t done = 0;
        while (done < wanted)
        {
            // Copies up to the end of the buffer or clip, whichever is nearer. With a 4096-byte
            // buffer, a 6000-byte clip gives 4096 bytes, then 1904; a looping voice fills the
            // other 2192 from its start, while a one-shot frees its slot and leaves silence.
            const size_t n = std::min(wanted - done, data.size() - v.position);
            SDL_MixAudioFormat(out + done, data.data() + v.position, format, static_cast<Uint32>(n),
                               v.volume);
            done += n;
            v.position += n;
            if (v.position < data.size())
                continue;
            if (!v.loop)
            {
                v.id = -1;
                break;
            }
            v.position = 0;
        }
    }
}

} // namespace Engine::Audio
