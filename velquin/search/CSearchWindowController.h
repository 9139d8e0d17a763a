#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "bases/CPTUIControllerBase.h"
#include "notification/INotifcationHandler.h"
#include "search/quick/CSearchItemUIDataSource.h"
#include "search/quick/CSearchWindowUIEventHandler.h"
#include "search/quick/QuickSearchPlan.h"

class CSearchWindow;
class CSearchWindowModal;
class CQUIWindowBaseImpl;

// The quick search under the main window's search box (a root controller, id
// 10832): it holds the data model, creates and feeds the popup, answers the
// popup's row actions, listens to the buddy, group, directory and
// local-search notifications and runs three one-shot timers (search delay
// 300 ms, show delay 200 ms, presence 500 ms). The controller manager keeps
// one for the module's life. UI thread only.
class CSearchWindowController : public CPTUIControllerBase,
                                public CSearchWindowUIEventHandler,
                                public CSearchItemUIDataSource,
                                public INotifcationHandler,
                                public Cmm::CTimerProc {
public:
    using Text = Cmm::CStringT<wchar_t>;
    static constexpr int kId = 10832;
    static constexpr UINT kSearchDelayMs = 300;
    static constexpr UINT kShowDelayMs = 200;
    static constexpr UINT kPresenceDelayMs = 500;
    // Where the contact-request session goes among the results.
    static constexpr int kContactRequestPosition = 6;
    // The request id the search UI manager gives a request the host refused.
    static constexpr wchar_t kRefusedRequestId[] = L"default_local_req";

    CSearchWindowController();
    ~CSearchWindowController() override;

    // CPTUIControllerBase
    CPTUIControllerBase* GetOrCreateChildController(int32_t id) override { return FindChild(id); }
    // Creates the popup once and binds it; returns its window object as a
    // CQUIWindowBaseImpl* (what notices stack under).
    void* CreateView(DuiLib::CPaintManagerUI* parent) override;
    // The popup's window object as a CQUIWindowBaseImpl*, or null.
    void* GetView() override;
    CSearchWindow* GetPopup() const { return popup_.get(); }
    CSearchWindowModal* GetModel() const { return model_.get(); }

    // Every change of the search box's text.
    void OnSearchTextChanged(const Text& text);
    // Hides the popup when it is up.
    void HidePopup();
    // Whether one of the ids is the contact-request session.
    bool IsContactRequestSessionInList(const std::vector<Text>& ids);
    // Reads the history again after a removal (kinds 1 and 2, files or not).
    void ReloadSearchHistory();
    // The id of the last local search request.
    // The popup asked the local search for `text` (the box's text it shows
    // for) under `id`: the text is the popup's again, even when a hide
    // forgot it since it was typed, so the answer is searched for it.
    void SetLocalRequest(const Text& id, const Text& text);
    const Text& GetLocalRequestId() const { return localRequestId_; }
    // The popup's delayed show.
    void StartShowDelay();
    void StopShowDelay();
    bool IsShowDelayRunning() const { return showTimer_ != 0; }
    bool IsSearchDelayRunning() const { return searchTimer_ != 0; }
    bool IsPresenceTimerRunning() const { return presenceTimer_ != 0; }
    // What the account may search (the chat availability and the feature
    // rules); tests set it when the host has no such rules.
    QuickSearchMode GetSearchMode();

    // CSearchWindowUIEventHandler
    void OnSessionItemClick(const Text& id, const Text& name) override;
    void OpenContactsDetail() override;
    void OnSearchMessagesItemClick() override;
    void OnBrowseFilesItemClick() override;
    void OnMoreItemClick() override;
    void OnPopupShown(bool shown) override;
    bool OnSearch(const Text& text) override;
    void OnSearchHistoryItemClick(const Text& text, int kind) override;
    bool RemoveSearchHistory(const Text& text, int kind) override;

    // CSearchItemUIDataSource
    int GetAccountKind() override;
    bool GetPresenceText(const Text& id, Text& text) override;

    // INotifcationHandler
    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

    // Cmm::CTimerProc
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

private:
    // The text a row action uses: the model's, else the popup's own.
    Text ActionText() const;
    void OpenSearchDetail(int tab);
    void AddSearchHistory(int kind);
    bool ReadHistory(std::vector<QuickSearchHistoryEntry>& entries);
    // Classifies ids by the messenger's buddies (no buddy, blocked, allowed).
    std::vector<QuickSearchIdClass> ClassifyIds(const std::vector<Text>& ids);
    // Turns a plan into the popup's rows.
    void ApplyPlan(const QuickSearchPlan& plan, bool textEmpty);
    void AddResultRows(const std::vector<Text>& ids);
    bool FillQuickSearchResult(const Text& id, QuickSearchResult& result);
    void CompleteGroupMemberCount(QuickSearchResult& result);
    // Lays the popup out once the messages waiting now are handled; one
    // posted relayout serves every change made before it runs.
    void PostRelayout();
    void RunPostedRelayout();
    void OnLocalSearchAnswered(UINT_PTR data);
    void OnDirectoryAnswer(UINT_PTR data, INT_PTR value);
    bool MergeDirectoryAnswer();
    void OnConnectionState(int state);
    void OnCollectVisible(UINT_PTR data);
    void SubscribeVisiblePresence();
    void RefreshGroupItem(const Text& jid);
    void OnSearchDelay();

    std::unique_ptr<CSearchWindow> popup_;
    bool relayoutPosted_ = false;
    std::unique_ptr<CSearchWindowModal> model_;
    Text localRequestId_;
    UINT_PTR presenceTimer_ = 0;
    UINT_PTR searchTimer_ = 0;
    UINT_PTR showTimer_ = 0;
};
