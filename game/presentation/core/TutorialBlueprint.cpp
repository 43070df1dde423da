/*
 * Turns a builder of typed windows into a general blueprint and puts it in the asset registry, so
 * that one builder serves both the base class, which passes a node, and Build, which passes a
 * widget.
 */
#include "game/presentation/core/TutorialBlueprint.h"

#include "game/presentation/core/AssetList.h"
#include "game/presentation/core/AssetManager.h"
#include "game/presentation/core/Window.h"

#include <memory>
#include <stdexcept>

namespace Presentation
{

// The lambda copies the builder parameter, not the member, because the base is constructed before
// the members exist.
TutorialBlueprint::TutorialBlueprint(std::string name, WindowType windowType, Builder builder)
    : Blueprint(std::move(name),
                [builder](Engine::Node& parent) -> Engine::Node&
                {
                    auto* widget = parent.GetComponent<Engine::UI::Widget>();
                    if (widget == nullptr)
                    {
                        throw std::invalid_argument("a tutorial variant is built under a widget");
                    }
                    return builder(*widget).GetNode();
                }),
      windowType(windowType), builder(builder)
{
}

void TutorialBlueprint::Register(const std::string& templateId, WindowType windowType, Builder builder)
{
    BlueprintList list;
    list.list.push_back(
        {templateId, std::make_shared<TutorialBlueprint>(templateId, windowType, std::move(builder))});
    AssetManager::Instance()->Register(list);
}

} // namespace Presentation
