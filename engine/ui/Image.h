#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/SpriteCatalogue.h"
#include "engine/ui/Widget.h"

#include <optional>
#include <string>

namespace Engine::UI
{

// A sprite drawn in the widget's rectangle: whole (simple), nine-sliced by the sprite's borders
// (sliced), or partly (filled: horizontally, vertically or radially by `fillAmount`). Without
// a sprite it is a flat rectangle of its colour. Tinted by `color` (times the transition tint
// of a button); the grey materials draw a grey copy (fully grey, or three quarters).
class Image : public Widget
{
public:
    enum class Type
    {
        Simple,
        Sliced,
        Filled
    };
    enum class FillMethod
    {
        Horizontal,
        Vertical,
        Radial360
    };
    enum class Material
    {
        Normal,
        Grey,  // "gray100"
        Grey75 // "gray75"
    };

    explicit Image(std::string name = "Image");

    // Sets the sprite by id (empty for none); an id the catalogue lacks draws nothing.
    Image& SetSprite(std::string id);
    const std::string& Sprite() const { return sprite; }
    // Sizes the rectangle to the sprite's natural size.
    Image& SetNativeSize();

    Type type = Type::Simple;
    Color color = Color::White();
    Material material = Material::Normal;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    // For horizontal and vertical fills: fill from the far side (right, top) instead.
    bool fillFromEnd = false;
    // For radial fills: clockwise from the top.
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Multiplied into `color`: buttons set it for their colour transitions.
    Color transitionTint = Color::White();
    // Whether the sprite's slice borders are scaled by this factor (sliced frames that should
    // keep thinner or thicker borders).
    float pixelsPerUnitMultiplier = 1;

    Vec2 PreferredSize() const override;
    void OnPopulate(DrawContext& context) override;

    // How grey the material draws, in percent.
    uint8_t GreyPercent() const { return material == Material::Grey ? 100 : material == Material::Grey75 ? 75 : 0; }

private:
    std::optional<uint32_t> Resolve(const DrawContext& context);
    // The raster of a sprite for a pixel size: exact while the size holds still, in coarse steps
    // while it changes from frame to frame (an animation), so that a tween does not rasterise
    // the sprite anew every frame.
    Render::TextureKey RasterKey(uint32_t index, Vec2 pixels, int slot);
    void DrawSliced(DrawContext& ctx, uint32_t index, const Color& c);
    void DrawFilled(DrawContext& ctx, const Render::TextureKey& key, const Color& c);

    std::string sprite;
    std::optional<uint32_t> resolved;
    const Render::SpriteCatalogue* resolvedFrom = nullptr;
    Vec2 lastPixels[2]{{-1, -1}, {-1, -1}};
    bool drawnBefore[2]{false, false};
};

} // namespace Engine::UI
