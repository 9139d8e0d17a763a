#include "InstallerOptions.h"

#include <cwchar>
#include <string>

#include "CommandLine.h"
#include "UiHelpers.h"

namespace {

void TrimPath(CStdString* s) {
    s->TrimLeft();
    s->TrimRight();
    s->TrimLeft(L'"');
    s->TrimRight(L'"');
}

HWND ParseWindow(const std::wstring& text) {
    if (text.empty() || text.find_first_not_of(L"0123456789") != std::wstring::npos) return nullptr;
    return reinterpret_cast<HWND>((UINT_PTR)wcstoull(text.c_str(), nullptr, 10));
}

int ActionCode(const CStdString& action) {
    if (action.IsEmpty()) return 0;
    if (action == L"start") return 1;
    if (action == L"join") return 2;
    return 3;
}

}  // namespace

void InstallerOptions::ParseCommandLine(const wchar_t* commandLine) {
    std::wstring line = commandLine ? commandLine : L"";
    std::vector<CommandArgument> args = SplitCommandLine(line);
    struct Key { const wchar_t* name; CStdString* field; };
    const Key keys[] = {
        {L"cid", &cid}, {L"conf.no", &confNo}, {L"pwd", &pwd}, {L"fbid", &fbid}, {L"token", &token},
        {L"cred", &cred}, {L"action", &action}, {L"zc", &zc}, {L"pk", &pk}, {L"tk", &tk},
        {L"browser", &browser}, {L"url", &url}, {L"bin_home", &binHome}, {L"src_home", &srcHome},
        {L"stype", &stype}, {L"sid", &sid}, {L"token", &launchToken}, {L"uid", &uid}, {L"uname", &uname},
        {L"actionid", &actionId}, {L"conf.mode", &confMode},
    };
    std::wstring v;
    for (const Key& k : keys)
        if (FindOptionValue(line, args, k.name, &v)) *k.field = v.c_str();
    TrimPath(&binHome);
    TrimPath(&srcHome);
    if (!binHome.IsEmpty()) {
        wchar_t longPath[MAX_PATH * 4] = {};
        DWORD n = GetLongPathNameW(binHome, longPath, MAX_PATH * 4);
        if (n > 0 && n < MAX_PATH * 4) binHome = longPath;
    }
    if (FindOptionValue(line, args, L"ipc_wnd", &v)) ipcWindow = ParseWindow(v);
    if (FindOptionValue(line, args, L"install_vs2008", &v)) installRuntime = v == L"true";
    if (FindOptionValue(line, args, L"copy_winhttp", &v)) copyWinHttp = v == L"true";
    if (FindOptionValue(line, args, L"slientmode", &v)) hideWindow = v == L"true";
    actionCode = ActionCode(action);

    // Later switches overwrite earlier ones, in this order.
    command = CMD_INSTALL;
    size_t at = 0;
    if (HasSwitch(args, L"/uninstall")) command = CMD_UNINSTALL;
    if (HasSwitch(args, L"/install_as_admin")) {
        command = CMD_INSTALL;
        asAdmin = 1;
    }
    if (HasSwitch(args, L"/upgrade", &at)) {
        command = CMD_UPGRADE;
        upgradeArgument = at + 9 < line.size() ? line.substr(at + 9).c_str() : L"";
    }
    if (HasSwitch(args, L"/addfwexception")) command = CMD_ADD_FIREWALL;
    if (HasSwitch(args, L"/installservice")) command = CMD_INSTALL_SERVICE;
    if (HasSwitch(args, L"/installpellor")) command = CMD_INSTALL_PELLOR;
    if (!actionId.IsEmpty()) command = CMD_UPGRADE;
    if (HasSwitch(args, L"/repair")) command = CMD_REPAIR;
    if (HasSwitch(args, L"/regpbx")) command = CMD_REGPBX;
    if (HasSwitch(args, L"/regim")) command = CMD_REGIM;
    if (HasSwitch(args, L"/cleanupinstallfolder")) command = CMD_CLEANUP;
}

void InstallerOptions::ResolveOptions(const wchar_t* programFolder) {
    if (browser == L"FF") browserCode = 1;
    else if (browser == L"chrome") browserCode = 2;
    else if (browser == L"IE") browserCode = 3;
    else browserCode = 0;
    if (action == L"start") actionCode = 1;
    else if (action == L"join") actionCode = 2;
    silent = confMode == L"silent";
    if (packageName.IsEmpty()) packageName = L"ZodOriz.cab";
    if (productCode.IsEmpty()) productCode = L"{3A7C1E52-94D0-4B6F-8E21-C05D7F9A4B38}";
    CStdString folder = programFolder ? programFolder : L"";
    if (folder.IsEmpty()) GetModuleFolder(folder);
    if (command == CMD_INSTALL_PELLOR) {
        packagePath = folder + L"Pellor.CAB";
        return;
    }
    for (const wchar_t* name : {packageName.GetData(), L"ZodOriz_Sip.CAB"}) {
        packagePath = folder + name;
        if (GetFileAttributesW(packagePath) != INVALID_FILE_ATTRIBUTES) return;
    }
    packagePath = folder + L"ZodOriz.cab";
}
