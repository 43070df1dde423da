#pragma once

#include "engine/ui/Image.h"

#include <filesystem>
#include <string>

namespace Presentation
{

// A sprite of the sprite catalogue, by its catalogue id.
struct Sprite
{
    std::string catalogueId;
};

// A material images draw with.
struct Material
{
    Engine::UI::Image::Material material = Engine::UI::Image::Material::Normal;
};

// A texture file among the resources.
struct Texture
{
    std::string resourcePath;
};

// One sound clip: a WAV file among the resources.
struct AudioClip
{
    std::string resourcePath;
};

} // namespace Presentation
