#pragma once

#include <windows.h>

#include <cstdint>

#include "Cmm/CmmString.h"
#include "bases/CPTUIControllerBase.h"
#include "chat/page/ISessionHost.h"

namespace DuiLib {
class CControlUI;
}
class CChatMsgPanel;

// The controller of one open conversation (a child of the chat page with an
// id in 13..10013), and its session host. It owns the conversation panel as
// its view. Its message loading comes with the conversation view; until
// then it shows an empty panel and is told things without acting on them.
class CChatMsgController : public CPTUIControllerBase, public ISessionHost {
public:
    explicit CChatMsgController(CPTUIControllerBase* parent = nullptr, int32_t id = 13);
    ~CChatMsgController() override;

    // CPTUIControllerBase: no children yet; the panel is created once, on
    // the first paint manager given, and is owned by the page's control tree.
    CPTUIControllerBase* GetOrCreateChildController(int32_t id) override;
    void* CreateView(DuiLib::CPaintManagerUI* paintManager) override;
    void* GetView() override;

    // ISessionHost: the session shown. A non-empty id ends the new-chat mode.
    void SetSessionId(const Cmm::CStringT<wchar_t>& sessionId) override;
    Cmm::CStringT<wchar_t> GetSessionId() override { return sessionId; }

    // A message of this conversation failed to send (the host's message and
    // the second member of its session record).
    virtual void OnMessageSendFailed(const void* /*message*/, const Cmm::CStringT<wchar_t>& /*second*/) {}
    // A named control of the conversation's view, or null.
    virtual DuiLib::CControlUI* FindViewControl(const wchar_t* /*name*/) { return nullptr; }

    // The message list: its position in the client area of the window that
    // holds it (false when the panel has no list), and its item count (-1
    // without a list).
    virtual bool GetMessageListRect(RECT& /*out*/) { return false; }
    virtual int GetMessageItemCount() { return -1; }
    // The timer after which the list drops what lies off screen.
    virtual bool IsTrimTimerRunning() { return false; }
    virtual void StartTrimTimer(UINT /*elapseMs*/) {}

    // Whether the controller shows a compose view, and its message panel
    // (null when it has none).
    virtual bool HasComposeView() { return false; }
    virtual CChatMsgPanel* GetMessagePanel() { return panel; }
    // The view was docked out into its own window (or back).
    virtual void SetDockedOut(bool /*docked*/) {}

    // The panel is going (the page destroys it): forget it.
    void OnPanelDestroyed(CChatMsgPanel* view) {
        if (panel == view) panel = nullptr;
    }

    // 1 while the controller serves the new-chat composer (no session yet);
    // set by the chat page.
    int32_t isNewChat = 0;

protected:
    DuiLib::CPaintManagerUI* paintManager = nullptr;
    CChatMsgPanel* panel = nullptr;
    Cmm::CStringT<wchar_t> sessionId;
};
