// The session menus: building the menus for a session id.
#include "menus/CSessionMenuHelper.h"

#include <set>

#include "UIlib.h"
#include "chat/page/CChatListController.h"
#include "chat/page/CChatListItem.h"
#include "chat/page/CChatListPanel.h"
#include "chat/page/CChatPageController.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "contacts/BuddyActionStates.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "host/IQumoMessenger.h"
#include "managers/IPTUIPhoneManager.h"
#include "menu/CDrawMenuItem.h"
#include "menus/ContextMenuSkin.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"

namespace {

using SessionText = Cmm::CStringT<wchar_t>;

constexpr COLORREF kSessionMenuRed = RGB(0xE0, 0x28, 0x28);
constexpr COLORREF kSessionMenuWhite = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kSessionMenuRedDisabled = RGB(0xAA, 0xAA, 0xAA);
constexpr COLORREF kSessionMenuGrey = RGB(0x80, 0x80, 0x80);
constexpr COLORREF kSessionMenuLabel = RGB(0x74, 0x74, 0x87);
constexpr int kCustomGroupType = 500;
// Item texts of this menu's own (the resource module's texts under the ids
// other windows use say something else).
constexpr int kCallText = 41400;
constexpr int kClearHistoryText = 41401;
constexpr int kAlertWhenAvailableText = 41402;
constexpr int kStopAlertWhenAvailableText = 41403;
constexpr int kRemoveMembersText = 41404;
constexpr int kPhoneCallText = 41405;
// The resource module's 2929 is the unread-count label ("unread messages").
constexpr int kMarkUnreadText = 41406;
constexpr const wchar_t* kSubMenuArrow = L"SUB_MENU_ARROW.SVG";
constexpr const wchar_t* kSubMenuArrowHot = L"SUB_MENU_ARROW.SVG?light";

IHostMessenger* SessionMessenger() { return GetHostMessengerFromUI(); }

// The messenger is there and online (not in its offline state).
bool SessionMessengerAvailable() {
    CChatSessionService* service = GetChatSessionService();
    return SessionMessenger() && service && service->IsMessengerOnline();
}

SessionText MyJid() {
    SessionText mine;
    if (CChatSessionService* service = GetChatSessionService()) service->GetMyJid(mine);
    return mine;
}

}  // namespace

// What the variants test about the id, read once per showing.
struct CSessionMenuHelper::Facts {
    bool me = false;
    IHostBuddy* buddy = nullptr;
    bool app = false;
    bool room = false;
    bool blocked = false;
    bool type1 = false;
    bool group61 = false;
    bool restricted = true;
    bool offline = false;
    bool callBlocked = false;
    bool callCapable = false;
    bool removable = false;
    bool hasCustomGroups = false;
    bool customGroupsOn = false;
};

CSessionMenuHelper* GetSessionMenuHelper() {
    static CSessionMenuHelper helper;
    return &helper;
}

bool CanMarkLastMessageUnread(const SessionText& myId, const SessionText& senderId, int kind, bool threadReply,
                              const SessionText& threadOwnerId) {
    if (senderId == myId) return false;
    if (!threadReply) return kind == 2 || kind == 3 || kind == 7;
    return (kind == 2 && threadOwnerId.CompareNoCase(myId) == 0) || kind == 7;
}

CSessionMenuHelper::CSessionMenuHelper()
    : main_(new CSafeDrawMenu()),
      notification_(new CSessionDrawMenu()),
      customGroup_(new CSafeDrawMenu()),
      phone_(new CSafeDrawMenu()) {}

CSessionMenuHelper::~CSessionMenuHelper() {
    for (CSafeDrawMenu* menu : {main_.get(), static_cast<CSafeDrawMenu*>(notification_.get()), customGroup_.get(),
                                phone_.get()}) {
        menu->sink = nullptr;
        menu->Destroy();
    }
}

void CSessionMenuHelper::Init(HWND owner) {
    if (!::IsWindow(owner)) return;
    InitContextMenuSkin(main_.get(), owner, this);
    main_->AddImage(kSubMenuArrow, 1);
    main_->AddImage(kSubMenuArrowHot, 1);
    main_->SetLeftMargin(16);
    main_->SetRightMargin(16);

    InitContextMenuSkin(notification_.get(), owner, this);
    for (const wchar_t* name : {L"g_checkbox_checked.svg", L"g_checkbox_unchecked.svg", L"g_radio_checked.svg",
                                L"g_radio_unchecked.svg", L"NOTIFICATION_TIP.SVG"})
        notification_->AddImage(name, 1);
    notification_->SetHeaderTextColor(kSessionMenuLabel);
    notification_->SetHeaderFontSize(10);
    notification_->SetCenterHeaders(false);
    notification_->SetLeftMargin(16);
    notification_->SetRightMargin(0);
    notification_->SetIconGap(8);

    InitContextMenuSkin(customGroup_.get(), owner, this);
    customGroup_->AddImage(L"MENU_CREATE_NEW_CUSTOM_GROUP.SVG", 1);
    customGroup_->AddImage(L"MENU_CREATE_NEW_CUSTOM_GROUP_HOVER.SVG", 1);
    InitContextMenuSkin(phone_.get(), owner, this);
    for (CSafeDrawMenu* menu : {customGroup_.get(), phone_.get()}) {
        menu->SetLeftMargin(16);
        menu->SetRightMargin(16);
        menu->SetIconGap(8);
        menu->SetMaxWidth(300);
    }
    owner_ = owner;
    initialized_ = true;
}

// ---- the common frame ----

bool CSessionMenuHelper::CanShow(bool full) {
    if (!::IsWindow(owner_) || main_->IsVisible()) return false;
    if (!full) return true;
    IHostMessenger* messenger = SessionMessenger();
    return GetHostAppAPI() && GetChatSessionService() && messenger && messenger->IsMessengerReady();
}

void CSessionMenuHelper::BeginMenu(const Text& sessionId) {
    main_->RemoveAllItems();
    main_->SetName(sessionId.c_str());
}

int CSessionMenuHelper::FinishAndShow(MenuKind kind, POINT point, const Text& id, DuiLib::IScalable* scale) {
    // A trailing separator is never shown.
    const std::vector<CDrawMenuItem*>& items = main_->Items();
    if (!items.empty() && items.back()->separator) main_->RemoveItem(items.back()->id);
    shown_.kind = kind;
    shown_.point = point;
    shown_.id = id;
    ShowContextMenuDeferred(main_.get(), owner_, this, point, scale);
    return 1;
}

CSessionMenuHelper::Facts CSessionMenuHelper::ReadFacts(const Text& id) {
    Facts facts;
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = SessionMessenger();
    if (!service || !messenger) return facts;
    facts.me = id == MyJid();
    facts.buddy = service->GetBuddyByJid(id);
    facts.app = facts.buddy && facts.buddy->IsAppBuddy();
    facts.room = service->IsRoomBuddy(id);
    facts.blocked = service->IsBuddyBlocked(id);
    facts.type1 = CChatSessionService::IsBuddyType1(id);
    facts.group61 = CChatSessionService::IsInGroupType61(id);
    // An unknown buddy counts as restricted (most contact items are offered).
    facts.restricted = !facts.buddy || CChatSessionService::IsBuddyRestricted(id);
    facts.offline = !service->IsMessengerOnline();
    facts.callBlocked = facts.buddy && messenger->IsPolicyBlocked(id) && !facts.buddy->GetStateFlagA();
    facts.callCapable = messenger->GetCallCapability() == 1;
    facts.removable = messenger->IsRemovableContact(id) != 0;
    for (int i = 0, n = messenger->GetBuddyGroupCount(); i < n && !facts.hasCustomGroups; ++i) {
        IHostBuddyGroup* group = messenger->GetBuddyGroupAt(i);
        facts.hasCustomGroups = group && group->GetType() == kCustomGroupType;
    }
    facts.customGroupsOn = messenger->GetCustomGroupsState() != 2;
    return facts;
}

// ---- item builders ----

void CSessionMenuHelper::AddItem(int id, int textId, const Text& right) {
    main_->AddItem(id, LoadResString(textId).c_str(), nullptr, 0, 0, false, 32, 0, L"", right.c_str());
}

void CSessionMenuHelper::AddSeparator(int id) { main_->AddItem(id, L"", nullptr, 0, 0, true, 9, 0, L"", L""); }

void CSessionMenuHelper::AddChatItem() {
    AddItem(kChat, 6009);
    AddSeparator(5002);
}

void CSessionMenuHelper::AddMeetItems(const Text& id) {
    const int status = GetHostMeetingState();
    if (status == 1) {
        AddItem(kMeetVideo, 6165);
        AddItem(kMeetAudio, 6166);
        main_->EnableItem(kMeetVideo, false);
        main_->EnableItem(kMeetAudio, false);
    } else if (status == 2) {
        IHVMeetingService* meetings = GetMeetingService();
        if (meetings && meetings->AcceptsContact(id)) {
            AddItem(kReturnToMeeting, 6511);
        } else {
            AddItem(kInviteToMeeting, 6510);
            if (IsMeetingStateTwoWithSubState16()) main_->EnableItem(kInviteToMeeting, false);
        }
    } else {
        AddItem(kMeetVideo, 6165);
        AddItem(kMeetAudio, 6166);
    }
}

void CSessionMenuHelper::AddGroupMeetItems() {
    const int status = GetHostMeetingState();
    if (status == 1) {
        AddItem(kGroupMeetVideo, 6165);
        AddItem(kGroupMeetAudio, 6166);
        main_->EnableItem(kGroupMeetVideo, false);
        main_->EnableItem(kGroupMeetAudio, false);
    } else if (status == 2) {
        AddItem(kGroupInvite, 6510);
        if (IsMeetingStateTwoWithSubState16()) main_->EnableItem(kGroupInvite, false);
    } else {
        AddItem(kGroupMeetVideo, 6165);
        AddItem(kGroupMeetAudio, 6166);
    }
    AddSeparator(5001);
}

bool CSessionMenuHelper::AddPhoneActionItem(const Text& id) {
    IPTUIPhoneManager* phones = GetPhoneUIManager();
    PhoneActionRecord action;
    if (!phones || !phones->GetPhoneAction(action, id)) return false;
    AddItem(kPhoneAction, 10760);
    return true;
}

void CSessionMenuHelper::AddPhoneNumberItems(const Text& id) {
    IPTUIPhoneManager* phones = GetPhoneUIManager();
    IPTUIPhoneManager::LabelledNumbers numbers;
    if (phones) phones->CollectContactNumbers(id, numbers);
    if (numbers.size() == 1) {
        AddItem(kCallOnlyNumber, kPhoneCallText);
    } else if (numbers.size() >= 2) {
        AddItem(kPhoneNumbers, kPhoneCallText);
        main_->SetItemRightIcon(kPhoneNumbers, kSubMenuArrow, 0);
        main_->SetItemRightHoverIcon(kPhoneNumbers, kSubMenuArrowHot, 0);
        main_->ShowItemIcon(kPhoneNumbers, true);
        if (!phone_->IsVisible() && FillNumberMenu(phone_.get(), id, kFirstSubMenuNumber, kLastSubMenuNumber) > 0) {
            phone_->SetName(id.c_str());
            AttachSubMenu(kPhoneNumbers, phone_.get());
        }
    }
    AddSeparator(5012);
}

int CSessionMenuHelper::FillNumberMenu(CSafeDrawMenu* menu, const Text& id, int firstId, int lastId) {
    menu->RemoveAllItems();
    IPTUIPhoneManager* phones = GetPhoneUIManager();
    IPTUIPhoneManager::LabelledNumbers numbers;
    if (!phones) return 0;
    phones->CollectContactNumbers(id, numbers);
    if (numbers.size() < 2) return 0;
    const Text region = phones->GetContactCountryCode(id);
    int next = firstId;
    for (const auto& entry : numbers) {
        if (next > lastId) break;
        Text shown;
        phones->FormatNumberWithCountry(shown, entry.second, region);
        if (shown.IsEmpty()) shown = entry.second;
        if (CDrawMenuItem* item =
                menu->AddItem(next, shown.c_str(), nullptr, 0, 0, false, 32, 0, L"", entry.first.c_str())) {
            // The number as shown is what a choice calls.
            item->accessibleName = shown;
        }
        menu->SetItemTextColors(next, RGB(0, 0, 0), kSessionMenuWhite, kSessionMenuGrey);
        menu->SetItemSecondTextColors(next, kSessionMenuLabel, kSessionMenuWhite, kSessionMenuGrey);
        if (!phones->IsPhoneNumberCallable(entry.second)) menu->EnableItem(next, false);
        ++next;
    }
    return next - firstId;
}

void CSessionMenuHelper::AttachSubMenu(int itemId, CSafeDrawMenu* subMenu) {
    subMenu->SetParentMenu(main_.get());
    subMenu->sink = this;
    subMenu->CreateMenuWindow(owner_);
    main_->SetItemSubMenu(itemId, subMenu, 0);
}

void CSessionMenuHelper::AddListFlagItem(const Text& id) {
    IHostMessenger* messenger = SessionMessenger();
    CChatSessionService* service = GetChatSessionService();
    if (!GetChatUIManagerImpl() || !messenger || !service) return;
    IHostBuddy* buddy = service->GetBuddyByJid(id);
    if (!buddy) return;
    AddItem(kListFlag, messenger->IsSessionFlagged(id) ? kStopAlertWhenAvailableText : kAlertWhenAvailableText);
    const bool refused = buddy->GetKind() == 3 && buddy->IsMarked();
    main_->EnableItem(kListFlag, messenger->IsMessengerReady() && !refused);
    AddSeparator(5004);
}

bool CSessionMenuHelper::AddReadItems(const Text& id) {
    CChatSessionService* service = GetChatSessionService();
    IHostChatSession* session = service ? service->GetSession(id, 0) : nullptr;
    if (!session) return false;
    if (session->GetUnreadCount() + (session->IsMarkedUnread() ? 1 : 0) >= 1) {
        AddItem(kMarkRead, 2930);
        return true;
    }
    IHostMessage* last = session->GetLastMessage();
    if (!last) return false;
    Text threadOwner;
    if (last->IsThreadReply())
        if (IHostMessage* parent = session->GetMessageById(last->GetThreadParentId()))
            threadOwner = parent->GetSenderJid();
    if (!CanMarkLastMessageUnread(MyJid(), last->GetSenderJid(), last->GetType(), last->IsThreadReply() != 0,
                                  threadOwner))
        return false;
    AddItem(kMarkUnread, kMarkUnreadText);
    return true;
}

void CSessionMenuHelper::AddStarItems(const Text& id, int starText, int unstarText, bool groupForm) {
    CChatSessionService* service = GetChatSessionService();
    if (!service) return;
    if (service->IsSessionOptionEnabled(id)) AddItem(kUnstar, unstarText);
    else AddItem(kStar, starText);
    if (groupForm) AddSeparator(5005);
}

void CSessionMenuHelper::AddCustomGroupItem(const Text& id) {
    IHostMessenger* messenger = SessionMessenger();
    if (!messenger || messenger->GetCustomGroupsState() == 2) return;
    AddItem(kCustomGroups, 33231);
    main_->SetItemRightIcon(kCustomGroups, kSubMenuArrow, 0);
    main_->SetItemRightHoverIcon(kCustomGroups, kSubMenuArrowHot, 0);
    main_->ShowItemIcon(kCustomGroups, true);
    if (FillCustomGroupMenu(id)) AttachSubMenu(kCustomGroups, customGroup_.get());
}

void CSessionMenuHelper::AddDirectoryCustomGroupItems(const Text& id, bool inCustomGroup, const Text& groupId) {
    IHostMessenger* messenger = SessionMessenger();
    if (!messenger || messenger->GetCustomGroupsState() == 2) return;
    const bool filled = FillCustomGroupMenu(id);
    for (int item : {static_cast<int>(kAddToCustomGroup), static_cast<int>(kMoveToCustomGroup)}) {
        if (item == kMoveToCustomGroup && !inCustomGroup) break;
        AddItem(item, item == kAddToCustomGroup ? 33233 : 33234);
        main_->SetItemRightIcon(item, kSubMenuArrow, 0);
        main_->SetItemRightHoverIcon(item, kSubMenuArrowHot, 0);
        main_->ShowItemIcon(item, true);
        if (filled) AttachSubMenu(item, customGroup_.get());
    }
    if (inCustomGroup) {
        customGroup_->SetName(groupId.c_str());
        AddItem(kRemoveFromCustomGroup, 33235);
        main_->SetItemUserText(kRemoveFromCustomGroup, groupId.c_str());
    }
    AddSeparator(5011);
}

void CSessionMenuHelper::AddCallItem(const Text& /*id*/, const Facts& facts) {
    if (!facts.callBlocked && facts.callCapable && !facts.type1) AddItem(kCall, kCallText);
}

void CSessionMenuHelper::AddAutoAcceptItems(const Text& id) {
    IHVPTAppAPI* app = GetHostAppAPI();
    IHostMessenger* messenger = SessionMessenger();
    if (!app || !messenger || !app->IsAutoAcceptOffered()) return;
    if (messenger->IsAutoAccepting(id)) AddItem(kAutoAcceptOff, 2733);
    else AddItem(kAutoAcceptOn, 2726);
}

void CSessionMenuHelper::AddBlockItems(const Facts& facts) {
    if (facts.blocked) AddItem(kUnblock, 10686);
    else AddItem(kBlock, 10685);
}

void CSessionMenuHelper::AddDeleteChatItem() {
    if (SessionMessengerAvailable()) AddItem(kDeleteChat, kClearHistoryText);
}

void CSessionMenuHelper::AddRemoveMemberItem(const Text& data) {
    AddItem(kRemoveMember, 33243);
    main_->SetItemUserText(kRemoveMember, data.c_str());
    main_->SetItemBold(kRemoveMember, false);
    main_->ShowItemIcon(kRemoveMember, false);
}

void CSessionMenuHelper::AddCloseItem(const Text& id, int textId) {
    CChatListController* list = GetChatListController();
    CChatListPanel* panel = list ? list->GetPanel() : nullptr;
    if (id.IsEmpty() || !panel || !SessionMessengerAvailable()) return;
    CChatListItem* row = panel->FindSessionItem(id);
    // A row with unread messages is not closed from here.
    if (!row || row->GetUnreadCount() > 0) return;
    AddItem(kCloseChat, textId, closeChatShortcutText_);
    main_->SetItemTextColors(kCloseChat, RGB(0, 0, 0), kSessionMenuWhite, kSessionMenuGrey);
    main_->SetItemSecondTextColors(kCloseChat, kSessionMenuLabel, kSessionMenuWhite, kSessionMenuGrey);
    AddSeparator(5008);
}

void CSessionMenuHelper::AddNotificationItem(const Text& id) {
    AddItem(kNotifications, 2919);
    main_->SetItemRightIcon(kNotifications, kSubMenuArrow, 0);
    main_->SetItemRightHoverIcon(kNotifications, kSubMenuArrowHot, 0);
    main_->ShowItemIcon(kNotifications, true);
    if (FillNotificationMenu(id)) AttachSubMenu(kNotifications, notification_.get());
    AddSeparator(5006);
}

void CSessionMenuHelper::AddGroupManagementItems(const Text& id, bool groupFlag) {
    CChatSessionService* service = GetChatSessionService();
    if (!service) return;
    IHostGroup* group = service->GetGroupById(id);
    const bool owner = service->AmIGroupOwner(id);
    const bool admin = group && group->AmIAdmin();
    const bool channel = service->IsChannel(id);
    if (!owner && !admin) {
        AddDeleteChatItem();
        if (!groupFlag) AddItem(kLeave, channel ? 10539 : 20306);
        return;
    }
    if (!groupFlag) {
        AddItem(kEditChannel, channel ? 20404 : 20305);
        AddItem(kChannelMembers, kRemoveMembersText);
    }
    AddDeleteChatItem();
    if (!groupFlag) {
        AddItem(kLeave, channel ? 20405 : 20306);
        AddItem(kLeaveAndDelete, channel ? 20406 : 20307);
        main_->SetItemTextColors(kLeaveAndDelete, kSessionMenuRed, kSessionMenuWhite, kSessionMenuRedDisabled);
    }
}

bool CSessionMenuHelper::FillNotificationMenu(const Text& id) {
    CChatSessionService* service = GetChatSessionService();
    if (notification_->IsVisible() || !service) return false;
    notification_->RemoveAllItems();
    notification_->AddItem(kBadgeHeader, LoadResString(20388).c_str(), nullptr, 0, 0, false, 32, 0, L"", L"");
    notification_->SetItemBold(kBadgeHeader, true);
    notification_->SetItemHeader(kBadgeHeader, true);
    const bool badge = service->IsSessionExtraNotifyOption(id);
    const Text badgeText = LoadResString(20387);
    CDrawMenuItem* badgeItem =
        notification_->AddItem(kUnreadBadge, badgeText.c_str(),
                               badge ? L"g_checkbox_checked.svg" : L"g_checkbox_unchecked.svg", 0, 0, false, 32, 0,
                               L"", L"111");
    if (badgeItem) {
        Text name = badgeText;
        name.Replace(L"%s", L"");
        badgeItem->accessibleName = name;
        badgeItem->checked = badge;
        badgeItem->userFlag = 1;  // checkable
        notification_->ShowItemIcon(kUnreadBadge, true);
        notification_->SetItemRightIcon(kUnreadBadge, L"g_checkbox_checked.svg", 0);
    }
    notification_->AddItem(kNotifyHeader, LoadResString(20389).c_str(), nullptr, 0, 0, false, 32, 0, L"", L"");
    notification_->SetItemBold(kNotifyHeader, true);
    notification_->SetItemHeader(kNotifyHeader, true);
    int level = 0;
    if (service->HasSessionNotifyLevel(id)) {
        level = service->IsSessionNotifyLevel1(id)   ? 1
                : service->IsSessionNotifyLevel2(id) ? 2
                : service->IsSessionNotifyLevel3(id) ? 3
                                                     : 0;
    } else {
        const int global = service->GetNotifyMode();
        level = global == 2 ? 1 : global == 1 ? 2 : global == 0 ? 3 : 0;
    }
    const int radios[3][2] = {{kNotifyAll, 32163}, {kNotifyPrivate, 2914}, {kNotifyNothing, 32165}};
    for (int i = 0; i < 3; ++i) {
        const bool on = level == i + 1;
        notification_->AddItem(radios[i][0], LoadResString(radios[i][1]).c_str(),
                               on ? L"g_radio_checked.svg" : L"g_radio_unchecked.svg", 0, 0, false, 32, 0, L"", L"");
        notification_->ShowItemIcon(radios[i][0], true);
        notification_->SetItemChecked(radios[i][0], on);
    }
    return true;
}

bool CSessionMenuHelper::FillCustomGroupMenu(const Text& id) {
    if (customGroup_->IsVisible()) return false;
    customGroup_->RemoveAllItems();
    IHostMessenger* messenger = SessionMessenger();
    if (!id.IsEmpty() && messenger) {
        int next = kFirstCustomGroup;
        bool considered = false;
        for (int i = 0, n = messenger->GetBuddyGroupCount(); i < n && next <= kLastCustomGroup; ++i) {
            IHostBuddyGroup* group = messenger->GetBuddyGroupAt(i);
            if (!group || group->GetType() != kCustomGroupType) continue;
            bool holds = false;
            for (int m = 0, count = group->GetMemberCount(); m < count && !holds; ++m)
                holds = Text(group->GetMemberAt(m)).CompareNoCase(id) == 0;
            if (holds) continue;
            considered = true;
            Text groupId;
            group->GetGroupId(groupId);
            customGroup_->AddItem(next, Text(group->GetGroupName()).c_str(), nullptr, 0, 0, false, 32, next,
                                  groupId.c_str(), L"");
            ++next;
        }
        if (considered) customGroup_->AddItem(5010, L"", nullptr, 0, 0, true, 9, 0, L"", L"");
    }
    customGroup_->AddItem(kNewCustomGroup, LoadResString(33232).c_str(), L"MENU_CREATE_NEW_CUSTOM_GROUP.SVG", 0, 0,
                          false, 32, 0, L"", L"");
    customGroup_->ShowItemIcon(kNewCustomGroup, true);
    customGroup_->SetItemHoverIcon(kNewCustomGroup, L"MENU_CREATE_NEW_CUSTOM_GROUP_HOVER.SVG");
    return true;
}

// ---- variants ----

int CSessionMenuHelper::ShowChatListMenu(POINT point, const Text& sessionId, bool offerClose,
                                         DuiLib::IScalable* scale) {
    if (!CanShow(true)) return 0;
    const Facts f = ReadFacts(sessionId);
    if (!f.buddy) return 0;
    BeginMenu(sessionId);
    if (offerClose) AddCloseItem(sessionId, 20416);
    if (!f.me) {
        if (!f.blocked && !f.type1 && f.restricted) {
            if (!f.app) {
                AddMeetItems(sessionId);
                if (AddPhoneActionItem(sessionId)) AddSeparator(5012);
            }
            const bool r = !f.offline && !f.room && AddReadItems(sessionId);
            IHostMessenger* messenger = SessionMessenger();
            CChatSessionService* service = GetChatSessionService();
            const bool p = !f.app && !f.room && service && service->CanFlagSession(sessionId);
            if (p) AddListFlagItem(sessionId);
            if (r && !p) AddSeparator(5013);
            if (!f.app && !f.offline && !f.room && messenger) AddItem(kAddMember, 6034);
        }
        if (!f.group61 && !f.room && !f.offline) {
            profileWindowKey_ = Text();
            AddItem(kProfile, 20411);
        }
        if (f.restricted) AddStarItems(sessionId, 20394, 20395, false);
        if (!f.blocked && !f.type1 && f.restricted && (!f.app || f.group61) && f.hasCustomGroups)
            AddCustomGroupItem(sessionId);
        AddSeparator(5009);
        AddCallItem(sessionId, f);
        if (!f.app && f.restricted) AddAutoAcceptItems(sessionId);
        if (!f.room && f.restricted) AddBlockItems(f);
    }
    if (!f.room) AddDeleteChatItem();
    if (!f.me && f.removable && !f.app) {
        AddItem(kRemoveContact, 2668);
        main_->SetItemTextColors(kRemoveContact, kSessionMenuRed, kSessionMenuWhite, kSessionMenuRedDisabled);
    }
    return FinishAndShow(kChatListMenu, point, sessionId, scale);
}

int CSessionMenuHelper::ShowSessionMenu(POINT point, const Text& sessionId, bool offerChat, bool offerRemove,
                                        const Text& windowKey, DuiLib::IScalable* scale) {
    if (!CanShow(true)) return 0;
    const Facts f = ReadFacts(sessionId);
    if (!f.buddy) return 0;
    BeginMenu(sessionId);
    CChatSessionService* service = GetChatSessionService();
    if (!f.me) {
        if (offerChat && !f.room && !f.offline && f.restricted) AddChatItem();
        if (!f.blocked && !f.app && !f.type1) {
            if (f.restricted) {
                AddMeetItems(sessionId);
                if (AddPhoneActionItem(sessionId)) AddSeparator(5012);
            }
            if (!f.room && f.restricted && service->CanFlagSession(sessionId)) AddListFlagItem(sessionId);
            if (f.restricted && !f.offline && !f.room) AddItem(kAddMember, 6034);
        }
        if (!f.group61 && !f.room && !f.offline) {
            AddItem(kProfile, 20411);
            profileWindowKey_ = windowKey;
        } else {
            profileWindowKey_ = Text();
        }
        if (f.restricted) AddStarItems(sessionId, 20394, 20395, false);
        if (!f.blocked && !f.type1 && f.restricted && (!f.app || f.group61) && f.hasCustomGroups)
            AddCustomGroupItem(sessionId);
        AddSeparator(5009);
        AddCallItem(sessionId, f);
        if (!f.app && f.restricted) AddAutoAcceptItems(sessionId);
        if (!f.room && f.restricted) AddBlockItems(f);
    }
    if (!f.room && service->GetSession(sessionId, 0)) AddDeleteChatItem();
    if (!f.me) {
        if (f.removable && !f.app && (f.restricted || service->GetSession(sessionId, 0))) {
            AddItem(kRemoveContact, 2668);
            main_->SetItemTextColors(kRemoveContact, kSessionMenuRed, kSessionMenuWhite, kSessionMenuRedDisabled);
        }
        if (offerRemove) AddRemoveMemberItem(windowKey);
    }
    return FinishAndShow(kSessionMenu, point, sessionId, scale);
}

int CSessionMenuHelper::ShowContactMenu(POINT point, const Text& contactId, bool offerChat, bool inCustomGroup,
                                        bool offerPhone, const Text& customGroupId, DuiLib::IScalable* scale) {
    if (!CanShow(true)) return 0;
    IHostMessenger* messenger = SessionMessenger();
    const Facts f = ReadFacts(contactId);
    BeginMenu(contactId);
    auto addRemove = [&]() {
        AddItem(kRemoveContact, 2668);
        main_->SetItemTextColors(kRemoveContact, kSessionMenuRed, kSessionMenuWhite, kSessionMenuRedDisabled);
    };
    if (!f.buddy) {
        std::set<Text> pending;
        messenger->GetPendingContactJids(pending);
        if (!pending.count(contactId)) return 0;
        addRemove();
    } else if (f.removable && f.buddy->GetStateFlagA()) {
        addRemove();
    } else if (!f.me) {
        if (offerChat && !f.room && !f.offline && f.restricted) AddChatItem();
        if (!f.blocked && !f.app && !f.type1 && f.restricted) {
            AddMeetItems(contactId);
            if (AddPhoneActionItem(contactId)) {
                if (offerPhone) AddPhoneNumberItems(contactId);
                else AddSeparator(5012);
            } else if (offerPhone) {
                AddPhoneNumberItems(contactId);
            }
            CChatSessionService* service = GetChatSessionService();
            if (!f.room && service->CanFlagSession(contactId)) AddListFlagItem(contactId);
            if (!f.offline && !f.room) AddItem(kAddMember, 6034);
        }
        if (f.restricted) AddStarItems(contactId, 20394, 20395, false);
        AddSeparator(5005);
        if (!f.blocked && !f.type1 && f.restricted && (!f.app || f.group61))
            AddDirectoryCustomGroupItems(contactId, inCustomGroup, customGroupId);
        AddCallItem(contactId, f);
        if (!f.app && f.restricted) AddAutoAcceptItems(contactId);
        if (!f.room && f.restricted) AddBlockItems(f);
        if (!f.room) AddDeleteChatItem();
        if (f.removable && !f.app) addRemove();
    }
    // My own id: the empty menu (nothing to show).
    return FinishAndShow(kContactMenu, point, contactId, scale);
}

int CSessionMenuHelper::ShowSessionSubMenu(POINT point, const Text& sessionId, bool offerChat, bool offerMark,
                                           bool offerClose, DuiLib::IScalable* scale) {
    if (!CanShow(true)) return 0;
    CChatSessionService* service = GetChatSessionService();
    IHostGroup* group = service->GetGroupById(sessionId);
    if (!group) return 0;
    const bool groupFlag = group->GetGroupFlag() != 0;
    BeginMenu(sessionId);
    if (offerClose) AddCloseItem(sessionId, 20416);
    if (offerChat && SessionMessengerAvailable()) AddChatItem();
    if (!groupFlag) AddGroupMeetItems();
    if (offerMark && AddReadItems(sessionId)) AddSeparator(5013);
    if (!groupFlag) AddItem(kAddMember, 6034);
    const bool channel = service->IsChannel(sessionId);
    AddStarItems(sessionId, channel ? 20402 : 20399, channel ? 20403 : 20400, true);
    AddNotificationItem(sessionId);
    AddGroupManagementItems(sessionId, groupFlag);
    return FinishAndShow(kGroupMenu, point, sessionId, scale);
}

int CSessionMenuHelper::ShowContactRequestMenu(POINT point, const Text& sessionId, bool offerClose,
                                               DuiLib::IScalable* scale) {
    if (!CanShow(true)) return 0;
    BeginMenu(sessionId);
    if (offerClose) AddCloseItem(sessionId, 20429);
    AddStarItems(sessionId, 20425, 20426, false);
    return FinishAndShow(kContactRequestMenu, point, sessionId, scale);
}

int CSessionMenuHelper::ShowPhoneSessionMenu(POINT point, const Text& sessionId, bool offerClose,
                                             DuiLib::IScalable* scale) {
    if (!CanShow(true)) return 0;
    BeginMenu(sessionId);
    if (offerClose) AddCloseItem(sessionId, 20416);
    if (AddPhoneActionItem(sessionId)) AddSeparator(5012);
    AddItem(kProfile, 20411);
    return FinishAndShow(kPhoneSessionMenu, point, sessionId, scale);
}

int CSessionMenuHelper::TrackMenu(POINT point, const Text& contactId, DuiLib::IScalable* scale) {
    if (!CanShow(false)) return 0;
    BeginMenu(contactId);
    if (FillNumberMenu(main_.get(), contactId, kFirstTrackedNumber, kLastTrackedNumber) == 0) return 0;
    return FinishAndShow(kPhoneNumberMenu, point, contactId, scale);
}

void CSessionMenuHelper::Reset() {
    for (CSafeDrawMenu* menu : {static_cast<CSafeDrawMenu*>(notification_.get()), customGroup_.get(), main_.get()})
        if (menu->IsVisible() || menu->GetPendingOwner()) menu->Close();
    profileWindowKey_ = Text();
    shown_ = ShownMenu();
}

void CSessionMenuHelper::OnMenuItemHover(int id) {
    if (id == kCustomGroups) customGroup_->SetUserValue(0);
    else if (id == kAddToCustomGroup) customGroup_->SetUserValue(1);
    else if (id == kMoveToCustomGroup) customGroup_->SetUserValue(2);
}
