#include <gtest/gtest.h>
#include <windows.h>

#include "TempFolder.h"
#include "TestPaths.h"
#include "entry/CrashReportProperty.h"
#include "entry/SafeLoadLibrary.h"
#include "entry/URL2A.h"

namespace {

std::wstring CopyAs(const wchar_t* dll, const std::wstring& dir, const wchar_t* name) {
    const std::wstring target = dir + name;
    EXPECT_TRUE(CopyFileW((vqtest::ExeDir() + dll).c_str(), target.c_str(), FALSE)) << GetLastError();
    return target;
}

TEST(SafeLoader, LoadsAResourceModuleOfThePublisherFromAnyFolder) {
    const std::wstring path = CopyAs(L"VelquinProbeProduct.dll", AbsoluteTempDir(L"safe"), L"Palvern.dll");
    HMODULE module = SafeLoadLibrary(path.c_str());
    ASSERT_NE(module, nullptr) << GetLastError();
    using ProbeFn = int (*)();
    auto probe = reinterpret_cast<ProbeFn>(reinterpret_cast<void*>(GetProcAddress(module, "ProbeValue")));
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe(), 1);
    FreeLibrary(module);
}

TEST(SafeLoader, RefusesAResourceModuleOfAnotherPublisherOrUnsigned) {
    for (const wchar_t* source : {L"VelquinProbeOther.dll", L"VelquinProbeUnsigned.dll"}) {
        const std::wstring path = CopyAs(source, AbsoluteTempDir(L"safe"), L"Palvern.dll");
        SetLastError(0);
        HMODULE module = SafeLoadLibrary(path.c_str());
        EXPECT_EQ(module, nullptr) << source;
        EXPECT_EQ(GetLastError(), 577u) << source;
        EXPECT_EQ(GetModuleHandleW(path.c_str()), nullptr) << "refused file was mapped";
        if (module) FreeLibrary(module);
    }
}

TEST(SafeLoader, RelativeNameIsCheckedInTheProgramFolder) {
    HMODULE module = SafeLoadLibrary(L"VelquinProbeProduct.dll");
    ASSERT_NE(module, nullptr);
    using ProbeFn = int (*)();
    auto probe = reinterpret_cast<ProbeFn>(reinterpret_cast<void*>(GetProcAddress(module, "ProbeValue")));
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe(), 1);  // the product-signed file, not another
    FreeLibrary(module);
    SetLastError(0);
    EXPECT_EQ(SafeLoadLibrary(L"VelquinProbeOther.dll"), nullptr);
    EXPECT_EQ(GetLastError(), 577u);
}

TEST(SafeLoader, NullPathIsAnInvalidParameter) {
    SetLastError(0);
    EXPECT_EQ(SafeLoadLibrary(nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(CrashReport, WithoutTheLibraryThePropertyIsNotAddedAndNothingIsLoaded) {
    if (GetModuleHandleW(L"Crostel.dll")) GTEST_SKIP() << "crash library already loaded";
    EXPECT_EQ(AddCrashReportProperty(L"PT End Time", L"20200914_093005"), -1);
    EXPECT_EQ(GetModuleHandleW(L"Crostel.dll"), nullptr);
}

TEST(CrashReport, WithTheLibraryLoadedThePropertyGoesThrough) {
    HMODULE crash = LoadLibraryW((vqtest::ExeDir() + L"Crostel.dll").c_str());
    if (!crash) GTEST_SKIP() << "crash library not built";
    EXPECT_NE(AddCrashReportProperty(L"PT End Time", L"20200914_093005"), -1);
    FreeLibrary(crash);
}

TEST(Url2A, DecodesOrGivesEmpty) {
    EXPECT_EQ(Cmm::URL2A("a%20b"), "a b");
    EXPECT_TRUE(Cmm::URL2A(nullptr).IsEmpty());
    EXPECT_EQ(Cmm::URL2A("plain"), "plain");
}

}  // namespace
