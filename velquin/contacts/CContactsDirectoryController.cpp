#include "contacts/CContactsDirectoryController.h"

#include <new>

#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatPayloads.h"
#include "contacts/BuddyActionStates.h"
#include "contacts/CContactsBuddyItem.h"
#include "contacts/CContactsCategoryItem.h"
#include "contacts/CContactsDetailController.h"
#include "contacts/CContactsDetailModel.h"
#include "contacts/CContactsDirectoryModel.h"
#include "contacts/CContactsDirectoryPanel.h"
#include "contacts/CCustomGroupOptionMenuHelper.h"
#include "contacts/ContactsCommands.h"
#include "controls/ControlUtils.h"
#include "contacts/ContactsDirectorySupport.h"
#include "host/IQumoMessenger.h"
#include "invoke/CMethodInvokeManager.h"
#include "list/CCustomizeHoverListUI.h"
#include "managers/IMeetingControlUIManager.h"
#include "managers/IPTUIPhoneManager.h"
#include "managers/ptui_sipcall_plugin_manager.h"
#include "menus/CSessionMenuHelper.h"
#include "menus/ContextMenuSkin.h"
#include "menus/ContactTextMessage.h"
#include "notification/CNotificationCenter.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"

using namespace contactsdir;

namespace {

using Text = CContactsDirectoryController::Text;

constexpr int32_t kDirectoryControllerId = 10829;
// A room system is called, not met (the meeting kind of the call).
constexpr int kRoomSystemCallKind = 3;

}  // namespace

CContactsDirectoryController::CContactsDirectoryController(CPTUIControllerBase* parent)
    : CPTUIControllerBase(parent, kDirectoryControllerId), model(new (std::nothrow) CContactsDirectoryModel()) {
    RegisterNotifications();
}

CContactsDirectoryController::~CContactsDirectoryController() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    // Calls queued for this controller must not run on it once it is gone.
    DropMethodInvokes(this);
    StopContactsIntegration();
    if (view) view->Bind(nullptr, nullptr, nullptr);
    delete model;
    model = nullptr;
    KillTimerOf(timerC);
    KillTimerOf(timerB);
    KillTimerOf(timerA);
}

// ---- controller ----

DuiLib::CControlUI* CContactsDirectoryController::CreateControl(LPCTSTR className) {
    return contactsdir::CreateListControl(className);
}

void* CContactsDirectoryController::CreateView(DuiLib::CPaintManagerUI* manager) {
    if (!manager) return nullptr;
    if (!view) view = new (std::nothrow) CContactsDirectoryPanel(manager, this);
    if (!view) return nullptr;
    view->Bind(this, static_cast<CContactsDirectoryEventHandler*>(this),
               static_cast<CContactsDirectoryDataSource*>(this));
    if (CCustomGroupOptionMenuHelper* options = GetCustomGroupOptionMenuHelper()) {
        options->Attach(manager->GetPaintWindow(), static_cast<CContactsDirectoryEventHandler*>(this));
    }
    return static_cast<DuiLib::CControlUI*>(view);
}

void* CContactsDirectoryController::GetView() { return view ? static_cast<DuiLib::CControlUI*>(view) : nullptr; }

CContactsDetailController* CContactsDirectoryController::GetDetailController() const {
    return CContactsDetailController::Beside(this);
}

void CContactsDirectoryController::ShowDetailState(int state) {
    if (CContactsDetailController* detail = GetDetailController()) detail->ShowDetailState(state, 0);
}

void CContactsDirectoryController::ShowDirectoryDetailState() {
    ShowDetailState(view && view->GetRowCount() > 0 ? kDetailNothingSelected : kDetailEmptyDirectory);
}

Text CContactsDirectoryController::SelectedBuddyId() const {
    Text id;
    if (view) view->GetBuddyIdAt(view->GetCurSel(), id);
    return id;
}

// ---- event handler ----

void CContactsDirectoryController::OnViewEvent(int event, int32_t param1, INT_PTR param2, BOOL*) {
    if (event == kViewEventDestroy) view = nullptr;
    else if (event == kViewEventCommand) OnCommand(param1, param2);
}

void CContactsDirectoryController::OnCategoryToggle(int index, int categoryKind, const Text& groupId) {
    IHostBuddyGroup* group = FindGroupById(groupId);
    IHostMessenger* messenger = GetHostMessenger();
    if (!group || !messenger || !view) return;
    view->SelectItemAt(index);
    const Text caption = view->GetItemText(index);
    const bool wasExpanded = messenger->IsGroupExpanded(caption) != 0;
    messenger->SetGroupExpanded(caption, wasExpanded ? 0 : 1);
    view->SetCategoryExpanded(index, !wasExpanded);
    if (wasExpanded) {
        CollapseSection(categoryKind, groupId, index + 1);
    } else {
        ExpandSection(group, categoryKind, index + 1, false);
        if (categoryKind == kKindRequests) ClearRequestBadge(index);
    }
    RestartTimers();
}

void CContactsDirectoryController::ShowDetail(int index, const Text& buddyId) {
    CContactsDetailController* detail = GetDetailController();
    CContactsBuddyItem* row = view ? dynamic_cast<CContactsBuddyItem*>(view->GetRowAt(index)) : nullptr;
    if (!detail || !row) return;
    const int mode = row->GetRequestMode();
    if (mode == 1) {
        ClearRequestBadge(-1);
        if (!CChatSessionService::IsMyContact(buddyId)) {
            detail->ShowDetailState(kDetailReceivedRequest, 0);
            return;
        }
    } else if (mode == 0) {
        detail->ShowDetailState(kDetailSentRequest, 0);
        return;
    }
    CContactsDetailModel* detailModel = detail->GetModel();
    if (buddyId.IsEmpty() || !detailModel) return;
    detailModel->SetContactJid(buddyId);
    detail->ShowDetailState(kDetailContact, 0);
    detail->ShowContact(detailModel->FindShownBuddy(), 1);
}

void CContactsDirectoryController::OnItemHover(int index, bool hovered) {
    if (!view || !model) return;
    CContactsItemBase* row = view->GetRowAt(index);
    if (!row) return;
    if (auto* buddy = dynamic_cast<CContactsBuddyItem*>(row)) {
        const bool active = hovered || buddy->IsSelected();
        UpdateRowActions(index, active);
        UpdateRequestButtons(index, active);
        buddy->SetHoverLook(hovered);
        UpdateSessionMark(buddy);
    }
    model->SetHoveredKey(hovered ? CContactsDirectoryPanel::KeyOf(row) : Text());
    auto* category = dynamic_cast<CContactsCategoryItem*>(row);
    if (category && category->GetCategoryKind() == kKindCustom) category->ShowOptionsButton(hovered);
}

void CContactsDirectoryController::OnItemSelect(int index, bool selected) {
    if (!view || !model) return;
    CContactsItemBase* row = view->GetRowAt(index);
    if (!row) return;
    row->SetSelectedLook(selected);
    if (selected) {
        const Text key = CContactsDirectoryPanel::KeyOf(row);
        model->SetSelectedKey(key);
        if (auto* buddy = dynamic_cast<CContactsBuddyItem*>(row)) {
            ShowDetail(index, buddy->GetId());
            model->SetSelectedBuddyKey(key);
        }
    }
    auto* category = dynamic_cast<CContactsCategoryItem*>(row);
    if (category && category->GetCategoryKind() == kKindCustom) category->ShowOptionsButton(selected);
}

void CContactsDirectoryController::OnListScroll() {
    GetSessionMenuHelper()->Reset();
    RestartTimers();
}

void CContactsDirectoryController::OnBuddyMenu(int index, const Text& buddyId, int byKeyboard, int byRightClick,
                                               int sessionFolded) {
    CContactsBuddyItem* row = view ? dynamic_cast<CContactsBuddyItem*>(view->GetRowAt(index)) : nullptr;
    if (!row || (row->GetRequestMode() != -1 && row->GetRequestMode() != 0) || !IsOrdinaryBuddyId(buddyId)) return;
    POINT at = {};
    DuiLib::CControlUI* more = row->GetMoreButton();
    // Logical screen units of the view's window, as the menus take them.
    if (byRightClick || !more) {
        if (!GetCursorScreenPoint(&at, row)) return;
    } else {
        const RECT r = more->GetPos();
        if (!GetControlScreenPoint(&at, more, {r.right, (r.top + r.bottom) / 2})) return;
    }
    IHostBuddyGroup* group = FindGroupById(row->GetGroupId());
    const bool customGroup = group && group->GetType() == kKindCustom;
    DuiLib::CScalable scale = ContextMenuScaleOf(row->GetManager());
    GetSessionMenuHelper()->ShowContactMenu(at, buddyId, true, customGroup, true, GroupJidOf(group), &scale);
}

void CContactsDirectoryController::OnBuddyChat(int index) {
    Text id;
    IHostMessenger* messenger = GetHostMessenger();
    if (!view || !messenger || !view->GetBuddyIdAt(index, id)) return;
    IHostBuddy* buddy = messenger->FindBuddy(id, 0, 0);
    if (!buddy || buddy->IsPending() || buddy->IsRoomSystem()) return;
    if (CChatUIManager* chat = GetChatUIManagerImpl()) chat->OpenSession(id, 1);
}

void CContactsDirectoryController::OnBuddySession(int index) {
    Text id;
    CContactsBuddyItem* row = view ? dynamic_cast<CContactsBuddyItem*>(view->GetRowAt(index)) : nullptr;
    if (!row || !view->GetBuddyIdAt(index, id)) return;
    // The numbers' menu stands below the button's lower-left corner.
    DuiLib::CControlUI* button = row->GetSessionButton();
    POINT at = {};
    bool placed = false;
    if (button) {
        const RECT r = button->GetPos();
        placed = GetControlScreenPoint(&at, button, {r.left, r.bottom}) != 0;
    }
    StartContactTextMessage(id, row->GetText().c_str(), placed ? &at : nullptr, view->GetHostWindow(), view);
}

void CContactsDirectoryController::OnBuddyMeet(int index, int withVideo) {
    Text id;
    IHostMessenger* messenger = GetHostMessenger();
    if (!view || !messenger || !view->GetBuddyIdAt(index, id)) return;
    IHostBuddy* buddy = messenger->FindBuddy(id, 0, 0);
    if (!buddy) return;
    messenger->FetchBuddyData(id, 0);
    IMeetingControlUIManager* meetings = GetMeetingControlUIManager();
    if (!meetings) return;
    if (buddy->IsRoomSystem()) meetings->CallRoomSystem(id, kRoomSystemCallKind, 0, 0);
    else meetings->MeetWithSession(id, 1, withVideo);
}

void CContactsDirectoryController::OnBuddyPhone(int index) {
    Text id;
    if (!view || !view->GetBuddyIdAt(index, id)) return;
    if (IPTUIPhoneManager* phones = GetPhoneUIManager()) phones->CallContact(id);
}

void CContactsDirectoryController::OnBuddyEmail(int index) {
    Text id;
    IHostMessenger* messenger = GetHostMessenger();
    if (!view || !messenger || !view->GetBuddyIdAt(index, id) || !messenger->IsMessengerReady()) return;
    IHostBuddy* buddy = messenger->FindBuddy(id, 0, 0);
    const Text email = buddy ? Text(buddy->GetEmail()) : Text();
    if (!email.IsEmpty()) messenger->ResendContactInvitation(email);
}

void CContactsDirectoryController::OnRequestAccept(int index) {
    Text id;
    IHostMessenger* messenger = GetHostMessenger();
    if (!view || !messenger || !messenger->IsMessengerReady()) return;
    view->GetBuddyIdAt(index, id);
    messenger->AnswerContactRequest(id, 1);
    if (messenger->IsInContactList(id, 1, 1)) ReloadRequests();
    ClearRequestBadge(-1);
    CNotificationCenter::GetInstance().Post(NotifyCode::ContactRequestsHandled, 0, 0);
}

void CContactsDirectoryController::OnRequestIgnore(int index) {
    Text id;
    IHostMessenger* messenger = GetHostMessenger();
    if (!view || !messenger) return;
    view->GetBuddyIdAt(index, id);
    messenger->AnswerContactRequest(id, 0);
    ReloadRequests();
    ClearRequestBadge(-1);
    CNotificationCenter::GetInstance().Post(NotifyCode::ContactRequestsHandled, 0, 0);
}

void CContactsDirectoryController::OnCategoryOptions(int index, const Text& groupId) {
    auto* row = view ? dynamic_cast<CContactsCategoryItem*>(view->GetRowAt(index)) : nullptr;
    CCustomGroupOptionMenuHelper* options = GetCustomGroupOptionMenuHelper();
    if (!row || row->GetCategoryKind() != kKindCustom || !options) return;
    const RECT r = row->GetPos();
    POINT at = {};
    if (!GetControlScreenPoint(&at, row, {(r.left + r.right) / 2, (r.top + r.bottom) / 2})) return;
    options->ShowOptions(at, groupId, view);
}

void CContactsDirectoryController::OnKeyboardSelect(int index) {
    CContactsDetailController::OnListKeyboardSelect(this, index);
}

// ---- data source ----

int CContactsDirectoryController::GetMeetWithVideo(int index) {
    Text id;
    IHostMessenger* messenger = GetHostMessenger();
    if (view && messenger && view->GetBuddyIdAt(index, id)) {
        IHostBuddy* buddy = messenger->FindBuddy(id, 0, 0);
        if (buddy && buddy->IsRoomSystem()) return 1;
    }
    return GetMeetingStartOption(Text());
}

// ---- commands ----

void CContactsDirectoryController::OnCommand(int command, INT_PTR value) {
    if (command == kContactsCmdCustomGroupMembers || command == kContactsCmdCustomGroupRename ||
        command == kContactsCmdCustomGroupDelete) {
        const auto* groupId = reinterpret_cast<const Text*>(value);
        if (groupId) OnCustomGroupCommand(command, *groupId);
        return;
    }
    const Text id = SelectedBuddyId();
    const int selected = view ? view->GetCurSel() : -1;
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = GetHostMessenger();
    switch (command) {
    case kContactsCmdChat:
        if (selected >= 0) OnBuddyChat(selected);
        break;
    case kContactsCmdPhoneCall: OnBuddyPhone(selected); break;
    case kContactsCmdMeetWithVideo:
    case kContactsCmdMeetInMeeting: OnBuddyMeet(selected, 1); break;
    case kContactsCmdMeetWithoutVideo: OnBuddyMeet(selected, 0); break;
    case kContactsCmdReturnToMeeting:
        if (service) service->ReturnToMeeting();
        break;
    case kContactsCmdStar:
        if (service && !id.IsEmpty()) service->EnableSessionOption(id);
        break;
    case kContactsCmdUnstar:
        if (service && !id.IsEmpty()) service->DisableSessionOption(id, 0);
        break;
    case kContactsCmdAddContact:
    case kContactsCmdResendRequest: {
        if (!messenger || id.IsEmpty()) break;
        const bool sent = command == kContactsCmdAddContact ? messenger->SetContactSwitch(id, Text(), L"AutoAccept", ns_qumo_messager::qBuddyInfo()) != 0
                                                           : messenger->ResendBuddyRequest(id, L"AutoAccept") != 0;
        if (!sent) break;
        messenger->GetBuddyGroupByType(kKindGroup50);
        SendRecord<NotifyCode::SessionOptionsChanged>(id);
        break;
    }
    case kContactsCmdRemoveContact: {
        if (!messenger || id.IsEmpty()) break;
        Text error;
        if (messenger->RemoveBuddy(id, error)) {
            if (messenger->DeleteSession(id, 1, 1)) {
                if (CChatUIManager* chat = GetChatUIManagerImpl()) chat->CloseSession(id);
            }
        } else {
            messenger->RemoveBuddyEntry(id);
        }
        break;
    }
    default: break;
    }
}

// ---- timers ----

void CContactsDirectoryController::RestartTimers() {
    SetTimerOn(timerA, kLoadMoreMs, this);
    SetTimerOn(timerB, kVisibleRowsMs, this);
}

void CContactsDirectoryController::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId == 0) return;
    if (timerId == timerA) {
        KillTimerOf(timerA);
        LoadMoreVisible();
    } else if (timerId == timerB) {
        KillTimerOf(timerB);
        RefreshVisibleRows();
        SubscribeVisiblePresence();
        if (view) RequestVisibleBuddyInfo();
    } else if (timerId == timerC) {
        KillTimerOf(timerC);
        UpdateGroups({kStarredGroupId}, true);
    }
}

// ---- the page and the add-contact window ----

void CContactsDirectoryController::ApplyPendingChanges() {
    if (!model) return;
    if (model->IsRebuildPending()) {
        RefreshDirectory(false);
        model->SetRebuildPending(0);
        model->ClearPendingGroups();
        return;
    }
    const std::set<Text> pending = model->GetPendingGroups();
    model->ClearPendingGroups();
    if (!pending.empty()) UpdateGroups(TextList(pending.begin(), pending.end()), false);
    if (!view) return;
    ShowSelectedContactAgain();
}

void CContactsDirectoryController::ShowSelectedContactAgain() {
    const Text key = model ? model->GetSelectedBuddyKey() : Text();
    CContactsBuddyItem* row = key.IsEmpty() ? nullptr : view->FindBuddyItemByKey(key);
    if (row) ShowDetail(view->GetList()->GetItemIndex(row), row->GetId());
    else ShowDirectoryDetailState();
}

void CContactsDirectoryController::SelectContact(const Text& id) {
    if (!view) return;
    if (CContactsBuddyItem* row = view->FindBuddyInFirstGroup(id)) view->SelectItem(row);
}
