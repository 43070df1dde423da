#include "game/presentation/core/MixerAudioClip.h"

#include "game/foundation/RandomExtensions.h"

#include <vector>

namespace Presentation
{

MixerAudioClip::MixerAudioClip(SoundMixerGroup mixerGroup, std::deque<std::shared_ptr<const AudioClip>> clipQueue)
    : mixerGroup(mixerGroup), clipQueue(std::move(clipQueue))
{
}

std::shared_ptr<const AudioClip> MixerAudioClip::Next()
{
    if (clipQueue.empty())
    {
        return nullptr;
    }
    if (clipQueue.size() == 1)
    {
        return clipQueue.front();
    }
    // The front clip moves to the back: a queue of A, B, C returns A and leaves B, C, A.
    std::shared_ptr<const AudioClip> head = clipQueue.front();
    clipQueue.pop_front();
    clipQueue.push_back(head);
    return head;
}

std::shared_ptr<const AudioClip> MixerAudioClip::Random() const
{
    if (clipQueue.empty())
    {
        return nullptr;
    }
    // A sound of one variant takes no draw: playing it leaves the game's random sequence (the
    // grid's refills) as it was.
    if (clipQueue.size() == 1)
    {
        return clipQueue.front();
    }
    std::vector<std::shared_ptr<const AudioClip>> variants(clipQueue.begin(), clipQueue.end());
    return Utility::Extensions::GetRandom(variants);
}

} // namespace Presentation
