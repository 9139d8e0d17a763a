#include "contacts/CContactsMenuHelper.h"

#include "bases/CPTUIEventHandlerBase.h"
#include "chat/services/CChatSessionService.h"
#include "contacts/BuddyActionStates.h"
#include "contacts/ContactsCommands.h"
#include "contacts/CSimpleContactsMenuHelper.h"
#include "contacts/ContactsMenuSkin.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "host/IQumoMessenger.h"
#include "managers/IPTUIAccountManager.h"
#include "managers/ptui_sipcall_plugin_manager.h"
#include "menu/CSafeDrawMenu.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"

namespace {

// The separators' ids.
constexpr int kSeparatorAfterMeet = 5001;
constexpr int kSeparatorAfterChat = 5002;
constexpr int kSeparatorBeforeLink = 5003;
constexpr int kSeparatorAfterAdd = 5004;
constexpr int kSeparatorAfterCustomGroup = 5005;

CContactsMenuHelper* g_contactsMenu = nullptr;

bool IsSeparatorId(int id) { return id >= 5000 && id <= 5005; }

}  // namespace

CContactsMenuHelper* GetContactsMenuHelper() {
    if (!g_contactsMenu) g_contactsMenu = new (std::nothrow) CContactsMenuHelper();
    return g_contactsMenu;
}

CContactsMenuHelper::CContactsMenuHelper() : menu_(new CSafeDrawMenu()) {}

CContactsMenuHelper::~CContactsMenuHelper() {
    menu_->sink = nullptr;
    menu_->RemoveAllItems();
    menu_->Destroy();
}

void CContactsMenuHelper::Attach(HWND owner, CPTUIEventHandlerBase* handler) {
    owner_ = owner;
    handler_ = handler;
    InitContactsMenuSkin(menu_.get(), owner, this, L"MENU_ITEM_SELECTED.PNG", nullptr);
}

bool CContactsMenuHelper::BeginShow() {
    if (!::IsWindow(owner_) || menu_->IsVisible()) return false;
    IHVPTAppAPI* app = GetHostAppAPI();
    IHostMessenger* messenger = app ? app->GetMessenger() : nullptr;
    if (!messenger || !messenger->IsMessengerReady()) return false;
    menu_->RemoveAllItems();
    return true;
}

void CContactsMenuHelper::AddItem(int id, int stringId, bool enabled) {
    AddDrawMenuTextItem(menu_.get(), id, stringId, enabled);
}

void CContactsMenuHelper::AddSeparator(int id) {
    const int height = MulDiv(3, static_cast<int>(menu_->GetScaleFactor()), 100);
    menu_->AddItem(id, L"", nullptr, -1, -1, true, height, 0, nullptr, nullptr);
}

void CContactsMenuHelper::Track(POINT point, DuiLib::CControlUI* anchor) {
    TrackContactsMenu(menu_.get(), owner_, this, point, anchor);
}

bool CContactsMenuHelper::ShowMemberMenu(POINT point, const Text& memberJid, bool fullMenu,
                                         DuiLib::CControlUI* anchor) {
    if (!BeginShow()) return false;
    ScaleContactsMenuTo(menu_.get(), anchor);  // the separators' heights follow it
    menu_->SetName(memberJid.c_str());
    IHostMessenger* messenger = GetHostMessenger();
    IHostBuddy* buddy = messenger->FindBuddy(memberJid, 0, 0);
    if (!buddy) return false;
    const bool robot = buddy->IsRobot() != 0;
    if (fullMenu) {
        bool added = false;
        if (!buddy->IsRoom() && messenger->GetChatMode() != 2) {
            AddItem(kContactsCmdChat, 6009);
            added = true;
        }
        if (CHVPTUI::IsSipCallAvailable() && !buddy->GetFirstPhoneNumber().IsEmpty()) {
            AddItem(kContactsCmdPhoneCall, 10737, !robot);
            added = true;
        }
        if (added) AddSeparator(kSeparatorAfterChat);
    }
    if (!robot) AddMemberActions(memberJid);
    Track(point, anchor);
    return true;
}

void CContactsMenuHelper::AddMemberActions(const Text& jid) {
    switch (GetHostMeetingState()) {
    case 2: {
        IHVMeetingService* meetings = GetHostAppAPISlot10();
        if (meetings && meetings->AcceptsContact(jid)) AddItem(kContactsCmdReturnToMeeting, 6511);
        else AddItem(kContactsCmdMeetInMeeting, 6510);
        break;
    }
    default: {
        // A meeting starting (state 1) offers both, refused.
        const bool free = GetHostMeetingState() != 1;
        AddItem(kContactsCmdMeetWithVideo, 6165, free);
        AddItem(kContactsCmdMeetWithoutVideo, 6166, free);
        break;
    }
    }
    AddSeparator(kSeparatorAfterMeet);
    CChatSessionService* service = GetChatSessionService();
    if (service && service->IsSessionOptionEnabled(jid)) AddItem(kContactsCmdUnstar, 2710);
    else AddItem(kContactsCmdStar, 2711);
    IHVPTAppAPI* app = GetHostAppAPI();
    IHostMessenger* messenger = GetHostMessenger();
    if (app->IsGroup50Enabled())
        AddItem(messenger->IsInExtendedGroup(jid) ? kContactsCmdResendRequest : kContactsCmdAddContact,
                messenger->IsInExtendedGroup(jid) ? 2733 : 2726);
    if (messenger->IsRemovableContact(jid)) AddItem(kContactsCmdRemoveContact, 2668);
}

bool CContactsMenuHelper::ShowAddMenu(POINT point, DuiLib::CControlUI* anchor) {
    if (!BeginShow()) return false;
    ScaleContactsMenuTo(menu_.get(), anchor);
    IHostMessenger* messenger = GetHostMessenger();
    if (messenger->GetAddContactCapability() == 1) {
        AddItem(CONTACTS_PAGE_COMMAND_ADD, 2755);
        AddSeparator(kSeparatorAfterAdd);
    }
    IPTUIAccountManager* account = GetAccountUIManager();
    if (account && account->IsCustomGroupsEnabled()) {
        AddItem(kContactsCmdNewCustomGroup, 20131);
        AddSeparator(kSeparatorAfterCustomGroup);
    }
    if (messenger->GetChatMode() != 2) {
        AddItem(kContactsCmdCreateChannel, 20099);
        AddItem(kContactsCmdJoinChannel, 20100);
        if (!GetHostAppAPI()->GetLinkUrl().IsEmpty()) {
            AddSeparator(kSeparatorBeforeLink);
            AddItem(kContactsCmdOpenHostLink, 15296);
        }
    }
    const int last = menu_->GetLastItemId();
    if (IsSeparatorId(last)) menu_->RemoveItem(last);
    Track(point, anchor);
    return true;
}

void CContactsMenuHelper::OnMenuCommand(int id) {
    if (handler_) handler_->OnViewEvent(kViewEventCommand, id, 0, nullptr);
}

void EndContactsMenuHelpers() {
    CContactsMenuHelper* menu = g_contactsMenu;
    g_contactsMenu = nullptr;
    delete menu;
    EndSimpleContactsMenuHelpers();
}
