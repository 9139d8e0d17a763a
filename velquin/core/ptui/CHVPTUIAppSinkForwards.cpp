// Host sink operations whose work belongs to other parts of the module: the
// invite dialog, the incoming-call window, the SIP-call plug-in, the
// code-snippet editor, the device list and the first-run window. Each is
// looked up when the call comes; a missing one makes the call a no-op.
#include "chat/popups/CSourceCodeEditMgr.h"
#include "contacts/invite/CInviteToJoinDlgEx.h"
#include "container/CHVWndContainer.h"
#include "host/ICmmConfMgrAPI.h"
#include "mainframe/firstrun/CFTEWindowEx.h"
#include "managers/IPTUIDeviceListManager.h"
#include "managers/ptui_sipcall_plugin_manager.h"
#include "notify/InComingCallMgr.h"
#include "ptui/CHVPTUI.h"
#include "ptui/SinkNotify.h"
#include "registry/PTUIAccessors.h"
#include "sinks/AppEvents.h"
#include "utils/UIWindowUtils.h"

using namespace sinknotify;

namespace {
UINT_PTR U(int32_t v) { return static_cast<UINT_PTR>(v); }
}  // namespace

void CHVPTUI::OnInviteDialogValue(INT_PTR, INT_PTR, int32_t value, int32_t flag) {
    if (!flag) return;
    if (CInviteToJoinDlgEx* invite = CHVWndContainer::GetInstance().GetInviteDialog()) invite->SetHostValue(value);
}

void CHVPTUI::OnCallDeviceEvent(int32_t type, int* value, INT_PTR) {
    if (!value || (type != CallDeviceEvent::CallWindowValue && type != CallDeviceEvent::DeviceValue)) return;
    InComingCallMgr* calls = GetInComingCallMgr();
    const bool window = calls && calls->HasDeviceHost();
    if (type == CallDeviceEvent::CallWindowValue) {
        if (window) calls->PassToCallWindow(*value);
        return;
    }
    if (window) {
        calls->SetCallWindowValue(*value);
        if (*value != 0) calls->RunCallWindowShowStep();
    }
    if (IHVIncomingCallHandler* handler = confApi_ ? confApi_->GetIncomingCallHandler() : nullptr)
        handler->OnCallDeviceValue(*value);
}

// The SIP-call plug-in answers the host's plug-in questions; 0 without it.
// The host's record, address and request id arrive as pointers.
int64_t CHVPTUI::SipPluginQueryPair(INT_PTR value, INT_PTR record) {
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    return sip ? sip->OnSipRecord(static_cast<UINT_PTR>(value), reinterpret_cast<const void*>(record)) : 0;
}

int CHVPTUI::SipPluginQueryFive(INT_PTR v1, INT_PTR address, INT_PTR v3, INT_PTR requestId, INT_PTR failed) {
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    return sip ? sip->OnPackageAddress(v1, reinterpret_cast<const wchar_t*>(address), v3,
                                       reinterpret_cast<const wchar_t*>(requestId), failed)
               : 0;
}

int CHVPTUI::SipPluginQueryThree(INT_PTR requestId, INT_PTR v2, INT_PTR failed) {
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    return sip ? sip->OnPackageDownloaded(reinterpret_cast<const wchar_t*>(requestId), v2, failed) : 0;
}

int CHVPTUI::OnCodeSnippetFileResult(INT_PTR, const WideText& content, INT_PTR, const WideText& requestId,
                                     int32_t result) {
    CSourceCodeEditMgr& editor = CSourceCodeEditMgr::GetInstance();
    if (requestId.CompareNoCase(editor.pendingRequestId.GetString()) != 0) return 0;
    editor.pendingRequestId = WideText();
    if (result == 0) editor.resultText = content;
    Send(NotifyCode::CodeSnippetComponentAnswer, U(result));
    return 1;
}

void CHVPTUI::OnDeviceSignOutResult(const WideText& text, int32_t failureFlag) {
    if (IPTUIDeviceListManager* devices = GetDeviceListManager()) devices->PostSignOutResult(text, failureFlag, 1);
}

void CHVPTUI::ShowFirstRunPageNine() {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    CFTEWindowEx* firstRun = container.GetFirstRunWindow();
    if (!firstRun) return;
    firstRun->SwitchToPage(FirstRunPage::Age);
    ForceForegroundWindow(container.GetTopWindowHandle(2), true);
}
