// Host application events that open windows or reach the SIP-call plug-in:
// join options and the local recording folder.
#include <shellapi.h>

#include "container/CHVWndContainer.h"
#include "invoke/CMethodInvokeManager.h"
#include "mainframe/firstrun/CFTEWindowEx.h"
#include "utils/UIWindowUtils.h"
#include "invoke/MethodInvoke.h"
#include "managers/ptui_sipcall_plugin_manager.h"
#include "managers/IPTUIAccountManager.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"
#include "shell/ExternalOpener.h"
#include "strings/ResourceStrings.h"

int CHVPTUI::IsSipPluginIdle() {
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    return sip && sip->PassThrough3() == 0 ? 1 : 0;
}

// The plug-in's place 3 answers 0 while it holds a call, and 1 without a
// ready plug-in (the same test as IsSipPluginIdle, whose name is the host's).
bool CHVPTUI::IsSipPluginBusy() { return IsSipPluginIdle() != 0; }

bool CHVPTUI::IsSipCallAvailable() {
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    return sip && sip->IsCallAvailable();
}

int CHVPTUI::GetSipPluginState() {
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    return sip ? sip->IsSipPhoneUsable() : 0;
}

void CHVPTUI::OnSignInRequestForId(const WideText& id) {
    if (accountManager_ && accountManager_->IsSignedIn()) accountManager_->SignOut(WideText());
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (CFTEWindowEx* firstRun = container.GetFirstRunWindow()) {
        firstRun->SetInputPanelId(id);
        ForceForegroundWindow(container.GetTopWindowHandle(2), true);
    }
}

void CHVPTUI::OnJoinOptionPrompt(const WideText& target, int32_t allowSecondOption, const WideText& oldName,
                                 const WideText& newName) {
    if (target.IsEmpty()) return;
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    container.HideFirstRunWindow();
    container.HideMainFrame();
    JoinOptionParams params;
    params.caption = LoadResString(8015);
    params.title.Format(LoadResString(33372).GetString(), oldName.GetString());
    WideText sub = LoadResString(33373);
    sub.Replace(L"%1", oldName.GetString());
    sub.Replace(L"%2", newName.GetString());
    params.description = sub;
    params.commandText = target;
    params.firstButton = LoadResString(33374);
    if (allowSecondOption) params.secondButton = LoadResString(33375);
    container.ShowJoinOptionWindow(params);
}

void CHVPTUI::OnOpenLocalRecordingFolder(const OpenLocalRecordingFolderParam_s& record) {
    PostMethodInvoke(GetMethodInvokeWnd(),
                     NewMethodInvoke<OpenLocalRecordingFolderParam_s>(this, &CHVPTUI::OpenLocalRecordingFolder, record));
}

void CHVPTUI::OpenLocalRecordingFolder(OpenLocalRecordingFolderParam_s record) {
    if (record.folder.IsEmpty()) return;
    const DWORD attributes = GetFileAttributesW(record.folder.GetString());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        OpenLocalPath(record.folder);
        return;
    }
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    container.ShowCurrentTopWindow();
    wchar_t computer[1024] = {};
    DWORD size = 1023;
    GetComputerNameW(computer, &size);
    tagSimpleDlgParams params;
    params.parent = container.GetMainFrameHwnd();
    params.caption = LoadResString(8015);
    params.firstButton = LoadResString(6016);
    params.iconImage = L"res='NPT_CHAT_ICON_WARNING.SVG|x3.5' restype='QPIMGRES' valign='center' halign='center'";
    params.topmost = 1;
    if (record.computerName.CompareNoCase(computer) != 0) {
        params.description = LoadResString(21004);
    } else {
        params.title = LoadResString(21002);
        params.description = LoadResString(21003);
    }
    container.ShowSimpleDialog(params);
}
