#include "controls/CBuddyOrGroupSelectHandler.h"

#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatEventRecords.h"
#include "notification/SinkPayloads.h"
#include "sinks/MessengerRecords.h"
#include "container/CHVWndContainer.h"
#include "controls/CBuddySelectBoxUI.h"
#include "controls/DirectoryAnswer.h"
#include "host/IHostChat.h"
#include "host/IQumoMessenger.h"
#include "managers/CContactsUIManager.h"
#include "managers/IPTUISearchManager.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {


}  // namespace

IHostBuddy* CBuddyOrGroupSelectHandler::FindAnyBuddy(const WideText& id) {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (!messenger) return nullptr;
    if (IHostBuddy* buddy = messenger->FindBuddy(id, 0, 0)) return buddy;
    IHostBuddyDirectory* directory = messenger->GetBuddyDirectory();
    return directory ? directory->FindBuddy(id) : nullptr;
}

CBuddyOrGroupSelectHandler::CBuddyOrGroupSelectHandler(DuiLib::CPaintManagerUI* manager,
                                                       DuiLib::IDialogBuilderCallback* callback)
    : manager_(manager), callback_(callback) {}

CBuddyOrGroupSelectHandler::~CBuddyOrGroupSelectHandler() {
    Attach(nullptr);
}

void CBuddyOrGroupSelectHandler::Attach(CBuddySelectBoxUI* box) {
    if (filterManager_) {
        filterManager_->RemovePreMessageFilter(this);
        filterManager_->RemoveMessageFilter(this);
        filterManager_ = nullptr;
    }
    CNotificationCenter::GetInstance().Unsubscribe(this);
    if (box_) {
        box_->OnNotify -= DuiLib::MakeDelegate(this, &CBuddyOrGroupSelectHandler::OnBoxNotify);
        box_->OnDestroy -= DuiLib::MakeDelegate(this, &CBuddyOrGroupSelectHandler::OnBoxDestroyed);
        if (input_) input_->OnNotify -= DuiLib::MakeDelegate(this, &CBuddyOrGroupSelectHandler::OnInputNotify);
    }
    box_ = nullptr;
    input_ = nullptr;
    if (!box || !box->GetInput()) return;
    box_ = box;
    input_ = box->GetInput();
    box_->OnNotify += DuiLib::MakeDelegate(this, &CBuddyOrGroupSelectHandler::OnBoxNotify);
    box_->OnDestroy += DuiLib::MakeDelegate(this, &CBuddyOrGroupSelectHandler::OnBoxDestroyed);
    input_->OnNotify += DuiLib::MakeDelegate(this, &CBuddyOrGroupSelectHandler::OnInputNotify);
    RegisterNotifications();
    if ((filterManager_ = box->GetManager())) {
        filterManager_->AddPreMessageFilter(this);
        filterManager_->AddMessageFilter(this);
    }
}

bool CBuddyOrGroupSelectHandler::OnBoxDestroyed(void*) {
    // The box goes with its input and its timers; only our own registrations
    // are left to undo.
    if (filterManager_) {
        filterManager_->RemovePreMessageFilter(this);
        filterManager_->RemoveMessageFilter(this);
        filterManager_ = nullptr;
    }
    CNotificationCenter::GetInstance().Unsubscribe(this);
    box_ = nullptr;
    input_ = nullptr;
    return true;
}

void CBuddyOrGroupSelectHandler::RegisterNotifications() {
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::DirectoryResults, this);
}

// ---- typing and searching ------------------------------------------------------------

bool CBuddyOrGroupSelectHandler::OnBoxNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!box_ || msg->pSender != box_) return true;
    if (msg->sType == DUI_MSGTYPE_TIMER && msg->wParam == kSearchTimer) OnSearchTimer();
    else if (msg->sType == DUI_MSGTYPE_VALUECHANGED && suggest) RestartSearchTimer();
    return true;
}

bool CBuddyOrGroupSelectHandler::OnInputNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!box_ || msg->pSender != input_) return true;
    DuiLib::CPaintManagerUI* pm = box_->GetManager();
    if (msg->sType == DUI_MSGTYPE_TEXTCHANGED) {
        if (pm && pm->GetPaintWindow() == ::GetActiveWindow()) RestartSearchTimer();
    } else if (msg->sType == DUI_MSGTYPE_SETFOCUS) {
        ShowPopup(true);
    } else if (msg->sType == DUI_MSGTYPE_KILLFOCUS) {
        if (!pm || pm->GetFocus() != input_) CHVWndContainer::GetInstance().HideBuddySelectResults();
    }
    return true;
}

void CBuddyOrGroupSelectHandler::RestartSearchTimer() {
    DuiLib::CPaintManagerUI* pm = box_ ? box_->GetManager() : nullptr;
    if (!pm) return;
    pm->KillTimer(box_, kSearchTimer);
    pm->SetTimer(box_, kSearchTimer, kSearchDelayMs);
}

void CBuddyOrGroupSelectHandler::OnSearchTimer() {
    if (DuiLib::CPaintManagerUI* pm = box_->GetManager()) pm->KillTimer(box_, kSearchTimer);
    RunSearch();
    if (!box_ || !input_) return;
    // Focusing the input shows the popup through its "setfocus".
    if (!input_->IsFocused()) input_->SetFocus();
    else ShowPopup(true);
}

WideText CBuddyOrGroupSelectHandler::TypedText() const {
    if (!box_) return WideText();
    WideText text = box_->GetInputText();
    text.Trim();
    return text;
}

void CBuddyOrGroupSelectHandler::RunSearch() {
    results_.clear();
    marks_.clear();
    seen_.clear();
    const WideText text = TypedText();
    if (text.IsEmpty()) {
        if (DuiLib::CPaintManagerUI* pm = box_->GetManager()) pm->KillTimer(box_, kSearchTimer);
        return;
    }
    if (IHostMessenger* messenger = GetHostMessengerFromUI())
        if (text.GetLength() >= kDirectoryMinLength) messenger->SearchDirectory(text);
    IPTUISearchManager* search = GetSearchUIManager();
    if (!search) return;
    std::vector<WideText> found;
    if (mode == 1) search->SearchContacts(text, found, 0, 0);
    else search->SearchLocal(text, SearchScopeRecord(), found);
    for (const WideText& id : found)
        if (!seen_.count(id) && Offer(id)) seen_.insert(id);
}

bool CBuddyOrGroupSelectHandler::Offer(const WideText& id) {
    bool marked = false;
    if (!Keeps(id, marked)) return false;
    results_.push_back(id);
    marks_.push_back(marked);
    return true;
}

void CBuddyOrGroupSelectHandler::AddDirectoryResults(const WideText& text) {
    if (!box_ || !input_ || !box_->IsVisible() || text.CompareNoCase(TypedText()) != 0) return;
    TakeDirectoryAnswer(GetHostMessengerFromUI(), [this](const WideText& id) {
        if (seen_.count(id) || !Offer(id)) return false;
        seen_.insert(id);
        return true;
    });
    if (input_->IsFocused()) ShowPopup(false);
}

void CBuddyOrGroupSelectHandler::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    if (code != NotifyCode::DirectoryResults || data != 0) return;
    if (const auto* record = ReadRecord<NotifyCode::DirectoryResults>(data, value)) AddDirectoryResults(record->third);
}

// What the messenger's checks and the buddy's flags mean is the host's; the
// picker only combines them as its owner's options ask. Each candidate is
// looked up once: the account-type and room tests are those of the session
// service and the contacts manager, which read the messenger's own buddy.
bool CBuddyOrGroupSelectHandler::Keeps(const WideText& id, bool& marked) const {
    marked = false;
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (!messenger) return true;
    if (IHostGroup* group = messenger->GetGroup(id)) return !(group->IsSpecial() && groupAndType);
    IHostBuddy* known = messenger->FindBuddy(id, 0, 0);
    IHostBuddy* buddy = known;
    if (!buddy)
        if (IHostBuddyDirectory* directory = messenger->GetBuddyDirectory()) buddy = directory->FindBuddy(id);
    if (!buddy) return false;
    if ((thirdCheck && messenger->HideDetailFor(id)) || !buddy->IsRestricted() ||
        (requireFirstCheck && !messenger->IsBlocked(id, 0, 0)) || (secondBuddyFlag && buddy->IsBlockExempt()) ||
        CChatSessionService::IsBuddyType1(known) || buddy->IsRobot() ||
        (secondCheck && messenger->IsChatBlocked(id)) || CContactsUIManager::IsRoomLikeBuddy(known))
        return false;
    const int type = buddy->GetPolicyState(messenger->GetPolicyMode());
    if ((type == 1 || type == 2) && groupAndType) return false;
    if (mode == 6 && buddy->GetEmail().IsEmpty()) return false;
    // Read now for the announcement, which counts marked results apart.
    marked = buddy->GetMarkC() != 0;
    return true;
}
