#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/localization/RichTextFontLabel.h"
#include "game/presentation/core/PooledList.h"
#include "game/presentation/screens/stages/StageListElement.h"
#include "game/presentation/screens/stages/StageListLine.h"

#include <vector>

namespace Presentation::Screens
{

// One page of the map: its stage nodes in stage order, the lines between them and how many are done.
class StageListWorld : public Engine::Component
{
public:
    std::vector<Engine::Ref<StageListElement>> stages;
    PooledList<StageListLine, int> lines;
    Engine::Ref<QOV::Localization::RichTextFontLabel> completionLabel;

    // Makes one line per pair of consecutive nodes.
    void SetLines();
    // Links line `index` between node index and node index + 1.
    void InitLine(StageListLine& element, int index);
    // Writes "{done} / {nodes}".
    void Refresh();
    // Whether any node's stage is unlocked.
    bool HasUnlocked() const;
};

} // namespace Presentation::Screens
