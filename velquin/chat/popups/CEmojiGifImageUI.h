#pragma once

#include "UIlib.h"
#include "CGifImageUI.h"
#include "Cmm/CmmString.h"

// An emoji picture: a GIF-capable image drawn centred in the control, scaled
// down to fit and never up. Serves the emoji panels, the reaction picker and
// the reaction chips of the message list. UI thread only.
class CEmojiGifImageUI : public DuiLib::CGifImageUI {
public:
    using Text = Cmm::CStringT<wchar_t>;

    LPCTSTR GetClass() const override { return L"EmojiGifImageUI"; }
    LPVOID GetInterface(LPCTSTR name) override;

    // Loads a picture, stopping any animation: with a resource type, the
    // resource of that type named by the path's file name; else the emoji
    // package's copy of the path when the emoji helper holds one in memory;
    // else the file. The path and type are kept for a later reload. True when
    // a picture was loaded.
    bool LoadImage(const Text& path, const Text& resType);
    // Fixes the picture's size (pixels, kept as logical units for DPI
    // changes) and resizes it keeping its aspect.
    void SetImageSize(int width, int height);
    // Redraws the picture into a box of width x height pixels; with
    // `keepAspect` the box first shrinks to the picture's aspect. False
    // without a picture.
    bool ResizeImage(int width, int height, bool keepAspect);
    // Where the picture is drawn within `rect`: centred, scaled down to fit
    // keeping its aspect; without a fixed size its logical size is scaled to
    // pixels first. Empty without a picture.
    RECT GetPictureRect(const RECT& rect) const;

    void SetButtonBehavior(bool enabled) { buttonBehavior_ = enabled; }
    bool HasButtonBehavior() const { return buttonBehavior_; }

    void DoEvent(DuiLib::TEventUI& event) override;
    void DoPaint(HDC hDC, const RECT& rcPaint) override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    // A fixed size reloads the picture at the new scale.
    void ReLayout() override;

private:
    bool LoadFromEmojiPackage(const Text& path);

    bool buttonBehavior_ = false;
    int fixedWidth_ = 0;   // logical; 0: not set
    int fixedHeight_ = 0;  // logical; 0: not set
    bool keepAspect_ = true;
    Text path_;
    Text resType_;
};
