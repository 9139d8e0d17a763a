#pragma once

#include <set>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "chat/popups/CBuddySelectBoxSearchWndItem.h"
#include "chat/popups/IBuddySelectBoxSearchWndItemSink.h"
#include "chat/services/CVisibleRowsPresence.h"
#include "container/ChatPopupRequests.h"
#include "notification/INotifcationHandler.h"
#include "window/CQUIWindowBaseImpl.h"
#include "windows/CShadowImpl.h"

class IBuddySelectBoxSearchResultWndSink;
namespace DuiLib {
class CListUI;
}

// The drop-down under a buddy select box listing the buddies, groups or
// channels that match what was typed (rows of layout 500). It never takes
// the activation; the box's picker forwards Enter, Up and Down to OnKey and
// hears the user's choice through its sink, with the box (the context)
// added. The window container owns the one popup and re-creates it for
// another box or owner. UI thread only.
class CBuddySelectBoxSearchResultWnd : public CQUIWindowBaseImpl,
                                       public IBuddySelectBoxSearchWndItemSink,
                                       public CShadowImpl<CBuddySelectBoxSearchResultWnd>,
                                       public Cmm::CTimerProc,
                                       public INotifcationHandler {
public:
    static constexpr UINT kLayout = 501;
    static constexpr UINT kAnnounceDelayMs = 500;
    // More visible results than this end a fill.
    static constexpr int kMaxResults = 100;
    static constexpr int kRestrictedText = 33606;

    CBuddySelectBoxSearchResultWnd();
    ~CBuddySelectBoxSearchResultWnd() override;

    UINT GetSkinResId() override { return kLayout; }
    void InitControls() override;
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;
    // 0: the edit-box look, 1: the menu look; set before the window exists.
    void SetStyle(int style) { style_ = style; }
    int GetStyle() const { return style_; }
    void GetShadowImage(Cmm::CStringT<wchar_t>& image, RECT& corners, RECT& margins) override;

    // The container's request: the sink (borrowed; null drops the events).
    virtual void SetSearchContext(const ContactSearchRequest& request);
    void SetContext(DuiLib::CControlUI* context) { context_ = context; }
    DuiLib::CControlUI* GetContext() const { return context_; }
    void SetSink(IBuddySelectBoxSearchResultWndSink* sink) { sink_ = sink; }
    void SetMaxRows(int rows) { maxRows_ = rows; }

    // One row per candidate not in `excluded`, in order, in `mode`; buddies
    // restricted by the information barrier are hidden (but in mode 6). At
    // most 101 visible results. The restricted label shows when only
    // restricted ones matched a non-empty `searchText`. With `reset` the
    // first selectable row is selected, else the one at the previous index.
    virtual void FillResults(const std::vector<Cmm::CStringT<wchar_t>>& candidates,
                             const std::set<Cmm::CStringT<wchar_t>>& excluded, int mode, bool reset,
                             const Cmm::CStringT<wchar_t>& searchText);
    // Moves (screen pixels) just inside `point`, `width` wide less the
    // border, as tall as the rows up to the maximum, and shows it without
    // activation.
    virtual void PlaceBelow(int width, POINT point);
    // Enter reports the selected row; Up and Down move the selection.
    // False for other keys.
    virtual bool OnKey(UINT key);

    // IBuddySelectBoxSearchWndItemSink: passed on with the context.
    void OnItemChecked(const BuddySearchGroupRecord& group, bool checked) override;
    void OnItemChosen(const Cmm::CStringT<wchar_t>& key) override;
    void OnItemValue(INT_PTR value) override;

    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;
    // 105 and 191 refill the row of that buddy.
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    // What the announce timer does: true when new keys were announced.
    bool AnnounceVisibleRows();

    DuiLib::CListUI* GetList() const { return list_; }
    DuiLib::CControlUI* GetRestrictedLabel() const { return restricted_; }
    CBuddySelectBoxSearchWndItem* GetRow(int index) const;
    int GetVisibleRowCount() const;
    int GetInnerWidth() const { return innerWidth_; }
    UINT_PTR GetAnnounceTimer() const { return announceTimer_; }
    const CVisibleRowsPresence& GetPresence() const { return presence_; }
    // The popup's height for the rows shown now (logical).
    int ComputeHeight() const;

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPSearchResultsClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CBuddySelectBoxSearchWndItem* RowForFill(int index);
    bool OnListNotify(void* param);
    void RefreshRowOf(const Cmm::CStringT<wchar_t>& jid);

    CVisibleRowsPresence presence_;  // the announced keys
    UINT_PTR announceTimer_ = 0;
    DuiLib::CListUI* list_ = nullptr;
    DuiLib::CControlUI* restricted_ = nullptr;
    IBuddySelectBoxSearchResultWndSink* sink_ = nullptr;
    DuiLib::CControlUI* context_ = nullptr;
    int innerWidth_ = 0;
    int maxRows_ = 0;
    int nextRow_ = 0;
    int style_ = 0;
};
