#pragma once

#include <memory>
#include <set>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "controls/DirectoryContactTexts.h"
#include "controls/IFakePopupViewHost.h"
#include "notification/INotifcationHandler.h"
#include "windows/CPopupWindow.h"

class CKVHLayoutUI;
class CNewAvatarUI;
class ContactInfoEventHandler;
class IHostBuddy;
struct FileShareRecord;
namespace DuiLib {
class CButtonUI;
class CCheckBoxUI;
class CLabelUI;
class CRichEditUI;
class CVerticalLayoutUI;
}  // namespace DuiLib

// A contact's profile card: a borderless popup showing one person (a buddy of
// the messenger or a directory contact) with avatar, name, presence, note,
// favourite star, detail rows and actions. The window container owns the
// cards and keeps them for the module's life; the card re-creates its window
// at every show.
//
// Hover mode: shown 500 ms after the request beside the anchor, hidden 500 ms
// after the pointer left it. Click mode: shown 500 ms after the request,
// centred on the owner window, which greys itself out behind its mask until
// the card closes; the owner hears "shown" once when the card comes up and
// "gone" once when it closes, however often the card is shown in between;
// meanwhile the card is the host of the owner's mask, so Escape on the mask
// closes it.
class CChatProfileCardWnd : public CPopupWindow,
                            public INotifcationHandler,
                            public Cmm::CTimerProc,
                            public IFakePopupViewHost {
public:
    static constexpr int kLayout = 431;
    static constexpr UINT kShowDelayMs = 500;
    static constexpr UINT kHideDelayMs = 500;
    static constexpr UINT kPointerPollMs = 500;
    static constexpr UINT kRefreshMs = 1000;
    // Posted by a child that saw the pointer enter (the first mouse move).
    static constexpr UINT kPointerEnteredMessage = WM_APP + 5;

    // Detail row kinds; the kind decides a row's label and link.
    enum RowKind {
        kRowBuddyPhone = 1,
        kRowPhoneListNumber = 2,
        kRowDirectNumber = 3,
        kRowEmail = 4,
        kRowSecondNumber = 5,
        kRowBuddyText = 6,
        kRowRoomAddress = 7,
        kRowDirectoryNumber = 8,
        kRowDepartment = 9,
        kRowJobTitle = 10,
        kRowLocation = 11,
    };

    CChatProfileCardWnd();
    ~CChatProfileCardWnd() override;

    // Keeps the owner window (null: the main window), the anchor (screen
    // pixels) and the person, and decides whether the person is the user and
    // whether the id is a directory contact rather than a buddy.
    virtual void SetTarget(HWND owner, const RECT& anchor, const Cmm::CStringT<wchar_t>& buddyId);
    // (Re)starts the show timer; the card shows when it fires.
    virtual void DelayShow();
    virtual void CancelDelayedShow();
    // Stops the hide timer and, unless in click mode, restarts it.
    virtual void DelayHide();
    virtual void CancelDelayedHide();
    // Closes the window (posted) and, in click mode, tells the owner the card
    // is gone and leaves click mode.
    virtual void Close();
    // Places the shown card again: beside its anchor, or centred on the owner.
    bool Reposition() override;
    RECT ComputePlacement(RECT& window) override;

    // Fills every part of the card from the person's current data, or with
    // the details answer (notification 132) when one is given; nothing
    // without a window or the chat session service.
    void RefreshContent(const FileShareRecord* answer = nullptr);
    // The width and height the content wants (pixels); 0 height without the
    // name control.
    SIZE ComputeContentSize();

    // The actions of the buttons; each is what a click does.
    void OnChat();
    void OnMeet();
    void OnCall();
    void OnAddContact();
    void OnFavouriteChanged(bool checked);
    // A text message: straight to the only number the person has, else the
    // menu of their numbers below the button.
    void OnSms();

    // IFakePopupViewHost: the owner's mask closes a click card.
    void OnFakePopupClosed(DuiLib::CControlUI* view) override;

    // Notifications and timers.
    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // The shown detail rows (visible ones first, in order).
    std::vector<CKVHLayoutUI*> VisibleRows() const;
    bool IsMyself() const { return isMyself_; }
    bool IsDirectoryContact() const { return directoryContact_; }
    bool IsPointerInside() const { return pointerInside_; }
    HWND GetOwnerWindow() const { return owner_; }
    UINT_PTR ShowTimer() const { return showTimer_; }
    UINT_PTR HideTimer() const { return hideTimer_; }
    UINT_PTR RefreshTimer() const { return refreshTimer_; }
    UINT_PTR PointerPollTimer() const { return pollTimer_; }
    // Whether the owner is masked on this card's account.
    bool IsOwnerMasked() const { return ownerMasked_; }
    // The ids whose presence changed while another person was shown.
    const std::set<Cmm::CStringT<wchar_t>>& PresenceKnownIds() const { return presenceKnown_; }
    // The directory contact's texts as the card last showed them.
    const DirectoryContactRecord& GetDirectoryRecord() const { return directoryRecord_; }
    // The handler of the detail rows' links and copy menus; null before the
    // first show.
    ContactInfoEventHandler* GetContactInfoHandler() const { return contactInfoHandler_.get(); }

    // Kept by the window container.
    int clickMode = 0;  // 1 while the card is a click card
    int popupFlag = 0;
    Cmm::CStringT<wchar_t> contactId;  // the person shown
    RECT anchor = {};
    INT_PTR storedValue = 0;           // non-zero lets a hover card take activation
    Cmm::CStringT<wchar_t> keyText;    // session id of the docked-out owner; empty for the shared card
    int shared = 0;                    // the main window's shared click card

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPProfileCardWndClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnFinalMessage(HWND window) override;
    void OnContentCreated() override;
    void GetContentSize(SIZE& size) override;
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;
    void OnDialogCancel() override;

private:
    void ShowCard();
    void DestroyWindowQuietly();
    void TellOwner(bool shown);
    void SetOwnerMaskHost(IFakePopupViewHost* host);
    void OnFocusChanged(DuiLib::CControlUI* sender, bool gained);
    void OnPointerEntered();
    void OnPointerLeft();
    bool OnKeyDown(UINT key);
    bool CopySelection();

    // Content (one part each).
    void RefreshAvatar();
    void ShowFetchedPicture();
    void RefreshPresence();
    void SetPresenceBadge(int state);
    void RefreshName();
    void RefreshPersonalNote();
    void RefreshFavourite();
    void RefreshMeetButton();
    void RefreshButtons();
    void RefreshRows(const FileShareRecord* answer);
    size_t AddPhoneManagerRows(size_t index);
    void SetMeetImages(bool video);
    bool CanAddContact(IHostBuddy* buddy) const;
    Cmm::CStringT<wchar_t> FormatPhone(const Cmm::CStringT<wchar_t>& number) const;
    void SubscribePresence(bool room);
    void RequestDetails();
    void OnDetailsAnswer(const FileShareRecord& answer);
    void RefreshDirectoryContact();
    void RefreshDirectoryButtons();
    // The first number of the directory contact's list; empty without one.
    Cmm::CStringT<wchar_t> FirstDirectoryNumber() const;
    void AddRow(const Cmm::CStringT<wchar_t>& label, const Cmm::CStringT<wchar_t>& value, int kind, size_t index);
    void HideRowsFrom(size_t index);
    void ApplyRowLinks();
    int FitUpperHeight();
    int FitLowerHeight();
    void ShortenNameToFit(int totalHeight);
    bool RoomTest() const;
    bool ContactTest() const;
    int MeetWithVideo(const Cmm::CStringT<wchar_t>& id) const;
    Cmm::CStringT<wchar_t> DisplayName() const;

    // Controls of the layout; null when it lacks a name.
    DuiLib::CControlUI* detailArea_ = nullptr;
    DuiLib::CControlUI* nameRow_ = nullptr;
    DuiLib::CControlUI* topPlaceholder_ = nullptr;
    CNewAvatarUI* avatar_ = nullptr;
    DuiLib::CControlUI* externalIcon_ = nullptr;
    DuiLib::CRichEditUI* name_ = nullptr;
    DuiLib::CRichEditUI* personalNote_ = nullptr;
    DuiLib::CLabelUI* presence_ = nullptr;
    DuiLib::CControlUI* appIcon_ = nullptr;
    DuiLib::CCheckBoxUI* favourite_ = nullptr;
    DuiLib::CControlUI* styleRow_ = nullptr;
    DuiLib::CButtonUI* chatButton_ = nullptr;
    DuiLib::CButtonUI* smsButton_ = nullptr;
    DuiLib::CButtonUI* meetButton_ = nullptr;
    DuiLib::CButtonUI* callButton_ = nullptr;
    DuiLib::CButtonUI* addContactButton_ = nullptr;
    DuiLib::CButtonUI* closeButton_ = nullptr;
    DuiLib::CControlUI* topPanel_ = nullptr;
    DuiLib::CVerticalLayoutUI* bottomPanel_ = nullptr;

    HWND owner_ = nullptr;
    Cmm::CStringT<wchar_t> detailRequestId_;
    std::set<Cmm::CStringT<wchar_t>> presenceKnown_;
    std::vector<Cmm::CStringT<wchar_t>> subscription_;
    bool isMyself_ = false;
    bool directoryContact_ = false;
    bool pointerInside_ = false;
    bool ownerMasked_ = false;
    // Set while the card destroys its own window to show it again: that
    // destruction is no close.
    bool reshowing_ = false;
    UINT_PTR showTimer_ = 0;
    UINT_PTR hideTimer_ = 0;
    UINT_PTR pollTimer_ = 0;
    UINT_PTR refreshTimer_ = 0;
    size_t rowCount_ = 0;
    Cmm::CStringT<wchar_t> fullName_;
    DirectoryContactRecord directoryRecord_;
    std::unique_ptr<ContactInfoEventHandler> contactInfoHandler_;
};
