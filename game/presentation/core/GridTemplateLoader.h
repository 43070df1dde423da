#pragma once

#include "game/presentation/core/AssetList.h"

#include <memory>
#include <string_view>

namespace Presentation
{

// Reads the authored battle grids ("<folder>/stage_<id>.json" among the resources) into a template list
// under the ids "stage_<id>". A file that does not read is reported and left out; the others load.
class GridTemplateLoader
{
public:
    // The list of every grid in a resource folder ("grids" by default); empty when the folder is missing.
    static std::shared_ptr<TemplateList> Load(std::string_view folder = "grids");
};

} // namespace Presentation
