#pragma once

#include <memory>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "UIlib.h"

class CQPPicture;
namespace Gdiplus {
class Bitmap;
}

// A user picture ("AvatarUI"): the photo from a file, or the person's
// initials on a coloured square when there is none, optionally clipped to a
// rounded rectangle, with a frame image, a red count bubble, hover and
// click handling, and loading the photo only once it is painted.
class CAvatarUI : public DuiLib::CControlUI, public Cmm::CTimerProc {
public:
    CAvatarUI();
    ~CAvatarUI() override;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    UINT GetControlFlags() const override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    void DoEvent(DuiLib::TEventUI& event) override;
    void PaintBkImage(HDC hDC) override;
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // The photo's file; with `reload` the cached picture is read again. A
    // file that does not load leaves the avatar showing initials.
    void SetImagePath(bool reload, const Cmm::CStringT<wchar_t>& path);
    // The person's name; the initials follow from it.
    void SetName(const Cmm::CStringT<wchar_t>& name);
    void SetBubbleText(const Cmm::CStringT<wchar_t>& text);
    void SetDimmed(bool dimmed);
    // Photos from the 60 x 60 sized cache instead of the plain one.
    void SetSized(bool sized) { sized_ = sized; }
    void SetAvatarBkColor(DWORD argb);

    const Cmm::CStringT<wchar_t>& GetImagePath() const { return imagePath_; }
    const Cmm::CStringT<wchar_t>& GetInitials() const { return initials_; }
    CQPPicture* GetPicture() const { return picture_; }
    bool HasRoundedImage() const { return rounded_ != nullptr; }
    Gdiplus::Bitmap* GetRoundedImage() const { return rounded_.get(); }
    UINT GetButtonState() const { return buttonState_; }
    // The bubble's rectangle of the last paint (pixels), empty without one.
    RECT GetBubbleRect() const { return bubbleRect_; }
    bool IsLazyTimerRunning() const { return lazyTimer_ != 0; }
    DuiLib::CDuiString GetFrameImage() const { return frameImage_; }

    // The initials of a name: the first character of each of its first two
    // words, upper-cased; a name starting with a character beyond ASCII
    // gives that one character.
    static Cmm::CStringT<wchar_t> InitialsOf(const Cmm::CStringT<wchar_t>& name);

private:
    void FetchPicture(bool reload);
    void RebuildRoundedImage();
    void DrawFace(HDC dc, const RECT& rect);
    void PaintBubble(HDC dc);

    Cmm::CStringT<wchar_t> imagePath_;
    CQPPicture* picture_ = nullptr;
    std::unique_ptr<Gdiplus::Bitmap> rounded_;
    bool roundMask_ = false;
    bool dimmed_ = false;
    Cmm::CStringT<wchar_t> name_;
    Cmm::CStringT<wchar_t> initials_;
    DuiLib::CDuiString frameImage_;
    int font_ = -1;
    DWORD bkColour_ = 0xFF2DBEFF;
    Cmm::CStringT<wchar_t> bubbleText_;
    int bubbleFont_ = -1;
    DuiLib::CDuiString bubbleBkImage_;
    int bubbleMinWidth_ = 16;
    bool showHandCursor_ = false;
    UINT buttonState_ = 0;
    bool enableClick_ = false;
    bool loadWhenVisible_ = false;
    int lazyDelay_ = 500;
    UINT_PTR lazyTimer_ = 0;
    bool reloadPending_ = false;
    bool sized_ = false;
    SIZE builtSize_ = {0, 0};
    RECT bubbleRect_ = {0, 0, 0, 0};
};
