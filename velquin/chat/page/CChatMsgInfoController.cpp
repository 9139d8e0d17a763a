#include "chat/page/CChatMsgInfoController.h"

#include <new>

#include "chat/conversation/info/CChatMsgInfoMediaRows.h"
#include "chat/conversation/info/CChatMsgInfoPanel.h"
#include "chat/conversation/info/CChatMsgInfoRows.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/page/CChatMsgController.h"
#include "chat/page/CChatMsgInfoModel.h"
#include "chat/page/ChatPanelControls.h"
#include "chat/services/CChatDataManager.h"
#include "container/CHVWndContainer.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatFileHelpers.h"
#include "chat/services/IPTUIChatManager.h"
#include "controls/CCircleProgressUI.h"
#include "custom/CustomizationHooks.h"
#include "notification/CNotificationCenter.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "registry/PTUIAccessors.h"
#include "richedit/CLabelRichEditUI.h"
#include "services/MainUIServices.h"
#include "sinks/MessengerRecords.h"
#include "strings/ResourceStrings.h"

namespace {

const int32_t kInfoControllerId = 10017;

// The codes the controller subscribes, in order.
const NotifyCode kCodes[] = {
    NotifyCode::AccountInfoChanged, NotifyCode::ContactRequestsChanged, NotifyCode::ContactRequestAnswer,
    NotifyCode::MessengerConnectionChanged, NotifyCode::MyPresenceChanged, NotifyCode::GroupMembersChanged,
    NotifyCode::GroupInfoArrived, NotifyCode::BuddyDetailsAnswer, NotifyCode::FileShared,
    NotifyCode::SharedFileAnswer, NotifyCode::ShareItemLookup, NotifyCode::ShareItemShared,
    NotifyCode::BuddyChanged, NotifyCode::StarredContactsChanged, NotifyCode::BuddyListForId,
    NotifyCode::NotifyLevelChanged, NotifyCode::UnreadBadgeSettingChanged, NotifyCode::CollectVisibleContacts,
    NotifyCode::MainPageChanged, NotifyCode::GroupMembersRead, NotifyCode::StarredMessagesChanged,
    NotifyCode::StarredMessagesFetched, NotifyCode::SessionOptionsChanged, NotifyCode::SenderChanged,
    NotifyCode::HistoryTrimmed, NotifyCode::ThreadCommentChanged, NotifyCode::MessageRemoved,
    NotifyCode::MessageUpdated, NotifyCode::MessageEditedItem, NotifyCode::MessageContentRefreshed,
    NotifyCode::MessageContentAvailable};

Cmm::CStringT<wchar_t> FormatCount(int stringId, int count) {
    Cmm::CStringT<wchar_t> text;
    text.Format(LoadResString(stringId).c_str(), count);
    return text;
}

}  // namespace

CChatMsgInfoController::CChatMsgInfoController(CPTUIControllerBase* parent)
    : CPTUIControllerBase(parent, kInfoControllerId) {
    RegisterNotifications();
    model = new (std::nothrow) CChatMsgInfoModel();
}

CChatMsgInfoController::~CChatMsgInfoController() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    // The panel belongs to the view tree and may outlive us (when it went
    // first, it cleared `view`).
    if (view) {
        view->Bind(nullptr, nullptr, nullptr);
        view->SetBuilderCallback(nullptr);
        view->SetMenuSink(nullptr);
        view->RemoveAllItems();
    }
    delete model;
    model = nullptr;
}

void CChatMsgInfoController::RegisterNotifications() {
    for (NotifyCode code : kCodes) CNotificationCenter::GetInstance().Subscribe(code, this);
}

DuiLib::CControlUI* CChatMsgInfoController::CreateControl(LPCTSTR className) {
    return CreateInfoPanelControl(className);
}

void* CChatMsgInfoController::CreateView(DuiLib::CPaintManagerUI* manager) {
    paintManager = manager;
    if (!view) view = new (std::nothrow) CChatMsgInfoPanel(manager, this);
    if (!view) return nullptr;
    view->SetBuilderCallback(this);
    view->Bind(this, this, this);
    view->SetMenuSink(this);
    return static_cast<DuiLib::CControlUI*>(view);
}

void* CChatMsgInfoController::GetView() { return view ? static_cast<DuiLib::CControlUI*>(view) : nullptr; }

CChatMsgInfoController::Text CChatMsgInfoController::GetSessionId() const {
    return view ? view->GetSessionId() : Text();
}

bool CChatMsgInfoController::IsSession(const Text& id) const {
    const Text session = GetSessionId();
    return !session.IsEmpty() && id.CompareNoCase(session) == 0;
}

bool CChatMsgInfoController::IsMyself(const Text& id) {
    CChatSessionService* service = GetChatSessionService();
    if (!service || id.IsEmpty()) return false;
    Text me;
    service->GetMyJid(me);
    return !me.IsEmpty() && id.CompareNoCase(me) == 0;
}

HWND CChatMsgInfoController::GetPaintWindow() const {
    return paintManager ? paintManager->GetPaintWindow() : nullptr;
}

// The panel's own buttons.

void CChatMsgInfoController::ToggleSessionStar() {
    CChatSessionService* service = GetChatSessionService();
    const Text session = GetSessionId();
    if (!service || session.IsEmpty()) return;
    if (service->IsSessionOptionEnabled(session))
        service->DisableSessionOption(session, 0);
    else
        service->EnableSessionOption(session);
}

void CChatMsgInfoController::CloseInfoPanel() {
    auto* conversation = dynamic_cast<CChatMsgController*>(GetParent());
    CChatMsgPanel* panel = conversation ? conversation->GetMessagePanel() : nullptr;
    if (panel) panel->HideInfoPanel();
}

void CChatMsgInfoController::OnPanelScrolled() {
    if (!view) return;
    view->HideFloatingHoverElement();
    if (!IsSectionExpanded(kInfoStarred)) return;
    if (CChatMsgInfoStarredMessagesList* list = FindStarredList()) list->HideHoverState();
}

// Header and full rebuild.

void CChatMsgInfoController::ShowSession(const Text& sessionId) {
    if (!view) return;
    const bool same = IsSession(sessionId);
    // The starred records kept are the shown conversation's.
    if (model && !same) model->DropStarredRecords();
    // Shown again (its data changed), the conversation keeps the sections
    // the user opened, and the keyboard stays in the settings it was in.
    std::vector<int> open;
    bool settingsFocused = false;
    if (same) {
        open = ExpandedSections();
        CChatMsgInfoItemBase* settings = SectionRow(kInfoNotifications, kInfoRowNotifications);
        settingsFocused = settings && settings->IsFocusInside();
        SetStarredListAside();
        SetMediaRowsAside();
    }
    view->SetSessionId(sessionId);
    UpdateHeader();
    RebuildAll();
    for (int kind : open) ReopenCollapsedSection(kind);
    DropSetAsideStarredList();
    DropSetAsideMediaRows();
    if (settingsFocused)
        if (CChatMsgInfoItemBase* settings = SectionRow(kInfoNotifications, kInfoRowNotifications))
            settings->FocusItem(false);
}

std::vector<int> CChatMsgInfoController::ExpandedSections() {
    std::vector<int> open;
    for (int i = 0; view && i < view->GetItemCount(); ++i) {
        auto* header = dynamic_cast<CChatMsgInfoClassifiedTagItem*>(view->GetItemAt(i));
        if (header && header->GetItemKind() == kInfoRowHeader && !header->IsCollapsed())
            open.push_back(header->GetSection());
    }
    return open;
}

CChatMsgInfoItemBase* CChatMsgInfoController::SectionRow(int kind, int rowType) {
    int index = -1;
    if (!view || !view->FindClassifiedTagItem(kind, index)) return nullptr;
    for (int i = index + 1; i < view->GetItemCount(); ++i) {
        CChatMsgInfoItemBase* row = view->GetItemAt(i);
        if (!row || row->GetSection() != kind) break;
        if (row->GetItemKind() == rowType) return row;
    }
    return nullptr;
}

void CChatMsgInfoController::ReopenCollapsedSection(int kind) {
    int index = -1;
    CChatMsgInfoClassifiedTagItem* header = view ? view->FindClassifiedTagItem(kind, index) : nullptr;
    if (!header || !header->IsCollapsed()) return;
    header->ToggleCollapsed();
    header->RefreshTag();
    // What the section showed is still held: built again without asking
    // the host once more.
    BuildSectionRows(index + 1, false, kind);
    UpdateSectionAccName(kind);
}

void CChatMsgInfoController::ReloadSession(const Text& sessionId) {
    // Members may have come or gone: the kept order is checked against the
    // group at the next read, unless the change that caused the reload
    // named them (MembersChanged).
    if (model && !model->MemberOrder().HasNamedMembers()) model->MemberOrder().MarkMembershipChanged();
    ShowSession(sessionId);
}

void CChatMsgInfoController::UpdateHeader() {
    CChatSessionService* service = GetChatSessionService();
    if (!view || !service) return;
    const Text session = GetSessionId();
    int stringId = 0;
    if (service->IsKnownGroup(session))
        stringId = service->IsChannel(session) ? 20391 : 20390;
    else
        stringId = IsMyself(session) ? 20365 : 20391;
    view->SetHeaderText(LoadResString(stringId));
    view->SetPrivateTagVisible(service->IsGroupWithoutMembership(session));
}

void CChatMsgInfoController::RebuildAll() {
    CChatSessionService* service = GetChatSessionService();
    IPTUIChatManager* chat = GetChatUIManager();
    IPTUIChatDataManager* data = chat ? chat->GetDataManager() : nullptr;
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (!view || !service || !data || !messenger) return;
    const Text session = GetSessionId();
    // The person's details come back with 132, which refreshes the profile.
    Text detailsRequest;
    messenger->RequestBuddyDetails(session, detailsRequest);
    view->RemoveAllItems();

    const bool group = service->IsKnownGroup(session);
    const bool myself = IsMyself(session);
    const bool policy = service->MatchesChatPolicy(session);
    const bool pending = service->IsGroupPendingSpecial(session);
    const bool blocked = messenger->IsContactBlocked(session) != 0;
    const bool type1 = CChatSessionService::IsBuddyType1(session);
    const bool broadcast = service->IsSpecialGroup(session);
    const bool inContacts = service->IsBuddyInContacts(session);
    bool filesAllowed = data->IsFileServiceState1() && !data->GetAppValueA();

    int index = 0;
    if (!myself && !blocked && !type1 && !broadcast && inContacts) index = AddAddMembersRow();
    if (group) {
        if (!broadcast) {
            index = AddSectionHeader(kInfoDescription, index);
            index = AddSectionHeader(kInfoMembers, index);
        }
    } else if (!myself) {
        index = AddSectionHeader(kInfoProfile, index);
    }
    bool hidden = false;
    RunHook(Hooks::FeatureRestricted, &hidden);
    if (hidden) filesAllowed = false;
    if (!policy && filesAllowed) {
        index = AddSectionHeader(kInfoImages, index);
        index = AddSectionHeader(kInfoFiles, index);
    }
    if (!pending) index = AddSectionHeader(kInfoStarred, index);
    if (group) index = AddSectionHeader(kInfoNotifications, index);
    AddSectionHeader(kInfoMoreOptions, index);
}

// Section headers.

int CChatMsgInfoController::AddSectionHeader(int kind, int index) {
    if (!view) return index;
    auto* header = new (std::nothrow) CChatMsgInfoClassifiedTagItem(paintManager, this);
    if (!header) return index;
    header->SetTagSink(this);
    header->SetAccSink(this);
    header->SetCollapsed(true);
    header->SetTitle(GetSectionTitle(kind));
    if (!InsertRow(header, kind, kInfoRowHeader, index)) return index;
    view->AddHeaderRow(header);
    header->RefreshTag();
    UpdateSectionAccName(kind);
    return index + 1;
}

CChatMsgInfoController::Text CChatMsgInfoController::GetSectionTitle(int kind) {
    CChatSessionService* service = GetChatSessionService();
    const Text session = GetSessionId();
    switch (kind) {
    case kInfoProfile: return LoadResString(20320);
    case kInfoDescription: return LoadResString(service && service->IsChannel(session) ? 15402 : 15401);
    case kInfoImages: return LoadResString(10874);
    case kInfoFiles: return LoadResString(10873);
    case kInfoStarred: return LoadResString(20301);
    case kInfoNotifications: return LoadResString(32161);
    case kInfoMoreOptions: return LoadResString(20302);
    case kInfoMembers: break;
    default: return Text();
    }
    IHVPTAppAPI* app = GetHostAppAPI();
    IHVGroupMemberReader* reader = app ? app->GetGroupMemberReader() : nullptr;
    if (!reader || !service) return Text();
    const int count = CountMembers();
    if (count == 1) return LoadResString(20299);
    if (count > 1) return FormatCount(20300, count);
    // Not known yet: ask the host to read the members.
    IHostMessenger* messenger = GetHostMessengerFromUI();
    const bool connected = messenger && messenger->IsOnline();
    if (reader->IsGroupKnown(session)) {
        if (connected) reader->RefreshMembers(session);
    } else if (reader->CanLoadMembers(session) && connected) {
        reader->LoadMembers(session);
    }
    return Text();
}

void CChatMsgInfoController::UpdateSectionAccName(int kind) {
    if (!view || kind == kInfoDescription) return;
    int index = -1;
    CChatMsgInfoClassifiedTagItem* header = view->FindClassifiedTagItem(kind, index);
    if (!header) return;
    const bool collapsed = header->IsCollapsed();
    if (kind == kInfoMembers) {
        const int members = GetChatSessionService() ? CountMembers() : 0;
        Text name;
        if (collapsed)
            name.Format(LoadResString(61245).c_str(), members);
        else
            name.Format(LoadResString(61244).c_str(), members, view->GetSectionEntryCount(header));
        header->SetAccName(name);
        return;
    }
    Text name = header->GetTitle();
    name += L",";
    if (collapsed) {
        name += LoadResString(61249);
    } else {
        const int rows = kind == kInfoNotifications ? 4 : view->GetSectionEntryCount(header);
        name += FormatCount(61250, rows);
    }
    header->SetAccName(name);
}

// Expand, collapse and refresh.

void CChatMsgInfoController::OnClassifiedTagClicked(int kind) {
    if (!view) return;
    int index = -1;
    CChatMsgInfoClassifiedTagItem* header = view->FindClassifiedTagItem(kind, index);
    if (!header) return;
    header->ToggleCollapsed();
    header->RefreshTag();
    if (header->IsCollapsed())
        RemoveSectionRows(kind, index + 1);
    else if (kind >= kInfoProfile && kind <= kInfoMoreOptions)
        BuildSectionRows(index + 1, true, kind);
    UpdateSectionAccName(kind);
}

bool CChatMsgInfoController::IsSectionExpanded(int kind) {
    int index = -1;
    CChatMsgInfoClassifiedTagItem* header = view ? view->FindClassifiedTagItem(kind, index) : nullptr;
    return header && !header->IsCollapsed();
}

void CChatMsgInfoController::RemoveSectionRows(int kind, int index) {
    if (view) view->RemoveSectionItems(kind, index);
}

void CChatMsgInfoController::RefreshSection(int kind) {
    if (!view) return;
    int index = -1;
    CChatMsgInfoClassifiedTagItem* header = view->FindClassifiedTagItem(kind, index);
    if (!header || header->IsCollapsed()) return;
    if (kind == kInfoNotifications) {
        CChatMsgInfoItemBase* settings = view->GetItemAt(index + 1);
        if (settings && settings->GetItemKind() == kInfoRowNotifications && settings->IsFocusInside()) return;
    }
    if (kind == kInfoStarred) SetStarredListAside();
    RemoveSectionRows(kind, index + 1);
    BuildSectionRows(index + 1, false, kind);
    DropSetAsideStarredList();
    if (kind == kInfoMembers || kind == kInfoImages) header->FocusItem(true);
}

void CChatMsgInfoController::ReopenSection(int kind, bool fetch) {
    if (!view) return;
    int index = -1;
    CChatMsgInfoClassifiedTagItem* header = view->FindClassifiedTagItem(kind, index);
    if (!header || header->IsCollapsed()) return;
    if (kind == kInfoStarred) SetStarredListAside();
    RemoveSectionRows(kind, index + 1);
    BuildSectionRows(index + 1, fetch, kind);
    DropSetAsideStarredList();
}

int CChatMsgInfoController::BuildSectionRows(int index, bool fetch, int kind) {
    if (!view) return index;
    switch (kind) {
    case kInfoProfile: return BuildProfileRows(index);
    case kInfoDescription: return BuildDescriptionRows(index);
    case kInfoMembers: return BuildMemberRows(index);
    case kInfoImages:
        if (fetch && !FetchSharedImages(GetSessionId())) return index;
        return BuildImageRows(index);
    case kInfoFiles:
        if (fetch && !FetchSharedFiles(GetSessionId())) return index;
        return BuildFileRows(index);
    case kInfoStarred:
        if (fetch && !FetchStarredMessages(GetSessionId())) return index;
        return BuildStarredRows(index);
    case kInfoNotifications: return BuildNotificationRows(index);
    case kInfoMoreOptions: return BuildMoreOptionRows(index);
    default: return index;
    }
}

int CChatMsgInfoController::BuildProfileRows(int index) {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    const Text session = GetSessionId();
    if (messenger && messenger->FindBuddy(session, 0, 0)) {
        if (auto* profile = new (std::nothrow) CChatMsgInfoContactProfileItem(paintManager, this)) {
            profile->SetAccSink(this);
            if (InsertRow(profile, kInfoProfile, kInfoRowProfile, index)) {
                CChatSessionService* service = GetChatSessionService();
                profile->SetContact(service ? service->GetBuddyByJid(session) : nullptr);
                profile->FitHeight();
                ++index;
            }
        }
    }
    index = AddBottomLine(kInfoProfile, index);
    view->SetContactProfileHighlight(view->GetContactProfileHighlight());
    return index;
}

int CChatMsgInfoController::BuildDescriptionRows(int index) {
    if (auto* description = new (std::nothrow) CChannelDescriptionUI(paintManager, this)) {
        description->SetSessionId(GetSessionId());
        if (InsertRow(description, kInfoDescription, kInfoRowDescription, index)) {
            description->LoadDescription();
            description->Refresh();
            ++index;
        }
    }
    return AddBottomLine(kInfoDescription, index);
}

// Rows every section shares.

bool CChatMsgInfoController::InsertRow(CChatMsgInfoItemBase* row, int kind, int rowType, int index) {
    if (!row) return false;
    row->SetSection(kind);
    row->SetItemKind(rowType);
    if (view && view->AddItemAt(row, index)) return true;
    delete row;
    return false;
}

int CChatMsgInfoController::AddBottomLine(int kind, int index) {
    auto* line = new (std::nothrow) CChatMsgInfoBottomLineItem(paintManager, this);
    if (!InsertRow(line, kind, kInfoRowBottomLine, index)) return index;
    line->FitHeight();
    return index + 1;
}

int CChatMsgInfoController::AddEmptyRow(int kind, int stringId, int index) {
    auto* row = new (std::nothrow) CChatMsgInfoEmptyDescriptionItem(paintManager, this);
    if (!row) return index;
    row->SetText(LoadResString(stringId).c_str());
    row->SetAccSink(this);
    return InsertRow(row, kind, kInfoRowEmpty, index) ? index + 1 : index;
}

int CChatMsgInfoController::AddLoadingRow(int kind, int index) {
    auto* row = new (std::nothrow) CChatMsgInfoLoadingItem(paintManager, this);
    if (!InsertRow(row, kind, kInfoRowLoading, index)) return index;
    row->StartAnimation();
    return index + 1;
}

int CChatMsgInfoController::AddViewAllRow(int kind, int index) {
    auto* row = new (std::nothrow) CChatMsgInfoViewAllItem(paintManager, this);
    if (!row) return index;
    row->SetSinks(this, this);
    if (kind == kInfoImages) {
        row->SetText(LoadResString(20414).c_str());
    } else if (kind == kInfoFiles) {
        row->SetText(LoadResString(20332).c_str());
    } else if (kind == kInfoMembers) {
        row->SetText(FormatCount(20321, GetChatSessionService() ? CountMembers() : 0).c_str());
    }
    if (!InsertRow(row, kind, kInfoRowViewAll, index)) return index;
    row->FitHeight();
    return index + 1;
}

void CChatMsgInfoController::OnViewAllClicked(int kind) {
    if (!paintManager) return;
    const Text session = GetSessionId();
    CHVWndContainer& windows = CHVWndContainer::GetInstance();
    if (kind == kInfoMembers)
        windows.ShowChannelMembersActionWindow(GetPaintWindow(), session, 2);
    else if (kind == kInfoImages)
        windows.ShowSessionSharedFiles(GetPaintWindow(), session, 1);
    else if (kind == kInfoFiles)
        windows.ShowSessionSharedFiles(GetPaintWindow(), session, 0);
}

// Keyboard.

bool CChatMsgInfoController::OnItemKeyDown(wchar_t key, int rowIndex) {
    if (!view) return false;
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
        view->ToggleSectionAt(rowIndex, key == VK_RIGHT);
        return true;
    case VK_UP:
    case VK_DOWN: {
        if (!view->GetItemAt(rowIndex)) return false;
        const int count = view->GetItemCount();
        int target = rowIndex + (key == VK_DOWN ? 1 : -1);
        if (target < 0 || target >= count) {
            if (!view->IsWrapAround()) return true;
            target = target < 0 ? count - 1 : 0;
        }
        view->FocusItemAt(target, key == VK_DOWN);
        return true;
    }
    default: return true;
    }
}

void CChatMsgInfoController::OnItemFocusChanged(bool focused) {
    if (view) view->SelectContactProfileItem(focused ? 1 : 0);
}
