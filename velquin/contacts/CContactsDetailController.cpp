#include "contacts/CContactsDetailController.h"

#include <new>

#include "chat/services/CChatSessionService.h"
#include "chat/services/CIMPresenceUIManager.h"
#include "chat/services/IPTUIChatManager.h"
#include "contacts/BuddyActionStates.h"
#include "contacts/CCloudContactNumberList.h"
#include "contacts/CContactsDetailModel.h"
#include "contacts/CContactsDetailPanel.h"
#include "contacts/CSimpleContactsMenuHelper.h"
#include "container/CHVWndContainer.h"
#include "controls/CNewAvatarUI.h"
#include "controls/DirectoryContactTexts.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "host/IHostChat.h"
#include "list/CCloudPBXDirectNumberListUI.h"
#include "managers/IMeetingControlUIManager.h"
#include "managers/IPTUIContactsManager.h"
#include "managers/IPTUIPhoneManager.h"
#include "managers/ptui_sipcall_plugin_manager.h"
#include "menus/CMeetingOptionDataModel.h"
#include "menus/ContactTextMessage.h"
#include "notification/CNotificationCenter.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"
#include "richedit/CLabelRichEditUI.h"
#include "strings/ResourceStrings.h"
#include "utils/PresenceIcon.h"
#include "utils/UITextUtils.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

// The rooms' pictures (resources of the module, each a whole tile).
constexpr wchar_t kRoomIcon[] = L"ICON_QUMO_ROOM_BIG.SVG";
constexpr wchar_t kRoomSystemIcon[] = L"ICON_ROOM_SYSTEM_BIG.SVG";
constexpr wchar_t kCloudAvatar[] = L"res='CLOUD_CONTACT_DEFAULT_AVATAR.SVG' restype='QPIMGRES' ";

// The state each placeholder shows: (empty text, has detail, is contact, tip).
struct StateLook {
    int state;
    int emptyText;  // 0: none
    bool contact;
    int tip;  // 0: none
};
constexpr StateLook kPlaceholders[] = {
    {1, 0, true, 33094}, {2, 0, true, 33095},     {3, 33085, true, 33087},
    {4, 33086, false, 33088}, {5, 0, true, 33092}, {6, 0, false, 33093},
};

Text Str(int id) { return id ? LoadResString(id) : Text(); }

// Calling counts as offered when the plug-in is ready and can call (its
// fifth test, as the profile card reads it); texting without calling when it
// is ready, cannot call but can text (its fourth).
bool PluginCalls(ptui_sipcall_plugin_manager* sip) { return sip && sip->IsCallAvailable(); }
bool PluginTextsOnly(ptui_sipcall_plugin_manager* sip) {
    return sip && sip->IsSipPhoneUsable() && !sip->PassThrough5() && sip->PassThrough4();
}

}  // namespace

CContactsDetailController::CContactsDetailController(CPTUIControllerBase* parent)
    : CPTUIControllerBase(parent, kControllerId) {
    RegisterNotifications();
    model_ = new (std::nothrow) CContactsDetailModel();
}

CContactsDetailController::~CContactsDetailController() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    delete model_;
    model_ = nullptr;
    KillTimerOf(memberTimer_);
    if (view_) view_->Bind(nullptr, nullptr, nullptr);
}

DuiLib::CControlUI* CContactsDetailController::CreateControl(LPCTSTR className) {
    if (!className) return nullptr;
    if (wcscmp(className, L"NewAvatarUI") == 0) return new (std::nothrow) CNewAvatarUI();
    if (wcscmp(className, L"LinkRichEdit") == 0) return new (std::nothrow) CLinkRichEditUI();
    if (wcscmp(className, L"CloudPBXDirectNumberList") == 0) return new (std::nothrow) CCloudPBXDirectNumberListUI();
    if (wcscmp(className, L"CloudContactNumberList") == 0) return new (std::nothrow) CCloudContactNumberList();
    return nullptr;
}

void* CContactsDetailController::CreateView(DuiLib::CPaintManagerUI* manager) {
    if (!manager) return nullptr;
    paintManager_ = manager;
    if (!view_) view_ = new (std::nothrow) CContactsDetailPanel(manager, this);
    if (!view_) return nullptr;
    view_->Bind(this, static_cast<CContactDetailEventHandler*>(this), static_cast<CContactDetailDataSource*>(this));
    if (CSimpleContactsMenuHelper* helper = GetSimpleContactsMenuHelper())
        helper->Attach(manager->GetPaintWindow(), static_cast<CContactDetailEventHandler*>(this));
    return static_cast<DuiLib::CControlUI*>(view_);
}

void* CContactsDetailController::GetView() { return view_ ? static_cast<DuiLib::CControlUI*>(view_) : nullptr; }

int CContactsDetailController::GetState() const { return model_ ? model_->displayState : 0; }

// ---- the view's reports -----------------------------------------------------------------

void CContactsDetailController::OnViewEvent(int event, int32_t param1, INT_PTR param2, BOOL* handled) {
    switch (event) {
    case kViewEventInit:
        if (!view_) return;
        view_->InitControls(POINT{35, 35});
        view_->SetButtonTexts(Str(20101), Str(20102), Str(72353), Str(20103), Str(20104));
        ShowDetailState(kStateInitial, 0);
        view_->SetTabStops();
        break;
    case kViewEventDestroy:
        view_ = nullptr;
        break;
    case kViewEventCommand:
        OnViewCommand(param1, param2 ? *reinterpret_cast<const Text*>(param2) : Text());
        break;
    case kViewEventKeyDown:
        if (OnMemberKey(static_cast<UINT>(param1)) && handled) *handled = TRUE;
        break;
    default:
        break;
    }
}

// Commands with an id (the simple contacts menu's).
void CContactsDetailController::OnViewCommand(int command, const Text& id) {
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = GetHostMessenger();
    IMeetingControlUIManager* meeting = GetMeetingControlUIManager();
    if (!service || !messenger || !meeting) return;
    switch (command) {
    case 1:
    case 4:
    case 2:
        messenger->FetchBuddyData(id, 0);
        meeting->MeetWithSession(id, 1, command == 2 ? 0 : 1);
        break;
    case 3: service->ReturnToMeeting(); break;
    case 6:
        if (model_) service->RemoveSessionMember(model_->channelId, id);
        break;
    default: break;
    }
}

bool CContactsDetailController::OnMemberKey(UINT key) {
    if (!view_ || (key != VK_UP && key != VK_DOWN)) return false;
    if (!view_->IsSharedButtonFocused()) return false;
    view_->MoveMemberSelection(key == VK_DOWN);
    return true;
}

// ---- states -----------------------------------------------------------------------------

void CContactsDetailController::ShowDetailState(int state, int argument) {
    if (!model_ || !view_) return;
    if (state == model_->displayState) {
        if (state == kStateChannel) view_->SetPublicSignVisible(argument != 0);
        return;
    }
    model_->displayState = state;
    if (state == kStateContact) {
        view_->ShowState(Text(), argument != 0, true, true, Text());
    } else if (state == kStateChannel) {
        view_->ShowState(Text(), argument != 0, true, false, Text());
    } else if (state == kStateCloudContact) {
        view_->ShowPlainContactLayout();
    } else {
        for (const StateLook& look : kPlaceholders)
            if (look.state == state) view_->ShowState(Str(look.emptyText), argument != 0, false, look.contact, Str(look.tip));
    }
    if (state != kStateChannel) KillTimerOf(memberTimer_);
}

// ---- a contact --------------------------------------------------------------------------

void CContactsDetailController::ShowContact(IHostBuddy* buddy, int refresh) {
    IHostMessenger* messenger = GetHostMessenger();
    CChatSessionService* service = GetChatSessionService();
    IPTUIContactsManager* contacts = GetContactsUIManager();
    if (!buddy || !view_ || !model_ || !messenger || !service || !GetChatUIManager() || !contacts) return;
    const Text jid = buddy->GetJid();
    model_->SetContactJid(jid);
    ShowDetailState(kStateContact, 0);
    const bool excluded = contacts->IsRoomSystemLike(jid) != 0;
    if (refresh && !excluded) messenger->FetchBuddyData(jid, 1);
    Text picture = buddy->GetPicturePath();
    if (picture.IsEmpty()) {
        picture = buddy->GetProfilePicturePath();
        messenger->FetchBuddyPicture(jid);
    }
    Text name = buddy->GetDisplayName();
    if (name.IsEmpty()) name = jid;
    if (picture.IsEmpty() && buddy->IsRoom())
        view_->SetAvatarIcon(kRoomIcon, GetColorForName(jid));
    else if (picture.IsEmpty() && buddy->IsRoomSystem())
        view_->SetAvatarIcon(kRoomSystemIcon, GetColorForName(jid));
    else
        view_->SetAvatar(picture, GetColorForName(jid), name, false);
    view_->SetExternalVisible(service->IsExternalBuddy(jid) != 0);
    view_->SetName(name, buddy->IsRobot() != 0);
    view_->SetFavorite(service->IsSessionOptionEnabled(jid));
    view_->SetPersonalDesc(buddy->GetPersonalNote(), excluded);
    ContactDetailRecord record;
    FillContactDetailRecord(buddy, record);
    ShowContactInfo(buddy, record);
    if (!excluded) {
        Text requestId;
        if (messenger->RequestBuddyDetails(jid, requestId)) model_->pendingProfileRequestId = requestId;
    }
    UpdatePresenceLine(buddy);
    UpdateContactButtons(jid);
}

void CContactsDetailController::ShowContactInfo(IHostBuddy* buddy, const ContactDetailRecord& record) {
    IPTUIContactsManager* contacts = GetContactsUIManager();
    if (!view_ || !buddy) return;
    const bool excluded = contacts && contacts->IsRoomSystemLike(buddy->GetJid()) != 0;
    // Row 7 (the room's address) for a room system; no e-mail row for a room.
    view_->ShowContactInfo(record, buddy->IsRobot() != 0, buddy->IsRoomSystem() != 0, buddy->IsRoom() == 0,
                           !excluded, excluded, !excluded);
}

bool CContactsDetailController::FillContactDetailRecord(IHostBuddy* buddy, ContactDetailRecord& record) {
    IPTUIPhoneManager* phone = GetPhoneUIManager();
    if (!buddy || !phone) return false;
    const Text jid = buddy->GetJid();
    // Department, job title, office.
    record.text1 = buddy->GetOrganisationText(1);
    record.text2 = buddy->GetTitle();
    record.text3 = buddy->GetOrganisationText(2);
    record.text4 = buddy->GetFirstPhoneNumber();
    record.text5 = buddy->GetSecondPhoneNumber();
    if (record.text5 == record.text4) record.text5.Empty();
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    if (PluginTextsOnly(sip)) phone->GetDirectNumberText(jid, record.text6);
    record.text7 = buddy->GetEmail();
    record.text8.Empty();
    record.phoneNumbers.clear();
    if (PluginCalls(sip)) phone->GetSipNumberForContact(jid, record.text8, record.phoneNumbers);
    record.text9 = buddy->GetOrganisationText(0);
    record.text11 = buddy->GetDirectoryText();
    HostRoomAddress address;
    if (buddy->GetRoomAddress(address)) record.text12 = address.secondAddress;
    return true;
}

void CContactsDetailController::UpdateContactButtons(const Text& jid) {
    if (!view_) return;
    bool visible = false, enabled = false;
    if (GetBuddyMeetActionState(visible, enabled, jid))
        view_->SetMeetButton(visible, enabled, GetMeetWithVideo(jid) != 0);
    if (GetBuddyChatActionState(visible, enabled, jid)) view_->SetChatButton(visible, enabled);
    if (GetBuddyPhoneActionState(visible, enabled, jid)) view_->SetCallButton(visible, enabled);
    if (GetBuddyPhoneNumberActionState(visible, enabled, jid)) view_->SetSmsButton(visible, enabled);
    view_->UpdateActionArea();
}

void CContactsDetailController::UpdatePresenceLine(IHostBuddy* buddy) {
    IPTUIChatManager* chat = GetChatUIManager();
    CIMPresenceUIManager* presence = chat ? chat->GetPresenceManager() : nullptr;
    if (!view_ || !paintManager_ || !presence) return;
    const int state = buddy ? presence->GetPresenceState(buddy) : -1;
    Text icon, image;
    int iconWidth = 0;
    if (GetPresenceIconName(state, false, false, icon) && !icon.IsEmpty()) {
        image.Format(L"res='%s' restype='QPIMGRES' halign='left' valign='center'", icon.GetString());
        if (const DuiLib::TImageInfo* info = paintManager_->GetImageEx(icon.GetString(), L"QPIMGRES")) {
            const int scale = static_cast<int>(paintManager_->GetScaleFactor());
            iconWidth = scale > 0 ? ::MulDiv(info->nX, 100, scale) : info->nX;
        }
    }
    Text text, accName;
    presence->GetPresenceText(state, text);
    presence->GetPresenceTextLong(state, accName);
    view_->SetPresence(image, text, presence->GetPresenceColor(state), accName.IsEmpty() ? text : accName, iconWidth);
}

// ---- a cloud contact --------------------------------------------------------------------

void CContactsDetailController::ShowCloudContact(const Text& id) {
    if (!view_ || !model_) return;
    model_->SetContactJid(id);
    ShowDetailState(kStateCloudContact, 0);
    DirectoryContactRecord cloud;
    if (!FillDirectoryContactRecord(cloud, id)) return;
    if (cloud.name.IsEmpty())
        view_->SetCloudAvatar(cloud.nameWithFallback, Text(), kCloudAvatar);
    else
        view_->SetAvatar(Text(), GetColorForName(id), cloud.name, false);
    view_->SetExternalVisible(false);
    view_->SetName(cloud.nameWithFallback, false);
    view_->SetPersonalDesc(cloud.kindLabel, true);
    ContactDetailRecord record;
    record.text7 = cloud.email;
    record.pairs.assign(cloud.entries.begin(), cloud.entries.end());
    view_->ShowContactInfo(record, false, false, true, false, true, false);
    view_->SetMeetButton(false, false, GetMeetWithVideo(id) != 0);
    view_->SetChatButton(false, false);
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    view_->SetCallButton(!cloud.entries.empty() && sip && sip->IsSipPhoneUsable(), true);
    IPTUIPhoneManager* phone = GetPhoneUIManager();
    if (phone) {
        IPTUIPhoneManager::LabelledNumbers numbers;
        const int sms = phone->CollectContactNumbers(id, numbers);
        view_->SetSmsButton(sms != -1, sms != -1 && sms != 0);
    } else {
        view_->SetSmsButton(false, false);
    }
    view_->UpdateActionArea();
}

CContactsDetailController* CContactsDetailController::Beside(const CPTUIControllerBase* sibling) {
    CPTUIControllerBase* page = sibling ? sibling->GetParent() : nullptr;
    return page ? dynamic_cast<CContactsDetailController*>(page->FindChild(kControllerId)) : nullptr;
}

void CContactsDetailController::OnListKeyboardSelect(const CPTUIControllerBase* list, int index) {
    if (index < 0) return;
    if (CContactsDetailController* detail = Beside(list)) detail->OnKeyboardSelect();
}

void CContactsDetailController::OnKeyboardSelect() {
    if (!view_) return;
    DuiLib::CControlUI* presence = view_->FindNamed(L"lb_presence");
    if (presence && presence->IsVisible()) presence->SetFocus();
}

// ---- actions ----------------------------------------------------------------------------

void CContactsDetailController::OnAction(int code) {
    if (!model_) return;
    const int state = model_->displayState;
    const Text id = state == kStateChannel ? model_->channelId : model_->contactJid;
    switch (code) {
    case 20101:
        if (state != kStateContact && state != kStateChannel) return;
        if (IPTUIChatManager* chat = GetChatUIManager()) chat->OpenSession(id, 1);
        break;
    case 20102: {
        IMeetingControlUIManager* meeting = GetMeetingControlUIManager();
        if (!meeting || id.IsEmpty()) return;
        const int withVideo = GetMeetWithVideo(id);
        if (state == kStateChannel) {
            meeting->MeetWithSession(id, 1, withVideo);
            return;
        }
        if (IHostMessenger* messenger = GetHostMessenger()) messenger->FetchBuddyData(id, 0);
        IHostBuddy* buddy = GetShownBuddy();
        if (buddy && buddy->IsRoomSystem())
            meeting->StartMeetingWithContact(id, 3, 0, 0);
        else
            meeting->MeetWithSession(id, 1, withVideo);
        break;
    }
    case 20103: {
        // A number of the host's PBX directory is dialled directly.
        IHVPTAppAPI* api = GetHostAppAPI();
        IHVPbxDirectory* pbx = api ? api->GetPbxDirectory() : nullptr;
        Text number;
        if (pbx && !id.IsEmpty() && pbx->FindNumber(id, number)) {
            if (ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager()) sip->CallNumber(number.GetString());
        } else if (state == kStateContact) {
            if (IPTUIPhoneManager* phone = GetPhoneUIManager()) phone->CallContact(id);
        }
        break;
    }
    case 72353: {
        // The pane asks only for a contact with one number: no menu.
        Text name;
        DirectoryContactRecord cloud;
        if (FillDirectoryContactRecord(cloud, id)) name = cloud.nameWithFallback;
        else if (IHostBuddy* buddy = GetShownBuddy()) name = buddy->GetDisplayName();
        StartContactTextMessage(id, name, nullptr, nullptr, nullptr);
        break;
    }
    case 20104: {
        CChatSessionService* service = GetChatSessionService();
        if (state != kStateChannel || !service || !service->IsKnownGroup(id) || IsMyself(id) || !paintManager_) return;
        CHVWndContainer::GetInstance().ShowEditChannelWindow(paintManager_->GetPaintWindow(), id);
        break;
    }
    default: break;
    }
}

void CContactsDetailController::OnFavoriteChanged(bool checked) {
    CChatSessionService* service = GetChatSessionService();
    if (!model_ || !service) return;
    const int state = model_->displayState;
    if (state != kStateContact && state != kStateChannel) return;
    const Text id = state == kStateContact ? model_->contactJid : model_->channelId;
    const bool done = checked ? service->EnableSessionOption(id) : service->DisableSessionOption(id, 0);
    if (!done && view_) view_->SetFavorite(service->IsSessionOptionEnabled(id));
}

void CContactsDetailController::RefreshFavorite() {
    CChatSessionService* service = GetChatSessionService();
    if (!model_ || !view_ || !service) return;
    const int state = model_->displayState;
    if (state == kStateContact) view_->SetFavorite(service->IsSessionOptionEnabled(model_->contactJid));
    else if (state == kStateChannel) view_->SetFavorite(service->IsSessionOptionEnabled(model_->channelId));
}

// ---- the data source --------------------------------------------------------------------

IHostBuddy* CContactsDetailController::GetShownBuddy() { return model_ ? model_->FindShownBuddy() : nullptr; }
IHostGroup* CContactsDetailController::GetShownChannel() { return model_ ? model_->FindShownChannel() : nullptr; }
void CContactsDetailController::SetMemberMark(int value) {
    if (model_) model_->memberRowValue = value;
}
int CContactsDetailController::GetMemberMark() { return model_ ? model_->memberRowValue : 0; }

int CContactsDetailController::GetMeetWithVideo(const Text& id) {
    CChatSessionService* service = GetChatSessionService();
    IHostBuddy* buddy = service && !id.IsEmpty() ? service->GetBuddyByJid(id) : nullptr;
    if (buddy && buddy->IsRoomSystem()) return 1;
    CMeetingOptionDataModel* options = GetDataModel3();
    return options ? options->GetStartWithVideo() : 1;
}

Text CContactsDetailController::GetShownContactId() { return model_ ? model_->contactJid : Text(); }

bool CContactsDetailController::IsMyself(const Text& id) {
    CChatSessionService* service = GetChatSessionService();
    if (!service || id.IsEmpty()) return false;
    Text mine;
    service->GetMyJid(mine);
    return id.CompareNoCase(mine) == 0;
}

bool CContactsDetailController::IsShowingChannel() { return model_ && model_->displayState == kStateChannel; }
