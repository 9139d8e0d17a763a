#pragma once

#include "Cmm/CmmString.h"
#include "notification/INotifcationHandler.h"
#include "window/CQUIWindowBaseImpl.h"

// The first-run sign-in and join window: class "QPFTEWndClass", layout 360.
// It routes its messages and notifications to one handler each; the pages
// and what the handlers do come with the sign-in window's own pages, and
// until then the handlers do nothing. The object deletes itself when its
// window gets its final message.
class CFTEWindowEx : public CQUIWindowBaseImpl, public INotifcationHandler {
public:
    // Subscribes to the first-run window's codes.
    CFTEWindowEx();
    ~CFTEWindowEx() override;

    UINT GetSkinResId() override { return 360; }

    // Switches to page 0-9 (page 0 is the start page): hook 2 point 46 may
    // take the switch; otherwise the page is stored and shown.
    virtual void SwitchToPage(int page);
    // Fills the sign-in panel for a domain redirect.
    virtual void FillDomainRedirect(const Cmm::CStringT<wchar_t>& /*text*/, int /*kind*/,
                                    const Cmm::CStringT<wchar_t>& /*domain*/,
                                    const Cmm::CStringT<wchar_t>& /*second*/, int /*flag*/) {}
    // Puts the id the host asks to sign in with into the input panel.
    virtual void SetInputPanelId(const Cmm::CStringT<wchar_t>& /*id*/) {}
    // The window's own show operation (a ShowWindow command).
    virtual void ShowWindowCommand(int command);
    // True when the input control is visible and still holds its default
    // text (the pages decide; none yet).
    virtual bool IsInputTextDefault() { return false; }
    // Shows the stored message (`messageText`).
    virtual void ShowMessage(int /*flag*/) {}

    // The layout's control notifications go to the pages' handler.
    void OnNotify(DuiLib::TNotifyUI& msg) override { OnControlNotify(msg); }

    // INotifcationHandler
    void RegisterNotifications() override;
    void OnNotification(int code, UINT_PTR data, INT_PTR value) override;

    // The page shown; hook 2 point 46 sets it for the customized window.
    int currentPage = 0;
    // A sign-in step is pending.
    int busy = 0;
    Cmm::CStringT<wchar_t> messageText;
    // The user typed into the password box.
    bool passwordTyped = false;

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPFTEWndClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnFinalMessage(HWND window) override;

    // The handlers of the window's messages and notifications. `handled`
    // left false sends the message on to the paint manager and the default.
    virtual void OnDestroyMessage(bool& /*handled*/) {}
    virtual void OnSizeMessage(WPARAM /*wParam*/, LPARAM /*lParam*/) {}
    virtual void OnCloseMessage(bool& /*handled*/) {}
    virtual void OnShown() {}
    virtual void OnKeyDown(WPARAM /*key*/, bool& /*handled*/) {}
    virtual void OnRestore() {}
    virtual void OnApplicationMessage(WPARAM /*wParam*/) {}
    virtual void OnLinkMessage(WPARAM /*wParam*/, LPARAM /*lParam*/) {}
    // Shows the panels of a page.
    virtual void ShowPagePanels(int /*page*/) {}
    // Refreshes the embedded browser window when there is one.
    virtual void RefreshBrowser() {}
    // The handler of a subscribed code.
    virtual void OnCode(int /*code*/, UINT_PTR /*data*/, INT_PTR /*value*/) {}
    virtual void OnControlNotify(DuiLib::TNotifyUI& /*msg*/) {}

private:
    int pageAtSizeMove_ = -1;
};
