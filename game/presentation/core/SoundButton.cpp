/*
 * Subscribes to the button on its own object at Start and passes the sound id to the SoundManager
 * on each press. With an empty id or no button nothing is subscribed, and a press without a
 * SoundManager is silent.
 */
#include "game/presentation/core/SoundButton.h"

#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "game/presentation/core/SoundManager.h"

namespace Presentation
{

void SoundButton::Start()
{
    auto* button = GetNode().GetComponent<Engine::UI::Button>();
    if (soundId.empty() || button == nullptr)
    {
        return;
    }
    // Nothing here removes the handler, so it holds a Ref that is tested on each press.
    button->onClick.Add([handle = Engine::Ref<SoundButton>(this)] {
        if (SoundButton* self = handle.Get())
        {
            self->ActionPlay();
        }
    });
}

void SoundButton::ActionPlay()
{
    SoundManager* sound = SoundManager::Instance();
    if (sound == nullptr)
    {
        return;
    }
    if (delay > 0)
    {
        sound->PlayOneShot(soundId, static_cast<double>(delay));
    }
    else
    {
        sound->PlayOneShot(std::string_view(soundId));
    }
}

} // namespace Presentation
