// The all-files page's shell: its view, notifications, timers and sharing.
#include "chat/page/CChatAllFilesController.h"

#include <new>

#include "chat/services/ChatPayloads.h"
#include "UIlib.h"
#include "chat/page/CChatAllFilesPanel.h"
#include "chat/page/ChatPanelControls.h"
#include "chat/services/ChatFileHelpers.h"
#include "chat/services/SharedFileAnswerNotice.h"
#include "container/CHVWndContainer.h"
#include "host/HostServices.h"
#include "notification/CNotificationCenter.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"
#include "sinks/MessengerRecords.h"

namespace {
constexpr int32_t kAllFilesChildId = 10016;
const NotifyCode kCodes[] = {
    NotifyCode::SessionListChanged, NotifyCode::FileShared, NotifyCode::SharedFileAnswer,
    NotifyCode::FileSearchResult};
constexpr UINT kLoadDelayMs = 50;
constexpr UINT kSearchDelayMs = 500;
constexpr UINT kRefreshDelayMs = 5000;
const wchar_t* const kControls[] = {L"ListEx",    L"NewAvatarUI",         L"SystemMsgItem", L"ChatImage",
                                    L"TunedText", L"ChatImageContainer", L"RichEditEx"};
}  // namespace

CChatAllFilesController::CChatAllFilesController(CPTUIControllerBase* parent)
    : CPTUIControllerBase(parent, kAllFilesChildId) {
    ResetLists();
    RegisterNotifications();
}

CChatAllFilesController::~CChatAllFilesController() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    for (UINT_PTR* timer : {&loadTimer, &searchTimer, &refreshTimer, &resetTimer, &exhaustTimer}) KillTimerOf(*timer);
    if (panel) panel->Detach();
}

DuiLib::CControlUI* CChatAllFilesController::CreateControl(LPCTSTR className) {
    if (!className) return nullptr;
    for (const wchar_t* name : kControls)
        if (wcscmp(className, name) == 0) return CreateConversationControl(className);
    return nullptr;
}

void* CChatAllFilesController::CreateView(DuiLib::CPaintManagerUI* manager) {
    if (!paintManager) paintManager = manager;
    panel = new (std::nothrow) CChatAllFilesPanel(paintManager, this);
    if (panel) panel->Bind(this, this, nullptr);
    return panel ? static_cast<DuiLib::CControlUI*>(panel) : nullptr;
}

void* CChatAllFilesController::GetView() { return panel ? static_cast<DuiLib::CControlUI*>(panel) : nullptr; }

void CChatAllFilesController::ShowSelectedTab() {
    DuiLib::COptionUI* all = panel ? panel->GetTabButton(kAllFilesTab) : nullptr;
    DuiLib::COptionUI* mine = panel ? panel->GetTabButton(kMyFilesTab) : nullptr;
    if (!all || !mine) return;
    if (all->IsSelected()) OnViewEvent(kViewEventValueChanged, kAllFilesTab, 0, nullptr);
    else if (mine->IsSelected()) OnViewEvent(kViewEventValueChanged, kMyFilesTab, 0, nullptr);
}

void CChatAllFilesController::OnViewEvent(int event, int32_t param1, INT_PTR, BOOL*) {
    switch (event) {
    case kViewEventInit:
        if (!panel) break;
        panel->Init();
        if (DuiLib::CEditUI* box = panel->GetSearchBox()) box->SetText(L"");
        ShowTabAndList(kMyFilesTab);
        break;
    case kViewEventDestroy: panel = nullptr; break;
    case kViewEventValueChanged:
        if (param1 != kMyFilesTab && param1 != kAllFilesTab) break;
        if (panel && panel->GetSearchBox()) panel->GetSearchBox()->SetText(L"");
        ShowTabAndList(param1);
        break;
    case kViewEventLink:
    case kViewEventScrolledToEnd:
        if (param1 == kMyFilesTab || param1 == kAllFilesTab) LoadNextPage(param1);
        break;
    default: break;
    }
}

void CChatAllFilesController::OnSearchTextChanged(const Text& text) {
    searchKeyword = text;
    if (!text.IsEmpty()) {
        SetTimerOn(searchTimer, kSearchDelayMs, this);
        return;
    }
    KillTimerOf(searchTimer);
    ShowSelectedTab();
}

void CChatAllFilesController::RegisterNotifications() {
    for (NotifyCode code : kCodes) CNotificationCenter::GetInstance().Subscribe(code, this);
}

void CChatAllFilesController::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    switch (code) {
    case NotifyCode::SessionListChanged:
        if (!refreshTimer) SetTimerOn(refreshTimer, kRefreshDelayMs, this);
        break;
    case NotifyCode::FileShared:
        if (const auto* record = ReadRecord<NotifyCode::FileShared>(data, value)) OnFileEvent(*record, nullptr);
        break;
    case NotifyCode::SharedFileAnswer:
        if (const HostSharedFileAnswer* answer = SharedFileAnswerOf(data, value)) OnFetchAnswer(*answer, data != 0);
        else RefreshTabs();
        break;
    case NotifyCode::FileSearchResult:
        if (const auto* notice = ReadRecord<NotifyCode::FileSearchResult>(data, value))
            if (notice->files) OnSearchResult(*notice->files);
        break;
    default: break;
    }
}

void CChatAllFilesController::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (!timerId) return;
    if (timerId == loadTimer) {
        KillTimerOf(loadTimer);
        OnLoadTimer();
    } else if (timerId == searchTimer) {
        KillTimerOf(searchTimer);
        Search(searchKeyword);
    } else if (timerId == refreshTimer) {
        KillTimerOf(refreshTimer);
        OnRefreshTimer();
    } else if (timerId == resetTimer) {
        KillTimerOf(resetTimer);
        FullReset();
    } else if (timerId == exhaustTimer) {
        KillTimerOf(exhaustTimer);
        OnExhaustTimer();
    }
}

void CChatAllFilesController::OnLoadTimer() {
    FetchTabPage(kMyFilesTab, false);
    FetchTabPage(kAllFilesTab, false);
}

void CChatAllFilesController::OnRefreshTimer() {
    if (!panel) return;
    panel->RefreshSenderLines(kAllFilesTab);
    panel->RefreshSenderLines(kSearchFilesTab);
    for (int tab : {kAllFilesTab, kSearchFilesTab}) {
        std::set<std::pair<Text, Text>> moved;
        panel->CollectMovedFiles(tab, moved);
        for (const auto& file : moved) ReplaceRow(file.first, file.second, tab);
    }
}

void CChatAllFilesController::StartInitialLoad() {
    if (!initialLoadPending) return;
    SetTimerOn(loadTimer, kLoadDelayMs, this);
    initialLoadPending = 0;
}

void CChatAllFilesController::StartTimer(unsigned elapseMs) { SetTimerOn(resetTimer, elapseMs, this); }
