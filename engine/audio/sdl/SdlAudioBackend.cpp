/*
 * Plays clips on SDL_mixer channels and hands out voice ids that tie a channel to one particular
 * use of it. The constructor opens the device; if that fails, the error text is kept, loading and
 * playing return nothing, and the other voice calls find no matching channel. ChannelOf guards the
 * operations on a voice, so an id whose channel has passed to a newer voice does nothing.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace Engine::Audio
{

SdlAudioBackend::SdlAudioBackend() : channelVoice(Channels, -1)
{
    // Audio is started only when nobody else has done so, and the flag makes the destructor shut
    // down only what was started here.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0)
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        {
            error = SDL_GetError();
            return;
        }
        initedAudio = true;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0)
    {
        error = Mix_GetError();
        return;
    }
    Uint16 format = 0;
    // The device may run at another rate or channel count than requested; ClipLength needs the
    // real values.
    Mix_QuerySpec(&frequency, &format, &outChannels);
    Mix_AllocateChannels(Channels);
    open = true;
}

SdlAudioBackend::~SdlAudioBackend()
{
    if (open)
    {
        // Playback has to end before the chunks it reads from are freed, and the chunks go before
        // the device closes.
        Mix_HaltChannel(-1);
        for (Mix_Chunk* c : chunks)
            if (c)
                Mix_FreeChunk(c);
        Mix_CloseAudio();
    }
    if (initedAudio)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<uint32_t> SdlAudioBackend::LoadClip(const std::filesystem::path& file)
{
    if (!open)
        return std::nullopt;
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk)
        return std::nullopt;
    chunks.push_back(chunk);
    return static_cast<uint32_t>(chunks.size() - 1);
}

float SdlAudioBackend::ClipLength(uint32_t clip) const
{
    if (clip >= chunks.size() || !chunks[clip])
        return 0;
    // Two bytes per 16-bit sample: 44100 Hz stereo is 176400 bytes per second, so 352800 bytes
    // last 2 seconds.
    const float bytesPerSecond = static_cast<float>(frequency * outChannels * 2);
    return static_cast<float>(chunks[clip]->alen) / bytesPerSecond;
}

int SdlAudioBackend::ChannelOf(int voice) const
{
    if (voice < 0)
        return -1;
    // Voice 67 maps to channel 3 (67 = 3 + 32 × 2) and is valid only while that slot still holds
    // 67.
    const int channel = voice % Channels;
    return channelVoice[static_cast<size_t>(channel)] == voice ? channel : -1;
}

int SdlAudioBackend::Play(uint32_t clip, bool loop, float volume)
{
    if (!open || clip >= chunks.size())
        return -1;
    const int channel = Mix_PlayChannel(-1, chunks[clip], loop ? -1 : 0);
    if (channel < 0 || channel >= Channels)
        return -1;
    // The channel is known only after it starts, and it would otherwise keep the volume of its
    // previous voice.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // The generation wraps at a million, which keeps ids below 32 million and within int.
    const int voice = channel + Channels * (nextGeneration++ % 1000000);
    channelVoice[static_cast<size_t>(channel)] = voice;
    return voice;
}

void SdlAudioBackend::SetVolume(int voice, float volume)
{
    if (const int ch = ChannelOf(voice); ch >= 0)
        Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlAudioBackend::Pause(int voice)
{
    if (const int ch = ChannelOf(voice); ch >= 0)
        Mix_Pause(ch);
}

void SdlAudioBackend::Resume(int voice)
{
    if (const int ch = ChannelOf(voice); ch >= 0)
        Mix_Resume(ch);
}

void SdlAudioBackend::Stop(int voice)
{
    if (const int ch = ChannelOf(voice); ch >= 0)
    {
        Mix_HaltChannel(ch);
        channelVoice[static_cast<size_t>(ch)] = -1;
    }
}

bool SdlAudioBackend::IsPlaying(int voice) const
{
    const int ch = ChannelOf(voice);
    // A finished voice still owns its slot until the channel is reused, so the mixer is asked too;
    // it reports paused channels as playing.
    return ch >= 0 && Mix_Playing(ch) != 0;
}

} // namespace Engine::Audio
