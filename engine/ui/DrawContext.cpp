#include "engine/ui/DrawContext.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI
{

TextureKey DrawContext::ExactSpriteKey(uint32_t sprite, Vec2 pixelSize, uint8_t grey)
{
    TextureKey key;
    key.source = TextureKey::Source::Sprite;
    key.index = sprite;
    key.grey = grey;
    key.width = static_cast<uint16_t>(std::clamp(std::round(std::fabs(pixelSize.x)), 1.0f, 2048.0f));
    key.height = static_cast<uint16_t>(std::clamp(std::round(std::fabs(pixelSize.y)), 1.0f, 2048.0f));
    return key;
}

float DrawContext::QuantiseSize(float pixels)
{
    if (pixels <= 8)
        return 8;
    // Steps of 2^(1/4): a sprite that grows by a few pixels keeps its raster, and a raster is
    // never more than 19% larger than what is drawn, so it stays sharp.
    const float k = std::ceil(std::log2(pixels) * 4.0f - 1e-4f);
    return std::min(2048.0f, std::exp2(k / 4.0f));
}

TextureKey DrawContext::SpriteKey(uint32_t sprite, Vec2 pixelSize, uint8_t grey)
{
    TextureKey key;
    key.source = TextureKey::Source::Sprite;
    key.index = sprite;
    key.grey = grey;
    const float w = std::max(1.0f, std::fabs(pixelSize.x));
    const float h = std::max(1.0f, std::fabs(pixelSize.y));
    const float longest = std::max(w, h);
    const float q = QuantiseSize(longest);
    key.width = static_cast<uint16_t>(std::max(1.0f, std::round(w / longest * q)));
    key.height = static_cast<uint16_t>(std::max(1.0f, std::round(h / longest * q)));
    return key;
}

} // namespace Engine::UI
