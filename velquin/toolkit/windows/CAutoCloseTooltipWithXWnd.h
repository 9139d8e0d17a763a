#pragma once

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "navigation/TabNavigation.h"
#include "window/CQUIWindowBaseImpl.h"
#include "windows/INewTipXWndActionSink.h"

class CVerticalSideBarUI;
class CNewTipXWndMgr;

// One stacked notice: a small tool window at the top right of its parent
// with a coloured side bar, a text, an optional action link and a close
// button. It closes after its timeout, on a click of its body, its close
// button or Esc. Its manager places it and keeps it for reuse once closed.
class CAutoCloseTooltipWithXWnd : public CQUIWindowBaseImpl,
                                  public Cmm::CTimerProc,
                                  public CConfPopupWndNavigateMap<CAutoCloseTooltipWithXWnd> {
public:
    explicit CAutoCloseTooltipWithXWnd(CNewTipXWndMgr* manager);
    ~CAutoCloseTooltipWithXWnd() override;

    UINT GetSkinResId() override { return 378; }
    void InitControls() override;
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;

    // Creates the (hidden) window under `parent` at a scale factor.
    HWND CreateTip(HWND parent, UINT scaleFactor);
    // 1 orange, 2 red, anything else blue.
    void SetTipType(int type);
    // Fills the notice and sizes its window; with `restack` a changed height
    // restacks the manager's notices.
    void SetContent(const Cmm::CStringT<wchar_t>& text, int timeoutMs, const Cmm::CStringT<wchar_t>& linkText,
                    bool restack);
    // Moves the window to its place at the parent's top right.
    void PlaceTip(UINT flags, HWND insertAfter);
    // Releases the owner and posts WM_CLOSE.
    void CloseTip();
    void ShowTipWindow(bool show);
    Cmm::CStringT<wchar_t> GetTipText() const;
    Cmm::CStringT<wchar_t> GetTipId() const { return m_strTipId; }
    Cmm::CStringT<wchar_t> GetLinkText() const;
    bool IsCloseButtonShown() const;
    bool IsAutoCloseRunning() const { return m_uCloseTimer != 0; }
    // The timeout of the last SetContent.
    int GetTimeoutMs() const { return m_nTimeoutMs; }

    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    int m_nKind = 0;
    int m_nTipType = 0;
    int m_nUserData = 0;
    Cmm::CStringT<wchar_t> m_strTipId;
    INewTipXWndActionSink* m_pActionSink = nullptr;  // borrowed
    int m_nTop;                                      // below the parent's top, logical
    int m_nWidth = 200;
    int m_nHeight = 100;
    bool m_bPersistent = false;
    HWND m_hParent = nullptr;

protected:
    LPCTSTR GetWindowClassName() const override { return L"QCAutoCloseTooltipWithXWndClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;
    void OnDialogCancel() override { CloseTip(); }

private:
    bool OnBodyEvent(void* param);
    void OnDestroyWindow();
    bool HasControls() const;
    void StartAutoClose(int timeoutMs);

    CNewTipXWndMgr* m_pMgr;
    DuiLib::CControlUI* m_pFrame = nullptr;
    DuiLib::CContainerUI* m_pContainer = nullptr;
    CVerticalSideBarUI* m_pColorBar = nullptr;
    DuiLib::CLabelUI* m_pText = nullptr;
    DuiLib::CLabelUI* m_pActionLink = nullptr;
    DuiLib::CButtonUI* m_pCloseButton = nullptr;
    bool m_bCloseOnButtonUp = false;
    bool m_bClickToClose = true;
    UINT_PTR m_uCloseTimer = 0;
    int m_nTimeoutMs = 0;
};
