#pragma once

#include <vector>

#include "bases/CPTUIViewBase.h"
#include "bases/CPTUIWinPopupBase.h"
#include "mainframe/home/IPTHomeUpcomingMeetingDataModel.h"

class CHomeUpcomingMeetingEventHandler;
class CHomeUpcomingMeetingDataSource;
class CUpcomingMeetingItem;

// The upcoming-meeting bar's menu window (layout 402): one row per upcoming
// meeting, at most three shown. Its rows report to the controller's
// upcoming-meeting handler. The controller owns the window object.
class CBarUpComingMeetingMenuWnd : public CPTUIWinPopupBase, public CPTUIViewBase {
public:
    static constexpr int kRowHeight = 51;
    // Title, insets and border around the rows.
    static constexpr int kChromeHeight = 64;
    // The menu's right edge stands this far right of the anchor.
    static constexpr int kAnchorOverhang = 77;

    CBarUpComingMeetingMenuWnd() : CPTUIViewBase(10827) {}
    UINT GetSkinResId() override { return 402; }
    void InitControls() override;

    // Rebuilds the rows from `entries` (null slots skipped) and sets the
    // height to the first three rows plus the chrome; nothing without the
    // list or without entries.
    void Fill(const std::vector<UpcomingMeetingEntry*>& entries);
    // Styles every row's buttons: the action highlighted by `highlight`,
    // enabled when `noMeetingRunning` (never for a row whose action is
    // blocked, always for a calendar event without a meeting); "more"
    // enabled when the meeting has menu items.
    void UpdateRows(bool highlight, bool noMeetingRunning);
    // Left edge at anchor x - width + 77, top at anchor y (screen, logical);
    // shows the window and gives row 0 the selection and the keyboard.
    void PlaceAt(POINT anchor);
    // The buttons of the selected row alone take the keyboard.
    void SyncRowFocus();
    // Down (forward) or Up: the next selectable row, wrapping when the list
    // wraps its keyboard selection.
    void StepSelection(bool forward);

    DuiLib::CListUI* GetList() const { return list_; }
    std::vector<CUpcomingMeetingItem*> GetRows() const;

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPPTBarUpComingMeetingMenuWndClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;

private:
    CHomeUpcomingMeetingEventHandler* rowHandler_ = nullptr;  // the controller
    CHomeUpcomingMeetingDataSource* rowSource_ = nullptr;     // null for this menu
    DuiLib::CListUI* list_ = nullptr;                         // owned by the layout
};
