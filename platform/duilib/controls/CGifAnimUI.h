#pragma once
// An animated GIF: the frames of the image given as "bkimage" (a file under
// the resource path, an absolute path, or with "restype" a resource of the
// resource module) are shown in turn, each for its own delay, on the
// control's timer. Frames of 20 ms or less show for 100 ms, as browsers do.
#include <memory>
#include <vector>

#include "CControlUI.h"

namespace Gdiplus {
class Bitmap;
}

namespace DuiLib {

class CGifAnimUI : public CControlUI {
public:
    enum { kFrameTimerId = 0x4749 };

    CGifAnimUI();
    ~CGifAnimUI() override;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;

    // Loads the GIF; false (and no frames) when it cannot be read.
    bool LoadGif(LPCTSTR pstrName, LPCTSTR pstrResType = nullptr);
    bool LoadGifFromMemory(const BYTE* data, DWORD size);
    UINT GetFrameCount() const { return UINT(m_delays.size()); }
    UINT GetCurrentFrame() const { return m_nFrame; }
    // Delay of frame i in milliseconds (0 for a missing frame).
    UINT GetFrameDelay(UINT i) const { return i < m_delays.size() ? m_delays[i] : 0; }
    SIZE GetImageSize() const { return m_szImage; }

    void PlayGif();
    void PauseGif();
    // Stops and shows the first frame again.
    void StopGif();
    bool IsPlaying() const { return m_bPlaying; }
    bool IsAutoPlay() const { return m_bAutoPlay; }
    void SetAutoPlay(bool b) { m_bAutoPlay = b; }
    bool IsAutoSize() const { return m_bAutoSize; }
    // With auto size the control takes the image's size.
    void SetAutoSize(bool b) { m_bAutoSize = b; }

    void DoInit() override;
    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void SetVisible(bool bVisible = true) override;
    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;
    void PaintBkImage(HDC hDC) override;

private:
    void ShowFrame(UINT frame);
    void ScheduleNext();
    void Free();
    bool TakeImage(std::shared_ptr<Gdiplus::Bitmap> image, std::vector<UINT> delays);

    // The decoded image (with the stream it reads from for its whole life);
    // one read by name is shared by every control of the thread showing it,
    // each selecting its own frame before it reads one.
    std::shared_ptr<Gdiplus::Bitmap> m_image;
    HBITMAP m_frame = nullptr;  // the current frame, premultiplied
    std::vector<UINT> m_delays;
    SIZE m_szImage = {0, 0};
    UINT m_nFrame = 0;
    bool m_bPlaying = false;
    bool m_bAutoPlay = true;
    bool m_bAutoSize = false;
    CDuiString m_sGif;
    CDuiString m_sResType;
};

}  // namespace DuiLib
