#pragma once

#include <memory>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "chat/popups/CQumoAtListItemUI.h"
#include "chat/popups/HoverPopupRules.h"
#include "chat/services/CVisibleRowsPresence.h"
#include "container/ChatPopupRequests.h"
#include "notification/INotifcationHandler.h"
#include "windows/CPopupWindow.h"

class CLayeredWndFrame;
namespace DuiLib {
class CListUI;
}

// The mention list just above a compose box's caret: "all" and the group's
// members, or channels, in the order the caller gives. It never takes the
// focus; the conversation routes Tab, Enter, Escape and the arrows to it.
// The window container owns the one list, re-creating it for another
// request (IsSameRequest). Rows are made on demand, reused by later fills
// and hidden when not needed. UI thread only.
class CAtListWnd : public CPopupWindow,
                   public IAtListItemSink,
                   public DuiLib::IMessageFilterUI,
                   public Cmm::CTimerProc,
                   public INotifcationHandler {
public:
    static constexpr int kLayout = 377;
    static constexpr int kInitialWidth = 360;  // logical, before the first placement
    static constexpr int kInitialHeight = 250;
    static constexpr int kMemberWidth = 150;
    static constexpr int kChannelWidth = 250;
    static constexpr int kShownRows = 6;
    // At most this many rows take members ("all" included).
    static constexpr int kMaxRows = 257;
    static constexpr UINT kAvatarDelayMs = 200;
    static constexpr UINT kSubscribeDelayMs = 500;

    // Keeps the request's conversation id (the "all" key), option, service,
    // sink and paint manager (all borrowed) and the owner window.
    CAtListWnd(const AtListRequest& request, HWND owner);
    ~CAtListWnd() override;

    // True when the list serves this request as it is: same key (without
    // case), option, service, sink, owner and paint manager.
    virtual bool IsSameRequest(const AtListRequest& request, HWND owner) const;
    // "all" first (when a candidate is the conversation id), then members
    // in the given order, skipping account type 1; at most 257 rows. The
    // rest are hidden; the first row is selected. Clears channel mode.
    virtual void FillMembers(const std::vector<Cmm::CStringT<wchar_t>>& candidates);
    // The candidates that are channels, as "#name", without a limit.
    virtual void FillChannels(const std::vector<Cmm::CStringT<wchar_t>>& candidates);
    // Sizes the popup (150 wide, 250 for channels; six rows tall at most)
    // and places it with its bottom one row above `point` (logical screen
    // units), kept where the mention started while the user types; shows it
    // without activation.
    virtual void AdjustPosition(POINT point);
    // Hides the shadow and the popup and forgets the anchor; whether it was
    // visible.
    bool Hide() override;

    // Tab completes, Up and Down move; Left and Right do nothing.
    void OnKey(UINT key);
    // Reports the selected row, then hides.
    void PickSelected();

    // Rows, in list order (hidden ones too).
    int GetRowCount() const;
    CQumoAtListItemUI* GetRow(int index) const;
    int GetVisibleRowCount() const;
    CQumoAtListItemUI* GetSelectedRow() const;
    DuiLib::CListUI* GetList() const { return list_; }
    bool IsChannelMode() const { return channelMode_ != 0; }
    int GetFixedWidth() const { return fixedWidth_; }
    POINT GetAnchor() const { return anchor_; }
    UINT_PTR GetAvatarTimer() const { return avatarTimer_; }
    UINT_PTR GetSubscriptionTimer() const { return subscriptionTimer_; }
    const CVisibleRowsPresence& GetPresence() const { return presence_; }
    // The popup's size for the rows shown now (logical).
    SIZE ComputeSize() const;

    // IAtListItemSink
    void OnItemClick(const Cmm::CStringT<wchar_t>& key, const Cmm::CStringT<wchar_t>& name,
                     AtListItemKind kind) override;
    void OnItemMouseEnter(const Cmm::CStringT<wchar_t>& key, const Cmm::CStringT<wchar_t>& tooltip) override;
    void OnItemMouseLeave(const Cmm::CStringT<wchar_t>& key) override;
    // IMessageFilterUI, on the owner's paint manager while the list shows:
    // the owner moved, was resized or gave the activation to another window,
    // and the list no longer stands at its caret: it hides. Nothing is
    // marked handled.
    LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool&) override;
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;
    // 105 and 191 refresh the row of that buddy.
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

    // Runs the timers' work at once (what their ticks do).
    void RefreshVisibleAvatars();
    bool AnnounceVisibleRows();

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPAtListWndClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnContentCreated() override;
    void GetContentSize(SIZE& size) override;
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;

private:
    CQumoAtListItemUI* RowForFill(int index);
    void FillRow(int index, const Cmm::CStringT<wchar_t>& key, bool isAll, AtListItemKind kind);
    void HideRowsFrom(int index);
    void NumberRows();
    void RestartTimers();
    void VisibleRange(int& first, int& last) const;
    std::vector<CQumoAtListItemUI*> VisibleRows() const;
    void SelectFirstVisible();
    void SelectRow(CQumoAtListItemUI* row);
    void MoveSelection(bool down);
    void Report(CQumoAtListItemUI* row);
    void RebuildShadow(const RECT& window);
    bool OnListNotify(void* param);
    void RefreshRowOf(const Cmm::CStringT<wchar_t>& jid, bool visibleOnly);

    CVisibleRowsPresence presence_;  // the announced keys
    DuiLib::CListUI* list_ = nullptr;
    IAtListWndSink* sink_;
    ISessionService* service_;
    Cmm::CStringT<wchar_t> key_;
    int option_;
    int hoverSelect_ = 1;
    int width_ = 0;
    int fixedWidth_ = kMemberWidth;
    std::unique_ptr<CLayeredWndFrame> shadow_;
    RECT shadowRect_ = {0, 0, 0, 0};  // the popup's rectangle the frame was drawn round
    HWND owner_;
    POINT anchor_ = {0, 0};
    DuiLib::CPaintManagerUI* ownerManager_;
    CHoverPopupOwner ownerFilter_{this};
    UINT_PTR subscriptionTimer_ = 0;
    UINT_PTR avatarTimer_ = 0;
    int channelMode_ = 0;
};
