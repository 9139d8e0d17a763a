#pragma once

#include "Cmm/CmmString.h"
#include "window/CPlaceholderWindow.h"

namespace DuiLib {
class CControlUI;
}
class ISessionHost;
class CChatProfileCardWnd;

// The window a conversation is popped out into. Its frame comes with the
// chat page; until then it creates no system window, keeps the view it is
// given and hands it back.
class CChatDockoutWindow : public CPlaceholderWindow {
public:
    // Takes the conversation view, and gives it back (null when it has none).
    virtual void AttachView(DuiLib::CControlUI* view, ISessionHost* host) {
        view_ = view;
        host_ = host;
    }
    virtual DuiLib::CControlUI* DetachView() {
        DuiLib::CControlUI* view = view_;
        view_ = nullptr;
        host_ = nullptr;
        return view;
    }
    // The host of the view inside, or null.
    virtual ISessionHost* GetSessionHost() { return host_; }
    // The profile card its title bar shows, and whether it is shown over the
    // window (the two title-bar buttons follow it).
    virtual void SetProfileCard(CChatProfileCardWnd* card) { card_ = card; }
    virtual void SetCardShown(bool shown) { cardShown_ = shown; }
    // Applies the chat font scale to the message panel's controls.
    virtual void ApplyChatFontScale() {}

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPChatDockoutWndClass"; }

private:
    DuiLib::CControlUI* view_ = nullptr;
    ISessionHost* host_ = nullptr;
    CChatProfileCardWnd* card_ = nullptr;
    bool cardShown_ = false;
};
