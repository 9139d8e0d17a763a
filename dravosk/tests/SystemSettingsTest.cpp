// The system settings switched off while sharing, written and restored in
// the test prefix's registry under a test key (the settings' own keys below
// it), and the notification service of a system that has none.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>

#include "control/NotificationService.h"
#include "control/SystemSettings.h"

namespace {

const wchar_t kTestRoot[] = L"Software\\DravoskTests\\SystemSettings";
const wchar_t kDwm[] = L"Software\\Microsoft\\Windows\\DWM";
const wchar_t kPush[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\PushNotifications";

class SystemSettings : public ::testing::Test {
protected:
    void SetUp() override {
        RegDeleteTreeW(HKEY_CURRENT_USER, kTestRoot);
        dvk_system_settings::SetKeyPrefixForTests(kTestRoot);
    }
    void TearDown() override {
        dvk_system_settings::SetKeyPrefixForTests(nullptr);
        RegDeleteTreeW(HKEY_CURRENT_USER, kTestRoot);
    }
    static std::wstring Key(const wchar_t* sub) { return std::wstring(kTestRoot) + L"\\" + sub; }
    static void SetDword(const wchar_t* sub, const wchar_t* name, DWORD value) {
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, Key(sub).c_str(), name, REG_DWORD, &value, sizeof(value)),
                  ERROR_SUCCESS);
    }
    static void SetText(const wchar_t* sub, const wchar_t* name, const wchar_t* text) {
        DWORD bytes = static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t));
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, Key(sub).c_str(), name, REG_SZ, text, bytes), ERROR_SUCCESS);
    }
    // The DWORD value, or -1 when it is missing or of another type.
    static LONG Dword(const wchar_t* sub, const wchar_t* name) {
        DWORD value = 0, size = sizeof(value);
        if (RegGetValueW(HKEY_CURRENT_USER, Key(sub).c_str(), name, RRF_RT_REG_DWORD, nullptr, &value, &size))
            return -1;
        return static_cast<LONG>(value);
    }
    static FILETIME LastWrite(const wchar_t* sub) {
        FILETIME t = {};
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, Key(sub).c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
            RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, &t);
            RegCloseKey(key);
        }
        return t;
    }
};

TEST_F(SystemSettings, AeroPeekIsSavedOnceSwitchedOffAndWrittenBack) {
    SetDword(kDwm, L"EnableAeroPeek", 1);
    dvk_system_settings settings;
    settings.SaveAndDisableAeroPeek();
    EXPECT_EQ(settings.SavedAeroPeek(), 1);
    EXPECT_EQ(Dword(kDwm, L"EnableAeroPeek"), 0);
    // A second call of the same sharing period keeps the first read (the
    // value is now 0).
    settings.SaveAndDisableAeroPeek();
    EXPECT_EQ(settings.SavedAeroPeek(), 1);
    settings.RestoreAeroPeek();
    EXPECT_EQ(Dword(kDwm, L"EnableAeroPeek"), 1);
    EXPECT_EQ(settings.SavedAeroPeek(), -1);
    // Restoring again with nothing saved writes nothing.
    SetDword(kDwm, L"EnableAeroPeek", 7);
    settings.RestoreAeroPeek();
    EXPECT_EQ(Dword(kDwm, L"EnableAeroPeek"), 7);
}

TEST_F(SystemSettings, AeroPeekAlreadyOffIsSavedAsZeroWithoutWriting) {
    SetDword(kDwm, L"EnableAeroPeek", 0);
    FILETIME before = LastWrite(kDwm);
    Sleep(20);
    dvk_system_settings settings;
    settings.SaveAndDisableAeroPeek();
    EXPECT_EQ(settings.SavedAeroPeek(), 0);
    FILETIME after = LastWrite(kDwm);
    EXPECT_EQ(CompareFileTime(&before, &after), 0);  // nothing written
    Sleep(20);
    SetDword(kDwm, L"EnableAeroPeek", 1);  // the user turns it on meanwhile
    FILETIME written = LastWrite(kDwm);
    EXPECT_NE(CompareFileTime(&after, &written), 0);  // a write does show
    settings.RestoreAeroPeek();
    EXPECT_EQ(Dword(kDwm, L"EnableAeroPeek"), 0);
}

TEST_F(SystemSettings, AnUnreadableAeroPeekValueIsLeftAlone) {
    {
        dvk_system_settings settings;  // no value at all
        settings.SaveAndDisableAeroPeek();
        EXPECT_EQ(settings.SavedAeroPeek(), -1);
    }
    EXPECT_EQ(Dword(kDwm, L"EnableAeroPeek"), -1);
    SetText(kDwm, L"EnableAeroPeek", L"1");  // not a DWORD: reads as an error
    {
        dvk_system_settings settings;
        settings.SaveAndDisableAeroPeek();
        EXPECT_EQ(settings.SavedAeroPeek(), -1);
    }
    wchar_t text[8] = {};
    DWORD size = sizeof(text);
    EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, Key(kDwm).c_str(), L"EnableAeroPeek", RRF_RT_REG_SZ, nullptr, text,
                           &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(text, L"1");
}

TEST_F(SystemSettings, TheObjectRestoresAeroPeekAndEndsItsThreadWhenDeleted) {
    SetDword(kDwm, L"EnableAeroPeek", 1);
    auto settings = std::make_unique<dvk_system_settings>();
    ASSERT_NE(settings->ThreadId(), 0u);
    HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, settings->ThreadId());
    ASSERT_NE(thread, nullptr);
    // A restart request with nothing pending is harmless.
    EXPECT_TRUE(PostThreadMessageW(settings->ThreadId(), kSettingsRestartService, 0, 0));
    settings->SaveAndDisableAeroPeek();
    EXPECT_EQ(Dword(kDwm, L"EnableAeroPeek"), 0);
    settings.reset();
    EXPECT_EQ(Dword(kDwm, L"EnableAeroPeek"), 1);
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0);
    CloseHandle(thread);
}

TEST_F(SystemSettings, ToastsAreWrittenButNoServiceRestartsWithoutTheNotificationService) {
    dvk_system_settings settings;
    EXPECT_FALSE(settings.IsToastEnabled());  // no value
    SetDword(kPush, L"ToastEnabled", 1);
    EXPECT_TRUE(settings.IsToastEnabled());
    // This system has no "WpnUserService": the value is written, the
    // change waits for the next service start, and the call says so.
    std::string name;
    ASSERT_FALSE(FindNotificationServiceName(&name));
    EXPECT_FALSE(settings.SetToastEnabled(0));
    EXPECT_EQ(Dword(kPush, L"ToastEnabled"), 0);
    EXPECT_FALSE(settings.IsToastEnabled());
    EXPECT_FALSE(settings.SetToastEnabled(1));
    EXPECT_EQ(Dword(kPush, L"ToastEnabled"), 1);
    SetText(kPush, L"ToastEnabled", L"1");
    EXPECT_FALSE(settings.IsToastEnabled());
}

TEST_F(SystemSettings, AHostEndingWithSessionsOpenPutsTheSettingsBack) {
    SetDword(kDwm, L"EnableAeroPeek", 1);
    SetDword(kPush, L"ToastEnabled", 1);
    dvk_system_settings sharing, idle;
    sharing.SaveAndDisableAeroPeek();
    sharing.SetToastEnabled(0);
    EXPECT_EQ(Dword(kDwm, L"EnableAeroPeek"), 0);
    EXPECT_EQ(Dword(kPush, L"ToastEnabled"), 0);
    dvk_system_settings::RestoreAll();
    EXPECT_EQ(Dword(kDwm, L"EnableAeroPeek"), 1);
    EXPECT_EQ(Dword(kPush, L"ToastEnabled"), 1);
    EXPECT_EQ(sharing.SavedAeroPeek(), -1);
    // Toasts the user turned off himself are not turned on.
    SetDword(kPush, L"ToastEnabled", 0);
    dvk_system_settings::RestoreAll();
    EXPECT_EQ(Dword(kPush, L"ToastEnabled"), 0);
}

TEST(NotificationService, ActiveSharedServicesAreFoundByTheStartOfTheirName) {
    std::string first;
    ASSERT_TRUE(FindActiveSharedService("", &first));  // Wine runs some (its event log)
    ASSERT_GE(first.size(), 3u);
    std::string prefix = first.substr(0, 3), found;
    ASSERT_TRUE(FindActiveSharedService(prefix.c_str(), &found));
    EXPECT_EQ(found.compare(0, 3, prefix), 0);
    // The comparison is case-sensitive.
    std::string swapped = prefix;
    for (char& ch : swapped) ch = static_cast<char>(islower(ch) ? toupper(ch) : tolower(ch));
    found.clear();
    if (FindActiveSharedService(swapped.c_str(), &found)) {
        EXPECT_EQ(found.compare(0, 3, swapped), 0);
    }
}

TEST(NotificationService, UnknownServicesAreNeitherFoundNorRestarted) {
    std::string name;
    EXPECT_FALSE(FindActiveSharedService("DravoskNoSuchService", &name));
    EXPECT_TRUE(name.empty());
    EXPECT_FALSE(RestartService("DravoskNoSuchService"));
    EXPECT_FALSE(RestartService(""));
}

}  // namespace
