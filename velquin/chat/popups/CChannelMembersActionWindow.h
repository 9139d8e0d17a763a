#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "bases/CPTUIEventHandlerBase.h"
#include "chat/conversation/info/ChatMsgInfoSinks.h"
#include "menu/IDrawMenu.h"
#include "notification/INotifcationHandler.h"
#include "window/CQUIWindowBaseImpl.h"

class CBuddySelectBoxUI;
class CChatMsgInfoGroupMemberItem;
class CVisibleRowsPresence;
class IHostBuddy;
struct GroupActionRecord;

// The window over the members of a channel, a group chat or a one-to-one
// chat, in one of five modes: viewing the members (2), adding people (3),
// assigning administrators among the members (4), handing the channel over
// before an administrator leaves (5) and choosing contacts for a contact
// group of the user's own (6). The buddy select box on top filters the list
// and holds the chosen people as tokens; the list shows member rows (layout
// 398) in batches; the action button carries out the mode's request.
//
// The window container makes a new object for each opening, sets the
// channel id, creates the window and calls Start, then shows it and starts
// the focus timer. UI thread only.
class CChannelMembersActionWindow : public CQUIWindowBaseImpl,
                                    public INotifcationHandler,
                                    public IChatMsgInfoGroupMemberItemSink,
                                    public IChatMsgInfoAccEventSink,
                                    public Cmm::CTimerProc,
                                    public IDrawMenuSink,
                                    public CPTUIEventHandlerBase {
public:
    using Text = Cmm::CStringT<wchar_t>;
    using TextList = std::vector<Text>;

    static constexpr UINT kLayout = 424;
    // MembersActionMode.
    enum Mode : int { kView = 2, kAdd = 3, kAssign = 4, kHandOver = 5, kChoose = 6 };
    // Rows made per batch of members, and of candidates.
    static constexpr int kMemberBatch = 200;
    static constexpr int kCandidateRows = 100;
    // Rows (1-based) whose pictures load with the first fill.
    static constexpr int kMemberPictureRows = 10;
    static constexpr int kCandidatePictureRows = 11;
    // Timers (ms).
    static constexpr UINT kRowsMs = 200, kBuddyDataMs = 1000, kDirectoryMs = 500, kFilterMs = 500, kFocusMs = 100;

    CChannelMembersActionWindow();
    ~CChannelMembersActionWindow() override;

    // Fills the window for `mode` (after the channel id is set and the
    // window exists): the messenger's connection state, the participants
    // (mode 3), the member or candidate list with no filter, the token mode
    // of the box and the buddy-data timer. Nothing but the connection state
    // without a channel id.
    virtual void Start(int mode);
    // Starts the timer that brings the window forward and puts the keyboard
    // focus into the search box.
    virtual void StartFocusTimer();

    // Set by the window container before Start.
    Text channelId;

    int GetMode() const { return mode_; }
    // The list's rows (member rows only), and the row of an id (null: none).
    int GetRowCount() const;
    CChatMsgInfoGroupMemberItem* GetRowAt(int index) const;
    CChatMsgInfoGroupMemberItem* FindRow(const Text& id) const;
    CBuddySelectBoxUI* GetSearchBox() const { return box_; }
    // The member ids of the current filter, and where the next batch starts.
    const TextList& GetMemberIds() const { return memberIds_; }
    int GetRowsAdded() const { return rowsAdded_; }
    const TextList& GetParticipants() const { return participants_; }
    const TextList& GetDirectoryIds() const { return directoryIds_; }
    // The mode's action (the action button's click); whether it succeeded.
    bool RunAction();

    // The list side (see the .cpp of the list): loading, paging, filtering
    // and keeping the visible rows current.
    void CollectParticipants();
    void LoadMembers(const Text& filter);
    void AddMemberRows();
    void LoadCandidates(const Text& filter);
    bool IsExcludedCandidate(const Text& id);
    bool IsInChat(const Text& id);
    bool IsChosen(const Text& id);
    void ApplyFilter();
    void StartDirectorySearch();
    void RefreshVisibleRows();
    void RequestVisibleBuddyData();
    void FocusSearch();
    void UpdateButtons();
    void UpdateActionsLayout();
    void RebuildTitle();

    // CQUIWindowBaseImpl.
    UINT GetSkinResId() override { return kLayout; }
    void InitControls() override;
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;

    // INotifcationHandler.
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

    // IChatMsgInfoGroupMemberItemSink: choosing, chat, call, phone, the
    // member's session action, the row menu and its open test.
    void OnMemberItemClicked(const Text& id) override;
    void OnChatClicked(const Text& id) override;
    void OnMeetClicked(const Text& id) override;
    void OnPhoneClicked(const Text& id) override;
    void OnAddContactClicked(const Text& id) override;
    void OnMoreClicked(const Text& id, POINT position) override;
    bool IsContextMenuShowing() override { return false; }
    // IChatMsgInfoAccEventSink: nothing here.
    bool OnItemKeyDown(wchar_t, int) override { return false; }
    void OnItemFocusChanged(bool) override {}

    // Cmm::CTimerProc.
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // IDrawMenuSink: the window's own member menu.
    void OnMenuCommand(int id) override;
    void OnMenuItemHover(int) override {}
    void OnMenuItemLeave(int) override {}
    void OnSubMenuOpening(int) override {}

    // CPTUIEventHandlerBase: the session menu's commands (kind 3).
    void OnViewEvent(int kind, int32_t command, INT_PTR value, BOOL* handled) override;

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPChannelMembersActionWindowClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;
    void OnDialogCancel() override { Close(); }

private:
    void FindControls();
    void ForgetControls();
    void FitBoxLayout();
    void Close();
    bool IsGroupChannel() const;
    bool IsPlainGroupChat() const;
    bool IsMyJid(const Text& id) const;
    Text MyJid() const;
    TextList TokenIds() const;
    // Key handling while the window shows; whether the key was taken.
    bool OnKeyDown(WPARAM key);
    void MoveSelection(int step);
    // Actions by mode.
    bool AddMembers();
    bool CheckInviteLimit();
    bool AssignOrHandOver();
    bool ChooseMembers();
    void ChooseMember(const Text& id);
    void CallMember(const Text& id);
    void RemoveRow(const Text& id);
    void OnGroupEvent(NotifyCode code, const GroupActionRecord* record);
    // Rows.
    CChatMsgInfoGroupMemberItem* NewRow();
    void FillMemberRow(CChatMsgInfoGroupMemberItem& row, int position, const Text& id);
    void GetVisibleRange(int& first, int& last) const;
    TextList VisibleIds() const;
    void RefreshRow(CChatMsgInfoGroupMemberItem& row, IHostBuddy* buddy);
    bool IsDirectoryId(const Text& id) const;
    IHostBuddy* DirectoryBuddy(const Text& id) const;

    int mode_ = 0;
    int online_ = 0;
    int rowsAdded_ = 0;
    TextList participants_;
    TextList directoryIds_;
    TextList memberIds_;
    Text menuMember_;
    Text filter_;
    UINT_PTR rowsTimer_ = 0;
    UINT_PTR buddyDataTimer_ = 0;
    UINT_PTR directoryTimer_ = 0;
    UINT_PTR filterTimer_ = 0;
    UINT_PTR focusTimer_ = 0;
    // The visible rows' buddy data and presence renewal (notification 257
    // and 258 included).
    std::unique_ptr<CVisibleRowsPresence> presence_;

    DuiLib::CLabelUI* title_ = nullptr;
    DuiLib::CContainerUI* boxLayout_ = nullptr;
    CBuddySelectBoxUI* box_ = nullptr;
    DuiLib::CControlUI* searchIcon_ = nullptr;
    DuiLib::CListUI* list_ = nullptr;
    DuiLib::CContainerUI* actions_ = nullptr;
    DuiLib::CLabelUI* errorLabel_ = nullptr;
    DuiLib::CButtonUI* cancel_ = nullptr;
    DuiLib::CButtonUI* action_ = nullptr;
    DuiLib::CLabelUI* restricted_ = nullptr;
};
