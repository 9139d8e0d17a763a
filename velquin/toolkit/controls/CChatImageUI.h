#pragma once

#include <windows.h>

#include <cstdint>

#include "Cmm/CmmCritical.h"
#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "images/TPictureData.h"

class CQPPicture;
class IHVFilePathQuery;

// A picture inside chat messages, file lists and previews ("ChatImage"). A
// still image is drawn once into a cached bitmap of the control's size; an
// animated GIF is rendered frame by frame by one animation thread shared by
// every animated image of the process, while the UI thread only blends the
// newest finished frame on a 20 ms timer.
//
// Locks, always taken in this order: the shared list lock, an image's frame
// lock, its buffer lock. The thread holds the list lock for a round, the
// frame lock while it renders the image and the buffer lock only to swap the
// finished frame in. Registering (which takes the list lock) never happens
// under a buffer lock, and the render rectangle only changes under the frame
// lock. UI thread only, except for what the animation thread does.
class CChatImageUI : public DuiLib::CButtonUI {
public:
    static constexpr UINT kAnimationTimer = 555;
    // Frames are rendered, and scaled images loaded, at most this large.
    static constexpr int kMaxSide = 1080;

    // `policy` (not owned, may be null) refuses some paths.
    explicit CChatImageUI(IHVFilePathQuery* policy);
    ~CChatImageUI() override;
    CChatImageUI(const CChatImageUI&) = delete;
    CChatImageUI& operator=(const CChatImageUI&) = delete;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    // Set-cursor only: the image is no tab stop.
    UINT GetControlFlags() const override;
    // A new manager stops the animation (without going back to the first frame).
    void SetManager(DuiLib::CPaintManagerUI* pManager, DuiLib::CControlUI* pParent, bool bInit = true) override;
    void DoEvent(DuiLib::TEventUI& event) override;
    void PaintBkImage(HDC hDC) override;

    // Loads an image that may be animated; an animated GIF joins the
    // animation thread and starts playing. A refused path changes nothing
    // (false); false also when the file does not load (the placeholder shows).
    bool SetImagePath(const wchar_t* path);
    // Loads a still image, shrunk to fit 1080 x 1080 with its aspect kept. A
    // refused path changes nothing (false); false when it does not load.
    bool SetScaledImagePath(const wchar_t* path);
    // Deferred decoding (opt-in; rows of long lists): a still image given by
    // path and size (device pixels, as the file's header says) takes that
    // size at once and is decoded only when DecodeDeferred or the first
    // paint asks; DropDecoded frees the decoded picture and keeps the size.
    void SetDeferredScaledImage(const wchar_t* path, SIZE size);
    // Decodes a deferred image not decoded yet; false when it does not load
    // (the placeholder shows at its size). True when nothing was deferred or
    // it is decoded already.
    bool DecodeDeferred();
    void DropDecoded();
    bool IsDeferred() const { return deferred_; }
    // Stores the path only.
    void StoreImagePath(const wchar_t* path) { imagePath_ = path ? path : L""; }
    const Cmm::CStringT<wchar_t>& GetImagePath() const { return imagePath_; }
    const Cmm::CStringT<wchar_t>& GetScaledImagePath() const { return scaledImagePath_; }

    // Starts timer 555 for an animated picture with a manager; the thread
    // then renders its frames.
    void StartAnimation();
    // Stops the timer; with `reset` the picture goes back to its first frame.
    void StopAnimation(bool reset);
    bool IsAnimating() const { return animating_; }

    // The size owners lay the image out with (device pixels): the image's,
    // an animated one fitted into 1080 x 1080, the placeholder's without an
    // image, or 0 x 0.
    void GetDisplaySize(SIZE& out);
    // Rescales the stored image size after the scale factor changed.
    void OnScaleChanged(UINT oldFactor, UINT newFactor);
    // The placeholder's size (logical pixels, 60 x 60 by default).
    void SetPlaceholderSize(int cx, int cy) { placeholder_ = {cx, cy}; }

    bool HasPicture() const { return !picture_.IsEmpty(); }
    bool IsAnimated() const { return picture_.frameCount > 1; }
    uint32_t GetFrameCount() const { return picture_.frameCount; }
    bool IsRegistered() const { return registered_; }
    // Distinct frames blended to the screen so far (the figures program).
    uint64_t GetBlendedFrameCount() const { return blendedFrames_; }
    // The rectangle frames are rendered at.
    RECT GetRenderRect();

    // The animation thread's state, shared by all images.
    static bool IsAnimationThreadRunning();
    static int GetRegisteredImageCount();

private:
    struct Buffer {
        HDC dc = nullptr;
        HGDIOBJ previous = nullptr;
        HBITMAP bitmap = nullptr;
        void* bits = nullptr;  // the bitmap's pixels (32-bit, top-down)
        RECT rect = {0, 0, 0, 0};
        uint64_t serial = 0;  // which rendered frame it holds
        bool opaque = false;  // every pixel of the frame is opaque
        bool Matches(int cx, int cy) const { return dc && rect.right == cx && rect.bottom == cy; }
        // Makes a cleared cx x cy buffer (rect left as it is); false, with
        // nothing made, on failure. Free clears everything but rect and serial.
        bool Make(HDC reference, int cx, int cy);
        void Free();
    };
    friend class ChatImageAnimator;

    bool IsRefused(const wchar_t* path) const;
    // StopAnimation without the repaint.
    void Stop(bool reset);
    void FreePicture();
    void FitDecodedPicture();
    void FreeStillCache();
    void PaintStill(HDC hDC, int cx, int cy);
    void PaintAnimated(HDC hDC, int cx, int cy);
    // Fits the front buffer to the control's size (frame lock, then buffer lock).
    void FitFrontBuffer(int cx, int cy);
    void BlendFront(HDC hDC);
    bool HasUnblendedFrame();

    // The animation side (CChatImageAnimator.cpp).
    void Register();
    void Unregister();
    // Renders the current frame into the back buffer (frame lock held) and
    // swaps it to the front (buffer lock).
    void RenderFrame();
    void RenderInto(Buffer& buffer);
    // Copies the current frame, at its own size, straight into the buffer's
    // pixels; false when the picture cannot hand its pixels over.
    bool CopyFrameInto(Buffer& buffer);

    TPictureData picture_;
    int imageWidth_ = 0, imageHeight_ = 0;
    CQPPicture* errorPicture_ = nullptr;
    Cmm::CStringT<wchar_t> imagePath_;
    Cmm::CStringT<wchar_t> scaledImagePath_;
    bool animating_ = false;
    SIZE placeholder_ = {60, 60};
    Buffer front_;
    Buffer back_;
    RECT renderRect_ = {0, 0, 0, 0};
    Cmm::CCritical bufferLock_;
    Cmm::CCritical frameLock_;
    bool mayRender_ = false;
    bool registered_ = false;
    IHVFilePathQuery* policy_;
    uint64_t renderedFrames_ = 0;
    uint64_t lastBlended_ = 0;
    uint64_t blendedFrames_ = 0;
    bool deferred_ = false;
    bool deferredFailed_ = false;
};

// The container around chat images ("ChatImageContainer") that reports the
// pointer entering and leaving it as "mouseenter" / "mouseleave".
class CChatImageContainerUI : public DuiLib::CContainerUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void DoEvent(DuiLib::TEventUI& event) override;
};
