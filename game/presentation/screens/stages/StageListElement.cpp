/*
 * Binds a stage to a list entry and switches its active, locked and done groups by the stage's
 * state. Init binds and draws; while enabled, the entry redraws on EventStagesChanged, and a
 * selection goes to the owning window.
 */
#include "game/presentation/screens/stages/StageListElement.h"

#include "game/presentation/screens/stages/StageListWindow.h"
#include "game/state/stages/StageManager.h"

namespace Presentation::Screens
{

void StageListElement::Init(StageListWindow* owner, const State::Stage* bound)
{
    parent = owner;
    stage = bound;
    Refresh();
}

void StageListElement::Refresh()
{
    if (stage == nullptr)
    {
        return;
    }
    const bool unlocked = stage->Unlocked();
    if (Engine::Node* group = activeGroup.Get())
    {
        group->SetActive(unlocked);
    }
    if (Engine::Node* group = lockedGroup.Get())
    {
        group->SetActive(!unlocked);
    }
    // Independent of the two groups above, which exclude each other.
    if (Engine::Node* group = doneGroup.Get())
    {
        group->SetActive(stage->Done());
    }
}

void StageListElement::ActionSelected()
{
    if (parent != nullptr && stage != nullptr)
    {
        parent->ActionStageSelected(*stage);
    }
}

void StageListElement::OnEnable()
{
    Engine::Ref<StageListElement> self = this;
    subscription = State::StageManager::EventStagesChanged.Subscribe(
        [self]
        {
            if (StageListElement* element = self.Get())
            {
                element->Refresh();
            }
        });
    // Changes raised while the entry was disabled did not reach it, so it catches up here.
    Refresh();
}

void StageListElement::OnDisable()
{
    State::StageManager::EventStagesChanged.Unsubscribe(subscription);
    subscription = 0;
}

} // namespace Presentation::Screens
