#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "chat/page/ISessionHost.h"

namespace DuiLib {
class CControlUI;
}
class CChatMsgPanel;

// The controller of one open conversation, and its session host. Its
// message panel comes with the conversation view; until then it is told
// nothing and has no list.
class CChatMsgController : public ISessionHost {
public:
    ~CChatMsgController() override = default;
    // A message of this conversation failed to send (the host's message and
    // the second member of its session record).
    virtual void OnMessageSendFailed(const void* /*message*/, const Cmm::CStringT<wchar_t>& /*second*/) {}
    // A named control of the conversation's view, or null.
    virtual DuiLib::CControlUI* FindViewControl(const wchar_t* /*name*/) { return nullptr; }
    // The session id the controller shows.
    virtual void GetSessionId(Cmm::CStringT<wchar_t>& out) { out.Empty(); }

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
    virtual CChatMsgPanel* GetMessagePanel() { return nullptr; }
    // The view was docked out into its own window (or back).
    virtual void SetDockedOut(bool /*docked*/) {}
};
