#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "bases/CPTUIViewBase.h"
#include "meetings/page/CMeetingsPageDataModel.h"

class CMeetingItem;
class CMeetingsPageEventHandler;
class CMeetingsPageDetailPanel;
class CRecordingDetailPanel;
class CSafeDrawMenu;
class IDrawMenuSink;
class IHVMeetingItem;
class IMenuFilterHostItemSink;
class IMenuItemSink;
struct MeetingInfoRecord;
class IHVRecordingItem;

// The meetings page of the main window (layout 342, view id 5): the
// meetings and recordings tabs with their lists, an empty page for each,
// a waiting page, the add-a-calendar offer, and the place of the detail
// panes. It owns the rows, the add menu and the recording menu, decides
// nothing about the data and reports every user action to the page event
// handler. UI thread only.
class CMeetingsPagePanel : public CPTUIViewBase, public DuiLib::CContainerUI {
public:
    static constexpr int kLayout = 342;
    static constexpr int kViewId = 5;
    enum PageState : int { kPageNone = 0, kPageList = 1, kPageNoMeeting = 2, kPageNoRecording = 3, kPageWaiting = 4 };
    enum DetailKind : int { kDetailNone = 0, kDetailMeeting = 8, kDetailRecording = 9 };
    // The page's window message that hands a menu point back (x, y).
    static constexpr UINT kTrackMenuMessage = 0x8013;

    // Builds layout 342 with `callback` (the page controller).
    CMeetingsPagePanel(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    ~CMeetingsPagePanel() override;

    void DoInit() override;
    void DoEvent(DuiLib::TEventUI& event) override;
    // The column widths apply before the children are laid out.
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;

    // The controller goes: nothing is reported to it any more.
    void Detach();

    // ---- page states ----
    // Empties both lists and shows the meetings tab with its empty page.
    void Reset();
    // 1 meetings, 2 recordings; other values do nothing.
    void SelectTab(int tab);
    void ShowPage(int state);
    void ShowDetail(int kind);
    void ShowRefreshButton(bool show);
    void ShowAddCalendarLayout(bool offer);
    void ShowCalendarOffer(bool show);
    void ShowCalendarError(bool show);
    // The list tab layout shows the list of tab 1 or 2.
    void ShowListOfTab(int tab);
    // Column widths of the two-pane layout for the panel's rectangle.
    void ApplyColumnWidths(RECT rect, bool pixels);
    void ApplyLayoutMode(bool twoPane);

    // ---- rows ----
    // Removes (and frees) every row of list 1 or 2.
    void ClearList(int list);
    // The list has been refilled: it reports "listupdated" once laid out.
    void EndListFill(int list);
    void AddDateHeader(int list, const Cmm::CStringT<wchar_t>& text);
    void AddPMIItem(int64_t number, IMenuItemSink* sink);
    void AddFilterHostItem(IMenuFilterHostItemSink* sink);
    void AddMeetingItem(IHVMeetingItem* item, IMenuItemSink* sink);
    void AddCalendarItem(const MeetingInfoRecord& record, IMenuItemSink* sink);
    void AddRecordingItem(IHVRecordingItem* recording, IMenuItemSink* sink);
    int GetMeetingCount() const;
    int GetRecordingCount() const;
    int GetRecordingSelection() const;
    bool SelectListItem(int list, int index);
    bool SelectMeetingByKey(int64_t number, int64_t altNumber, const Cmm::CStringT<wchar_t>& eventId);
    void HoverMeetingByKey(int64_t number, int64_t altNumber, const Cmm::CStringT<wchar_t>& eventId);
    // Selects the first meeting row with a fixed time that has not ended,
    // without focus or "itemselect", and scrolls it into view.
    bool SelectFirstUnfinishedMeeting();
    bool ScrollMeetingIntoView(const MeetingRowKey& key);
    bool SelectRecordingById(const Cmm::CStringT<wchar_t>& id);
    void HoverRecordingById(const Cmm::CStringT<wchar_t>& id);
    bool IsPMIItemAt(int index) const;
    bool IsCalendarItemWithMeetingAt(int index) const;
    bool IsCalendarItemWithoutMeetingAt(int index) const;
    // The key of the meeting row at `index`; false for other rows.
    bool GetMeetingKeyAt(int index, MeetingRowKey& key) const;
    IHVMeetingItem* FindMeetingOfItem(int index) const;
    // A copy of the calendar event of the meetings row (an empty record when
    // the calendar no longer holds it).
    MeetingInfoRecord FindCalendarEventOfItem(int index) const;
    // The same; false (and `event` untouched) when the calendar no longer
    // holds it.
    bool FindCalendarEventOfItem(int index, MeetingInfoRecord& event) const;
    IHVRecordingItem* FindRecordingOfItem(int index) const;
    Cmm::CStringT<wchar_t> GetRecordingIdAt(int index) const;
    // The number of the personal-meeting row when it is the first row, else -1.
    int64_t GetPMINumber() const;
    void RefreshMeetingItems();
    void RefreshRecordingItems();
    void RefreshMeetingItemAt(int index);
    void RefreshRecordingItemAt(int index);
    void RefreshPMIOptions();

    // ---- host filter ----
    void RefreshFilterHostTitle();
    void SetFilterHost(const Cmm::CStringT<wchar_t>& text);
    const Cmm::CStringT<wchar_t>& GetFilterHostTitle() const { return filterTitle_; }

    // ---- menus ----
    void InitMenus(IDrawMenuSink* sink);
    void ShowAddMenu(POINT point, bool scalable);
    void BuildRecordingMenu(POINT point, const std::vector<int>& commands);
    void TrackRecordingMenu(POINT point);
    bool IsRecordingMenuVisible() const;
    CSafeDrawMenu* GetAddMenu() const { return addMenu_.get(); }
    CSafeDrawMenu* GetRecordingMenu() const { return recordingMenu_.get(); }

    // ---- helpers ----
    HWND GetHostWindow() const;
    // The centre of the add button in screen coordinates (logical units of
    // the page's scale); false without the button.
    bool GetAddButtonScreenCentre(POINT& out) const;
    DuiLib::CListUI* GetMeetingList() const { return meetingList_; }
    DuiLib::CListUI* GetRecordingList() const { return recordingList_; }
    DuiLib::CControlUI* Find(const wchar_t* name) const;

private:
    void FindControls();
    void ApplyTexts();
    void HookControls(bool hook);
    bool OnNotify(void* param);
    bool OnControlEvent(void* param);
    bool OnCalendarRowSize(void* param);
    void OnTabChanged(DuiLib::CControlUI* sender);
    void ShowCalendarTooltip(bool byFocus);
    void CloseCalendarTooltip(bool byFocus);
    DuiLib::CListUI* ListOf(int list) const;
    bool IsTwoPaneLayout() const;
    int ToLogical(int pixels) const;
    template <class Row>
    Row* RowAt(int list, int index) const;
    template <class Row>
    void ForEachRow(int list, void (*fn)(Row*));

    DuiLib::CPaintManagerUI* paintManager_;
    DuiLib::IDialogBuilderCallback* callback_;
    CMeetingsPageEventHandler* handler_ = nullptr;
    DuiLib::CControlUI* mainPage_ = nullptr;
    DuiLib::CControlUI* left_ = nullptr;
    DuiLib::CControlUI* noMeetingPage_ = nullptr;
    DuiLib::CControlUI* noRecordingPage_ = nullptr;
    DuiLib::CControlUI* waitingPage_ = nullptr;
    DuiLib::CControlUI* waitingGif_ = nullptr;
    DuiLib::CControlUI* detailPanel_ = nullptr;
    DuiLib::CControlUI* detailPage_ = nullptr;
    DuiLib::CControlUI* meetingDetailHost_ = nullptr;
    DuiLib::CControlUI* recordingDetailHost_ = nullptr;
    CMeetingsPageDetailPanel* meetingDetail_ = nullptr;
    CRecordingDetailPanel* recordingDetail_ = nullptr;
    DuiLib::CButtonUI* refresh_ = nullptr;
    DuiLib::CControlUI* refreshPadding_ = nullptr;
    DuiLib::CButtonUI* add_ = nullptr;
    DuiLib::COptionUI* meetingsTab_ = nullptr;
    DuiLib::COptionUI* recordingsTab_ = nullptr;
    DuiLib::CListUI* meetingList_ = nullptr;
    DuiLib::CListUI* recordingList_ = nullptr;
    DuiLib::CTabLayoutUI* listTabs_ = nullptr;
    DuiLib::CControlUI* calendarOffer_ = nullptr;
    DuiLib::CControlUI* addCalendarLayout_ = nullptr;
    DuiLib::CControlUI* noMeetingLayout_ = nullptr;
    DuiLib::CControlUI* calendarRow_ = nullptr;
    DuiLib::CControlUI* calendarImage_ = nullptr;
    DuiLib::CLabelUI* calendarLink_ = nullptr;
    DuiLib::CButtonUI* addCalendarButton_ = nullptr;
    DuiLib::CControlUI* calendarError_ = nullptr;
    DuiLib::CLabelUI* calendarErrorText_ = nullptr;
    // Meeting rows taken out by the last clear of the meetings list, filled
    // again by the refill that follows; what it leaves is freed.
    std::vector<CMeetingItem*> spareMeetingRows_;
    CMeetingItem* TakeMeetingRow(IMenuItemSink* sink);
    void FreeSpareMeetingRows();
    std::unique_ptr<CSafeDrawMenu> addMenu_;
    std::unique_ptr<CSafeDrawMenu> recordingMenu_;
    IDrawMenuSink* menuSink_ = nullptr;
    Cmm::CStringT<wchar_t> filterTitle_;
    bool tooltipByHover_ = false;
    bool tooltipByFocus_ = false;
    bool hooked_ = false;
};
