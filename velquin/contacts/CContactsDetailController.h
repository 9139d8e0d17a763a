#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "bases/CPTUIControllerBase.h"
#include "contacts/CContactDetailDataSource.h"
#include "contacts/CContactDetailEventHandler.h"
#include "contacts/ContactDetailRecord.h"
#include "notification/INotifcationHandler.h"

class CContactsDetailModel;
class CContactsDetailPanel;
class CContactsMemberItem;
class IHostBuddy;
class IHostGroup;
struct GroupActionRecord;
namespace DuiLib {
class CPaintManagerUI;
}

// The right-hand area of the contacts page (child 10831 of the page
// controller): one contact, one cloud contact, one channel with its members,
// or a placeholder text. It fills the detail panel from the messenger,
// carries out the panel's actions, pages the member list 20 rows at a time
// and keeps the visible members' presence subscribed. UI thread only.
class CContactsDetailController : public CPTUIControllerBase,
                                  public CContactDetailEventHandler,
                                  public CContactDetailDataSource,
                                  public INotifcationHandler,
                                  public Cmm::CTimerProc {
public:
    using Text = Cmm::CStringT<wchar_t>;

    // What the area shows (ShowDetailState).
    enum State : int {
        kStateNoDetail1 = 1,
        kStateNoDetail2 = 2,
        kStateEmptyDirectory = 3,
        kStateNoChannels = 4,
        kStateInitial = 5,
        kStateNoChannelSelected = 6,
        kStateContact = 7,
        kStateChannel = 8,
        kStateCloudContact = 9,
    };
    // Member rows are filled this many at a time.
    static constexpr int32_t kControllerId = 10831;
    static constexpr int kMemberPageSize = 20;
    static constexpr UINT kMemberTimerMs = 500;

    // `parent` is the page controller (not owned).
    explicit CContactsDetailController(CPTUIControllerBase* parent);
    ~CContactsDetailController() override;

    // The layout's custom controls: the avatar, the link rich edit and the
    // two number lists.
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;
    CPTUIControllerBase* GetOrCreateChildController(int32_t) override { return nullptr; }
    // Builds the panel once (null without paint manager) and wires it.
    void* CreateView(DuiLib::CPaintManagerUI* manager) override;
    void* GetView() override;

    // ---- asked by the directory and channel controllers ----
    // Shows a placeholder (states 1-6), or re-applies a channel's public
    // sign (8); the same state again changes nothing.
    void ShowDetailState(int state, int argument);
    // Fills the area for a buddy; `refresh` asks the messenger to refresh it.
    void ShowContact(IHostBuddy* buddy, int refresh);
    // Fills the area for a cloud (directory) contact.
    void ShowCloudContact(const Text& id);
    // Fills the area for a channel and its first member page.
    void ShowChannel(const Text& channelId);
    // A row was chosen by keyboard: the presence line takes the focus.
    void OnKeyboardSelect();
    // The detail controller of the page that `sibling` (the directory's or
    // the channels' controller) belongs to; null when there is none.
    static CContactsDetailController* Beside(const CPTUIControllerBase* sibling);
    // A list beside the detail area chose its row `index` by keyboard (a
    // negative index: none): the operation both lists share.
    static void OnListKeyboardSelect(const CPTUIControllerBase* list, int index);

    // ---- CContactDetailEventHandler ----
    void OnViewEvent(int event, int32_t param1, INT_PTR param2, BOOL* handled) override;
    void OnFavoriteChanged(bool checked) override;
    void OnAction(int code) override;
    void OnMembersScroll(int range, int position, bool atEnd) override;
    void OnMembersUpdated() override;
    bool IsMemberManager(const Text& memberId) override;
    void ShowMemberMenu(CContactsMemberItem* row, bool byKeyboard) override;
    void OnMemberChat(const Text& memberId) override;
    void OnMemberMeet(const Text& memberId) override;
    void OnMemberCall(const Text& memberId) override;
    void OnMemberSelect(int index, bool selected, bool hovered) override;
    bool IsMyself(const Text& id) override;
    void ShowMemberSessionMenu(const Text& memberId, POINT point) override;
    void OnMemberHover(int kind, int index, POINT point) override;
    void OnMemberItemSelect(int index, int previous) override;
    bool CanActOnMembers() override;
    bool IsShowingChannel() override;

    // ---- CContactDetailDataSource ----
    IHostBuddy* GetShownBuddy() override;
    IHostGroup* GetShownChannel() override;
    void SetMemberMark(int value) override;
    int GetMemberMark() override;
    int GetMeetWithVideo(const Text& id) override;
    Text GetShownContactId() override;

    // ---- INotifcationHandler, CTimerProc ----
    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // ---- the steps, public for the panel and for tests ----
    // Builds the record the panel shows for a buddy; false without buddy or
    // phone manager.
    bool FillContactDetailRecord(IHostBuddy* buddy, ContactDetailRecord& record);
    // The presence line of the buddy: badge, text, colour.
    void UpdatePresenceLine(IHostBuddy* buddy);
    // The chat, meet, call and text buttons of the shown contact.
    void UpdateContactButtons(const Text& jid);
    // Shows the channel's members: the first page, or (more) the next one.
    void ShowChannelMembers(IHostGroup* group, bool more);
    // Fills member rows up to `end` of the first `total` members, reusing the
    // first `start` rows; the rows now shown.
    int FillMembers(int total, int start, int end);
    void RefreshMemberRow(CContactsMemberItem* row);
    // The row's member and its avatar: the JID, marked a member avatar, in
    // the chat UI manager's current avatar mode.
    static void SetMemberRowId(CContactsMemberItem* row, const Text& jid);
    void RefreshMemberPresence(CContactsMemberItem* row);
    void RefreshVisibleMembers();
    void SubscribeVisibleMembers();
    void UpdateMemberMeetTooltip();
    void ClearMemberSelection();
    // The member timer (0 when not running).
    UINT_PTR GetMemberTimer() const { return memberTimer_; }
    CContactsDetailModel* GetModel() const { return model_; }
    CContactsDetailPanel* GetPanel() const { return view_; }
    // The state the area shows.
    int GetState() const;

private:
    void OnViewCommand(int command, const Text& id);
    bool OnMemberKey(UINT key);
    void UpdateChannelButtons(IHostGroup* group);
    void RestartMemberTimer();
    void ApplyMeetingState();
    void ShowContactAgain(const Text& jid);
    void RefreshMemberDetails(const Text& jid);
    void OnProfileAnswer(INT_PTR value);
    void OnOwnProfileChanged();
    void OnOwnPictureChanged();
    void OnMembersChanged(NotifyCode code, UINT_PTR data, INT_PTR value);
    void OnManagersChanged(UINT_PTR data, INT_PTR value);
    void RefreshPresenceOf(const std::vector<Text>& ids);
    void RefreshFavorite();
    CContactsMemberItem* FindMemberRow(const Text& jid, int* index = nullptr);
    CContactsMemberItem* MemberRowAt(int index);
    void ShowContactInfo(IHostBuddy* buddy, const ContactDetailRecord& record);

    CContactsDetailModel* model_ = nullptr;  // owned
    CContactsDetailPanel* view_ = nullptr;               // owned by the DuiLib tree
    DuiLib::CPaintManagerUI* paintManager_ = nullptr;    // the main window's
    UINT_PTR memberTimer_ = 0;
};
