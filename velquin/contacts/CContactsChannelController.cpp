#include "contacts/CContactsChannelController.h"

#include <algorithm>
#include <new>
#include <vector>

#include "chat/services/CChatSessionService.h"
#include "chat/services/IPTUIChatManager.h"
#include "container/CHVWndContainer.h"
#include "contacts/BuddyActionStates.h"
#include "contacts/CContactsChannelCategoryItem.h"
#include "contacts/CContactsChannelItem.h"
#include "contacts/ContactsDirectorySupport.h"
#include "controls/ControlUtils.h"
#include "contacts/CContactsChannelModel.h"
#include "contacts/CContactsChannelPanel.h"
#include "contacts/CContactsDetailController.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "host/IHostChat.h"
#include "list/CCustomizeHoverListUI.h"
#include "managers/IMeetingControlUIManager.h"
#include "menus/CSessionMenuHelper.h"
#include "menus/ContextMenuSkin.h"
#include "notification/CNotificationCenter.h"
#include "notification/SinkPayloads.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

constexpr NotifyCode kChannelCodes[] = {
    NotifyCode::GroupCreated,        NotifyCode::GroupEnded,          NotifyCode::GroupMembersAdded,
    NotifyCode::GroupMembersRemoved, NotifyCode::GroupRenamed,        NotifyCode::GroupMembersChanged,
    NotifyCode::GroupDescriptionChanged, NotifyCode::MovedFromGroup,  NotifyCode::GroupBanner,
    NotifyCode::GroupInfoArrived,    NotifyCode::SignedOut,           NotifyCode::SessionListChanged,
    NotifyCode::GroupMembersRead,    NotifyCode::SessionStarChanged,  NotifyCode::SessionListReloaded,
    NotifyCode::MainPageChanged,
};

IHVGroupMemberReader* MemberReader() {
    IHVPTAppAPI* api = GetHostAppAPI();
    return api ? api->GetGroupMemberReader() : nullptr;
}

bool IsStarred(const Text& id) {
    CChatSessionService* service = GetChatSessionService();
    return service && service->IsSessionOptionEnabled(id);
}

// Names compare without case.
bool NameBefore(IHostGroup* a, IHostGroup* b) { return Text(a->GetName()).CompareNoCase(b->GetName()) < 0; }

}  // namespace

CContactsChannelController::CContactsChannelController(CPTUIControllerBase* parent)
    : CPTUIControllerBase(parent, 10830) {
    RegisterNotifications();
    model_ = new (std::nothrow) CContactsChannelModel();
}

CContactsChannelController::~CContactsChannelController() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    delete model_;
    model_ = nullptr;
    if (view_) view_->Bind(nullptr, nullptr, nullptr);
}

void CContactsChannelController::RegisterNotifications() {
    for (NotifyCode code : kChannelCodes) CNotificationCenter::GetInstance().Subscribe(code, this);
}

DuiLib::CControlUI* CContactsChannelController::CreateControl(LPCTSTR className) {
    return contactsdir::CreateListControl(className);
}

void* CContactsChannelController::CreateView(DuiLib::CPaintManagerUI* manager) {
    paintManager_ = manager;
    const bool fresh = !view_;
    if (!view_) view_ = new (std::nothrow) CContactsChannelPanel(manager, this);
    if (!view_) return nullptr;
    // A new list holds no channel yet: it is read when the tab first shows,
    // also when the messenger listed its groups before the page was made.
    if (fresh && model_) model_->reloadNeeded = 1;
    view_->Bind(this, static_cast<CContactsChannelEventHandler*>(this), static_cast<CContactsChannelDataSource*>(this));
    return static_cast<DuiLib::CControlUI*>(view_);
}

void* CContactsChannelController::GetView() { return view_ ? static_cast<DuiLib::CControlUI*>(view_) : nullptr; }

CContactsDetailController* CContactsChannelController::Detail() { return CContactsDetailController::Beside(this); }

void CContactsChannelController::SetDetailState(int state) {
    if (CContactsDetailController* detail = Detail()) detail->ShowDetailState(state, 0);
}

bool CContactsChannelController::IsListHidden() { return !view_ || !view_->IsVisible(); }

int CContactsChannelController::GetMeetingStartOption() { return ::GetMeetingStartOption(Text()); }

// ---- the list ---------------------------------------------------------------------------

void CContactsChannelController::ReloadChannels() {
    IHostMessenger* messenger = GetHostMessenger();
    if (!view_ || !GetHostAppAPI() || !messenger || !MemberReader()) return;
    view_->RemoveAllItems();
    std::vector<IHostGroup*> starred, others;
    for (int i = 0; i < messenger->GetGroupCount(); ++i) {
        IHostGroup* group = messenger->GetGroupAt(i);
        if (!group || !group->IsChannel() || group->IsExcludedFromChannelList()) continue;
        (IsStarred(group->GetId()) ? starred : others).push_back(group);
    }
    if (starred.empty() && others.empty()) {
        view_->SelectPage(true);
        SetDetailState(CContactsDetailController::kStateNoChannels);
        return;
    }
    const struct {
        int key, title;
        std::vector<IHostGroup*>* groups;
    } sections[] = {{kSectionStarred, 33101, &starred}, {kSectionAll, 20377, &others}};
    for (const auto& section : sections) {
        if (auto* header = view_->AddCategoryItem(section.key)) header->SetText(LoadResString(section.title).GetString());
        std::stable_sort(section.groups->begin(), section.groups->end(), NameBefore);
        for (IHostGroup* group : *section.groups) AddChannelRow(Text(), group, -1);
    }
    const bool rows = view_->GetCount() > 2;
    view_->SelectPage(!rows);
    if (view_->GetCurSel() < 0) SetDetailState(rows ? CContactsDetailController::kStateNoChannelSelected
                                                    : CContactsDetailController::kStateNoChannels);
}

void CContactsChannelController::AddChannelRow(const Text& text, IHostGroup* group, int index) {
    IHostMessenger* messenger = GetHostMessenger();
    IHVGroupMemberReader* reader = MemberReader();
    if (!view_ || !group || !messenger || !reader || !model_) return;
    const Text id = group->GetId();
    const int count = group->GetMemberCount();
    const bool local = reader->IsGroupKnown(id) != 0;
    if (count == 0 && !local) {
        // Not listed until its members are known; ask for them.
        if (reader->CanLoadMembers(id) && messenger->IsMessengerReady()) reader->LoadMembers(id);
        return;
    }
    CContactsChannelItem* row = view_->AddChannelItem(index);
    if (!row) return;
    row->SetName(group->GetName(), group->IsPublicChannel() != 0);
    row->SetChannelId(id);
    row->ClearAvatar();
    row->SetAccessibilityPrefix(text);
    if (count == 0 && local)
        reader->RefreshMembers(id);
    else
        row->SetMemberCount(count);
    const int at = view_->GetItemIndex(row);
    if (!model_->currentChannelId.IsEmpty() && id == model_->currentChannelId) {
        if (view_->GetList()) view_->GetList()->SelectItem(at, false, false);
        ShowChannelDetail(at, id);
    }
    if (!model_->hoveredChannelId.IsEmpty() && id == model_->hoveredChannelId) row->SetHoverLook(true);
    row->SetE2E(group->IsE2EChannel() != 0);
    row->SetAvatarPresence(row->IsE2E() ? 7 : -1, row->IsHoverLook());
}

int CContactsChannelController::FindInsertIndex(IHostGroup* group) {
    IHostMessenger* messenger = GetHostMessenger();
    if (!view_ || !group || !messenger) return -1;
    const Text name = group->GetName();
    if (name.IsEmpty()) return -1;
    auto* starredHeader = view_->FindCategoryItem(kSectionStarred);
    auto* allHeader = view_->FindCategoryItem(kSectionAll);
    if (!starredHeader || !allHeader) return -1;
    const Text id = group->GetId();
    const bool starred = IsStarred(id);
    const int start = view_->GetItemIndex(starred ? static_cast<DuiLib::CControlUI*>(starredHeader)
                                                  : static_cast<DuiLib::CControlUI*>(allHeader)) + 1;
    const int end = starred ? view_->GetItemIndex(allHeader) : view_->GetCount();
    int correction = 0;
    if (CContactsChannelItem* own = view_->FindChannelItem(id))
        if (view_->GetItemIndex(own) < start) correction = -1;
    for (int i = start; i < end; ++i) {
        CContactsChannelItem* row = view_->GetChannelItemAt(i);
        if (!row) continue;
        if (row->GetChannelId() == id) {
            correction = -1;
            continue;
        }
        if (name.CompareNoCase(row->GetChannelName()) < 0) return i + correction;
    }
    return end + correction;
}

void CContactsChannelController::AddChannel(const Text& id, bool defer) {
    if (defer && IsListHidden()) {
        if (model_) model_->pendingAdded.insert(id);
        return;
    }
    IHostMessenger* messenger = GetHostMessenger();
    IHostGroup* group = messenger ? messenger->GetGroup(id) : nullptr;
    if (group && group->IsChannel()) AddChannelRow(Text(), group, FindInsertIndex(group));
}

void CContactsChannelController::RemoveChannel(const Text& id, bool defer) {
    if (defer && IsListHidden()) {
        if (model_) model_->pendingRemoved.insert(id);
        return;
    }
    if (view_) view_->RemoveChannelItem(id);
}

void CContactsChannelController::UpdateChannel(const Text& id, bool defer) {
    if (defer && IsListHidden()) {
        if (model_) model_->pendingUpdated.insert(id);
        return;
    }
    IHostMessenger* messenger = GetHostMessenger();
    IHostGroup* group = messenger ? messenger->GetGroup(id) : nullptr;
    CContactsChannelItem* row = view_ ? view_->FindChannelItem(id) : nullptr;
    if (!row || !group || !group->IsChannel()) return;
    row->SetName(group->GetName(), group->IsPublicChannel() != 0);
    row->SetMemberCount(group->GetMemberCount());
    MoveToSortedPlace(id);
}

void CContactsChannelController::MoveToSortedPlace(const Text& id) {
    IHostMessenger* messenger = GetHostMessenger();
    IHostGroup* group = messenger ? messenger->GetGroup(id) : nullptr;
    CContactsChannelItem* row = view_ ? view_->FindChannelItem(id) : nullptr;
    if (!row || !group) return;
    const int target = FindInsertIndex(group);
    const int current = view_->GetItemIndex(row);
    if (target >= 0 && target != current) view_->MoveItem(target, current);
}

void CContactsChannelController::ApplyPendingChanges() {
    if (!model_) return;
    if (model_->reloadNeeded) {
        ReloadChannels();
        model_->reloadNeeded = 0;
        model_->pendingAdded.clear();
        model_->pendingRemoved.clear();
        model_->pendingUpdated.clear();
        return;
    }
    for (const Text& id : model_->pendingAdded) AddChannel(id, false);
    model_->pendingAdded.clear();
    for (const Text& id : model_->pendingRemoved)
        if (view_) view_->RemoveChannelItem(id);
    model_->pendingRemoved.clear();
    for (const Text& id : model_->pendingUpdated) UpdateChannel(id, false);
    model_->pendingUpdated.clear();
    if (!view_) return;
    const int selected = view_->GetCurSel();
    if (CContactsChannelItem* row = view_->GetChannelItemAt(selected)) {
        ShowChannelDetail(selected, row->GetChannelId());
        return;
    }
    SetDetailState(view_->GetCount() > 2 ? CContactsDetailController::kStateNoChannelSelected
                                         : CContactsDetailController::kStateNoChannels);
}

void CContactsChannelController::RequestReload() {
    if (!model_) return;
    if (IsListHidden()) {
        model_->reloadNeeded = 1;
        return;
    }
    ReloadChannels();
    model_->reloadNeeded = 0;
}

void CContactsChannelController::RefreshRowActions(int index, bool show) {
    CContactsChannelItem* row = view_ ? view_->GetChannelItemAt(index) : nullptr;
    if (!row || index < 0 || row->GetChannelId().IsEmpty()) return;
    if (!show) {
        view_->SetMeetButton(index, false, true, GetMeetingStartOption() != 0);
        view_->SetChatButton(index, false, true);
        view_->SetMoreButton(index, false);
        return;
    }
    bool visible = false, enabled = false;
    const bool video = GetMeetingStartOption() != 0;
    if (GetChannelMeetActionState(visible, enabled)) view_->SetMeetButton(index, visible, enabled, video);
    view_->SetMeetTooltip(index, GetMeetButtonTooltip(video));
    if (GetChatModeActionState(visible, enabled)) view_->SetChatButton(index, visible, enabled);
    view_->SetMoreButton(index, true);
}

Text CContactsChannelController::SelectedChannelId() {
    CContactsChannelItem* row = view_ ? view_->GetChannelItemAt(view_->GetCurSel()) : nullptr;
    return row ? row->GetChannelId() : Text();
}

void CContactsChannelController::EditSelectedChannel() {
    const Text id = SelectedChannelId();
    if (id.IsEmpty() || !paintManager_) return;
    CHVWndContainer::GetInstance().ShowEditChannelWindow(paintManager_->GetPaintWindow(), id);
}

// ---- the view's reports -----------------------------------------------------------------

void CContactsChannelController::OnViewEvent(int event, int32_t param1, INT_PTR, BOOL*) {
    if (event == kViewEventDestroy) {
        view_ = nullptr;
        return;
    }
    if (event != kViewEventCommand) return;
    const Text id = SelectedChannelId();
    IMeetingControlUIManager* meeting = GetMeetingControlUIManager();
    if (param1 == 68) {
        EditSelectedChannel();
    } else if (!id.IsEmpty() && meeting && param1 >= 65 && param1 <= 67) {
        meeting->MeetWithSession(id, 1, param1 == 65 ? 1 : 0);
    }
}

void CContactsChannelController::ShowChannelDetail(int, const Text& channelId) {
    if (channelId.IsEmpty() || !GetParent()) return;
    if (CContactsDetailController* detail = Detail()) detail->ShowChannel(channelId);
}

void CContactsChannelController::OnItemHover(int index, bool hovered) {
    CContactsChannelItem* row = view_ ? view_->GetChannelItemAt(index) : nullptr;
    if (!row) return;
    row->SetHoverLook(hovered);
    if (row->GetChannelId().IsEmpty()) return;
    RefreshRowActions(index, hovered);
    if (model_) model_->hoveredChannelId = hovered ? row->GetChannelId() : Text();
}

void CContactsChannelController::OnItemSelect(int index, bool selected) {
    CContactsChannelItem* row = view_ ? view_->GetChannelItemAt(index) : nullptr;
    if (!row) return;
    row->SetSelectedLook(selected);
    if (!selected) return;
    const Text id = row->GetChannelId();
    if (model_) model_->currentChannelId = id;
    ShowChannelDetail(index, id);
}

void CContactsChannelController::OnChannelChat(int index) {
    CContactsChannelItem* row = view_ ? view_->GetChannelItemAt(index) : nullptr;
    IPTUIChatManager* chat = GetChatUIManager();
    if (row && chat && !row->GetChannelId().IsEmpty()) chat->OpenSession(row->GetChannelId(), 1);
}

void CContactsChannelController::OnChannelMeet(int index, int withVideo) {
    CContactsChannelItem* row = view_ ? view_->GetChannelItemAt(index) : nullptr;
    IMeetingControlUIManager* meeting = GetMeetingControlUIManager();
    if (row && meeting && !row->GetChannelId().IsEmpty()) meeting->MeetWithSession(row->GetChannelId(), 1, withVideo);
}

void CContactsChannelController::OnChannelEdit(int index) {
    CContactsChannelItem* row = view_ ? view_->GetChannelItemAt(index) : nullptr;
    IHostMessenger* messenger = GetHostMessenger();
    if (!row || !messenger || !paintManager_ || !messenger->GetGroup(row->GetChannelId())) return;
    CHVWndContainer::GetInstance().ShowEditChannelWindow(paintManager_->GetPaintWindow(), row->GetChannelId());
}

void CContactsChannelController::OnChannelMenu(int index, const Text& channelId, int menuFlag, int atCursor) {
    CChatSessionService* service = GetChatSessionService();
    CSessionMenuHelper* helper = GetSessionMenuHelper();
    CContactsChannelItem* row = view_ ? view_->GetChannelItemAt(index) : nullptr;
    if (!service || !service->IsChannel(channelId) || !helper || !row || !paintManager_) return;
    // Logical screen units of the view's window, as the menus take them.
    POINT point = {};
    DuiLib::CButtonUI* more = row->GetMoreButton();
    if (atCursor || !more) {
        if (!GetCursorScreenPoint(&point, row)) return;
    } else {
        const RECT pos = more->GetPos();
        if (!GetControlScreenPoint(&point, more, {pos.right, (pos.top + pos.bottom) / 2})) return;
    }
    DuiLib::CScalable scale = ContextMenuScaleOf(paintManager_);
    helper->ShowSessionSubMenu(point, channelId, menuFlag != 0, false, false, &scale);
}

void CContactsChannelController::CloseChannelMenu() {
    if (CSessionMenuHelper* helper = GetSessionMenuHelper()) helper->Reset();
}

void CContactsChannelController::OnKeyboardSelect(int index) {
    CContactsDetailController::OnListKeyboardSelect(this, index);
}

// ---- notifications ----------------------------------------------------------------------

bool CContactsChannelController::ListsMyself(const GroupActionRecord& record) {
    CChatSessionService* service = GetChatSessionService();
    IHostBuddy* myself = service ? service->GetMyself() : nullptr;
    if (!myself) return false;
    const Text mine = myself->GetJid();
    return std::any_of(record.members.begin(), record.members.end(),
                       [&mine](const MemberEntry& entry) { return entry.id.CompareNoCase(mine) == 0; });
}

void CContactsChannelController::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    switch (code) {
    case NotifyCode::SignedOut:
        if (view_) view_->RemoveAllItems();
        if (model_) model_->Reset();
        break;
    case NotifyCode::SessionListReloaded:
    case NotifyCode::SessionListChanged: RequestReload(); break;
    case NotifyCode::GroupCreated:
        if (const auto* record = ReadRecord<NotifyCode::GroupCreated>(data, value)) AddChannel(record->third, true);
        break;
    case NotifyCode::GroupRenamed:
        if (const auto* record = ReadRecord<NotifyCode::GroupRenamed>(data, value)) UpdateChannel(record->third, true);
        break;
    case NotifyCode::GroupMembersChanged:
        if (const auto* record = ReadRecord<NotifyCode::GroupMembersChanged>(data, value)) UpdateChannel(record->third, true);
        break;
    case NotifyCode::GroupDescriptionChanged:
        if (const auto* record = ReadRecord<NotifyCode::GroupDescriptionChanged>(data, value))
            UpdateChannel(record->texts[2], true);
        break;
    case NotifyCode::GroupEnded:
    case NotifyCode::MovedFromGroup:
    case NotifyCode::GroupBanner: {
        const GroupActionRecord* record = code == NotifyCode::GroupEnded ? ReadRecord<NotifyCode::GroupEnded>(data, value)
                                          : code == NotifyCode::MovedFromGroup
                                              ? ReadRecord<NotifyCode::MovedFromGroup>(data, value)
                                              : ReadRecord<NotifyCode::GroupBanner>(data, value);
        if (record) RemoveChannel(record->third, true);
        break;
    }
    case NotifyCode::GroupMembersAdded:
        if (const auto* record = ReadRecord<NotifyCode::GroupMembersAdded>(data, value)) OnMembersAdded(*record);
        break;
    case NotifyCode::GroupMembersRemoved:
        if (const auto* record = ReadRecord<NotifyCode::GroupMembersRemoved>(data, value)) OnMembersRemoved(*record);
        break;
    case NotifyCode::GroupInfoArrived:
        if (const auto* record = ReadRecord<NotifyCode::GroupInfoArrived>(data, value)) OnGroupInfo(record->third);
        break;
    case NotifyCode::MainPageChanged:
        if (view_) {
            CCustomizeHoverListUI* list = view_->GetList();
            RefreshRowActions(list ? list->GetHoveredIndex() : -1, true);
        }
        break;
    case NotifyCode::SessionStarChanged:
        if (const auto* id = ReadRecord<NotifyCode::SessionStarChanged>(data, value))
            if (view_) OnStarredChanged(*id);
        break;
    case NotifyCode::GroupMembersRead:
        if (const auto* id = ReadRecord<NotifyCode::GroupMembersRead>(data, value)) OnMembersRead(*id);
        break;
    default: break;
    }
}

void CContactsChannelController::OnMembersAdded(const GroupActionRecord& record) {
    if (ListsMyself(record)) AddChannel(record.third, true);
    else if (view_ && view_->FindChannelItem(record.third)) UpdateChannel(record.third, true);
}

void CContactsChannelController::OnMembersRemoved(const GroupActionRecord& record) {
    if (!view_ || !view_->FindChannelItem(record.third)) return;
    if (ListsMyself(record)) RemoveChannel(record.third, true);
    else UpdateChannel(record.third, true);
}

void CContactsChannelController::OnGroupInfo(const Text& id) {
    if (view_ && view_->FindChannelItem(id)) UpdateChannel(id, true);
    else if (IsListHidden()) {
        if (model_) model_->pendingAdded.insert(id);
    } else {
        AddChannel(id, false);
    }
}

void CContactsChannelController::OnStarredChanged(const Text& id) {
    CChatSessionService* service = GetChatSessionService();
    if (!view_ || !view_->FindChannelItem(id) || !service || !service->IsChannel(id)) return;
    MoveToSortedPlace(id);
}

void CContactsChannelController::OnMembersRead(const Text& id) {
    IHostMessenger* messenger = GetHostMessenger();
    IHostGroup* group = messenger ? messenger->GetGroup(id) : nullptr;
    CContactsChannelItem* row = view_ ? view_->FindChannelItem(id) : nullptr;
    if (group && group->IsChannel() && row) row->SetMemberCount(group->GetMemberCount());
}
