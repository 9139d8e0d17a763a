// Removal of the per-user registrations; every step logs its outcome.
#include <string>

#include "InstallerLog.h"
#include "PathSafety.h"
#include "Registrations.h"

namespace {

const REGSAM kAccess = KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE;

LONG DeleteTree(HKEY parent, const wchar_t* sub) { return RegDeleteTreeW(parent, sub); }

}  // namespace

LONG __OpenRegKey(const wchar_t* path, HKEY* key) {
    LONG r = RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, kAccess, key);
    LogLine(LOG_INFO) << "[__OpenRegKey] For all user:" << 0 << ", User SID:" << ", Path:" << path << ", Ret:" << r
                      << ", Error:" << GetLastError();
    return r;
}

LONG OpenUserClassesKey(HKEY* key) { return __OpenRegKey(L"Software\\Classes", key); }

LONG __RecurseDeleteKey(const wchar_t* path) {
    LONG r = DeleteTree(HKEY_CURRENT_USER, path);
    if (r == ERROR_SUCCESS) {
        LONG last = RegDeleteKeyW(HKEY_CURRENT_USER, path);
        if (last != ERROR_FILE_NOT_FOUND) r = last;
    }
    LogLine(LOG_INFO) << "[__RecurseDeleteKey] forAllUser:" << 0 << ", user_sid:" << " Ret:" << r
                      << " Error:" << GetLastError();
    return r;
}

namespace {

// Deletes a key with everything below it; where the tree deletion leaves
// the emptied key behind, the key itself goes after.
LONG DeleteKeyAndTree(HKEY parent, const wchar_t* sub) {
    LONG r = DeleteTree(parent, sub);
    if (r == ERROR_SUCCESS) {
        LONG last = RegDeleteKeyW(parent, sub);
        if (last != ERROR_FILE_NOT_FOUND) r = last;
    }
    return r;
}

}  // namespace

void UnRegQumoInstaller() {
    HKEY k = nullptr;
    LONG r = __OpenRegKey(L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall", &k);
    if (r == ERROR_SUCCESS) {
        r = DeleteKeyAndTree(k, L"Kovrano");
        RegCloseKey(k);
    }
    LogLine(LOG_INFO) << "[UnRegQumoInstaller] Uninstall return: " << r << " User SID:" << " error code:" << GetLastError();
}

void UnRegQumoAppProtocol() {
    HKEY k = nullptr;
    LONG r = OpenUserClassesKey(&k);
    if (r == ERROR_SUCCESS) {
        r = DeleteKeyAndTree(k, L"zavudozazezo");
        RegCloseKey(k);
    }
    LogLine(LOG_INFO) << "[UnRegQumoAppProtocol] Uninstall return: " << r << " ForAll:" << 0 << " User SID:"
                      << " error code:" << GetLastError();
    __RecurseDeleteKey(L"Software\\Microsoft\\Internet Explorer\\ProtocolExecute\\zavudozazezo");
    __RecurseDeleteKey(
        L"Software\\Microsoft\\Internet Explorer\\Low Rights\\ElevationPolicy\\{B2F68C40-7D15-4E3A-9C07-5A1E84D2F663}");
}

void UnregMIMEQumoLauncher() {
    LogLine(LOG_INFO) << "[UnregMIMEQumoLauncher] Start, forAllUser:" << 0 << " UserSID:" << "error code:" << GetLastError();
    HKEY k = nullptr;
    if (OpenUserClassesKey(&k) == ERROR_SUCCESS) {
        LONG r = DeleteKeyAndTree(k, L"KovranoLauncher");
        LogLine(LOG_INFO) << "[UnregMIMEQumoLauncher] Remove mtg root ret: " << r << " error code:" << GetLastError();
        r = DeleteKeyAndTree(k, L".zavudozazezo");
        LogLine(LOG_INFO) << "[UnregMIMEQumoLauncher] Remove mtg postfix ret: " << r << " error code:" << GetLastError();
        r = DeleteKeyAndTree(k, L"MIME\\Database\\Content Type\\application/x-kovrano-launcher");
        LogLine(LOG_INFO) << "[UnregMIMEQumoLauncher] Remove launcher ret: " << r << " error code:" << GetLastError();
        RegCloseKey(k);
    }
    HKEY post = nullptr;
    LONG r = __OpenRegKey(
        L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\5.0\\User Agent\\Post Platform", &post);
    if (r == ERROR_SUCCESS) {
        r = RegDeleteValueW(post, L"zavudozazezo 3.5.1");
        RegCloseKey(post);
    }
    LogLine(LOG_INFO) << "[UnregMIMEQumoLauncher] Remove user-agent postfix ret: " << r << " error code:" << GetLastError();
}

void UnbindQumoTranscoderFile() {
    HKEY k = nullptr;
    LONG r = OpenUserClassesKey(&k);
    if (r == ERROR_SUCCESS) {
        DeleteKeyAndTree(k, L"KovranoRecording");
        r = DeleteKeyAndTree(k, L".kovrano");
        RegCloseKey(k);
    }
    if (r != ERROR_SUCCESS)
        LogLine(LOG_ERROR) << "[UnbindQumoTranscoderFile] Failed to open class key, ret:" << r << " Error:" << GetLastError();
}

void UnRegNPPlugin() {
    HKEY k = nullptr;
    LONG r = __OpenRegKey(L"Software\\MozillaPlugins", &k);
    if (r != ERROR_SUCCESS) {
        LogLine(LOG_ERROR) << "[UnRegNPPlugin] failed to remove mozilla plugin, ret: " << r << " error code:" << GetLastError();
        return;
    }
    r = DeleteKeyAndTree(k, kPluginId);
    RegCloseKey(k);
    LogLine(LOG_INFO) << "[UnRegNPPlugin] Remove mozilla plugin ret:" << r;
}

void UnregBrowserEmulation() {
    HKEY k = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION",
                      0, kAccess, &k) == ERROR_SUCCESS) {
        RegDeleteValueW(k, L"Kovrano.exe");
        RegCloseKey(k);
    }
}

void UnregProductConfig() {
    HKEY k = nullptr;
    LONG r = __OpenRegKey(kProductRegistryKey, &k);
    if (r == ERROR_SUCCESS) {
        r = DeleteKeyAndTree(k, L"PerInstall");
        RegCloseKey(k);
    }
    LogLine(LOG_INFO) << "[UnregProductConfig] Uninstall return: " << r << " ForAll:" << 0 << " User SID:"
                      << " error code:" << GetLastError();
}

void UnregisterBrowserIntegration() {
    UnRegNPPlugin();
    UnregMIMEQumoLauncher();
    UnRegQumoAppProtocol();
    UnbindQumoTranscoderFile();
}
