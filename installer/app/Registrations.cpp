#include "Registrations.h"

#include <string>

#include "InstallBackup.h"
#include "InstallerLog.h"
#include "PublisherCheck.h"

const wchar_t kProductVersion[] = L"1.0.0.0";
const wchar_t kMakerWebAddress[] = L"https://kovrano.example.com";
const wchar_t kPluginId[] = L"@kovrano.example.com/KovranoPlugin";

namespace {

const REGSAM kAccess = KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE;
const wchar_t kUninstall[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const wchar_t kProtocol[] = L"zavudozazezo";
const wchar_t kProtocolExecute[] = L"Software\\Microsoft\\Internet Explorer\\ProtocolExecute\\zavudozazezo";
const wchar_t kElevation[] =
    L"Software\\Microsoft\\Internet Explorer\\Low Rights\\ElevationPolicy\\{B2F68C40-7D15-4E3A-9C07-5A1E84D2F663}";
const wchar_t kMime[] = L"MIME\\Database\\Content Type\\application/x-kovrano-launcher";
const wchar_t kPostPlatform[] =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\5.0\\User Agent\\Post Platform";
const wchar_t kUserAgentMark[] = L"zavudozazezo 3.5.1";
const wchar_t kEmulation[] = L"Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";
const wchar_t kRun[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// An open key that closes itself.
struct Key {
    HKEY h = nullptr;
    ~Key() { if (h) RegCloseKey(h); }
    LONG Create(HKEY parent, const wchar_t* sub) {
        if (h) RegCloseKey(h);
        h = nullptr;
        return RegCreateKeyExW(parent, sub, 0, nullptr, 0, kAccess, nullptr, &h, nullptr);
    }
    LONG Open(HKEY parent, const wchar_t* sub) {
        if (h) RegCloseKey(h);
        h = nullptr;
        return RegOpenKeyExW(parent, sub, 0, kAccess, &h);
    }
    LONG Str(const wchar_t* name, const std::wstring& value) {
        return RegSetValueExW(h, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                              (DWORD)((value.size() + 1) * sizeof(wchar_t)));
    }
    LONG Dword(const wchar_t* name, DWORD value) {
        return RegSetValueExW(h, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    }
};

std::wstring Exe(const wchar_t* folder) { return std::wstring(folder) + L"\\Kovrano.exe"; }
std::wstring Quoted(const wchar_t* folder, const wchar_t* tail) { return L"\"" + Exe(folder) + tail; }
std::wstring OpenCommand(const wchar_t* folder) { return Quoted(folder, L"\" \"--url=%1\""); }

std::wstring DisplayVersion() {
    std::wstring v = kProductVersion;
    size_t first = v.find(L'.');
    size_t second = first == std::wstring::npos ? first : v.find(L'.', first + 1);
    return second == std::wstring::npos ? v : v.substr(0, second);
}

void LogFail(const char* text, LONG r) {
    LogLine(LOG_ERROR) << text << r << " error code:" << GetLastError();
}

// Creates shell\open\command under `parent` and writes `command` there.
LONG WriteOpenCommand(HKEY parent, const std::wstring& command, const char* shellFail, const char* openFail) {
    Key shell, open, cmd;
    LONG r = shell.Create(parent, L"shell");
    if (r != ERROR_SUCCESS) { if (shellFail) LogFail(shellFail, r); return r; }
    r = open.Create(shell.h, L"open");
    if (r != ERROR_SUCCESS) { if (openFail) LogFail(openFail, r); return r; }
    r = cmd.Create(open.h, L"command");
    if (r == ERROR_SUCCESS) cmd.Str(nullptr, command);
    return r;
}

}  // namespace

void RegQumoInstaller(const wchar_t* uninstallFolder, const wchar_t* programFolder) {
    Key home;
    LONG r = home.Open(HKEY_CURRENT_USER, kUninstall);
    if (r != ERROR_SUCCESS) {
        Key parent;
        parent.Open(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion");
        r = parent.h ? home.Create(parent.h, L"Uninstall") : r;
    }
    if (r != ERROR_SUCCESS) return LogFail("[RegQumoInstaller] failed to create uninstall home, ret: ", r);
    Key k;
    r = k.Create(home.h, L"Kovrano");
    if (r != ERROR_SUCCESS) return LogFail("[RegQumoInstaller] failed to create uninstall home1, ret: ", r);
    k.Str(L"DisplayIcon", Exe(programFolder));
    k.Str(L"DisplayName", L"Kovrano Meetings");
    k.Str(L"DisplayVersion", DisplayVersion());
    k.Dword(L"EstimatedSize", 10000);
    for (const wchar_t* name : {L"HelpLink", L"URLInfoAbout", L"URLUpdateInfo"}) k.Str(name, kMakerWebAddress);
    k.Str(L"Publisher", InstallerPublisherName());
    k.Str(L"UninstallString", std::wstring(uninstallFolder) + L"\\Installer.exe /uninstall");
    k.Str(L"InstallLocation", programFolder);
    k.Dword(L"NoModify", 1);
    k.Dword(L"NoRepair", 1);
}

void RegQumoAppProtocol(const wchar_t* programFolder) {
    Key classes, k, icon;
    classes.Open(HKEY_CURRENT_USER, L"Software\\Classes");
    LONG r = k.Create(classes.h ? classes.h : HKEY_CURRENT_USER, classes.h ? kProtocol : L"Software\\Classes\\zavudozazezo");
    if (r != ERROR_SUCCESS) return LogFail("[RegQumoAppProtocol] failed to create app protocol home, ret: ", r);
    k.Str(nullptr, L"URL:Kovrano Launcher");
    k.Str(L"URL Protocol", L"");
    k.Dword(L"UseOriginalUrlEncoding", 1);
    r = icon.Create(k.h, L"DefaultIcon");
    if (r != ERROR_SUCCESS)
        LogFail("[RegQumoAppProtocol] failed to create app protocol home--defaultIcon, ret: ", r);
    else
        icon.Str(nullptr, Quoted(programFolder, L"\",1"));
    WriteOpenCommand(k.h, OpenCommand(programFolder), "[RegQumoAppProtocol] failed to create app protocol-shell, ret: ",
                     "[RegQumoAppProtocol] failed to create app protocol - shell-open-command, ret: ");
    Key pe, ep;
    r = pe.Create(HKEY_CURRENT_USER, kProtocolExecute);
    if (r == ERROR_SUCCESS) r = pe.Dword(L"WarnOnOpen", 0);
    if (r != ERROR_SUCCESS) LogFail("[RegQumoAppProtocol] failed to set WarnOnOpen: ", r);
    r = ep.Create(HKEY_CURRENT_USER, kElevation);
    if (r == ERROR_SUCCESS) {
        ep.Str(L"AppName", L"Kovrano.exe");
        ep.Str(L"AppPath", programFolder);
        r = ep.Dword(L"Policy", 3);
    }
    if (r != ERROR_SUCCESS) LogFail("[RegQumoAppProtocol] failed to set ElevationPolicy: ", r);
}

void RegMIMEQumoLauncher(const wchar_t* programFolder) {
    LogLine(LOG_INFO) << "[RegMIMEQumoLauncher] Start, error code:" << GetLastError();
    Key classes;
    LONG r = classes.Open(HKEY_CURRENT_USER, L"Software\\Classes");
    if (r != ERROR_SUCCESS) return LogFail("[RegMIMEQumoLauncher] failed to open HKCR: ", r);
    Key ext, launcher, mime, post;
    r = ext.Create(classes.h, L".zavudozazezo");
    if (r == ERROR_SUCCESS) {
        ext.Str(nullptr, L"KovranoLauncher");
        r = ext.Str(L"Content Type", L"application/x-kovrano-launcher");
    }
    if (r != ERROR_SUCCESS) LogFail("[RegMIMEQumoLauncher] failed to add launcher postfix: ", r);
    r = launcher.Create(classes.h, L"KovranoLauncher");
    if (r == ERROR_SUCCESS) {
        launcher.Str(nullptr, L"Kovrano Launcher - 3.0.1");
        WriteOpenCommand(launcher.h, OpenCommand(programFolder), nullptr, nullptr);
    } else {
        LogFail("[RegMIMEQumoLauncher] failed to open HKCR/app protocol ", r);
    }
    r = mime.Create(classes.h, kMime);
    if (r == ERROR_SUCCESS) r = mime.Str(L"Extension", L".zavudozazezo");
    if (r != ERROR_SUCCESS) LogFail("[RegMIMEQumoLauncher] failed to write MIME\\Database\\Content Type: ", r);
    r = post.Open(HKEY_CURRENT_USER, kPostPlatform);  // never created: it belongs to the browser
    if (r == ERROR_SUCCESS) r = post.Str(kUserAgentMark, L"");
    if (r != ERROR_SUCCESS)
        LogFail("[RegMIMEQumoLauncher] failed to open SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet "
                "Settings\\5.0\\User Agent\\Post Platform, result: ", r);
}

void BindTranscoderFile(const wchar_t* programFolder) {
    Key rec, icon, ext;
    if (rec.Create(HKEY_CURRENT_USER, L"Software\\Classes\\KovranoRecording") != ERROR_SUCCESS) return;
    rec.Str(nullptr, L"Kovrano Recording File");
    if (icon.Create(rec.h, L"DefaultIcon") == ERROR_SUCCESS) icon.Str(nullptr, Quoted(programFolder, L"\",0"));
    WriteOpenCommand(rec.h, L"\"" + std::wstring(programFolder) + L"\\Corvane.exe\" \"%1\"", nullptr, nullptr);
    if (ext.Create(HKEY_CURRENT_USER, L"Software\\Classes\\.kovrano") == ERROR_SUCCESS) ext.Str(nullptr, L"KovranoRecording");
}

void RegNPPlugin(const wchar_t* programFolder) {
    Key plugins, k;
    LONG r = plugins.Create(HKEY_CURRENT_USER, L"Software\\MozillaPlugins");
    if (r != ERROR_SUCCESS) return LogFail("[RegNPPlugin] failed to add mozilla plugin, ret: ", r);
    if (k.Create(plugins.h, kPluginId) != ERROR_SUCCESS) return;
    k.Str(L"Version", L"1");
    k.Str(L"Path", std::wstring(programFolder) + L"\\npkovranomsplugin.dll");
    k.Str(L"ProductName", L"Kovrano Plugin");
    k.Str(L"Description", L"Kovrano Plugin");
    k.Str(L"Vendor", L"Kovrano");
}

DWORD BrowserEmulationLevel(int ieMajor) {
    switch (ieMajor) {
    case 7: return 7000;
    case 8: return 8888;
    case 9: return 9999;
    case 10: return 10000;
    default: return 11000;
    }
}

void RegBrowserEmulation() {
    wchar_t version[64] = {};
    HKEY ie;
    int major = 0;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Internet Explorer", 0, KEY_READ, &ie) == ERROR_SUCCESS) {
        DWORD bytes = sizeof(version) - sizeof(wchar_t), type;
        if (RegQueryValueExW(ie, L"svcVersion", nullptr, &type, (BYTE*)version, &bytes) != ERROR_SUCCESS) {
            bytes = sizeof(version) - sizeof(wchar_t);
            if (RegQueryValueExW(ie, L"Version", nullptr, &type, (BYTE*)version, &bytes) != ERROR_SUCCESS) version[0] = 0;
        }
        RegCloseKey(ie);
        if (wcschr(version, L'.')) major = _wtoi(version);
    }
    DWORD level = BrowserEmulationLevel(major);
    Key k;
    if (k.Open(HKEY_CURRENT_USER, kEmulation) != ERROR_SUCCESS && k.Create(HKEY_CURRENT_USER, kEmulation) != ERROR_SUCCESS)
        return;
    k.Dword(L"Kovrano.exe", level);
}

void RegisterBrowserIntegration(const wchar_t* programFolder) {
    RegNPPlugin(programFolder);
    RegMIMEQumoLauncher(programFolder);
    RegQumoAppProtocol(programFolder);
    UnbindQumoTranscoderFile();
    BindTranscoderFile(programFolder);
}

void MoveAutostartValue(const wchar_t* programFolder) {
    Key run;
    if (run.Open(HKEY_CURRENT_USER, kRun) != ERROR_SUCCESS) return;
    wchar_t value[261] = {};
    DWORD bytes = 260 * sizeof(wchar_t), type = 0;
    if (RegQueryValueExW(run.h, L"Qumo", nullptr, &type, (BYTE*)value, &bytes) != ERROR_SUCCESS || !value[0]) return;
    std::wstring lower = value;
    for (auto& c : lower) c = towlower(c);
    if (lower.find(L"kovrano.exe") == std::wstring::npos) return;
    bool background = lower.find(L"--background=true") != std::wstring::npos;
    run.Str(L"Qumo", L"");
    if (GetFileAttributesW(Exe(programFolder).c_str()) == INVALID_FILE_ATTRIBUTES) return;
    run.Str(L"Kovrano Meetings", L"\"" + Exe(programFolder) + L"\"" + (background ? L" --background=true" : L""));
}

void KeptRegistrations(RecordBounds* kept) {
    const std::wstring classes = L"Software\\Classes\\";
    for (const std::wstring& key :
         {std::wstring(kUninstall) + L"\\Kovrano", classes + kProtocol, std::wstring(kProtocolExecute), std::wstring(kElevation),
          classes + L".zavudozazezo", classes + L"KovranoLauncher", classes + kMime, classes + L"KovranoRecording",
          classes + L".kovrano", std::wstring(L"Software\\MozillaPlugins\\") + kPluginId,
          std::wstring(L"Software\\Kovrano\\PerInstall")})
        kept->keys.push_back(key);
    kept->values.emplace_back(kEmulation, L"Kovrano.exe");
    kept->values.emplace_back(kPostPlatform, kUserAgentMark);
    kept->values.emplace_back(kRun, L"Qumo");
    kept->values.emplace_back(kRun, L"Kovrano Meetings");
}

void SaveUserRegistrations(CInstallBackup* backup) {
    RecordBounds kept;
    KeptRegistrations(&kept);
    for (const std::wstring& key : kept.keys) backup->SaveKey(key);
    for (const auto& value : kept.values) backup->SaveValue(value.first, value.second);
}
