// System utilities, machine facts and capture-method choice, names of the
// endpoints and the section, and the control thread's argument handling.
#include <gtest/gtest.h>

#include <cstring>

#include "HostTestHelpers.h"
#include "host/ClientChannel.h"
#include "host/ControlThread.h"
#include "host/FrameSharedMemory.h"
#include "support/CrashReportThreads.h"
#include "support/HostSettings.h"
#include "support/IniFile.h"
#include "support/MachineFacts.h"
#include "support/ResourceStrings.h"
#include "support/SystemUtils.h"
#include "support/ThreadObject.h"
#include "support/UserImpersonation.h"
#include "support/WindowUtils.h"
#include "support/WmiConnection.h"

namespace {

TEST(Names, EndpointsAndSectionFollowTheFixedPatterns) {
    EXPECT_EQ(FormatHostEndpoint(1, 4242), L"dravosk14242");
    wchar_t sink[64];
    ClientChannel::FormatSinkEndpoint(1, 4243, sink);
    EXPECT_STREQ(sink, L"dravosksink14243");
    std::wstring section = FrameSharedMemory::SectionName(4242);
    EXPECT_EQ(section, L"dravoskfm4242");
    EXPECT_EQ((section.size() + 1) * sizeof(wchar_t), 28u);
}

TEST(CommandLine, ArgValuesAndEvents) {
    wchar_t a0[] = L"Dravosk.exe", a1[] = L"-user_path", a2[] = L"-pid", a3[] = L"12";
    wchar_t* last[] = {a0, a2, a3, a1};
    EXPECT_EQ(FindArgValue(4, last, L"-user_path"), nullptr);  // the option as the last element
    EXPECT_STREQ(FindArgValue(4, last, L"-pid"), L"12");
    EXPECT_EQ(FindArgValue(4, last, L"-event"), nullptr);

    HANDLE named = CreateEventW(nullptr, TRUE, FALSE, L"dravosk_test_named_event");
    HANDLE inherited = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::wstring value = std::to_wstring(reinterpret_cast<INT_PTR>(inherited));
    wchar_t o1[] = L"-evtname", n1[] = L"dravosk_test_named_event", o2[] = L"-event";
    wchar_t missing[] = L"dravosk_test_no_such_event";
    std::vector<wchar_t> v(value.begin(), value.end());
    v.push_back(0);
    wchar_t* byName[] = {a0, o1, n1, o2, v.data()};
    HANDLE h = OpenEventFromArgs(5, byName, L"-event", L"-evtname");
    ASSERT_NE(h, nullptr);
    EXPECT_NE(h, inherited);  // the name wins when it opens
    SetEvent(h);
    EXPECT_EQ(WaitForSingleObject(named, 0), WAIT_OBJECT_0);
    CloseHandle(h);
    wchar_t* byHandle[] = {a0, o1, missing, o2, v.data()};
    EXPECT_EQ(OpenEventFromArgs(5, byHandle, L"-event", L"-evtname"), inherited);
    wchar_t* neither[] = {a0, o1, missing};
    EXPECT_EQ(OpenEventFromArgs(3, neither, L"-event", L"-evtname"), nullptr);
    CloseHandle(named);
    CloseHandle(inherited);
}

TEST(ProcessFactsUtils, ParentAndImageOfAChild) {
    dvktest::ForeignProcess child;
    ASSERT_NE(child.Pid(), 0u);
    EXPECT_EQ(GetParentProcessId(child.Pid()), GetCurrentProcessId());
    wchar_t path[MAX_PATH];
    ASSERT_TRUE(GetProcessImagePath(GetCurrentProcessId(), path, MAX_PATH));
    EXPECT_NE(FindLastSubstring(path, L"dravosk_tests.exe"), nullptr);
    EXPECT_FALSE(GetProcessImagePath(0x7FFFFFF0, path, MAX_PATH));
    EXPECT_EQ(GetParentProcessId(0x7FFFFFF0), 0u);
    wchar_t display[256];
    EXPECT_GE(GetOsVersionCode(display, 256), 60);
    EXPECT_EQ(wcsncmp(display, L"Microsoft ", 10), 0);
}

TEST(TextUtils, CaseInsensitiveCompareAndLastSubstring) {
    EXPECT_TRUE(CompareStringNoCase(L"DWM.exe", L"dwm.EXE"));
    EXPECT_FALSE(CompareStringNoCase(L"dwm.exe", L"dwm.ex"));
    const wchar_t* text = L"a.b.c";
    EXPECT_EQ(FindLastSubstring(text, L"."), text + 3);
    EXPECT_EQ(FindLastSubstring(text, L"x"), nullptr);
    const struct { const wchar_t* image; const wchar_t* title; int kind; } magnifier[] = {
        {L"C:\\Windows\\System32\\MAGNIFY.EXE", L"Screen Magnifier Lens Window", 2},
        {L"C:\\Windows\\System32\\magnify.exe", L"Screen Magnifier Fullscreen Window", 1},
        {L"magnify.exe", L"Screen Magnifier Window", 3},
        {L"C:\\x\\notmagnify.exe", L"Screen Magnifier Window", 0},
        {L"C:\\x\\magnify.exe", L"Other", 0},
    };
    for (const auto& m : magnifier) EXPECT_EQ(MagnifierKindFor(m.image, m.title), m.kind) << m.title;
}

TEST(RegionUtils, CoversAndEmptiness) {
    RECT outer = {0, 0, 100, 100}, inner = {10, 10, 20, 20}, wide = {90, 0, 120, 10};
    EXPECT_TRUE(RectCovers(outer, inner));
    EXPECT_FALSE(RectCovers(outer, wide));
    HRGN empty = CreateRectRgn(0, 0, 0, 0);
    HRGN off = CreateRectRgn(-80000, 0, -79000, 10);
    EXPECT_TRUE(IsRegionEmpty(empty));
    EXPECT_TRUE(IsRegionOffscreen(off));
    DeleteRegion(&empty);
    DeleteRegion(&off);
    EXPECT_EQ(empty, nullptr);
}

TEST(FileUtils, VersionStringsAndBitmapDump) {
    unsigned char out[320];
    ASSERT_TRUE(GetFileVersionStrings((vqtest::ExeDir() + L"Dravosk.exe").c_str(), 3, out));
    EXPECT_STREQ(reinterpret_cast<const wchar_t*>(out), L"1.0.0.0000");
    EXPECT_STREQ(reinterpret_cast<const char*>(out + 64), "Hivora screen-sharing capture host");
    EXPECT_FALSE(GetFileVersionStrings(L"C:\\no\\such.exe", 1, out));

    BITMAPINFOHEADER h = {};
    h.biSize = sizeof(h);
    h.biWidth = 3;
    h.biHeight = 2;
    h.biPlanes = 1;
    h.biBitCount = 32;
    h.biCompression = BI_BITFIELDS;  // written as BI_RGB
    std::vector<unsigned char> pixels(3 * 2 * 4, 0x7F);
    std::wstring file = dvktest::TempDir(L"bmp") + L"frame.bmp";
    ASSERT_TRUE(WriteBitmapFile(&h, file.c_str(), pixels.data()));
    std::string bytes;
    ASSERT_TRUE(vqtest::ReadFileBytes(file, &bytes));
    ASSERT_EQ(bytes.size(), 54u + 24u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    uint32_t size, offset, compression;
    memcpy(&size, &bytes[2], 4);
    memcpy(&offset, &bytes[10], 4);
    memcpy(&compression, &bytes[14 + 16], 4);
    EXPECT_EQ(size, 78u);
    EXPECT_EQ(offset, 54u);
    EXPECT_EQ(compression, static_cast<uint32_t>(BI_RGB));
}

unsigned __stdcall Returns7(void*) {
    return 7;
}
unsigned __stdcall Sleeps(void* stop) {
    WaitForSingleObject(static_cast<HANDLE>(stop), INFINITE);
    return 0;
}

TEST(Threads, JoinGivesTheExitCodeOrTerminatesAfterTheBound) {
    ThreadObjectRef done = std::make_shared<ThreadObject>(Returns7, nullptr);
    ASSERT_TRUE(done->Start(L"capturer main thread"));
    EXPECT_EQ(done->Name(), L"capturer main thread");
    EXPECT_EQ(done->Stop(), 7u);
    HANDLE never = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ThreadObject stuck(Sleeps, never);
    ASSERT_TRUE(stuck.Start(std::wstring(80, L'n').c_str()));
    EXPECT_EQ(stuck.Name().size(), 63u);
    EXPECT_EQ(stuck.Stop(50), 1u);
    EXPECT_EQ(WaitForSingleObject(stuck.GetHandle(), 0), WAIT_OBJECT_0);
    CloseHandle(never);
}

TEST(MachineDetection, ComputerSystemTextsAndHypervisorSignatures) {
    const struct { const wchar_t* maker; const wchar_t* model; VmKind kind; bool surface; } machines[] = {
        {L"Microsoft Corporation", L"Surface Pro 7", 1, true},
        {L"Microsoft Corporation", L"Virtual Machine", 1, false},
        {L"Xen", L"HVM domU", 3, false},
        {L"VMware, Inc.", L"VMware Virtual Platform", 2, false},
        {L"innotek GmbH", L"VirtualBox", 4, false},
        {L"Dell", L"Surface", CpuHypervisorKind(), false},  // only Microsoft makes a Surface
    };
    for (const auto& m : machines) {
        bool surface = true;
        EXPECT_EQ(ClassifyMachine(m.maker, m.model, &surface), m.kind) << m.model;
        EXPECT_EQ(surface, m.surface) << m.model;
    }
    const struct { const char* vendor; VmKind kind; } vendors[] = {
        {"VMwareVMware", 2}, {" lrpepyh  vr", 5}, {"Microsoft Hv", 1}, {"XenVMMXenVMM", 3}, {"KVMKVMKVM\0\0\0", 6}};
    for (const auto& v : vendors) EXPECT_EQ(HypervisorKindFromVendor(v.vendor), v.kind) << v.vendor;
    MachineFacts facts;
    CountProcessors(&facts);
    EXPECT_GE(facts.cores, 1);
    EXPECT_GE(facts.logicalProcessors, facts.cores);
}

TEST(MachineDetection, CaptureMethodChoice) {
    const struct { int type; int32_t requested; int os; bool composited; VmKind vm; uint32_t mask; } cases[] = {
        {3, 0, 61, false, 0, 0x14},
        {3, 0, 61, true, 0, 0x26},
        {3, 0, 100, true, 4, 0x26},  // VirtualBox drops bit 0x1
        {3, 0, 100, true, 0, 0x27},
        {4, 0, 60, false, 0, 0x14},
        {0, 0, 62, false, 0, 0x27},
        {1, 0, 100, true, 0, 0x14},
        {0, static_cast<int32_t>(0x80000023u), 100, true, 0, 0x27},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseCaptureMethodsFor(c.type, c.requested, c.os, c.composited, c.vm), c.mask)
            << c.type << " on " << c.os;
    EXPECT_EQ(LastCaptureMethods(), 0x27u);
}

TEST(UserContext, NoImpersonationUnlessLocalSystemAndValuesGoToTheUserHive) {
    UserImpersonation user;
    EXPECT_EQ(user.Begin(), IsLocalSystem());
    user.End();
    const wchar_t* key = L"Software\\Hivora\\DravoskTest";
    ASSERT_TRUE(WriteUserRegistryValue(key, L"EnableAeroPeek", 1));
    DWORD value = 0;
    ASSERT_TRUE(ReadUserRegistryValue(key, L"EnableAeroPeek", &value));
    EXPECT_EQ(value, 1u);
    EXPECT_FALSE(ReadUserRegistryValue(key, L"Absent", &value));
    RegDeleteTreeW(HKEY_CURRENT_USER, key);
}

TEST(MachineDetection, WmiComputerSystemQueryFillsAKnownKind) {
    MachineFacts facts;
    WmiConnection wmi;
    if (wmi.Connect() == 0) {
        EXPECT_TRUE(wmi.QueryComputerSystem(&facts));
        EXPECT_GE(facts.vmKind, 0);
        EXPECT_LE(facts.vmKind, 6);
    }
    wmi.Close();
    wmi.Close();
    EXPECT_FALSE(wmi.QueryComputerSystem(&facts));
}

TEST(ResourceStrings, LanguageFromTheClientIniAndFallbackToOwnTable) {
    std::wstring user = dvktest::TempDir(L"res");
    CreateDirectoryW((user + L"data").c_str(), nullptr);
    IniFile(user + L"data\\Kovrano.ini").WriteInt(L"KovranoChat", L"com.client.langid", 1031);
    // The executable's folder holds no resource libraries: strings come
    // from the program's own table (this program carries the host's).
    GetHostSettings().Init(L"Dravosk.exe", user + L"Dravosk.exe", user.substr(0, user.size() - 1));
    EXPECT_EQ(ReadResourceLanguage(), 1031);
    wchar_t text[200];
    EXPECT_EQ(LoadResourceString(60001, text, 200), 32);
    EXPECT_STREQ(text, L"Qumo is sharing this application");
    EXPECT_FALSE(IsResourceLibraryLoaded());
    // At most 128 units come back, the terminator included.
    EXPECT_EQ(LoadResourceString(60000, text, 10), 9);
    EXPECT_STREQ(text, L"Please mo");
}

TEST(ResourceStrings, TheHostCarriesItsOwnThreeTexts) {
    HMODULE host = LoadLibraryExW(dvktest::HostExe().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(host, nullptr);
    const struct { UINT id; const wchar_t* text; } strings[] = {
        {60000, L"Please move this window away from the shared application."},
        {60001, L"Qumo is sharing this application"},
        {60002, L"Qumo has paused this application sharing"},
    };
    for (const auto& s : strings) {
        wchar_t text[128] = {};
        EXPECT_GT(LoadStringW(host, s.id, text, 128), 0) << s.id;
        EXPECT_STREQ(text, s.text) << s.id;
    }
    FreeLibrary(host);
}

// The capture thread reads titles of the host's own windows while their
// thread may be waiting for it: the read must not need that thread.
TEST(WindowTitles, AreReadWithoutTheOwningThreadsHelp) {
    struct Owner {
        HWND window = nullptr;
        HANDLE created = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    } owner;
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](void* p) -> DWORD {
            Owner* o = static_cast<Owner*>(p);
            o->window = CreateWindowExW(0, L"STATIC", L"sharing frame title", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                        nullptr, nullptr);
            SetEvent(o->created);
            WaitForSingleObject(o->release, 10000);  // busy: no messages served
            DestroyWindow(o->window);
            return 0;
        },
        &owner, 0, nullptr);
    ASSERT_EQ(WaitForSingleObject(owner.created, 5000), WAIT_OBJECT_0);
    wchar_t wide[64];
    char narrow[8];
    DWORD t0 = GetTickCount();
    EXPECT_EQ(ReadWindowTitle(owner.window, wide, 64), 19);
    EXPECT_STREQ(wide, L"sharing frame title");
    EXPECT_EQ(ReadWindowTitleA(owner.window, narrow, 8), 7);  // cut to fit, terminated
    EXPECT_STREQ(narrow, "sharing");
    EXPECT_LT(GetTickCount() - t0, 1000u);
    EXPECT_EQ(ReadWindowTitle(nullptr, wide, 64), 0);
    EXPECT_STREQ(wide, L"");
    SetEvent(owner.release);
    WaitForSingleObject(thread, 5000);
    CloseHandle(thread);
    CloseHandle(owner.created);
    CloseHandle(owner.release);
}

// Threads the host starts are registered with the crash-report library the
// program imports, by ordinal, and unregistered when they end.
TEST(CrashReportThreads, RegisterThroughTheLoadedLibraryOnlyAndBalance) {
    ASSERT_EQ(GetModuleHandleW(L"Crostel.dll"), nullptr);
    { EXPECT_FALSE(CrashReportThread(CrashReportThread::kCaptureThread).Registered()); }

    HMODULE crostel = LoadLibraryW((vqtest::ExeDir() + L"Crostel.dll").c_str());
    ASSERT_NE(crostel, nullptr);
    auto unregister = reinterpret_cast<int(WINAPI*)()>(GetProcAddress(crostel, MAKEINTRESOURCEA(4)));
    ASSERT_NE(unregister, nullptr);
    for (auto kind : {CrashReportThread::kCaptureThread, CrashReportThread::kMagnifierThread}) {
        {
            CrashReportThread thread(kind);
            EXPECT_TRUE(thread.Registered());
        }
        EXPECT_EQ(unregister(), -1) << kind;  // nothing left registered
    }
    FreeLibrary(crostel);
}

}  // namespace
