#pragma once
// Reads the parameters an SVG image name may carry and applies them to the
// parsed image:
//   "name.svg?variant|x1.33|r90|#AARRGGBB"  or  "...|:#AARRGGBB"
// "?variant" picks the shapes marked data-variant="variant" (see README.md),
// "xF" is a size factor (reported, applied by whoever rasterises), "rD"
// rotates by D degrees about the centre, "#AARRGGBB" paints every fill and
// stroke in that colour, ":#AARRGGBB" sets the current colour (only the
// paints that use currentColor change; an image that uses none is painted
// whole, as with "#"), and "#AARRGGBB:" paints every stroke that does not
// use currentColor (a box's outline: "|#A:|:#B" gives the outline one
// colour and the current-colour paints another).
#include <string>

#include "SvgImage.h"

namespace DuiLib {

class SVGParameterProcessor {
public:
    SVGParameterProcessor() = default;
    explicit SVGParameterProcessor(const std::wstring& name) { Parse(name); }

    // Splits `name` into the bare resource name and its parameters. Malformed
    // parameters are ignored; the bare name is everything before "?" or "|".
    void Parse(const std::wstring& name);

    const std::wstring& GetName() const { return m_name; }
    const std::wstring& GetVariant() const { return m_variant; }
    float GetScale() const { return m_scale; }  // 1.0 without "x"
    int GetRotation() const { return m_rotation; }
    bool HasColor() const { return m_hasColor; }
    unsigned int GetColor() const { return m_color; }  // 0xAARRGGBB
    bool IsCurrentColor() const { return m_currentColorOnly; }
    bool HasParameters() const;

    // Applies variant, colour and rotation to `image` (the scale is left to
    // the caller, who keeps GetScale() as the image's size factor).
    // Null does nothing.
    void ProcessImage(NSVGimage* image) const;

private:
    void ParseParameter(const std::wstring& p);
    void ApplyColor(NSVGimage* image) const;
    void ApplyRotation(NSVGimage* image) const;

    std::wstring m_name;
    std::wstring m_variant;
    float m_scale = 1.0f;
    int m_rotation = 0;
    bool m_hasColor = false;
    bool m_currentColorOnly = false;
    unsigned int m_color = 0;
    bool m_hasOtherColor = false;
    unsigned int m_otherColor = 0;
};

}  // namespace DuiLib
