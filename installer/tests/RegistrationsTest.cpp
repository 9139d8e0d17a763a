#include <gtest/gtest.h>

#include "PublisherCheck.h"
#include "Registrations.h"
#include "TestSupport.h"

using namespace insttest;

namespace {

const wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Kovrano";
const wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

TEST(Registrations, UninstallEntryValues) {
    ScopedLog log;
    RegQumoInstaller(L"C:\\u", L"C:\\p\\bin");
    RegQumoInstaller(L"C:\\u", L"C:\\p\\bin");  // twice gives the same
    EXPECT_EQ(ReadRegString(kUninstallKey, L"DisplayIcon"), L"C:\\p\\bin\\Kovrano.exe");
    EXPECT_EQ(ReadRegString(kUninstallKey, L"DisplayName"), L"Kovrano Meetings");
    EXPECT_EQ(ReadRegString(kUninstallKey, L"DisplayVersion"), L"1.0");
    EXPECT_EQ(ReadRegString(kUninstallKey, L"UninstallString"), L"C:\\u\\Installer.exe /uninstall");
    EXPECT_EQ(ReadRegString(kUninstallKey, L"InstallLocation"), L"C:\\p\\bin");
    EXPECT_EQ(ReadRegString(kUninstallKey, L"Publisher"), InstallerPublisherName());
    EXPECT_EQ(ReadRegDword(kUninstallKey, L"EstimatedSize"), 10000u);
    EXPECT_EQ(ReadRegDword(kUninstallKey, L"NoRepair"), 1u);
    UnRegQumoInstaller();
    bool found = true;
    ReadRegString(kUninstallKey, L"DisplayName", &found);
    EXPECT_FALSE(found);
    EXPECT_TRUE(log.Contains("[UnRegQumoInstaller] Uninstall return: 0"));
}

TEST(Registrations, ProtocolAndFileTypes) {
    ScopedLog log;
    RegisterBrowserIntegration(L"C:\\p\\bin");
    EXPECT_EQ(ReadRegString(L"Software\\Classes\\zavudozazezo", nullptr), L"URL:Kovrano Launcher");
    EXPECT_EQ(ReadRegString(L"Software\\Classes\\zavudozazezo\\shell\\open\\command", nullptr),
              L"\"C:\\p\\bin\\Kovrano.exe\" \"--url=%1\"");
    EXPECT_EQ(ReadRegString(L"Software\\Classes\\KovranoRecording\\shell\\open\\command", nullptr),
              L"\"C:\\p\\bin\\Corvane.exe\" \"%1\"");
    EXPECT_EQ(ReadRegString(L"Software\\Classes\\.zavudozazezo", L"Content Type"), L"application/x-kovrano-launcher");
    EXPECT_EQ(ReadRegDword(L"Software\\Microsoft\\Internet Explorer\\ProtocolExecute\\zavudozazezo", L"WarnOnOpen"), 0u);
    UnregisterBrowserIntegration();
    bool found = true;
    ReadRegString(L"Software\\Classes\\zavudozazezo", nullptr, &found);
    EXPECT_FALSE(found);
    ReadRegString(L"Software\\Classes\\.kovrano", nullptr, &found);
    EXPECT_FALSE(found);
}

TEST(Registrations, EmulationLevels) {
    struct Case {
        int ie;
        DWORD level;
    } cases[] = {{6, 11000}, {0, 11000}, {7, 7000}, {8, 8888}, {9, 9999}, {10, 10000}, {11, 11000}, {12, 11000}};
    for (const Case& c : cases) EXPECT_EQ(BrowserEmulationLevel(c.ie), c.level) << c.ie;
    RegBrowserEmulation();
    bool found = false;
    ReadRegDword(L"Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION",
                 L"Kovrano.exe", &found);
    EXPECT_TRUE(found);
    UnregBrowserEmulation();
}

TEST(Registrations, AutostartValueMoves) {
    std::wstring bin = TempFolder(L"auto");
    WriteText(bin + L"\\Kovrano.exe", "x");
    struct Case {
        const wchar_t* old;
        const wchar_t* oldAfter;
        const wchar_t* newValue;  // null: not written
    } cases[] = {
        {L"\"C:\\x\\Other.exe\"", L"\"C:\\x\\Other.exe\"", nullptr},
        {L"\"C:\\old\\KOVRANO.EXE\" --background=true", L"", L" --background=true"},
        {L"C:\\old\\Kovrano.exe", L"", L""},
    };
    HKEY run;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &run, nullptr), 0);
    for (const Case& c : cases) {
        RegDeleteValueW(run, L"Kovrano Meetings");
        RegSetValueExW(run, L"Qumo", 0, REG_SZ, (const BYTE*)c.old, (DWORD)((wcslen(c.old) + 1) * 2));
        MoveAutostartValue(bin.c_str());
        EXPECT_EQ(ReadRegString(kRunKey, L"Qumo"), c.oldAfter);
        bool found = false;
        std::wstring v = ReadRegString(kRunKey, L"Kovrano Meetings", &found);
        EXPECT_EQ(found, c.newValue != nullptr) << c.old;
        if (c.newValue) {
            EXPECT_EQ(v, L"\"" + bin + L"\\Kovrano.exe\"" + c.newValue);
        }
    }
    RegDeleteValueW(run, L"Qumo");
    RegDeleteValueW(run, L"Kovrano Meetings");
    RegCloseKey(run);
}

TEST(Registrations, ShellLinkArguments) {
    std::wstring dir = TempFolder(L"lnk");
    std::wstring link = dir + L"\\a.lnk";
    EXPECT_EQ(CreateShellLink(L"", L"", link.c_str(), L"", 1, L"", L"", 0, false), E_INVALIDARG);
    EXPECT_EQ(CreateShellLink(L"C:\\x.exe", nullptr, link.c_str(), L"", 1, L"", L"", 0, false), E_INVALIDARG);
    EXPECT_EQ(CreateShellLink(L"C:\\x.exe", L"", link.c_str(), L"", -1, L"", L"", 0, false), E_INVALIDARG);
    EXPECT_EQ(CreateShellLink(L"C:\\x.exe", L"--a", link.c_str(), L"d", 7, L"C:\\", L"C:\\x.exe", 1, true), S_OK);
    EXPECT_EQ(LinkTarget(link), L"C:\\x.exe");
    wchar_t desktop[MAX_PATH] = {}, programs[MAX_PATH] = {};
    EXPECT_TRUE(GetDesktopFolder(desktop));
    EXPECT_TRUE(GetProgramsFolder(programs));
    EXPECT_TRUE(Exists(programs));
}

}  // namespace
