#pragma once

#include "game/presentation/core/AssetTypes.h"
#include "game/presentation/core/SoundMixerGroup.h"

#include <deque>
#include <memory>

namespace Presentation
{

// One registered sound: its mixer group and its clip variants in authored order.
class MixerAudioClip
{
public:
    // A sound of a group with its variants (at least one).
    MixerAudioClip(SoundMixerGroup mixerGroup, std::deque<std::shared_ptr<const AudioClip>> clipQueue);

    // The group the sound plays through.
    SoundMixerGroup MixerGroup() const { return mixerGroup; }
    // The next variant in rotation (the only one, when there is one).
    std::shared_ptr<const AudioClip> Next();
    // One variant drawn uniformly with the global random source; the rotation does not change.
    std::shared_ptr<const AudioClip> Random() const;
    // The variants in their current rotation order.
    const std::deque<std::shared_ptr<const AudioClip>>& Clips() const { return clipQueue; }

private:
    SoundMixerGroup mixerGroup;
    std::deque<std::shared_ptr<const AudioClip>> clipQueue;
};

} // namespace Presentation
