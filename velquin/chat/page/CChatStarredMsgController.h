#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "bases/CPTUIControllerBase.h"
#include "notification/INotifcationHandler.h"

namespace DuiLib {
class CControlUI;
class CPaintManagerUI;
}
class CChatStarredMsgPanel;
struct SessionTimeMarkRecord;

// One starred message: its session and its server time (ms).
struct StarredMessageKey {
    Cmm::CStringT<wchar_t> sessionId;
    int64_t serverTime = 0;
};

// Newest first; equal times by session id, smaller first (plain compare).
struct StarredMessageKeyOrder {
    bool operator()(const StarredMessageKey& a, const StarredMessageKey& b) const {
        if (a.serverTime != b.serverTime) return a.serverTime > b.serverTime;
        return a.sessionId.Compare(b.sessionId) < 0;
    }
};
using StarredMessageKeySet = std::set<StarredMessageKey, StarredMessageKeyOrder>;

// The starred-messages page of the chat page (child 10014): every message
// the user starred, across sessions, newest first, shown in pages of 30.
// Messages the messenger holds only on the server are fetched (answered by
// notification 282). Every operation does nothing without its panel or the
// messenger. UI thread only.
class CChatStarredMsgController : public CPTUIControllerBase, public INotifcationHandler, public Cmm::CTimerProc {
public:
    using Text = Cmm::CStringT<wchar_t>;
    static const int kPageSize = 30;

    explicit CChatStarredMsgController(CPTUIControllerBase* parent = nullptr);
    ~CChatStarredMsgController() override;

    // The layout's list, avatar and message controls; null for other names.
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;
    CPTUIControllerBase* GetOrCreateChildController(int32_t /*id*/) override { return nullptr; }
    // Makes the panel once; the page's control tree owns it.
    void* CreateView(DuiLib::CPaintManagerUI* paintManager) override;
    void* GetView() override;
    CChatStarredMsgPanel* GetPanel() const { return panel; }
    // The panel is going.
    void ForgetPanel() { panel = nullptr; }

    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    void OnTimer(HWND, UINT, UINT_PTR, DWORD) override {}

    // Before the page is shown: the chat text scale on the list (notification
    // 336 when it changed).
    void ApplyChatScale();
    // Everything again: the starred keys read, the first page shown, the
    // messages the messenger lacks fetched. 1 when it ran.
    int ReloadStarredMessages();
    // The next page (the view-more row); 1 when it ran. Nothing while a
    // fetch is outstanding.
    int LoadMoreStarredMessages();
    // Rows of hidden sessions hidden; the list or the empty state shown.
    void RefreshItemVisibility();

    // 281: one message changed (`change`), or many (null).
    void OnStarredMessagesChanged(const SessionTimeMarkRecord* change);
    // 282: the messages of a fetch arrived (session id -> message ids).
    void OnStarredMessagesFetched(const Text* requestId, const std::map<Text, std::vector<Text>>* result);

    const StarredMessageKeySet& GetKeys() const { return keys; }
    bool IsAtEnd() const { return cursor == keys.end(); }

    // Set at construction and by a bulk change while hidden: the next
    // showing reloads.
    int needsReload = 1;
    // The outstanding fetch (empty: none).
    Text pendingRequestId;

private:
    // Up to a page of keys from the cursor on, shown; the missing fetched.
    void ShowNextPage();
    void FetchMissing(const StarredMessageKeySet& missing);

    CChatStarredMsgPanel* panel = nullptr;  // in the page's control tree
    DuiLib::CPaintManagerUI* paintManager = nullptr;
    StarredMessageKeySet keys;
    StarredMessageKeySet::const_iterator cursor = keys.end();
};
