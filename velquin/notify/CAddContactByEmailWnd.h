#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <map>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "chat/page/FindNamedControl.h"
#include "notification/INotifcationHandler.h"
#include "window/CQUIWindowBaseImpl.h"

class CNewAvatarUI;
class IHostBuddy;
class ISessionService;
namespace ns_qumo_messager {
class IQumoMessenger;
}
namespace DuiLib {
class CRichEditUI;
}

// The add-contact-by-e-mail window: the user types an address; the company
// directory is searched for it, a user found there is shown (already a
// contact) or sent an add request, and an address the directory does not
// know is looked up among the known buddies or else invited by e-mail. The
// back end's answers switch the window between its pages: entrance (with an
// error line), waiting, contact, invitation sent and restricted.
//
// The window container keeps one object for the whole run; its native
// window is destroyed on close and made again on the next opening. After
// answer 428 new requests are blocked for 15 minutes, across openings.
class CAddContactByEmailWnd : public CQUIWindowBaseImpl, public INotifcationHandler, public Cmm::CTimerProc {
public:
    using Text = Cmm::CStringT<wchar_t>;

    static constexpr UINT kLayout = 815;
    // The window's timers: the copy tooltip's end, the end of the resend
    // wait, the wait message's minute tick.
    static constexpr UINT_PTR kTooltipTimer = 5105;
    static constexpr UINT_PTR kWaitEndTimer = 5106;
    static constexpr UINT_PTR kWaitTickTimer = 5107;
    static constexpr int64_t kWaitSeconds = 900;
    // Brings the window forward; wParam 2 also focuses the contact's status.
    static constexpr UINT kActivateMessage = 0x8022;

    enum class Page { Entrance, Waiting, Contact, InvitationSent, Restricted, None };

    explicit CAddContactByEmailWnd(ISessionService* sessions);
    ~CAddContactByEmailWnd() override;

    UINT GetSkinResId() override { return kLayout; }
    // Creates the window under `parent` (caption and system menu, not
    // sizable); the container sets its title.
    virtual HWND CreateOwnWindow(HWND parent);

    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    int OnQueryNotification(NotifyCode, UINT_PTR, INT_PTR) override { return 0; }
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // The add button (and Enter on the entrance page).
    void OnAddClicked();
    // Answer 107 for the search text `key`.
    void OnDirectoryResult(const Text& key);
    // No directory match: a known buddy of the address, else an invitation.
    void AddByEmail();
    // Answer 59.
    void OnRequestResult(INT_PTR code);
    void ShowContactInfo(const Text& id);
    void ShowInvitationSent(const Text& address);
    void CopyInvitation();
    void StartChat();
    void GoBack();
    // The avatar's presence badge for a state; an unknown state keeps it.
    void SetBadge(int presenceState);

    // What the window shows and keeps, for its owner and its tests.
    Page CurrentPage() const;
    const Text& ShownContactId() const { return shownId_; }
    const Text& InvitedId() const { return invitedId_; }
    Text TypedText() const;
    // The elapse (ms) a window timer was last started with; 0 when it is
    // not running.
    UINT TimerElapse(UINT_PTR id) const;
    // The start (seconds, local clock) of the running resend wait; 0: none.
    static int64_t WaitStart();
    static void SetWaitStart(int64_t seconds);

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPPTAddContactByEmailWndCls"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;
    void InitControls() override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;
    void OnDialogCancel() override;

private:
    // The named controls, found when the layout is built and forgotten with
    // the window.
    std::array<NamedControlSlot, 25> Controls();
    void RestoreWait();
    void OnTextChanged();
    void OnKeyDown(WPARAM key);
    void OnWindowTimer(UINT_PTR id);
    bool OnCopyLinkSize(void* param);
    bool OnErrorSize(void* param);
    bool OnContactInfoSize(void* param);
    bool OnRestrictedSize(void* param);
    // Fits a wrapping label's height to its text at the page's width less
    // `margin` on each side.
    void FitLabelHeight(DuiLib::CLabelUI* label, DuiLib::CControlUI* page, int margin);
    void AttachSizeHandlers(bool attach);

    // Request errors 0-3 (back on the entrance page) and entrance errors
    // 0-2 (the page stays).
    void ShowRequestError(int n);
    void ShowEntranceError(int n);
    void ShowErrorText(const Text& text);
    void SetErrorBorder(bool error);
    void ResetEntrance();
    void ShowWaiting(bool show);
    void ShowWaitMessage(int minutes);
    void EnableInput(bool enable);
    void SetBadgeFor(const Text& id);
    void RenewPresenceInterest();
    void RefreshShownContact();
    bool IsContactPageShown() const;
    bool IsShown(DuiLib::CControlUI* control) const;
    void ClearIds();
    void CloseShown();
    void StartWindowTimer(UINT_PTR id, UINT ms);
    void StopWindowTimer(UINT_PTR id);
    // The start of a request for the address: an invalid one disables the
    // add button, an offline messenger shows request error 2; the messenger
    // when the request may go.
    ns_qumo_messager::IQumoMessenger* BeginRequest(const Text& address);
    // A directory item or known buddy that is a contact already.
    bool IsListedContact(IHostBuddy* buddy, const Text& id);
    static int RemainingMinutes(int64_t elapsed);

    ISessionService* sessions_;
    Text invitedId_;
    Text shownId_;
    UINT_PTR lastPresenceData_ = 0;
    // Window timer id -> thread timer id and the elapse it started with.
    std::map<UINT_PTR, UINT_PTR> timers_;
    std::map<UINT_PTR, UINT> elapses_;
    bool sizeHandlers_ = false;

    // Controls, looked up when the layout is built; null before and after
    // the window.
    DuiLib::CLabelUI* title_ = nullptr;
    DuiLib::CRichEditUI* edit_ = nullptr;
    DuiLib::CContainerUI* optionRow_ = nullptr;
    DuiLib::CButtonUI* add_ = nullptr;
    DuiLib::CButtonUI* cancel_ = nullptr;
    DuiLib::CButtonUI* copyLink_ = nullptr;
    DuiLib::CControlUI* entrance_ = nullptr;
    DuiLib::CControlUI* contactPage_ = nullptr;
    DuiLib::CControlUI* sentPage_ = nullptr;
    DuiLib::CControlUI* waitingPage_ = nullptr;
    DuiLib::CButtonUI* startChat_ = nullptr;
    DuiLib::CButtonUI* confirm_ = nullptr;
    CNewAvatarUI* avatar_ = nullptr;
    DuiLib::CLabelUI* contactName_ = nullptr;
    DuiLib::CLabelUI* contactStatus_ = nullptr;
    DuiLib::CLabelUI* sentConfirmHint_ = nullptr;
    DuiLib::CLabelUI* sentAddress_ = nullptr;
    DuiLib::CLabelUI* error_ = nullptr;
    DuiLib::CContainerUI* contactInfo_ = nullptr;
    DuiLib::CContainerUI* statusInfo_ = nullptr;
    DuiLib::CControlUI* restricted_ = nullptr;
    DuiLib::CLabelUI* restrictedText_ = nullptr;
    DuiLib::CLabelUI* restrictedEmail_ = nullptr;
    DuiLib::CButtonUI* back_ = nullptr;
    DuiLib::CControlUI* waitingGif_ = nullptr;
};
