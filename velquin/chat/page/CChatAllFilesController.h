#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "bases/CPTUIControllerBase.h"
#include "bases/CPTUIEventHandlerBase.h"
#include "chat/conversation/info/ChatMsgInfoSinks.h"
#include "chat/page/SharedFileKey.h"
#include "notification/INotifcationHandler.h"

namespace DuiLib {
class CControlUI;
class CPaintManagerUI;
}
class CChatAllFilesPanel;
struct ChatActionRecord;
struct HostFileSearchResult;
struct HostSharedFileAnswer;

// What the all-files page's panel reports beside its life events.
class CChatAllFilesEventHandler : public CPTUIEventHandlerBase {
public:
    // The search box's text changed (also to empty).
    virtual void OnSearchTextChanged(const Cmm::CStringT<wchar_t>& text) = 0;
};

// Tabs of the all-files page.
enum AllFilesTab { kMyFilesTab = 0, kAllFilesTab = 1, kSearchFilesTab = 2 };

// The all-files page of the chat page (child 10016): the files the user
// shared, every file shared with the user, and file search results, each
// kept as an ordered set of shared-file keys (newest share first) with one
// row per key whose file the host knows. Pages of 20 come from the host's
// file service, newest first, then from the server once the local pages
// run out. Every operation does nothing without its panel or the host
// service it needs. UI thread only.
class CChatAllFilesController : public CPTUIControllerBase,
                                public CChatAllFilesEventHandler,
                                public INotifcationHandler,
                                public ISharePanel,
                                public Cmm::CTimerProc {
public:
    using Text = Cmm::CStringT<wchar_t>;
    static const int kPageSize = 20;
    static const int kTabCount = 3;

    // The paging state of one tab.
    struct TabState {
        SharedFileKeySet keys;
        Text requestId;  // the host request the tab waits for
        int32_t endReached = 0;
        int32_t awaitingServer = 0;
        int64_t cursorTimeMs = 0;
        int32_t firstPage = 1;
        int32_t serverFetchUsed = 0;
    };

    explicit CChatAllFilesController(CPTUIControllerBase* parent = nullptr);
    ~CChatAllFilesController() override;

    // The layout's custom controls; null for other names.
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;
    CPTUIControllerBase* GetOrCreateChildController(int32_t /*id*/) override { return nullptr; }
    // Makes a new panel on every call (the page's control tree owns it).
    void* CreateView(DuiLib::CPaintManagerUI* paintManager) override;
    void* GetView() override;
    CChatAllFilesPanel* GetPanel() const { return panel; }

    // Panel events: 0 ready, 1 going, 2 a tab button, 5 a load-more link,
    // 12 a list scrolled to its end.
    void OnViewEvent(int event, int32_t param1, INT_PTR param2, BOOL* handled) override;
    void OnSearchTextChanged(const Text& text) override;

    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // ISharePanel.
    bool CancelFileRequest(const Text& requestId, const Text& fileId) override;
    void ShareFileHere(const void* fileRecord) override;
    void ShareFile(const Text& fileId) override;
    bool DownloadFile(const Text& fileId, const Text& path, Text& requestId) override;
    bool RequestThumbnail(const Text& fileId, Text& requestId) override;
    void OnFileRemovedFromSession(const Text& sessionId, const Text& fileId) override;

    // What the chat page and the callback manager call.
    // Starts the 50 ms load of the first pages when one is due.
    void StartInitialLoad();
    // Both lists brought up to date from `time` (0: the stored time).
    void RefreshSince(int64_t time);
    // The 60-second full reset timer.
    bool IsTimerRunning() const { return resetTimer != 0; }
    void StartTimer(unsigned elapseMs);

    // The list logic.
    void ResetLists();
    void FullReset();
    int FetchTabPage(int tab, bool fromServer);
    void LoadNextPage(int tab);
    void OnFetchAnswer(const HostSharedFileAnswer& answer, bool failed);
    void OnFileEvent(const ChatActionRecord& record, void* file);
    void Search(const Text& keyword);
    void OnSearchResult(const HostFileSearchResult& result);
    void RefreshTabs();
    void ShowTabAndList(int tab);
    // Puts the file's key into the tab and its row at the key's place; the
    // key's share time is read once, here. False when the tab takes no key.
    bool AddFileRow(const Text& owner, const Text& fileId, int tab, const std::vector<Text>* highlightTerms);
    void RemoveFromTab(const Text& fileId, int tab);
    // The tab's newest key of the file (whatever its conversation), or null.
    const SharedFileKey* FindFileKey(int tab, const Text& fileId) const;
    // The file's row moved to the place its current share time gives.
    void ReplaceRow(const Text& fileId, const Text& key2, int tab);
    void AddOrRefreshRow(const Text& fileId, int tab);
    // The history boundary was reached: a server fetch from the boundary,
    // 100 ms later (the tab checked again then), or the tab's end.
    void LocalPagesExhausted(int tab);

    // A file is listed when it was shared at some time, has a name, is not
    // withdrawn and is not of the hidden kind; the user's own when the user
    // owns it.
    bool IsFileListable(const Text& fileId);
    bool IsOwnFile(const Text& fileId);
    const TabState& Tab(int tab) const { return tabs[tab]; }
    const Text& GetSearchKeyword() const { return searchKeyword; }
    int32_t initialLoadPending = 1;

    // Timers (0 while stopped), for the page's own checks.
    UINT_PTR loadTimer = 0, searchTimer = 0, refreshTimer = 0, resetTimer = 0, exhaustTimer = 0;

private:
    // AddFileRow for a listable file only (`ownerOfFile`: the sender is the
    // file's own owner, not `owner`).
    bool AddListableFile(const Text& owner, const Text& fileId, int tab, const std::vector<Text>* highlightTerms,
                         bool ownerOfFile = false);
    // AddFileRow with the file's object looked up once by the caller (null:
    // the key is kept without a row).
    bool PlaceFile(const Text& owner, const Text& fileId, void* file, int tab, const std::vector<Text>* highlightTerms);
    bool IsListableFile(void* file);
    bool IsMine(void* file);
    // The file's owner, empty for the user's own files.
    Text OwnerShown(void* file);
    void OnLoadTimer();
    void OnRefreshTimer();
    void OnExhaustTimer();
    void Announce(int count);
    Text MyId();
    void ShowSelectedTab();

    CChatAllFilesPanel* panel = nullptr;  // in the page's control tree
    DuiLib::CPaintManagerUI* paintManager = nullptr;
    TabState tabs[kTabCount];
    Text searchKeyword;
    // Tabs waiting for the exhausted-pages timer (bit per tab).
    unsigned exhaustedTabs = 0;
};
