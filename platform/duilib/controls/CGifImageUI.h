#pragma once
// A button holding a GDI+ picture that may be an animated GIF. It keeps the
// picture, steps its frames on timer 600 while animating, and draws it where
// a derived control asks (DrawImage); it paints no picture by itself.
#include <memory>
#include <vector>

#include "CButtonUI.h"

namespace Gdiplus {
class Bitmap;
}

namespace DuiLib {

class CGifImageUI : public CButtonUI {
public:
    enum { kAnimationTimerId = 600 };

    CGifImageUI();
    ~CGifImageUI() override;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;

    // Loads a picture (a resource of `resType` named `name`, or a file) and
    // shows its first frame; false, with no picture left, when it cannot be
    // read. Any running animation stops.
    bool LoadGifImage(LPCTSTR name, LPCTSTR resType = nullptr);
    bool LoadGifImageFromMemory(const BYTE* data, DWORD size);
    // Replaces the picture with a still bitmap (owned; null frees it).
    void SetStillImage(std::unique_ptr<Gdiplus::Bitmap> image);
    void FreeImage();
    Gdiplus::Bitmap* GetImage() const { return m_image.get(); }
    // The picture's size in pixels ({0, 0} without one).
    SIZE GetImageSize() const;
    UINT GetFrameCount() const { return UINT(m_delays.size()); }
    UINT GetCurrentFrame() const { return m_nFrame; }
    // Delay of frame i in milliseconds (0 for a missing frame).
    UINT GetFrameDelay(UINT i) const { return i < m_delays.size() ? m_delays[i] : 0; }

    // Steps through the frames, each for its own delay; nothing for a still
    // picture or without a paint manager.
    void StartAnimation();
    // Stops on the frame shown.
    void StopAnimation();
    bool IsAnimating() const { return m_bAnimating; }

    void DoEvent(TEventUI& event) override;

protected:
    // The next frame, after the shown one's delay.
    void StepFrame();
    // Draws the current frame stretched to `dest` with high-quality
    // interpolation. The frame is stretched once per size and frame into a
    // premultiplied bitmap that later paints blend as they stand.
    void DrawImage(HDC hDC, const RECT& dest);

private:
    void SelectFrame(UINT frame);
    void FreeDrawn();
    bool RenderDrawn(HDC hDC, int width, int height);

    std::unique_ptr<Gdiplus::Bitmap> m_image;
    IStream* m_stream = nullptr;  // the picture reads from it for its whole life
    std::vector<UINT> m_delays;
    UINT m_nFrame = 0;
    bool m_bAnimating = false;
    // The current frame as last drawn, of m_drawnSize; null when stale.
    HBITMAP m_drawn = nullptr;
    SIZE m_drawnSize = {0, 0};
};

}  // namespace DuiLib
