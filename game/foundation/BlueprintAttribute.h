#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <string>
#include <string_view>

namespace QOV
{

// Names the template a core singleton is built from: a singleton type T that declares
//   static inline const QOV::BlueprintAttribute blueprint{"Ads/MockAdView"};
// is created from the template registered under that resource path.
class BlueprintAttribute
{
public:
    // The template's resource path.
    explicit BlueprintAttribute(std::string resourcesPath) : ResourcesPath(std::move(resourcesPath)) {}

    // The resource path of the template object.
    std::string ResourcesPath;
};

// The templates that blueprints name: a template builds its object's components and children.
class Blueprints
{
public:
    using Template = std::function<void(Engine::Node&)>;

    // Registers (or replaces) the template under a resource path.
    static void Register(std::string resourcesPath, Template build);
    // The template under a resource path, or an empty function.
    static Template Find(std::string_view resourcesPath);
    // Forgets every template (tests only).
    static void ResetForTests();
};

} // namespace QOV
