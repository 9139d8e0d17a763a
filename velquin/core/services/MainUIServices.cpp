#include "services/MainUIServices.h"

#include "Cmm/CmmConvert.h"
#include "chat/services/ISessionService.h"
#include "container/CHVWndContainer.h"
#include "controls/ModuleWindowCycle.h"
#include "host/ICmmConfMgrAPI.h"
#include "host/IHVPTAppAPI.h"
#include "notify/CNotifyIconMgr.h"
#include "ptui/CHVPTUI.h"
#include "ptui/JumpList.h"
#include "ptui/SinkNotify.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

namespace {

// The host's error codes that have a message of their own.
constexpr int kHostErrorUpdateRequired = 8;
constexpr int kHostErrorNotAllowed = 14;  // "Your account cannot do that right now."

// The host operation's answer, or `none` without the host API.
template <class Get, class R = decltype(std::declval<Get>()(std::declval<IHVPTAppAPI*>()))>
R AskHost(Get get, R none = R()) {
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    return host ? get(host) : none;
}

ICmmConfMgrAPI* ConfAPI() {
    CHVPTUI* ui = GetHVPTUI();
    return ui ? ui->GetConfMgrAPI() : nullptr;
}

using WideText = Cmm::CStringT<wchar_t>;

WideText Trimmed(WideText text) {
    text.Trim();
    return text;
}

// The name a meeting scheduled for `userId` is named after: the scheduled
// user's first and last name, else their e-mail; empty when not found.
WideText ScheduleForName(IHVPTAppAPI* host, const WideText& userId) {
    for (int i = 0, n = host->GetScheduleForCount(); i < n; ++i) {
        tagHVScheduleForUser user;
        if (!host->GetScheduleForUser(i, user) || user.email.CompareNoCase(userId.GetString()) != 0) continue;
        WideText name = Trimmed(Trimmed(user.firstName) + L" " + Trimmed(user.lastName));
        return name.IsEmpty() ? Trimmed(user.email) : name;
    }
    return WideText();
}

void DefaultTopic(const WideText* userId, WideText& out) {
    out = WideText();
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    if (!host) return;
    IHVUserProfile* profile = host->GetCurrentUserProfile();
    const WideText personal = profile ? profile->GetPersonalTopic() : WideText();
    if (!personal.IsEmpty()) {
        out = personal;
        return;
    }
    const WideText name = userId && !userId->IsEmpty() ? ScheduleForName(host, *userId) : host->GetMyDisplayName();
    if (name.IsEmpty()) {
        out = LoadResString(167);
        return;
    }
    const wchar_t last = name[name.GetLength() - 1];
    out.Format(LoadResString(last == L's' || last == L'S' ? 166 : 165).GetString(), name.GetString());
}

}  // namespace

IHVPTAppAPI* GetHostAppAPIFromUI() {
    CHVPTUI* ui = GetHVPTUI();
    return ui ? ui->GetHostAPI() : nullptr;
}

ns_qumo_messager::IQumoMessenger* GetHostMessengerFromUI() {
    return AskHost([](IHVPTAppAPI* h) { return h->GetMessenger(); });
}
ns_qumo_messager::IHostStickerService* GetHostStickerServiceFromUI() {
    return AskHost([](IHVPTAppAPI* h) { return h->GetStickerService(); });
}
IHVFileObjectProvider* GetHostAppAPISlot22FromUI() {
    return AskHost([](IHVPTAppAPI* h) { return h->GetFileObjectProvider(); });
}
IHVFilePathQuery* GetHostAppAPISlot23FromUI() {
    return AskHost([](IHVPTAppAPI* h) { return h->GetFilePathQuery(); });
}
bool IsPathRefusedBy(IHVFilePathQuery* policy, const wchar_t* path) {
    if (!policy) return false;
    const Cmm::CStringT<wchar_t> text(path ? path : L"");
    return policy->IsPathCovered(text) && !policy->IsPathAllowed(text);
}
bool IsHostSlot23Pending(const wchar_t* path) { return IsPathRefusedBy(GetHostAppAPISlot23FromUI(), path); }
IHVChatContentService* GetHostAppAPISlot24FromUI() {
    return AskHost([](IHVPTAppAPI* h) { return h->GetChatContentService(); });
}
IHVChatObject* GetHostChatObjectFromUI() {
    return AskHost([](IHVPTAppAPI* h) { return h->GetChatObject(); });
}
IHVChatViewSettings* GetHostAppAPISlot26FromUI() {
    return AskHost([](IHVPTAppAPI* h) { return h->GetChatViewSettings(); });
}
IHVAppTemplateService* GetHostAppAPISlot30FromUI() {
    return AskHost([](IHVPTAppAPI* h) { return h->GetAppTemplateService(); });
}
IHVPresenceService* GetHostAppAPISlot31FromUI() {
    return AskHost([](IHVPTAppAPI* h) { return h->GetPresenceService(); });
}
ns_qumo_messager::ICommonAppService* GetCommonAppServiceFromUI() {
    return AskHost([](IHVPTAppAPI* h) { return h->GetCommonAppService(); });
}
IHVInvitationParser* GetHostAppAPISlot25FromUI() {
    return AskHost([](IHVPTAppAPI* h) { return h->GetInvitationParser(); });
}
IHVCallHistory* GetCallHistoryFromUI() {
    return AskHost([](IHVPTAppAPI* h) { return h->GetCallHistory(); });
}
int IsHostAppAPIReady() {
    return AskHost([](IHVPTAppAPI* h) { return h->IsReady(); });
}
int GetHostLoginState() {
    return AskHost([](IHVPTAppAPI* h) { return h->GetLoginState(); }, 102);
}
int IsMessengerEnabledFromUI() {
    return AskHost([](IHVPTAppAPI* h) { return h->IsMessengerEnabled(); });
}
IHVIncomingCallHandler* GetIncomingCallHelper() {
    ICmmConfMgrAPI* conf = ConfAPI();
    return conf ? conf->GetIncomingCallHandler() : nullptr;
}
IHVConfRecording* GetConfRecordingObject() {
    ICmmConfMgrAPI* conf = ConfAPI();
    return conf ? conf->GetRecordingObject() : nullptr;
}
HWND GetTrayOwnerHwnd() {
    CHVPTUI* ui = GetHVPTUI();
    CNotifyIconMgr* tray = ui ? ui->GetNotifyIconMgr() : nullptr;
    const HWND window = tray ? tray->GetHwnd() : nullptr;
    return window && IsWindow(window) ? window : nullptr;
}

ns_qumo_messager::IQumoContactEntry* FindSessionByJid(const WideText& id) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    if (id.IsEmpty() || !messenger) return nullptr;
    if (ns_qumo_messager::IQumoContactEntry* entry = messenger->FindSessionEntry(id)) return entry;
    ns_qumo_messager::IQumoBuddyFinder* finder = messenger->GetBuddyFinder();
    return finder ? finder->FindEntry(id) : nullptr;
}

void ShowInviteFromPending(INT_PTR value) {
    CHVPTUI* ui = GetHVPTUI();
    if (!ui) return;
    const ConfInvitationRecord& invite = ui->GetPendingInvitation();
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (invite.kind == 99) return container.CloseInviteDialog();
    container.ShowInviteDialog(reinterpret_cast<HWND>(value), invite.text, invite.first, invite.second, invite.kind);
}

void ShowProxySettingsFromPending() {
    CHVPTUI* ui = GetHVPTUI();
    if (!ui) return;
    const ProxyRequestRecord& proxy = ui->GetPendingProxyRequest();
    CHVWndContainer::GetInstance().ShowProxySettingsWindow(GetTrayOwnerHwnd(), proxy.text, proxy.value, proxy.detail);
}

void CloseInviteAndNotify() {
    sinknotify::Post(NotifyCode::MeetingWindowsClosed);
    CHVWndContainer::GetInstance().CloseInviteDialog();
}

void ShowMessageForKind(const HostMessageKindRecord& record) {
    if (record.kind == 0) return;
    const int id = record.kind == 1 ? 5076 : record.kind == 2 ? 5077 : record.kind == 4 ? 1014 : 5078;
    CHVWndContainer::GetInstance().ShowMessageBoxById(nullptr, id, record.data);
}

void ShowHostErrorCode(int code) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    switch (code) {
    case 0: break;
    case kHostErrorUpdateRequired:
        if (CHVPTUI* ui = GetHVPTUI()) ui->ShowUpdateWindowFromHost();
        break;
    case kHostErrorNotAllowed: container.ShowMessageBoxById(container.GetMainFrameHwnd(), 1014, 0); break;
    default: container.ShowMessageBox1032(container.GetMainFrameHwnd(), code); break;
    }
}

void ReportReturnToMeeting() {
    if (IHVPTAppAPI* host = GetHostAppAPIFromUI()) host->ReturnToMeeting(WideText(), L"Return to conference from context menu.");
}

void LoadStringId4001(WideText& out) {
    out = LoadResString(4001);
}

bool CanOpenChat(const WideText& id) {
    if (!IsHostAppAPIReady()) return false;
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    if (!messenger || messenger->GetMode() == 2) return false;
    ISessionService* sessions = GetChatSubManager2();
    return sessions && !sessions->IsBuddyType2(id);
}

void GetDefaultMeetingTopic(WideText& out) {
    DefaultTopic(nullptr, out);
}

void GetDefaultMeetingTopicFor(const WideText& userId, WideText& out) {
    DefaultTopic(&userId, out);
}

void StartPublicRoomSearch(const WideText& key) {
    CHVPTUI* ui = GetHVPTUI();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    ns_qumo_messager::IQumoPublicRoomSearch* search = messenger ? messenger->GetPublicRoomSearch() : nullptr;
    if (!ui || !search) return;
    if (search->IsSearching()) {
        search->CancelSearch();
        search->Reset(0);
    }
    const WideText trimmed = Trimmed(key);
    ui->SetPublicRoomSearchKey(trimmed);
    search->SetSink(ui);
    search->StartSearch(Cmm::W2UTF8(trimmed), 256);
}

void ActivateNextModuleWindow(int direction) {
    const HWND foreground = GetForegroundWindow();
    const HWND invite = CHVWndContainer::GetInstance().GetInviteDialogHwnd();
    if (foreground && foreground == invite) return;
    const HWND next = FindNextModuleWindow(foreground, direction != 0);
    if (next && next != foreground) SetForegroundWindow(next);
}

bool GetLocalizedAppName(WideText& out, int flag) {
    CHVPTUI* ui = GetHVPTUI();
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    out = WideText();
    if (!ui || !host) return false;
    const int language = ui->GetUILanguage();
    uint32_t option = 0x14;
    if (language != 2052 && language != 3076) option += 1;
    if (flag == 0) option += 2;
    out = host->GetProductText(option);
    return !out.IsEmpty();
}

int HasNoActionSwitch() {
    return StartedWithActionArgument() ? 0 : 1;
}

A2BT::A2BT(const wchar_t* text) {
    if (text) Cmm::CStringT<char>::operator=(Cmm::W2UTF8(text));
}

BT2W::BT2W(const char* text) {
    if (text) Cmm::CStringT<wchar_t>::operator=(Cmm::UTF82W(text));
}
