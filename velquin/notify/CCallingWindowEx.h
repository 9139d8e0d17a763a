#pragma once

#include <windows.h>

#include <vector>

#include "Cmm/CmmString.h"
#include "host/IncomingCallRecords.h"
#include "notification/INotifcationHandler.h"
#include "window/CQUIWindowBaseImpl.h"

class CAvatarUI;

// What a call window shows: the call, whether it still rings, and every
// caller id, name and topic entry shown in it (no duplicates).
struct CallWindowState {
    IncomingCallRecord call;
    int32_t ringing = 0;
    std::vector<Cmm::CStringT<wchar_t>> ids;
    std::vector<Cmm::CStringT<wchar_t>> names;
    std::vector<CallTopicEntry> topics;
};

// The window that rings for an incoming meeting call (layout 211): the
// caller's avatar and names, a line about the meeting, accept and decline.
// The user's choice, the 60 s timeout or a remote end become notifications
// 63, 64 and 66 for the incoming-call manager. It lives in the toast
// manager's call list, removes itself from it on WM_CLOSE and deletes
// itself on its final message.
class CCallingWindowEx : public CQUIWindowBaseImpl, public INotifcationHandler {
public:
    static constexpr UINT_PTR kRingTimer = 0;
    static constexpr UINT kRingMs = 60000;
    // WM_CLOSE's wParam: why the window closes.
    enum CloseCode { kDeclined = 0, kAccepted = 1, kNoAnswer = 2, kCancelled = 3, kMissed = 4, kEnded = 6 };
    static constexpr int kTopicChars = 64;

    CCallingWindowEx();
    ~CCallingWindowEx() override;

    UINT GetSkinResId() override { return 211; }
    // Creates the window for `call` (owned by the tray window when there
    // is one) and fills it; null when the window could not be made.
    static CCallingWindowEx* CreateCallWindow(const IncomingCallRecord& call);
    // The main window the calls centre on, or null.
    static HWND MainWindow();
    // Takes (another invitation for) the call: refills and restarts the
    // 60 s; nothing for null or without the window.
    void SetCall(const IncomingCallRecord* call);

    const IncomingCallRecord& Call() const { return state_.call; }
    const CallWindowState& State() const { return state_; }
    Cmm::CStringT<wchar_t> NamesText() const;
    Cmm::CStringT<wchar_t> InfoText() const;
    Cmm::CStringT<wchar_t> AcceptText() const;
    // The buttons, as their clicks do.
    void OnAccept();
    void OnDecline();

    // INotifcationHandler: 67 and 68 close it.
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPToasterWndHelper"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnFinalMessage(HWND window) override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;
    void OnDialogCancel() override { OnDecline(); }
    void InitControls() override;
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;

private:
    void FindControls();
    void FillContent();
    void FillAvatar(const Cmm::CStringT<wchar_t>& names);
    void OnCloseCall(WPARAM code);

    CallWindowState state_;
    CAvatarUI* avatar_ = nullptr;
    DuiLib::CLabelUI* names_ = nullptr;
    DuiLib::CLabelUI* info_ = nullptr;
    DuiLib::CButtonUI* accept_ = nullptr;
    DuiLib::CButtonUI* decline_ = nullptr;
};
