#pragma once

#include <windows.h>

#include "window/CQUIWindowBaseImpl.h"

// The about box: the client's version (selectable, Ctrl+C copies the
// selection or the whole line) and its legal notice lines. The window
// container keeps at most one and brings it forward when asked again.
class CAboutDlgEx : public CQUIWindowBaseImpl {
public:
    static constexpr UINT kLayout = 204;

    UINT GetSkinResId() override { return kLayout; }

    // The version box's text to the clipboard: its selection, or all of it
    // when nothing is selected. Only while the box has the keyboard focus;
    // true when something was copied.
    bool CopyVersionSelection();

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPAboutWndCls"; }
    UINT GetClassStyle() const override { return CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDialogOK() override {}
    void OnDialogCancel() override { PostMessage(WM_CLOSE, 0, 0); }
    void InitControls() override;

private:
    void InitAboutControls();
    void FillVersion();

    DuiLib::CRichEditUI* version_ = nullptr;
    DuiLib::CLabelUI* copyright_ = nullptr;
    DuiLib::CLabelUI* rightsReserved_ = nullptr;
    DuiLib::CControlUI* companyInfo_ = nullptr;
    DuiLib::CControlUI* policyLink_ = nullptr;
    DuiLib::CControlUI* termsLink_ = nullptr;
    DuiLib::CControlUI* versionCopyright_ = nullptr;
};
