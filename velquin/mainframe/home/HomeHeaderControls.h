#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "UIlib.h"

namespace Gdiplus {
class Bitmap;
}

// A label whose text is drawn white with a soft dark halo ("shadowsize"
// pixels), readable over a picture; size 0 paints as a plain label.
class CWordArtUI : public DuiLib::CLabelUI {
public:
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    void PaintText(HDC dc) override;
    void SetShadowSize(int size) { shadowSize_ = size; }
    int GetShadowSize() const { return shadowSize_; }

    // The halo rings: for t = 2, 4, ... below the shadow size, the pen width
    // t and its alpha 100 - (50 div size) * t (8-bit arithmetic).
    struct Ring {
        int width;
        uint8_t alpha;
    };
    static std::vector<Ring> HaloRings(int shadowSize);

private:
    int shadowSize_ = 0;
};

// A vertical layout painted with a picture cropped to fill it, darkened
// towards the bottom, with rounded top corners (radius 12).
class CRoundVerticalLayout : public DuiLib::CVerticalLayoutUI {
public:
    CRoundVerticalLayout();
    ~CRoundVerticalLayout() override;
    CRoundVerticalLayout(const CRoundVerticalLayout&) = delete;
    CRoundVerticalLayout& operator=(const CRoundVerticalLayout&) = delete;

    // A picture file, or (fromResource) a "QPIMGRES" image of the resource
    // module; re-rendered when the name changes (ignoring case).
    void SetImage(const wchar_t* name, bool fromResource);
    const DuiLib::CDuiString& GetImageName() const { return imageName_; }
    bool IsImageFromResource() const { return fromResource_; }
    void SetPos(RECT rc, bool needInvalidate = true) override;
    void PaintBkImage(HDC dc) override;
    // The rendered header (null before a size and a picture are known).
    Gdiplus::Bitmap* GetRendered() const { return rendered_; }

    // The part of a w x h picture that fills a width x height box at its
    // aspect ratio, centred.
    static RECT CenteredSource(int pictureWidth, int pictureHeight, int width, int height);

private:
    void Render();

    DuiLib::CDuiString imageName_;
    bool fromResource_ = false;
    Gdiplus::Bitmap* rendered_ = nullptr;
    SIZE renderedSize_ = {0, 0};
};
