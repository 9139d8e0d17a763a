#pragma once

#include "Cmm/CmmString.h"
#include "window/CQUIWindowBaseImpl.h"
#include "windows/CShadowImpl.h"

// A small topmost notice after a group meeting: a picture, a title, a
// description and one action button, chosen by a mode. Mode 0 shows the
// application icon and the button only closes it; mode 1 offers the meeting
// scheduler; modes 2 and above open the host's gift page. The window
// container keeps one and shows it again with a new mode; closing only
// hides it.
class CExtendedGroupMeetingWnd : public CQUIWindowBaseImpl, public CShadowImpl<CExtendedGroupMeetingWnd> {
public:
    static constexpr UINT kLayout = 2042;
    // The host's page kind of the gift page.
    static constexpr int kGiftPageKind = 17;

    // Modes above 1 read the gift page's address from the host at once.
    explicit CExtendedGroupMeetingWnd(int mode);

    UINT GetSkinResId() override { return kLayout; }
    void InitControls() override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;

    // Picture, texts and the button's action for `mode` (a negative mode
    // changes nothing); nothing until the window's controls exist.
    virtual void SetMode(int mode);
    // The gift button: hides the notice, then acts for the mode.
    void OnGift();
    // Sizes the title and the description to their texts and the window
    // with them.
    void FitToContent();

    int GetMode() const { return mode_; }
    const Cmm::CStringT<wchar_t>& GetGiftUrl() const { return giftUrl_; }

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPExtendedGroupMeetingClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT HitTest(LPARAM lParam);
    void ReadGiftUrl();

    DuiLib::CControlUI* close_ = nullptr;
    DuiLib::CControlUI* picture_ = nullptr;
    DuiLib::CLabelUI* title_ = nullptr;
    DuiLib::CLabelUI* description_ = nullptr;
    DuiLib::CControlUI* gift_ = nullptr;
    int mode_;
    Cmm::CStringT<wchar_t> giftUrl_;
};
