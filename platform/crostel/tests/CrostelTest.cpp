#include <gtest/gtest.h>

#include <string>

#include "Crostel.h"
#include "TestPaths.h"

namespace {

CrostelInstallInfoW InfoFor(const wchar_t* folder) {
    CrostelInstallInfoW info = {};
    info.cb = sizeof(info);
    info.appName = L"Qumoapp";
    info.appVersion = L"1.0.0.0";
    info.reportFolder = folder;
    info.minidumpType = 0;
    return info;
}

TEST(Crostel, RejectsBadRecordsAndMissingFolder) {
    EXPECT_EQ(crInstallW(nullptr), -1);
    CrostelInstallInfoW info = InfoFor(L"C:\\no\\such\\folder");
    EXPECT_EQ(crInstallW(&info), -1);
    std::wstring dir = vqtest::MakeTempDir(L"crostel");
    info = InfoFor(dir.c_str());
    info.cb = 8;
    EXPECT_EQ(crInstallW(&info), -1);
    EXPECT_EQ(crUninstall(), -1);  // nothing installed
    EXPECT_EQ(crAddPropertyW(nullptr, L"x"), -1);
}

TEST(Crostel, FilterWritesReportWithCodeAndProperties) {
    std::wstring dir = vqtest::MakeTempDir(L"crostel");
    dir.pop_back();  // no trailing backslash
    CrostelInstallInfoW info = InfoFor(dir.c_str());
    ASSERT_EQ(crInstallW(&info), 0);
    EXPECT_EQ(crInstallW(&info), -2);
    ASSERT_EQ(crAddPropertyW(L"capturer", L"legacy"), 0);
    ASSERT_EQ(crAddPropertyW(L"capturer", L"gdi"), 0);  // replaced, not repeated

    EXCEPTION_RECORD record = {};
    record.ExceptionCode = 0xC0000005;
    EXCEPTION_POINTERS pointers = {&record, nullptr};  // no context: text report only
    EXPECT_EQ(CrostelExceptionFilter(&pointers), EXCEPTION_EXECUTE_HANDLER);

    wchar_t path[MAX_PATH * 2];
    ASSERT_GT(crGetLastReportPathW(path, MAX_PATH * 2), 0);
    EXPECT_EQ(std::wstring(path).find(dir), 0u);
    std::string text;
    ASSERT_TRUE(vqtest::ReadFileBytes(path, &text));
    EXPECT_NE(text.find("application=Qumoapp"), std::string::npos);
    EXPECT_NE(text.find("code=0xC0000005"), std::string::npos);
    EXPECT_NE(text.find("capturer=gdi"), std::string::npos);
    EXPECT_EQ(text.find("capturer=legacy"), std::string::npos);

    // A report asked for without a crash carries the same properties.
    ASSERT_EQ(crAddPropertyW(L"create scan list", L"0"), 0);
    ASSERT_EQ(crWriteErrorReport(), 0);
    ASSERT_GT(crGetLastReportPathW(path, MAX_PATH * 2), 0);
    EXPECT_NE(std::wstring(path).find(L"\\error_"), std::wstring::npos);
    ASSERT_TRUE(vqtest::ReadFileBytes(path, &text));
    EXPECT_NE(text.find("create scan list=0"), std::string::npos);
    EXPECT_NE(text.find("code=0x00000000"), std::string::npos);

    EXPECT_EQ(crUninstall(), 0);
    EXPECT_EQ(crWriteErrorReport(), -1);
    EXPECT_EQ(CrostelExceptionFilter(&pointers), EXCEPTION_CONTINUE_SEARCH);
}

TEST(Crostel, ThreadRegistrationsBalance) {
    EXPECT_EQ(crUninstallFromCurrentThread(), -1);
    EXPECT_EQ(crInstallToCurrentThread2(0), 0);
    EXPECT_EQ(crUninstallFromCurrentThread(), 0);
    EXPECT_EQ(crUninstallFromCurrentThread(), -1);
}

TEST(Crostel, PropertyLookupByNameAsOtherModulesDo) {
    HMODULE m = GetModuleHandleW(L"Crostel.dll");
    ASSERT_NE(m, nullptr);
    EXPECT_NE(GetProcAddress(m, "crAddPropertyW"), nullptr);
    EXPECT_NE(GetProcAddress(m, "CrostelExceptionFilter"), nullptr);
    EXPECT_EQ(GetProcAddress(m, MAKEINTRESOURCEA(5)), GetProcAddress(m, "crAddPropertyW"));
}

}  // namespace
