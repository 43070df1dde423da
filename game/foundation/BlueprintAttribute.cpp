/*
 * Keeps one process-wide map from resource path to template function. The map is a function-local
 * static built on first use, so registering during another file's static initialisation works in
 * any order.
 */
#include "game/foundation/BlueprintAttribute.h"

#include <map>

namespace QOV
{

namespace
{
std::map<std::string, Blueprints::Template, std::less<>>& Templates()
{
    static std::map<std::string, Blueprints::Template, std::less<>> templates;
    return templates;
}
} // namespace

void Blueprints::Register(std::string resourcesPath, Template build)
{
    Templates()[std::move(resourcesPath)] = std::move(build);
}

Blueprints::Template Blueprints::Find(std::string_view resourcesPath)
{
    auto found = Templates().find(resourcesPath);
    return found == Templates().end() ? Template() : found->second;
}

void Blueprints::ResetForTests()
{
    Templates().clear();
}

} // namespace QOV
