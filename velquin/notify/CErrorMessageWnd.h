#pragma once

#include <array>

#include "Cmm/CmmString.h"
#include "chat/page/FindNamedControl.h"
#include "window/CQUIWindowBaseImpl.h"
#include "windows/CShadowImpl.h"

// A borderless error box with a type line, a description and a confirm
// button, on a drop shadow. Enter, Escape and the button close it; pressing
// anywhere but the button drags it.
class CErrorMessageWnd : public CQUIWindowBaseImpl, public CShadowImpl<CErrorMessageWnd> {
public:
    static constexpr UINT kLayout = 528;

    CErrorMessageWnd() { SetShadowEnabled(true); }
    ~CErrorMessageWnd() override;

    UINT GetSkinResId() override { return kLayout; }
    void InitControls() override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;
    // Shows the two texts (only when both labels exist).
    virtual void SetTexts(const Cmm::CStringT<wchar_t>& type, const Cmm::CStringT<wchar_t>& description);
    void GetShadowImage(Cmm::CStringT<wchar_t>& image, RECT& corners, RECT& margins) override;

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPErrorMessageWndClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::array<NamedControlSlot, 3> Controls();
    void OnButtonDown(LPARAM lParam);
    void OnDragMove(LPARAM lParam);

    DuiLib::CLabelUI* type_ = nullptr;
    DuiLib::CLabelUI* description_ = nullptr;
    DuiLib::CControlUI* confirm_ = nullptr;
    bool dragging_ = false;
    POINT pressedAt_ = {};
    HWND marked_ = nullptr;
};
