// Whether a local or network path can be reached, without touching it: the
// path is only classified against the drive type and the connected shares.
#include <winnetwk.h>

#include "Cmm/CmmClock.h"
#include "chat/page/CChatMsgController.h"
#include "chat/services/IPTUIChatManager.h"
#include "chat/services/ISessionService.h"
#include "container/CHVWndContainer.h"
#include "ptui/DialogCommands.h"
#include "registry/PTUIAccessors.h"
#include "sinks/MessengerHostRecords.h"
#include "ptui/CHVPTUI.h"
#include "strings/ResourceStrings.h"
#include "utils/WindowsVersion.h"

namespace {
constexpr uint32_t kShareCacheMs = 30000;

bool StartsWithNoCase(const WideText& text, const WideText& prefix) {
    return !prefix.IsEmpty() && text.Left(prefix.GetLength()).CompareNoCase(prefix.GetString()) == 0;
}

// "\\server\" of a "\\server\share..." name; empty when there is none.
WideText ShareRoot(const wchar_t* remote) {
    if (!remote || remote[0] != L'\\' || remote[1] != L'\\') return WideText();
    const wchar_t* end = wcschr(remote + 2, L'\\');
    if (!end) return WideText();
    return WideText(remote).Left(static_cast<int>(end - remote) + 1);
}
}  // namespace

int CHVPTUI::IsPathReachableBeforeWindows7(const WideText& localPath) {
    if (localPath.IsEmpty()) return 0;
    return localPath.Left(2) == L"\\\\" ? 0 : 1;
}

int CHVPTUI::IsPathReachable(const WideText& localPath) {
    if (localPath.IsEmpty()) return 0;
    // Before Windows 7 no share is looked at: only network names are refused.
    if (!IsWindows7OrGreater()) return IsPathReachableBeforeWindows7(localPath);
    if (localPath.Left(2) == L"\\\\") return IsOnConnectedShare(localPath) ? 1 : 0;
    const WideText root = localPath.Left(2) + L"\\";
    if (GetDriveTypeW(root.GetString()) != DRIVE_REMOTE) return 1;
    union {
        UNIVERSAL_NAME_INFOW info;
        BYTE bytes[MAX_PATH];
    } buffer = {};
    DWORD size = MAX_PATH;
    if (WNetGetUniversalNameW(localPath.GetString(), UNIVERSAL_NAME_INFO_LEVEL, &buffer, &size) != NO_ERROR)
        return 0;
    const wchar_t* universal = buffer.info.lpUniversalName;
    if (!universal || !*universal) return 0;
    return IsOnConnectedShare(WideText(universal)) ? 1 : 0;
}

bool CHVPTUI::IsOnConnectedShare(const WideText& path) {
    // Unsigned difference: the tick counter's wrap does no harm.
    const uint32_t now = Cmm::GetTickCount32();
    if (!shareRootsLoaded_ || static_cast<uint32_t>(now - static_cast<uint32_t>(networkNamesRefreshed_)) > kShareCacheMs) {
        shareRootsLoaded_ = true;
        networkNamesRefreshed_ = now;
        networkNames_.clear();
        RefreshShareRoots();
    }
    for (const WideText& root : networkNames_) {
        if (StartsWithNoCase(path, root)) return true;
    }
    return false;
}

void CHVPTUI::RefreshShareRoots() {
    HANDLE enumeration = nullptr;
    if (WNetOpenEnumW(RESOURCE_CONNECTED, RESOURCETYPE_ANY, 0, nullptr, &enumeration) != NO_ERROR) return;
    const DWORD bufferSize = 16384;
    HGLOBAL memory = GlobalAlloc(GPTR, bufferSize);
    if (memory) {
        DWORD count = static_cast<DWORD>(-1);
        DWORD size = bufferSize;
        auto* resources = static_cast<NETRESOURCEW*>(memory);
        if (WNetEnumResourceW(enumeration, &count, resources, &size) == NO_ERROR) {
            for (DWORD i = 0; i < count; ++i) {
                const WideText root = ShareRoot(resources[i].lpRemoteName);
                if (!root.IsEmpty()) networkNames_.push_back(root);
            }
        }
        GlobalFree(memory);
    }
    WNetCloseEnum(enumeration);
}

// A message that failed to send: the open conversation is told, else a tip
// under the main frame names the conversation.
void CHVPTUI::OnSessionMessageFailed(const void* record, const void* message) {
    IPTUIChatManager* chat = GetChatUIManager();
    ISessionService* sessions = GetChatSubManager2();
    if (!record || !chat || !sessions) return;
    const auto& session = *static_cast<const ns_qumo_messager::qSessionRefRecord*>(record);
    if (!sessions->KnowsSession(session.id, 0)) return;
    if (!chat->IsCurrentSession(session.id) && !chat->IsSessionOpen(session.id)) {
        WideText name;
        sessions->GetDisplayName(name, session.id, 0);
        WideText text;
        text.Format(LoadResString(sessions->IsGroupSession(session.id) ? 15324 : 15325).GetString(), name.GetString());
        CHVWndContainer::GetInstance().ShowMainFrameTipX(text, 2, 0, WideText(), 0, nullptr, WideText(), 1, 0);
        return;
    }
    if (auto* host = dynamic_cast<CChatMsgController*>(chat->GetSessionHost(session.id))) host->OnMessageSendFailed(message, session.second);
}

void CHVPTUI::OnUpgradeRequired() {
    tagSimpleDlgParams params;
    params.parent = CHVWndContainer::GetInstance().GetMainFrameHwnd();
    params.caption = LoadResString(8015);
    params.title = LoadResString(39040);
    params.description = LoadResString(39039);
    params.firstButton = LoadResString(39037);
    params.firstCommand = DlgCmd::ConfirmUpgrade;
    params.secondButton = LoadResString(39038);
    CHVWndContainer::GetInstance().ShowSimpleDialog(params);
}
