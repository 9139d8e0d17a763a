// The module's callbacks that the SIP-call plug-in calls. Each answers 0 or
// null when what it needs is missing. Callbacks whose module side does not
// exist yet (the incoming-call manager's device host, the edit-input
// handler, the emoji picker's own timers, the operations the plug-in's
// table leaves unnamed) answer 0 and do nothing.
#include "managers/ptui_sipcall_plugin_manager_impl.h"
#include "chat/services/ChatPayloads.h"

#include <new>

#include "chat/page/CChatProfileCardWnd.h"
#include "chat/popups/CEmojiSelectWnd.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/CTextMsgEmojiParser.h"
#include "chat/services/IPTUIIMPresenceManager.h"
#include "container/CHVWndContainer.h"
#include "host/IHVPTAppAPI.h"
#include "mainframe/main/CMainFrameController.h"
#include "menus/CMainMenuController.h"
#include "mainframe/main/CMainFrameDataModel.h"
#include "mainframe/main/CMainFrameWindow.h"
#include "mainframe/main/MainFramePages.h"
#include "managers/IPTUIAccountManager.h"
#include "notification/CNotificationCenter.h"
#include "notify/CToasterManager.h"
#include "notify/InComingCallMgr.h"
#include "notify/ShellServices.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"
#include "utils/UIWindowUtils.h"
#include "windows/CPTAccNotifyWnd.h"

int ptui_sipcall_plugin_manager_impl::PostPhoneStateChanged() {
    return CNotificationCenter::GetInstance().Post(NotifyCode::UnreadChanged, 0, 0);
}

HWND ptui_sipcall_plugin_manager_impl::GetMainWindow() { return GetMainFrameHwnd(); }

int ptui_sipcall_plugin_manager_impl::ShowMainWindowMinimized() {
    CMainFrameController* frame = GetMainFrameController();
    return frame && frame->ShowMainFrameMinimized() ? 1 : 0;
}

DuiLib::CPaintManagerUI* ptui_sipcall_plugin_manager_impl::GetMainPaintManager() {
    CMainFrameWindow* window = GetMainFrameWindow();
    return window ? window->GetPaintManager() : nullptr;
}

int ptui_sipcall_plugin_manager_impl::IsDefaultLayoutMode() {
    CMainFrameDataModel* model = GetDataModel2();
    return !model || model->GetLayoutMode() == 0 ? 1 : 0;
}

int ptui_sipcall_plugin_manager_impl::GetCurrentPage() {
    CMainFrameDataModel* model = GetDataModel2();
    return model ? model->GetCurrentPage() : 0;
}

int ptui_sipcall_plugin_manager_impl::GetPreviousPage() {
    CMainFrameDataModel* model = GetDataModel2();
    return model ? model->GetPreviousPage() : 1;
}

int ptui_sipcall_plugin_manager_impl::MainFrameOperation(int) { return 0; }

int ptui_sipcall_plugin_manager_impl::IsSignedIn() {
    IPTUIAccountManager* account = GetAccountUIManager();
    return account ? account->IsSignedIn() : 0;
}

IHVPTAppAPI* ptui_sipcall_plugin_manager_impl::GetHostAppAPI() { return ::GetHostAppAPI(); }

int ptui_sipcall_plugin_manager_impl::ShowCurrentTopWindow() {
    CHVWndContainer::GetInstance().ShowCurrentTopWindow();
    return 1;
}

int ptui_sipcall_plugin_manager_impl::AnnounceText(const wchar_t* text) {
    return text && ::AnnounceText(text) ? 1 : 0;
}

int ptui_sipcall_plugin_manager_impl::SetLayoutMode(int invertedFlag) {
    SetMainFrameLayoutMode(invertedFlag ? 0 : 1);
    return 1;
}

int ptui_sipcall_plugin_manager_impl::StartScreenCapture(int mode) {
    CHVWndContainer::GetInstance().StartScreenCapture(mode);
    return 1;
}

Cmm::CStringT<wchar_t> ptui_sipcall_plugin_manager_impl::GetMessengerText(int) { return Cmm::CStringT<wchar_t>(); }
int ptui_sipcall_plugin_manager_impl::ShowStartMeetingInSipPrompt(const char* narrowText, const wchar_t* text,
                                                                  int value) {
    CHVWndContainer::GetInstance().ShowSipPluginPrompt(Cmm::CStringT<char>(narrowText ? narrowText : ""),
                                                       Cmm::CStringT<wchar_t>(text ? text : L""), value);
    return 1;
}

int ptui_sipcall_plugin_manager_impl::ShowStartMeetingInSipPromptKind7(const wchar_t* textA, const wchar_t* textB) {
    CHVWndContainer::GetInstance().ShowSipPluginPromptEx(Cmm::CStringT<wchar_t>(textA ? textA : L""),
                                                         Cmm::CStringT<wchar_t>(textB ? textB : L""));
    return 1;
}

int ptui_sipcall_plugin_manager_impl::OnSipCallStateChanged(int flag) {
    if (flag == 0) {
        SetMainFrameCurrentPage(MainFramePage::Phone);
        CHVWndContainer::GetInstance().ShowCurrentTopWindow();
    }
    if (InComingCallMgr* calls = GetInComingCallMgr()) calls->UpdateDeviceOption();
    return 1;
}

int ptui_sipcall_plugin_manager_impl::OnCallEvent(int type) {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    switch (type) {
    case 1: return centre.Post(NotifyCode::SipPluginDetach, 0, 0);
    case 3: return centre.Post(NotifyCode::SipPluginViewAttached, 0, 0);
    case 4: return centre.Post(NotifyCode::SipPluginViewAttached, 1, 0);
    default: return 0;
    }
}

int ptui_sipcall_plugin_manager_impl::UpdateOptionZeroFlag(int) { return 0; }
int ptui_sipcall_plugin_manager_impl::OnCallAnswered() {
    // A call answered wakes a display that went to sleep.
    GetShellServices().MoveMouseByZero();
    if (InComingCallMgr* calls = GetInComingCallMgr()) calls->UpdateDeviceOption();
    // A call runs now, whatever the host says yet.
    CHVPTUI* ui = GetHVPTUI();
    return ui ? ui->SignalRunningEvent(1) : 0;
}
// A SIP call comes in: ringing meeting calls are declined for it.
int ptui_sipcall_plugin_manager_impl::IncomingCallOperation(INT_PTR) {
    InComingCallMgr* calls = GetInComingCallMgr();
    if (!calls) return 0;
    calls->DeclineAllForSipCall();
    return 1;
}
// The SIP call's device state changed: the headset follows.
int ptui_sipcall_plugin_manager_impl::IncomingCallDeviceOperation(INT_PTR) {
    InComingCallMgr* calls = GetInComingCallMgr();
    if (!calls) return 0;
    calls->UpdateDeviceOption();
    return 1;
}
int ptui_sipcall_plugin_manager_impl::OnIncomingCallEnded(INT_PTR) {
    CNotificationCenter::GetInstance().Send(NotifyCode::SipCallStateChanged, 0, 0);
    return 1;
}
int ptui_sipcall_plugin_manager_impl::MainFrameOperation4(int, int, int, int) { return 0; }
int ptui_sipcall_plugin_manager_impl::MarkConversationRead(const wchar_t* sessionId) {
    CChatSessionService* service = GetChatSessionService();
    if (!service || !sessionId || !*sessionId) return 0;
    const int marked = service->MarkSessionRead(sessionId) ? 1 : 0;
    CNotificationCenter::GetInstance().Post(NotifyCode::SessionListChanged, 0, 0);
    return marked;
}

int ptui_sipcall_plugin_manager_impl::GetBuddyPresence(const wchar_t* buddyId) {
    IPTUIIMPresenceManager* presence = GetChatSubManager1();
    CChatSessionService* service = GetChatSessionService();
    IHostBuddy* buddy = service && buddyId && *buddyId ? service->GetBuddyByJid(buddyId) : nullptr;
    return presence && buddy ? presence->GetBuddyPresence(buddy) : -1;
}

Cmm::CStringT<wchar_t> ptui_sipcall_plugin_manager_impl::GetPresenceText(int state) {
    IPTUIIMPresenceManager* presence = GetChatSubManager1();
    return presence ? presence->GetPresenceText(state) : Cmm::CStringT<wchar_t>();
}

int ptui_sipcall_plugin_manager_impl::SendEntryList(const wchar_t* const* entries, int count, int flag) {
    if (!entries || count < 0) return 0;
    std::vector<Cmm::CStringT<wchar_t>> list;
    for (int i = 0; i < count; ++i)
        if (entries[i]) list.emplace_back(entries[i]);
    SendRecord<NotifyCode::SubscribePresence>(list, flag ? 1 : 0);
    return 1;
}

int ptui_sipcall_plugin_manager_impl::ShowMainFrameTip(const wchar_t* text, const wchar_t* key) {
    if (!text || !*text || !GetMainFrameHwnd()) return 0;
    // Closable, and stays until the plug-in closes it by its key.
    CHVWndContainer::GetInstance().ShowMainFrameTipX(text, 0, 0, Cmm::CStringT<wchar_t>(), 0, nullptr,
                                                     Cmm::CStringT<wchar_t>(key ? key : L""), 1, 0);
    return 1;
}

int ptui_sipcall_plugin_manager_impl::CloseMainFrameTip(const wchar_t* key) {
    if (!key || !*key) return 0;
    CHVWndContainer::GetInstance().CloseMainFrameTipX(key);
    return 1;
}
int ptui_sipcall_plugin_manager_impl::MainMenuOperation(const int* record) {
    CMainMenuController* menu = GetMainMenuController();
    return menu ? menu->OnPluginOperation(record) : 0;
}
int ptui_sipcall_plugin_manager_impl::GetOptionZeroFlag() { return 0; }
int ptui_sipcall_plugin_manager_impl::ShowProfileCard(const wchar_t* buddyId, int show, const RECT* anchor) {
    if (!buddyId || !*buddyId) return 0;
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (!show) {
        container.CloseHoverProfileCardFor(buddyId);
        return 1;
    }
    if (!anchor) return 0;
    container.ShowHoverProfileCard(buddyId, nullptr, *anchor, 0, 0);
    return 1;
}

HWND ptui_sipcall_plugin_manager_impl::GetProfileCardWindow() {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    CChatProfileCardWnd* card = container.IsHoverProfileCardVisible() ? container.GetHoverProfileCard() : nullptr;
    return card ? card->GetHWND() : nullptr;
}

int ptui_sipcall_plugin_manager_impl::ShowEmojiPicker(DuiLib::CPaintManagerUI* paintManager, int a, int b, int c,
                                                      int d, int flag) {
    if (!paintManager) return 0;
    CHVWndContainer::GetInstance().ShowEmojiPicker(paintManager, a, b, c, d, flag);
    return 1;
}
// The picker the plug-in opened: hidden, or its hover timer started or
// stopped as the plug-in's button sees the mouse. 0 without a picker.
int ptui_sipcall_plugin_manager_impl::EmojiPickerOperation() {
    CEmojiSelectWnd* picker = CHVWndContainer::GetInstance().GetEmojiPicker();
    if (!picker) return 0;
    picker->Hide();
    return 1;
}
int ptui_sipcall_plugin_manager_impl::StartEmojiHideTimer() {
    CEmojiSelectWnd* picker = CHVWndContainer::GetInstance().GetEmojiPicker();
    if (!picker) return 0;
    picker->StartHideTimer();
    return 1;
}
int ptui_sipcall_plugin_manager_impl::StopEmojiHideTimer() {
    CEmojiSelectWnd* picker = CHVWndContainer::GetInstance().GetEmojiPicker();
    if (!picker) return 0;
    picker->StopHideTimer();
    return 1;
}
void* ptui_sipcall_plugin_manager_impl::CreateEditInputHandler(HWND) { return nullptr; }
void ptui_sipcall_plugin_manager_impl::DeleteEditInputHandler(void*) {}
void* ptui_sipcall_plugin_manager_impl::CreateEmojiParser() { return new (std::nothrow) CTextMsgEmojiParser(); }
void ptui_sipcall_plugin_manager_impl::DeleteEmojiParser(void* parser) {
    delete static_cast<CTextMsgEmojiParser*>(parser);
}
void* ptui_sipcall_plugin_manager_impl::GetChatUIManagerObject() { return GetChatUIManagerImpl(); }
void* ptui_sipcall_plugin_manager_impl::GetChatDataManagerObject() { return GetChatDataManager(); }

int ptui_sipcall_plugin_manager_impl::ShowCallToast(const wchar_t* text) {
    if (!text || !*text) return 0;
    ToastRequest toast;
    toast.key = L"sipcall";
    toast.text = text;
    toast.kind = 2;
    ShowToaster(GetToasterList(), std::move(toast));
    ShowMainWindowMinimized();
    // The chat UI manager's step after the toast is not named for it yet.
    return 1;
}
int ptui_sipcall_plugin_manager_impl::GetChatDataText(const wchar_t*, Cmm::CStringT<wchar_t>& out) {
    out.Empty();
    return 0;
}
int ptui_sipcall_plugin_manager_impl::GetContactsAnswer(int) { return 0; }
