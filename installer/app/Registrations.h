#pragma once
#include <windows.h>

// The client's per-user registrations with Windows and browsers, all under
// HKEY_CURRENT_USER, and the shell shortcuts of the job engine. Failures are
// logged; none stops the calling road.

void RegQumoInstaller(const wchar_t* uninstallFolder, const wchar_t* programFolder);
void RegQumoAppProtocol(const wchar_t* programFolder);
void RegMIMEQumoLauncher(const wchar_t* programFolder);
void BindTranscoderFile(const wchar_t* programFolder);
void RegNPPlugin(const wchar_t* programFolder);
void RegBrowserEmulation();
void RegisterBrowserIntegration(const wchar_t* programFolder);
void MoveAutostartValue(const wchar_t* programFolder);

void UnRegQumoInstaller();
void UnRegQumoAppProtocol();
void UnregMIMEQumoLauncher();
void UnbindQumoTranscoderFile();
void UnRegNPPlugin();
void UnregBrowserEmulation();
void UnregProductConfig();
void UnregisterBrowserIntegration();

class CInstallBackup;
struct RecordBounds;
// Keeps every key and value the functions above write or remove (uninstall
// entry, browser keys, URL scheme, MIME type, recording type, autostart
// values, product settings) in `backup`.
void SaveUserRegistrations(CInstallBackup* backup);
// Those keys and values, listed in `kept` (what an update record may name).
void KeptRegistrations(RecordBounds* kept);

// Opens an HKCU key for reading, creating sub-keys and setting values.
LONG __OpenRegKey(const wchar_t* path, HKEY* key);
LONG OpenUserClassesKey(HKEY* key);
// Deletes an HKCU key with all its sub-keys.
LONG __RecurseDeleteKey(const wchar_t* path);

// The emulation level for an Internet Explorer major version (7..11; any
// other counts as 11).
DWORD BrowserEmulationLevel(int ieMajor);

// Writes a shortcut file; returns the COM result (E_INVALIDARG for missing
// or negative arguments).
HRESULT CreateShellLink(const wchar_t* target, const wchar_t* args, const wchar_t* linkFile,
                        const wchar_t* description, int showCmd, const wchar_t* workDir, const wchar_t* iconFile,
                        int iconIndex, bool stampAppId);
// The user's desktop and Start-menu programs folders, created when missing.
bool GetDesktopFolder(wchar_t* buffer);   // MAX_PATH characters
bool GetProgramsFolder(wchar_t* buffer);  // MAX_PATH characters

// Values the registrations write (kept together so the tests read the same).
extern const wchar_t kProductVersion[];
extern const wchar_t kMakerWebAddress[];
extern const wchar_t kPluginId[];
extern const wchar_t kAppUserModelId[];
