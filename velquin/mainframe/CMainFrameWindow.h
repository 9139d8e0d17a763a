#pragma once

#include "window/CQUIWindowBaseImpl.h"

class CMainMenuWnd;

// The main window: class "QPPTMainFrmWndClassEx", layout 337. It routes its
// messages through the keyboard and popup navigation, the menu it shows and
// a message handler object before its own handlers; its pages and what the
// handlers do come with the main frame, and until then the handlers do
// nothing.
class CMainFrameWindow : public CQUIWindowBaseImpl {
public:
    // Where the main window's attached popups are kept in place.
    class IPopupHost {
    public:
        virtual ~IPopupHost() = default;
        virtual void Reposition() = 0;
        virtual void OnPopupMessage(WPARAM wParam, LPARAM lParam) = 0;
    };
    // An object that sees the window's messages before its own handlers.
    class IMessageHandler {
    public:
        virtual ~IMessageHandler() = default;
        // True when it took the message (`result` is then returned).
        virtual bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;
    };

    CMainFrameWindow();
    UINT GetSkinResId() override { return 337; }

    // None of these is owned; null when there is none.
    void SetPopupHost(IPopupHost* host) { popupHost_ = host; }
    void SetMessageHandler(IMessageHandler* handler) { messageHandler_ = handler; }
    // The menu window the main window shows now.
    void SetShownMenu(CMainMenuWnd* menu) { shownMenu_ = menu; }

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPPTMainFrmWndClassEx"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The keyboard and popup navigation between the window's parts; true
    // when they took the message.
    virtual bool RouteKeyboardNavigation(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/,
                                         LRESULT& /*result*/) {
        return false;
    }
    virtual bool RoutePopupNavigation(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/, LRESULT& /*result*/) {
        return false;
    }
    // The handlers; `handled` left false passes the message on.
    virtual void OnDestroyMessage() {}
    virtual LRESULT OnTaskbarButtonCreated() { return 0; }
    virtual void OnResize(int /*width*/, int /*height*/) {}
    virtual void OnActivate(WPARAM /*wParam*/, LPARAM /*lParam*/, bool& /*handled*/) {}
    virtual void OnKeyDown(WPARAM /*key*/, bool& /*handled*/) {}
    virtual void OnCommand(WPARAM /*wParam*/, LPARAM /*lParam*/, bool& /*handled*/) {}
    virtual void OnSysCommand(WPARAM /*wParam*/, LPARAM /*lParam*/, bool& /*handled*/) {}
    virtual void OnPopupRequest(WPARAM /*wParam*/, LPARAM /*lParam*/) {}

private:
    // The shown menu's filter in front of the routing; true only for Esc
    // closing a visible menu.
    bool FilterForMenu(UINT message, WPARAM wParam, LPARAM lParam);

    UINT taskbarMessage_ = 0;
    IPopupHost* popupHost_ = nullptr;
    IMessageHandler* messageHandler_ = nullptr;
    CMainMenuWnd* shownMenu_ = nullptr;
};
