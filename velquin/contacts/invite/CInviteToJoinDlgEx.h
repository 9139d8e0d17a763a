#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "notify/CSelectCountryCodeWnd.h"
#include "contacts/invite/CountryCodeInfo.h"
#include "contacts/invite/IInviteItemSinks.h"
#include "host/IHostInvite.h"
#include "notification/INotifcationHandler.h"
#include "window/CQUIWindowBaseImpl.h"

class ISessionService;
class CInviteBuddyItemUI;
namespace DuiLib {
class CRichEditUI;
class CComboUI;
}

// The tabs of the invite dialog. 100 (keep the tab) and 99 (close) are
// understood by the opener only.
enum InviteTab { InviteTabContacts = 0, InviteTabRooms = 1, InviteTabEmail = 2, InviteTabWebPage = 4,
                 InviteTabPhone = 5, InviteTabH323 = 6 };

// The invite-to-meeting dialog (layout 226, class "InviteToJoinWndCls"):
// brings people into the running meeting by e-mail, from contacts and
// rooms, by phone or by an H.323/SIP call-out, and shows how a room system
// dials in. The window container makes one object (hook 11) and keeps it
// until module end; closing hides the window, the meeting's end destroys
// it, and the next opening makes a new window on the same object.
class CInviteToJoinDlgEx : public CQUIWindowBaseImpl,
                           public INotifcationHandler,
                           public IInviteBuddyItemSink,
                           public IInviteBuddyNameItemSink,
                           public Cmm::CTimerProc {
public:
    using Text = Cmm::CStringT<wchar_t>;
    using TextList = std::vector<Text>;

    // The dialog's timers (thread timers, so tests run them by hand).
    enum Timer { kCopyHintTimer, kCalloutStatusTimer, kSearchTimer, kVisibleTimer, kFillContactsTimer,
                 kFillRoomsTimer, kTimerCount };
    // Posted to itself: open the country picker, fit the height.
    static constexpr UINT kChooseCountryMessage = 0x8025;
    static constexpr UINT kAdjustHeightMessage = 0x8026;
    static constexpr UINT kForegroundMessage = 0x8064;
    static constexpr int kBatch = 40;

    CInviteToJoinDlgEx();
    ~CInviteToJoinDlgEx() override;
    UINT GetSkinResId() override { return 226; }

    // The opener's steps (the window container).
    // The meeting number as two halves (low, high); refreshes the title,
    // the links and the phone and H.323 tabs.
    virtual void SetMeetingValues(int a, int b);
    // Selects the current tab again and rebuilds the tab bar.
    virtual void PrepareBeforePlacement();
    // Layered or not, as the host's meeting interface asks.
    virtual void PrepareAfterPlacement();
    // Back from the call-out success view to the call-out form.
    virtual void PrepareAfterTab();
    virtual void SelectTab(int tab);
    // The host's answer to a pairing request (a result code).
    virtual void SetHostValue(int value);
    virtual void BringToFront();

    // Cmm::CTimerProc: one of the dialog's timers ran out.
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;
    bool IsTimerRunning(Timer timer) const { return timers_[timer] != 0; }

    // INotifcationHandler.
    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    // IInviteBuddyItemSink, IInviteBuddyNameItemSink.
    void OnInviteItemChecked(const Text& id, bool checked, const BuddyDisplayRecord& display, int32_t kind) override;
    void OnInviteChipRemoved(const Text& id, int32_t kind) override;

    // The opener's context: the meeting key, the chat session service
    // (null: no contacts and rooms tabs), the meeting number's halves.
    Text text;
    ISessionService* sessions = nullptr;
    int meetingA = 0;
    int meetingB = 0;
    // The selected calling country's code; the customization layer may
    // replace it (hook 13 point 3).
    Text callOutRegionCode;

    // What tests and the tour read.
    int CurrentTab() const { return tab_; }
    bool IsPhoneAllowed() const { return phoneAllowed_; }
    bool IsH323Allowed() const { return h323Allowed_; }
    const TextList& Selection(int kind) const { return lists_[kind].selection; }
    const CountryCodeInfo& SelectedCountry() const { return country_; }
    int ShownCount(int kind) const { return lists_[kind].shown; }
    const TextList& VisibleIds() const { return visibleIds_; }
    bool IsPairingWaiting() const { return pairingWaiting_; }
    CSelectCountryCodeWnd* CountryPicker() const { return picker_.get(); }
    // Answers a screen reader's "query_acc_name" for `control` into `buffer`
    // of `capacity` characters (terminator included); nothing for 0.
    void AnswerAccNameQuery(DuiLib::CControlUI* control, wchar_t* buffer, size_t capacity);
    // The "mailto:" address of an invitation with `subject` and `body`.
    static Text BuildMailtoAddress(const Text& subject, const Text& body);
    // The H.323 addresses of the host's ";"-separated text.
    static TextList SplitSemicolonList(const Text& list);

protected:
    LPCTSTR GetWindowClassName() const override { return L"InviteToJoinWndCls"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;
    void InitControls() override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;
    void OnDialogOK() override;

private:
    // One of the two lists (0 contacts, 1 rooms).
    struct ListState {
        TextList selection;
        Text searchText;
        TextList directory;
        TextList queue;
        int shown = 0;
        int requestedHeight = 0;
        bool prepared = false;
        DuiLib::CContainerUI* panel = nullptr;
        DuiLib::CContainerUI* chips = nullptr;
        DuiLib::CRichEditUI* search = nullptr;
        DuiLib::CContainerUI* list = nullptr;
    };

    // Window and tabs (CInviteToJoinDlgEx.cpp).
    void InitWindow();
    void ResetState();
    void OnClose(WPARAM wParam);
    // Tells the host of a window event (its keyboard navigation).
    void ReportWindowEvent(int event, int a, int b);
    bool OnListScrollBarEvent(void* param);
    void OnDestroyWindow();
    void OnTimerFired(Timer timer);
    void StartTimer(Timer timer, UINT ms);
    void StopTimer(Timer timer);
    void OnClick(DuiLib::CControlUI* control);
    void UpdateTabBar();
    void SelectH323SubTab(int page);
    void AdjustWindowHeight();
    void RefreshTitleAndLinks();
    void CopyUrl();
    void CopyInvitation();
    void ShowCopyHint(const Text& text);
    void ReportUsage(int event, std::vector<std::pair<int, Text>> keys);
    void FullRefresh();
    bool IsDetailsAvailable();
    template <class T = DuiLib::CControlUI>
    T* Find(const wchar_t* name) const;
    void Show(const wchar_t* name, bool visible);

    // E-mail (CInviteToJoinDlgExMail.cpp).
    void InviteByDefaultMail();
    void InviteByWebMail(int provider);

    // Contacts and rooms (CInviteToJoinDlgExBuddies.cpp).
    bool ShouldSkipInviteId(const Text& id);
    void KeepIdsOfKind(TextList& ids, int kind);
    void RebuildFullList(int kind);
    int ShowIdList(int kind, const TextList& ids);
    void FillListBatch(int kind);
    void RunLocalSearch(int kind, bool announce);
    void OnSearchTextChanged(int kind);
    void StartDirectorySearch();
    void OnDirectoryResults(const Text& keyword);
    void UpdateChips(int kind);
    void ClearSelections();
    void ClearSearchBoxes();
    void UpdateInviteButton();
    void InviteSelected();
    bool OnSearchKey(int kind, UINT key);
    void UpdateVisibleIds();
    void RefreshListsAfterChange();
    void RefreshItems(const Text& id, int what);
    int KindOfSearchBox(DuiLib::CControlUI* control) const;
    CInviteBuddyItemUI* ItemAt(int kind, int index) const;

    // Phone (CInviteToJoinDlgExPhone.cpp).
    void PreparePhoneTab();
    void UpdateRegionButton();
    void ChooseCallCountry();
    void UpdateCallButton();
    void PlaceOrCancelCallout(bool fromClick);
    void ShowPhoneStatus(int status, bool fromNotification);
    void PreparePhoneStatusForShow();

    // H.323 (CInviteToJoinDlgExH323.cpp).
    void PrepareH323CallIn();
    void OnAddressListSize();
    bool OnAddressLayoutSize(void*) {
        OnAddressListSize();
        return true;
    }
    void UpdateConnectButton();
    void PairRoomSystem();
    void FillCalloutCombo();
    void UpdateCalloutPrompt();
    void UpdateCalloutButton();
    void SyncProtocolOptions();
    void OnCalloutDeviceSelected(int index);
    bool BuildCalloutRecord(CalloutDeviceRecord& out);
    void CallOrCancelRoom();
    void ShowCalloutStatus(bool show, int code);
    void OnRoomConnected(const ConnectedRoomRecord* record);
    void OnCalloutDeviceOpened(const Text& name);
    void ResetCalloutView();

    UINT_PTR timers_[kTimerCount] = {};
    int tab_ = 0;
    bool phoneAllowed_ = false;
    bool h323Allowed_ = false;
    int h323Page_ = 0;
    ListState lists_[2];
    TextList restricted_;
    TextList visibleIds_;
    int searchKind_ = 0;
    bool busy_ = false;
    bool searchTimerRunning_ = false;
    bool suppressTextChange_ = false;
    bool enterAdded_ = false;
    Text inviteeName_;
    Text phoneNumber_;
    CountryCodeInfo country_;
    std::unique_ptr<CSelectCountryCodeWnd> picker_;
    Text pairingCode_;
    bool pairingWaiting_ = false;
    std::vector<CalloutDeviceRecord> devices_;
    int32_t roomCallId_ = 0;
    int addressExtraHeight_ = 0;
    bool urlCopied_ = false;
    bool invitationCopied_ = false;
};
