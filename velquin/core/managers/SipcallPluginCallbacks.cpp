// The module's callbacks that the SIP-call plug-in calls. Each answers 0 or
// null when what it needs is missing. Callbacks whose module side is not
// reachable from here yet (the incoming-call manager's device host, the
// chat and emoji-picker objects, the profile card) answer 0 and do nothing.
#include "managers/ptui_sipcall_plugin_manager_impl.h"

#include "container/CHVWndContainer.h"
#include "host/IHVPTAppAPI.h"
#include "mainframe/CMainFrameController.h"
#include "mainframe/CMainFrameDataModel.h"
#include "mainframe/CMainFrameWindow.h"
#include "mainframe/MainFramePages.h"
#include "managers/IPTUIAccountManager.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "windows/CPTAccNotifyWnd.h"

int ptui_sipcall_plugin_manager_impl::PostPhoneStateChanged() {
    return CNotificationCenter::GetInstance().Post(43, 0, 0);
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
int ptui_sipcall_plugin_manager_impl::ShowStartMeetingInSipPrompt() { return 0; }
int ptui_sipcall_plugin_manager_impl::ShowStartMeetingInSipPromptKind7() { return 0; }

int ptui_sipcall_plugin_manager_impl::OnSipCallStateChanged(int flag) {
    if (flag == 0) {
        SetMainFrameCurrentPage(3);
        CHVWndContainer::GetInstance().ShowCurrentTopWindow();
    }
    // The call option goes to the incoming-call manager's device host, which
    // is not reachable from here yet.
    return 1;
}

int ptui_sipcall_plugin_manager_impl::OnCallEvent(int type) {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    switch (type) {
    case 1: return centre.Post(273, 0, 0);
    case 3: return centre.Post(233, 0, 0);
    case 4: return centre.Post(233, 1, 0);
    default: return 0;
    }
}

int ptui_sipcall_plugin_manager_impl::UpdateOptionZeroFlag(int) { return 0; }
int ptui_sipcall_plugin_manager_impl::OnCallAnswered() { return 0; }
int ptui_sipcall_plugin_manager_impl::IncomingCallOperation(INT_PTR) { return 0; }
int ptui_sipcall_plugin_manager_impl::IncomingCallDeviceOperation(INT_PTR) { return 0; }
int ptui_sipcall_plugin_manager_impl::OnIncomingCallEnded(INT_PTR) {
    CNotificationCenter::GetInstance().Send(235, 0, 0);
    return 1;
}
int ptui_sipcall_plugin_manager_impl::MainFrameOperation4(int, int, int, int) { return 0; }
int ptui_sipcall_plugin_manager_impl::MarkConversationRead(const wchar_t*) { return 0; }
int ptui_sipcall_plugin_manager_impl::ShowBuddy(const wchar_t*) { return 0; }
Cmm::CStringT<wchar_t> ptui_sipcall_plugin_manager_impl::GetChatText(int) { return Cmm::CStringT<wchar_t>(); }

int ptui_sipcall_plugin_manager_impl::SendEntryList(const wchar_t* const* entries, int count, int flag) {
    if (!entries || count < 0) return 0;
    std::vector<Cmm::CStringT<wchar_t>> list;
    for (int i = 0; i < count; ++i)
        if (entries[i]) list.emplace_back(entries[i]);
    CNotificationCenter::GetInstance().Send(258, reinterpret_cast<UINT_PTR>(&list), flag ? 1 : 0);
    return 1;
}

int ptui_sipcall_plugin_manager_impl::ShowMainFrameTip(const wchar_t*) { return 0; }
int ptui_sipcall_plugin_manager_impl::CloseMainFrameTip() { return 0; }
int ptui_sipcall_plugin_manager_impl::MainMenuOperation(const int*) { return 0; }
int ptui_sipcall_plugin_manager_impl::GetOptionZeroFlag() { return 0; }
int ptui_sipcall_plugin_manager_impl::ShowProfileCard(const wchar_t*, int) { return 0; }
HWND ptui_sipcall_plugin_manager_impl::GetProfileCardWindow() { return nullptr; }
int ptui_sipcall_plugin_manager_impl::ShowEmojiPicker(HWND) { return 0; }
int ptui_sipcall_plugin_manager_impl::EmojiPickerOperation() { return 0; }
int ptui_sipcall_plugin_manager_impl::StartEmojiHideTimer() { return 0; }
int ptui_sipcall_plugin_manager_impl::StopEmojiHideTimer() { return 0; }
void* ptui_sipcall_plugin_manager_impl::CreateEditInputHandler(HWND) { return nullptr; }
void ptui_sipcall_plugin_manager_impl::DeleteEditInputHandler(void*) {}
void* ptui_sipcall_plugin_manager_impl::CreateEmojiParser() { return nullptr; }
void ptui_sipcall_plugin_manager_impl::DeleteEmojiParser(void*) {}
void* ptui_sipcall_plugin_manager_impl::GetChatUIManagerObject() { return nullptr; }
void* ptui_sipcall_plugin_manager_impl::GetChatDataManagerObject() { return nullptr; }
int ptui_sipcall_plugin_manager_impl::ShowCallToast(const wchar_t*) { return 0; }
int ptui_sipcall_plugin_manager_impl::GetChatDataText(const wchar_t*, Cmm::CStringT<wchar_t>& out) {
    out.Empty();
    return 0;
}
int ptui_sipcall_plugin_manager_impl::GetContactsAnswer(int) { return 0; }
