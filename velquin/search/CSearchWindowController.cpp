#include "search/CSearchWindowController.h"

#include "chat/services/ChatSessionIds.h"
#include "chat/services/CIMPresenceUIManager.h"
#include "chat/services/IPTUIChatManager.h"
#include "chat/services/ISessionService.h"
#include "container/CHVWndContainer.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "host/IQumoMessenger.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/CMainFrameWindow.h"
#include "mainframe/main/MainFramePages.h"
#include "meetings/MeetingAccountRules.h"
#include "managers/IMeetingControlUIManager.h"
#include "notification/CNotificationCenter.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"
#include "search/quick/CSearchWindow.h"
#include "search/quick/CSearchWindowModal.h"
#include "strings/ResourceStrings.h"
#include "windows/CPTAccNotifyWnd.h"

using Text = CSearchWindowController::Text;

namespace {
// How a room system is called from a result row.
constexpr int kRoomSystemCallKind = 3;
}  // namespace

CSearchWindowController::CSearchWindowController()
    : CPTUIControllerBase(nullptr, kId), model_(std::make_unique<CSearchWindowModal>()) {
    RegisterNotifications();
}

CSearchWindowController::~CSearchWindowController() {
    DropMethodInvokes(this);
    CNotificationCenter::GetInstance().Unsubscribe(this);
    KillTimerOf(presenceTimer_);
    KillTimerOf(searchTimer_);
    popup_.reset();
    model_.reset();
    KillTimerOf(presenceTimer_);
    KillTimerOf(searchTimer_);
    KillTimerOf(showTimer_);
}

void* CSearchWindowController::CreateView(DuiLib::CPaintManagerUI*) {
    if (!popup_) popup_ = std::make_unique<CSearchWindow>();
    popup_->Bind(this, this, model_.get());
    popup_->SetController(this);
    popup_->SetItemDataSource(this);
    return GetView();
}

void* CSearchWindowController::GetView() {
    return popup_ ? static_cast<CQUIWindowBaseImpl*>(popup_.get()) : nullptr;
}

// ---- Text and timers ------------------------------------------------------------

void CSearchWindowController::OnSearchTextChanged(const Text& text) {
    if (!popup_ || !model_) return;
    if (!popup_->IsTextTrackingEnabled()) {
        model_->SetSearchText(text);
        return;
    }
    if (popup_->IsShown() && text == model_->GetSearchText()) return;
    model_->SetSearchText(text);
    if (text.IsEmpty()) {
        popup_->ShowForText(text);
        return;
    }
    // A show still pending for an earlier text (a click into the box) waits
    // for the typing to pause like the search does.
    StopShowDelay();
    SetTimerOn(searchTimer_, kSearchDelayMs, this);
}

void CSearchWindowController::SetLocalRequest(const Text& id, const Text& text) {
    localRequestId_ = id;
    if (model_) model_->SetSearchText(text);
}

void CSearchWindowController::StartShowDelay() { SetTimerOn(showTimer_, kShowDelayMs, this); }

void CSearchWindowController::StopShowDelay() { KillTimerOf(showTimer_); }

void CSearchWindowController::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId == 0) return;
    if (timerId == searchTimer_) {
        KillTimerOf(searchTimer_);
        OnSearchDelay();
    } else if (timerId == showTimer_) {
        KillTimerOf(showTimer_);
        // The search view took over meanwhile (Enter on a row): nothing pops
        // up over it.
        CMainFrameController* frame = GetMainFrameController();
        if (popup_ && !(frame && frame->IsSearchDetailViewVisible())) popup_->ShowForEditText();
    } else if (timerId == presenceTimer_) {
        KillTimerOf(presenceTimer_);
        SubscribeVisiblePresence();
    }
}

void CSearchWindowController::OnSearchDelay() {
    CMainFrameController* frame = GetMainFrameController();
    if (!popup_ || !model_ || !frame || frame->IsSearchDetailViewVisible()) return;
    popup_->ShowForText(model_->GetSearchText());
    SetTimerOn(presenceTimer_, kPresenceDelayMs, this);
}

void CSearchWindowController::HidePopup() {
    if (popup_ && popup_->IsShown()) popup_->Hide();
}

void CSearchWindowController::OnPopupShown(bool shown) {
    if (shown) {
        SetTimerOn(presenceTimer_, kPresenceDelayMs, this);
        return;
    }
    KillTimerOf(presenceTimer_);
    // The next text, even the same one, is searched again.
    if (model_) model_->SetSearchText(Text());
}

void CSearchWindowController::SubscribeVisiblePresence() {
    if (!popup_ || !model_ || !GetContactsUIManager()) return;
    model_->GetPresence().Update(popup_->GetVisibleContactIds());
}

void CSearchWindowController::PostRelayout() {
    if (!popup_ || relayoutPosted_) return;
    relayoutPosted_ = PostMethodInvoke(GetMethodInvokeWnd(),
                                       new MethodInvoke0<CSearchWindowController, void (CSearchWindowController::*)()>(
                                           this, &CSearchWindowController::RunPostedRelayout)) != FALSE;
}

void CSearchWindowController::RunPostedRelayout() {
    relayoutPosted_ = false;
    if (popup_) popup_->RelayoutAndSelect();
}

bool CSearchWindowController::IsContactRequestSessionInList(const std::vector<Text>& ids) {
    ISessionService* sessions = GetChatSubManager2();
    if (!sessions) return false;
    for (const Text& id : ids)
        if (sessions->IsContactRequestSession(id)) return true;
    return false;
}

// ---- Row actions -----------------------------------------------------------------

CSearchWindowController::Text CSearchWindowController::ActionText() const {
    // A row is used after the popup hid, which forgot the model's text: the
    // row stands for the text the popup was built for.
    if (!model_) return Text();
    if (model_->GetSearchText().IsEmpty() && popup_) return popup_->GetCurrentText();
    return model_->GetSearchText();
}

void CSearchWindowController::OpenSearchDetail(int tab) {
    CMainFrameController* frame = GetMainFrameController();
    if (!frame || !model_) return;
    frame->ShowSearchDetail(true, tab, ActionText());
    frame->ClearMainFrameSearchBox();
}

void CSearchWindowController::AddSearchHistory(int kind) {
    IHVSearchService* search = GetHostSearchService();
    if (!search || !model_) return;
    Text text = ActionText();
    text.Trim();
    if (text.IsEmpty()) return;
    SearchHistoryEntry entry;
    entry.kind = kind;
    entry.text = text;
    search->AddHistoryEntry(entry);
}

void CSearchWindowController::OpenContactsDetail() { OpenSearchDetail(2); }

void CSearchWindowController::OnSearchMessagesItemClick() {
    AddSearchHistory(1);
    OpenSearchDetail(0);
}

void CSearchWindowController::OnBrowseFilesItemClick() {
    AddSearchHistory(2);
    OpenSearchDetail(1);
}

void CSearchWindowController::OnMoreItemClick() { OpenContactsDetail(); }

void CSearchWindowController::OnSearchHistoryItemClick(const Text& text, int kind) {
    if (model_) model_->SetSearchText(text);
    if (kind == 1) {
        OpenSearchDetail(0);
        AddSearchHistory(1);
    } else if (kind == 2) {
        OpenSearchDetail(1);
        AddSearchHistory(2);
    }
}

bool CSearchWindowController::RemoveSearchHistory(const Text& text, int kind) {
    IHVSearchService* search = GetHostSearchService();
    if (!search) return false;
    SearchHistoryEntry entry;
    entry.kind = kind;
    entry.text = text;
    return search->RemoveHistoryEntry(entry) != 0;
}

void CSearchWindowController::OnSessionItemClick(const Text& id, const Text& name) {
    IPTUIChatManager* chat = GetChatUIManager();
    CMainFrameController* frame = GetMainFrameController();
    IHostMessenger* messenger = GetHostMessenger();
    if (!chat || !frame || !messenger) return;
    IHostBuddy* buddy = messenger->FindBuddy(id, 0, 0);
    if (buddy && buddy->IsRoomSystem()) {
        if (IMeetingControlUIManager* meetings = GetMeetingControlUIManager())
            meetings->CallRoomSystem(id, kRoomSystemCallKind, 0, 0);
    } else if (chat->IsChatUnavailable()) {
        HWND main = frame->GetMainFrameHwnd();
        RECT client = {};
        if (main) ::GetClientRect(main, &client);
        CHVWndContainer::GetInstance().ShowProfileCard(Text(), main, id, client, true);
    } else {
        const int page = GetMainFrameModelCurrentPage();
        if (chat->OpenSession(id, 1) && page != MainFramePage::Chat)
            AnnounceText((LoadResString(61434) + L", " + name).c_str());
    }
    frame->ClearMainFrameSearchBox();
}

// ---- What the rows read --------------------------------------------------------------

int CSearchWindowController::GetAccountKind() {
    int type = 0;
    int option = 0;
    if (!ReadMeetAccount(type, option)) return 0;
    switch (type) {
    case 0: return 1;
    case 1: return 2;
    case 2: return option == 16 ? 4 : 3;
    default: return 0;
    }
}

bool CSearchWindowController::GetPresenceText(const Text& id, Text& text) {
    IHostMessenger* messenger = GetHostMessenger();
    IPTUIChatManager* chat = GetChatUIManager();
    CIMPresenceUIManager* presence = chat ? chat->GetPresenceManager() : nullptr;
    IHostBuddy* buddy = messenger && presence ? messenger->FindBuddy(id, 0, 0) : nullptr;
    if (!buddy) return false;
    return presence->GetPresenceText(presence->GetPresenceState(buddy), text);
}
