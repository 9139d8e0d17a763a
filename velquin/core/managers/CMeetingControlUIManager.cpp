#include "managers/CMeetingControlUIManager.h"

#include "Cmm/CmmConvert.h"
#include "chat/services/ISessionService.h"
#include "container/CHVWndContainer.h"
#include "container/SipPromptRequest.h"
#include "host/IHVPTAppAPI.h"
#include "managers/IPTUIAccountManager.h"
#include "menus/CMeetingOptionDataModel.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

bool InSipCall() {
    CHVPTUI* ui = GetHVPTUI();
    return ui && ui->IsSipPluginIdle();
}

void ShowSipPrompt(const SipPromptRequest& request) {
    CHVWndContainer::GetInstance().ShowStartMeetingInSipPrompt(request);
}

IHVMeetingItem* FindItem(int64_t number) {
    IHVMeetingService* service = GetHostAppAPI() ? GetHostAppAPISlot10() : nullptr;
    return service ? service->FindItemByNumber(number) : nullptr;
}

int64_t PersonalMeetingNumber() {
    CMeetingOptionDataModel* options = GetDataModel3();
    return options ? options->GetPersonalMeetingNumber() : 0;
}

bool CopyToClipboard(HWND owner, const WideText& text) {
    if (text.IsEmpty() || !OpenClipboard(owner)) return false;
    EmptyClipboard();
    const size_t bytes = (static_cast<size_t>(text.GetLength()) + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    bool done = false;
    if (void* target = memory ? GlobalLock(memory) : nullptr) {
        memcpy(target, text.GetString(), bytes);
        GlobalUnlock(memory);
        done = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    }
    if (!done && memory) GlobalFree(memory);  // the clipboard took nothing
    CloseClipboard();
    return done;
}

// Whether the host's list of users one schedules for gives the user the
// right to act for `hostId` (or, when empty, for meeting `number`).
bool ScheduleForPermits(IHVPTAppAPI* host, const WideText& hostId, int64_t number) {
    for (int i = 0, n = host->GetScheduleForCount(); i < n; ++i) {
        tagHVScheduleForUser user;
        if (!host->GetScheduleForUser(i, user) || !user.permission) continue;
        if (hostId.IsEmpty() ? user.personalMeetingNumber == number : user.hostId.CompareNoCase(hostId) == 0)
            return true;
    }
    return false;
}

}  // namespace

WideText CMeetingControlUIManager::BuildJoinLink(const WideText& domain, int64_t number, const WideText& password,
                                                 int hasPassword) {
    WideText link = domain;
    while (!link.IsEmpty() && link[link.GetLength() - 1] == L'/') link = link.Left(link.GetLength() - 1);
    link += WideText(L"/join/") + Cmm::Int64ToString(number);
    if (!hasPassword) return link;
    // The password is a query value: every UTF-8 byte other than the
    // unreserved characters is escaped, so "&", "#", "+", "%" and blanks
    // cannot change the link.
    static const char kHex[] = "0123456789ABCDEF";
    link += L"?passcode=";
    const Cmm::CStringT<char> utf8 = Cmm::W2UTF8(password);
    for (int i = 0; i < utf8.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            link += static_cast<wchar_t>(c);
        } else {
            link += L'%';
            link += static_cast<wchar_t>(kHex[c >> 4]);
            link += static_cast<wchar_t>(kHex[c & 15]);
        }
    }
    return link;
}

int CMeetingControlUIManager::StartMeetingByNumber(int64_t number) {
    IHVPTAppAPI* host = GetHostAppAPI();
    if (!host) return 0;
    if (InSipCall()) {
        SipPromptRequest request;
        request.kind = SipPromptStartMeeting;
        request.meetingNumber = number;
        ShowSipPrompt(request);
        return 0;
    }
    return host->StartMeetingByNumber(number);
}

int CMeetingControlUIManager::StartMeetingWithVideoChoice(int withVideo) {
    IHVPTAppAPI* host = GetHostAppAPI();
    // While a meeting runs nothing is started and nothing shown.
    if (!host || host->IsInMeeting()) return 0;
    if (!CanStartMeeting()) {
        CHVWndContainer::GetInstance().ShowMessageBox1008(GetMainFrameHwnd());
        return 0;
    }
    const WideText topic = LoadResString(4001);
    const int startType = withVideo ? 3 : 4;
    if (InSipCall()) {
        SipPromptRequest request;
        request.kind = SipPromptStartMeeting;
        request.text = topic;
        request.option = startType;
        ShowSipPrompt(request);
        return 0;
    }
    const int error = host->StartMeetingWithTopic({}, {}, topic, startType);
    if (error == 0) return 1;
    ReportStartError(error);
    return 0;
}

int CMeetingControlUIManager::OpenMeetingLink(int64_t number, const WideText& password, int hasPassword) {
    IHVPTAppAPI* host = GetHostAppAPI();
    IHVWebSettings* settings = host ? host->GetWebSettings() : nullptr;
    if (!settings || number == 0) return 0;
    return host->OpenMeetingLink(BuildJoinLink(settings->GetWebDomain(0), number, password, hasPassword), 1);
}

int CMeetingControlUIManager::StartMeetingDefault() {
    IHVPTAppAPI* host = GetHostAppAPI();
    if (!host) return 0;
    if (InSipCall()) {
        SipPromptRequest request;
        request.kind = SipPromptInstantMeeting;
        ShowSipPrompt(request);
        return 0;
    }
    return host->StartMeeting(tagHVStartMeetingParams());
}

int CMeetingControlUIManager::StartMeetingWithTexts(const WideText& text1, const WideText& text2) {
    IHVPTAppAPI* host = GetHostAppAPI();
    if (!host) return 0;
    tagHVStartMeetingParams params;
    params.meetingNumber = text2;  // the record's second text
    params.password = text1;       // its third
    return host->StartMeeting(params);
}

int CMeetingControlUIManager::EditMeeting(int64_t number) {
    IHVMeetingItem* item = FindItem(number);
    if (!item) return 0;
    if (item->IsManagedOutside()) GetHostAppAPISlot10()->EditOutsideItem(number);
    else CHVWndContainer::GetInstance().ShowSchedulerForEdit(GetMainFrameHwnd(), number, item->GetOccurrenceId());
    return 1;
}

int CMeetingControlUIManager::EditMeetingItem(int64_t number) {
    IHVMeetingItem* item = FindItem(number);
    if (!item) return 0;
    if (item->IsPersonalMeeting()) {
        CHVWndContainer::GetInstance().ShowEditPMIWindow(GetMainFrameHwnd(), number, 0);
        return 1;
    }
    return EditMeeting(number);
}

int CMeetingControlUIManager::ConfirmDeleteMeeting(int64_t number) {
    IHVMeetingItem* item = FindItem(number);
    if (!item || GetCurrentUserId().IsEmpty() || item->GetHostId().IsEmpty()) return 0;
    MessageBoxTextParams params;
    params.captionId = 20160;
    params.firstButtonId = 6014;
    params.cancelButtonId = 6015;
    params.message = LoadResString(5144);
    params.message.Replace(L"%s", FormatMeetingNumber(number, L" ").GetString());
    CHVWndContainer::GetInstance().ShowTextMessageBox(params, GetMainFrameHwnd());
    return 1;
}

int CMeetingControlUIManager::CanStartMeeting() {
    IHVPTAppAPI* host = GetHostAppAPI();
    if (!host || host->IsInMeeting()) return 0;
    IHVMeetingInterface* meeting = host->GetMeetingInterface();
    return (meeting && meeting->AllowsStartMeeting()) || host->AllowsStartMeeting() ? 1 : 0;
}

void CMeetingControlUIManager::ReportStartError(int code) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (code == 0) return;
    if (code == 8) {
        if (IPTUIAccountManager* account = GetAccountUIManager()) account->OnSignInExpired();
    } else if (code == 14) {
        container.ShowMessageBox(GetMainFrameHwnd(), 8015, 1014, 6016, 0, -1, -1, 0, 0, 0);
    } else {
        container.ShowMessageBox1032(GetMainFrameHwnd(), code);
    }
}

int CMeetingControlUIManager::CopyPersonalMeetingNumber() {
    return CopyToClipboard(GetMainFrameHwnd(), FormatMeetingNumber(PersonalMeetingNumber(), L"-")) ? 1 : 0;
}

int CMeetingControlUIManager::IsMeetingNumberHidden(int64_t key) {
    IHVMeetingService* service = GetHostAppAPI() ? GetHostAppAPISlot10() : nullptr;
    if (!service || key == 0) return 0;
    // The key is an occurrence id for a recurring meeting's occurrence.
    for (int i = 0, count = service->GetItemCount(); i < count; ++i) {
        IHVMeetingItem* item = service->GetItemAt(i);
        if (item && (item->GetOccurrenceId() == key || (item->GetOccurrenceId() == 0 && item->GetMeetingNumber() == key)))
            return item->IsMeetingNumberHidden() ? 1 : 0;
    }
    return 0;
}

int CMeetingControlUIManager::CopyMeetingInvitation(int64_t number) {
    const HWND frame = GetMainFrameHwnd();
    IHVMeetingItem* item = FindItem(number);
    if (!frame || !item) return 0;
    WideText text = item->GetInvitationText();
    if (text.IsEmpty()) text = item->GetJoinLink();
    return CopyToClipboard(frame, text) ? 1 : 0;
}

namespace {

// The session service's meeting state (0 idle, 2 in a meeting); 0 when it
// cannot tell.
int SessionMeetingState(ISessionService* sessions) {
    int state = 0;
    int64_t number = 0;
    return sessions->GetMeetingState(state, number) ? state : 0;
}

}  // namespace

int CMeetingControlUIManager::MeetWithSession(const WideText& sessionId, int ask, int withVideo) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    ISessionService* sessions = GetChatSubManager2();
    ns_qumo_messager::qBuddyInfo me;
    ns_qumo_messager::qSessionInfo session;
    if (sessionId.IsEmpty() || !messenger || !sessions || !messenger->GetMyContact(me) ||
        !messenger->FindSession(sessionId, session))
        return 0;
    if (session.isGroup) {
        if (ask) {
            const int state = SessionMeetingState(sessions);
            pendingSession_ = sessionId;
            CHVWndContainer::GetInstance().ShowGroupMeetingConfirm(
                GetMainFrameHwnd(), static_cast<IGroupMeetingConfirmSink*>(this), state == 2 ? 1 : 0, withVideo);
            return 1;
        }
        if (!session.meetingAllowed) return 0;
    }
    const int state = SessionMeetingState(sessions);
    if (state == 0 && withVideo) sessions->StartMeetingFromSession(sessionId);
    else if (state == 0) sessions->StartMeetingFromSessionB(sessionId);
    else if (state == 2) sessions->AddSessionToMeeting(sessionId);
    return 1;
}

int CMeetingControlUIManager::StartMeetingWithContact(const WideText& contactId, int a, int b, int c) {
    IHVPTAppAPI* host = GetHostAppAPI();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    ISessionService* sessions = GetChatSubManager2();
    ns_qumo_messager::qBuddyInfo contact;
    if (contactId.IsEmpty() || !host || !messenger || !messenger->FindBuddy(contactId, contact) ||
        !contact.allowsMeeting || !sessions)
        return 0;
    const int state = SessionMeetingState(sessions);
    if (state == 0) return host->StartContactMeeting(contact.idText, a, b, c) == 0 ? 1 : 0;
    if (state == 2) {
        IHVMeetingService* service = GetHostAppAPISlot10();
        if (!service || !service->AcceptsContact(contact.idText)) return 0;
        service->InviteToMeeting(contact.idText, 1, 0);
    }
    return 1;
}

int CMeetingControlUIManager::CallRoomSystem(const WideText& contactId, int a, int b, int c) {
    IHVPTAppAPI* host = GetHostAppAPI();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    if (contactId.IsEmpty() || !host || !messenger) return 0;
    // A room system is called whatever its meeting flag says: the call is
    // what it is for.
    IHostBuddy* room = messenger->FindBuddy(contactId, 0, 0);
    ns_qumo_messager::qBuddyInfo contact;
    if (!room || !room->IsRoomSystem() || !messenger->FindBuddy(contactId, contact)) return 0;
    return host->StartContactMeeting(contact.idText, a, b, c) == 0 ? 1 : 0;
}

int CMeetingControlUIManager::IsProfileHostFlagSet() {
    IHVUserProfile* profile = GetHostAppAPISlot37();
    return profile ? profile->IsHostFlagSet() : 0;
}

int CMeetingControlUIManager::IsMeetingOwner(int64_t number) {
    IHVPTAppAPI* host = GetHostAppAPI();
    IHVMeetingService* service = host ? GetHostAppAPISlot10() : nullptr;
    IHVUserProfile* profile = GetHostAppAPISlot37();
    if (number == 0 || !service || !profile) return 0;
    if (number == service->GetPersonalMeetingNumber() && IsProfileHostFlagSet()) return 1;
    if (ScheduleForPermits(host, WideText(), number)) return 1;
    IHVMeetingItem* item = service->FindItemByNumber(number);
    if (!item || item->IsPersonalMeeting() || !item->IsOwnedByUser()) return 0;
    const WideText hostId = item->GetHostId();
    if (hostId.CompareNoCase(profile->GetUserId()) == 0) return IsProfileHostFlagSet();
    return !hostId.IsEmpty() && ScheduleForPermits(host, hostId, 0) ? 1 : 0;
}

// Edit requests (which delete as well) show the waiting window while the
// service works; the answer comes back as a host event.
int CMeetingControlUIManager::SendRequest(int64_t number, bool edit) {
    IHVMeetingService* service = GetHostAppAPI() ? GetHostAppAPISlot10() : nullptr;
    if (!service) return 0;
    pendingNumber_ = number;
    if (edit) {
        CHVWndContainer::GetInstance().ShowSchedulerWaiting(LoadResString(8015), LoadResString(1080), 0);
        service->SendEditRequest(Cmm::Int64ToString(number), WideText());
    } else {
        service->SendInfoRequest(Cmm::Int64ToString(number), WideText());
    }
    return 1;
}

int CMeetingControlUIManager::DeleteMeeting(int64_t number) {
    IHVMeetingItem* item = FindItem(number);
    if (item && item->IsManagedOutside()) {
        pendingNumber_ = number;
        GetHostAppAPISlot10()->DeleteOutsideItem(number);
        return 1;
    }
    return SendRequest(number, true);
}

int CMeetingControlUIManager::RequestMeetingInfo(int64_t number) { return SendRequest(number, false); }

int CMeetingControlUIManager::EditPersonalMeeting() {
    const int64_t number = PersonalMeetingNumber();
    return number > 0 ? SendRequest(number, true) : 0;
}

int CMeetingControlUIManager::RequestPersonalMeetingInfo() {
    const int64_t number = PersonalMeetingNumber();
    return number > 0 ? SendRequest(number, false) : 0;
}

int CMeetingControlUIManager::ResetPending() {
    pendingNumber_ = 0;
    pendingFlag_ = 0;
    return 0;
}

void CMeetingControlUIManager::OnAcceptGroupMeeting(int withVideo) {
    MeetWithSession(pendingSession_, 0, withVideo);
    CHVWndContainer::GetInstance().HideGroupMeetingConfirm(static_cast<IGroupMeetingConfirmSink*>(this));
}

void CMeetingControlUIManager::OnDeclineGroupMeeting() {
    CHVWndContainer::GetInstance().HideGroupMeetingConfirm(static_cast<IGroupMeetingConfirmSink*>(this));
}

int CMeetingControlUIManager::IsMeetingActionBlocked(int64_t number) {
    IHostMeetingControl* control = number ? GetHostMeetingControl() : nullptr;
    return control && control->IsMeetingActionBlocked(number) ? 1 : 0;
}

int CMeetingControlUIManager::JoinMeetingByNumber(int64_t number, const WideText& link) {
    IHostMeetingControl* control = GetHostMeetingControl();
    return control ? control->JoinMeetingByNumber(number, link) : 0;
}

int CMeetingControlUIManager::JoinMeetingByLink(const WideText& idText, const WideText& link, const WideText& passcode) {
    IHostMeetingControl* control = GetHostMeetingControl();
    return control ? control->JoinMeetingByLink(idText, link, passcode) : 0;
}

int CMeetingControlUIManager::JoinCalendarMeeting(int64_t number, const WideText& idText, const WideText& link,
                                                  const WideText& passcode) {
    if (number != 0) return OpenMeetingLink(number, passcode, passcode.IsEmpty() ? 0 : 1);
    return JoinMeetingByLink(idText.IsEmpty() ? link : idText, link, passcode);
}

int CMeetingControlUIManager::OpenJoinMeeting() {
    IHostMeetingControl* control = GetHostMeetingControl();
    return control ? control->OpenJoinMeeting() : 0;
}

int64_t CMeetingControlUIManager::GetCurrentMeetingNumber() {
    IHostMeetingControl* control = GetHostMeetingControl();
    return control ? control->GetMeetingNumber() : 0;
}

int CMeetingControlUIManager::IsMeetingInProgress(int64_t number) {
    IHVPTAppAPI* host = GetHostAppAPI();
    if (!host || number == 0) return 0;
    const int state = host->IsInMeeting();
    return (state == 1 || state == 2) && GetCurrentMeetingNumber() == number ? 1 : 0;
}

int CMeetingControlUIManager::JoinMeetingFromReminder(int64_t number, const WideText& password) {
    return OpenMeetingLink(number, password, password.IsEmpty() ? 0 : 1);
}

int CMeetingControlUIManager::JoinPersonalRoomFromReminder(const WideText& room, const WideText& password) {
    IHostMeetingControl* control = room.IsEmpty() ? nullptr : GetHostMeetingControl();
    return control ? control->JoinMeetingByLink(room, WideText(), password) : 0;
}
