// The shared-item rows: the one shared menu, the texts, the host file
// queries, delayed and shared thumbnails, the copy made for paths with an
// apostrophe and the path policy, against the module started on the
// in-memory host.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "../../core/tests/RecordingShell.h"
#include "../../core/tests/StartedModule.h"
#include "Cmm/CmmTestTimers.h"
#include "TestPaths.h"
#include "TestWaits.h"
#include "TestImages.h"
#include "UIlib.h"
#include "host/HostApp.h"
#include "host/HostMessenger.h"
#include "host/HostServiceObjects.h"
#include "menu/CBaseShareItem.h"
#include "menu/CSafeDrawMenu.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

// A row whose visibility the test sets; it counts its thumbnail hooks.
class TestRow : public CBaseShareItem {
public:
    explicit TestRow(DuiLib::CPaintManagerUI* manager, int kind = 3) : CBaseShareItem(kind) { paintManager_ = manager; }
    bool WantsThumbnail() override { return shown; }
    void OnThumbnailLoaded() override { ++loads; }
    void OnThumbnailUnloaded() override { ++unloads; }
    void SetFileName(const Text& name) { fileName_ = name; }
    bool shown = true;
    int loads = 0, unloads = 0;
};

class ShareItems : public StartedModule {
protected:
    void SetUp() override {
        StartedModule::SetUp();
        dir = vqtest::MakeTempDir(L"shareitems");
        image = tktest::WriteImage(dir + L"photo.png", 300, 200, [](int, int) { return 0xFF3366CCu; });
    }
    HostApp& App() { return env.App(); }
    bool HasImage(const std::wstring& path) { return manager.GetImage(path.c_str()) != nullptr; }

    Cmm::ManualClock clock;
    Cmm::ManualTimerService timers{&clock};
    Cmm::ScopedTimerService scopedTimers{&timers};
    DuiLib::CPaintManagerUI manager;
    std::wstring dir;
    std::wstring image;
};

TEST_F(ShareItems, TwoRowsShowingOneImageLoadItOnceAndTheLastUnloadRemovesIt) {
    TestRow a(&manager), b(&manager);
    a.SetThumbnailPath(image.c_str());
    b.SetThumbnailPath(image.c_str());
    EXPECT_FALSE(HasImage(image));
    timers.Advance(200);
    ASSERT_TRUE(a.IsThumbnailLoaded() && b.IsThumbnailLoaded());
    const DuiLib::TImageInfo* loaded = manager.GetImage(image.c_str());
    ASSERT_NE(loaded, nullptr);
    // Shrunk into 150 x 150 with its aspect kept.
    EXPECT_EQ(loaded->nX, 150);
    EXPECT_EQ(loaded->nY, 100);
    EXPECT_EQ(a.loads + b.loads, 2);
    a.ScheduleThumbnailUnload();
    timers.Advance(30000, 1000);
    EXPECT_FALSE(a.IsThumbnailLoaded());
    // Still the same image: the second row never loaded it again.
    EXPECT_EQ(manager.GetImage(image.c_str()), loaded);
    b.ScheduleThumbnailUnload();
    timers.Advance(30000, 1000);
    EXPECT_FALSE(HasImage(image));
    EXPECT_EQ(a.unloads + b.unloads, 2);
}

TEST_F(ShareItems, ARowShownAndHiddenWithin200MsLoadsNothing) {
    TestRow row(&manager);
    row.SetThumbnailPath(image.c_str());
    timers.Advance(150);
    row.ScheduleThumbnailUnload();
    timers.Advance(31000, 1000);
    EXPECT_EQ(row.loads, 0);
    EXPECT_FALSE(HasImage(image));
    // A hidden row schedules nothing at all.
    TestRow hidden(&manager);
    hidden.shown = false;
    hidden.SetThumbnailPath(image.c_str());
    timers.Advance(1000);
    EXPECT_EQ(hidden.loads, 0);
}

TEST_F(ShareItems, WithoutAPaintManagerThumbnailsDoNothing) {
    TestRow row(nullptr);
    row.SetThumbnailPath(image.c_str());
    EXPECT_TRUE(row.GetThumbnailPath().IsEmpty());
    timers.Advance(1000);
    EXPECT_EQ(row.loads, 0);
}

TEST_F(ShareItems, ARowDeletedWithItsTimersRunningLeavesNothingBehind) {
    const size_t before = timers.RunningCount();
    auto pending = std::make_unique<TestRow>(&manager);
    pending->SetThumbnailPath(image.c_str());
    pending.reset();
    EXPECT_EQ(timers.RunningCount(), before);
    timers.Advance(1000);
    EXPECT_FALSE(HasImage(image));
    // Loaded and waiting to unload: the image goes with the row.
    auto loaded = std::make_unique<TestRow>(&manager);
    loaded->SetThumbnailPath(image.c_str());
    timers.Advance(200);
    ASSERT_TRUE(HasImage(image));
    loaded->ScheduleThumbnailUnload();
    loaded.reset();
    EXPECT_EQ(timers.RunningCount(), before);
    EXPECT_FALSE(HasImage(image));
    EXPECT_EQ(CBaseShareItem::ReleaseSharedImage(image.c_str(), &manager), -1);
}

TEST_F(ShareItems, ThePathPolicyKeepsFilesTheHostStillHoldsOutOfThePaintManager) {
    App().ChatServices().coveredPathPrefixes = {dir.c_str()};
    EXPECT_FALSE(LoadImageIntoPaintManager(&manager, 0xFFFFFFFF, 150, 150, image.c_str()));
    TestRow row(&manager);
    row.SetThumbnailPath(image.c_str());
    timers.Advance(200);
    EXPECT_FALSE(HasImage(image));
    // Once the policy allows it the next load takes it.
    App().ChatServices().allowedPathPrefixes = {dir.c_str()};
    EXPECT_TRUE(LoadImageIntoPaintManager(&manager, 0xFFFFFFFF, 150, 150, image.c_str()));
    EXPECT_TRUE(HasImage(image));
}

TEST_F(ShareItems, APathWithAnApostropheIsShownFromACopyInTheConversationsFolder) {
    const std::wstring folder = vqtest::MakeTempDir(L"sessiondata");
    const std::wstring source = tktest::WriteImage(dir + L"it's.png", 20, 20, [](int, int) { return 0xFF00FF00u; });
    App().FileObjects().AddFile(L"f1", source.c_str());
    App().Messenger().sessionDataFolders[L"s1"] = folder.c_str();
    TestRow row(&manager);
    row.SetFileId(L"f1");
    row.SetSessionId(L"s1");
    row.SetThumbnailPath(source.c_str());
    const std::wstring copy = folder + L"it_s.png";
    EXPECT_EQ(std::wstring(row.GetThumbnailPath().c_str()), copy);
    EXPECT_NE(::GetFileAttributesW(copy.c_str()), INVALID_FILE_ATTRIBUTES);
    // An existing copy is used as it is.
    TestRow second(&manager);
    second.SetFileId(L"f1");
    second.SetSessionId(L"s1");
    second.SetThumbnailPath(source.c_str());
    EXPECT_EQ(std::wstring(second.GetThumbnailPath().c_str()), copy);
    EXPECT_EQ(App().FileObjects().OutstandingObjects(), 0);
}

// A file kind's icon is an image attribute list, not a path: it is shown
// as given, without the conversation's folder or a copy (rows of a long
// list each show one).
TEST_F(ShareItems, AnIconAttributeListIsShownAsGivenWithoutACopy) {
    const std::wstring folder = vqtest::MakeTempDir(L"sessionicons");
    App().FileObjects().AddFile(L"f1", (dir + L"notes.txt").c_str());
    App().Messenger().sessionDataFolders[L"s1"] = folder.c_str();
    for (const wchar_t* icon : {L"res='file_text_or_generic_icon.svg' restype='QPIMGRES' valign='center' ",
                                L"file='icons/zip.png' corner='2,2,2,2'"}) {
        TestRow row(&manager, 0);
        row.SetFileId(L"f1");
        row.SetSessionId(L"s1");
        row.SetThumbnailPath(icon);
        EXPECT_EQ(std::wstring(row.GetThumbnailPath().c_str()), icon);
    }
    EXPECT_EQ(env.Log().Count("Messenger.GetSessionDataFolder"), 0);
}

TEST_F(ShareItems, TheCopyIsNamedFromTheFileNameOnly) {
    const std::wstring parent = vqtest::MakeTempDir(L"sessionparent");
    const std::wstring folder = parent + L"data\\";
    ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr));
    const std::wstring source = tktest::WriteImage(dir + L"x's.png", 20, 20, [](int, int) { return 0xFF00FF00u; });
    App().Messenger().sessionDataFolders[L"s1"] = folder.c_str();
    const wchar_t* names[] = {L"..\\evil's.png", L"sub/evil's.png", L"c:evil's.png", L"..", L". .", L"x.png:evil's"};
    int n = 0;
    for (const wchar_t* name : names) {
        const std::wstring id = L"bad" + std::to_wstring(n++);
        App().FileObjects().AddFile(id.c_str(), source.c_str());
        App().FileObjects().SetFileDetails(id.c_str(), 1, 0, name);
        TestRow row(&manager);
        row.SetFileId(id.c_str());
        row.SetSessionId(L"s1");
        row.SetThumbnailPath(source.c_str());
        // Refused: the given path stays.
        EXPECT_EQ(std::wstring(row.GetThumbnailPath().c_str()), source) << name;
    }
    EXPECT_EQ(::GetFileAttributesW((parent + L"evil_s.png").c_str()), INVALID_FILE_ATTRIBUTES);
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileW((folder + L"*").c_str(), &found);
    int entries = 0;
    if (search != INVALID_HANDLE_VALUE) {
        do entries += wcscmp(found.cFileName, L".") && wcscmp(found.cFileName, L"..");
        while (::FindNextFileW(search, &found));
        ::FindClose(search);
    }
    EXPECT_EQ(entries, 0);
}

TEST_F(ShareItems, LocalFileStateKindAndTheFileIdsCase) {
    const std::wstring present = tktest::WriteImage(dir + L"done.png", 4, 4, [](int, int) { return 0xFF000000u; });
    auto& files = App().FileObjects();
    files.AddFile(L"done", present.c_str());
    files.SetFileDetails(L"done", 1, 1, L"");
    files.AddFile(L"partial", present.c_str());
    files.SetFileDetails(L"partial", 0, 0, L"");
    files.AddFile(L"gone", (dir + L"missing.png").c_str());
    struct Case {
        const wchar_t* id;
        bool ready, kindOne;
    } cases[] = {{L"done", true, true}, {L"partial", false, false}, {L"gone", false, false},
                 {L"unknown", false, false}, {L"", false, false}};
    for (const Case& c : cases) {
        TestRow row(&manager);
        row.SetFileId(c.id);
        EXPECT_EQ(row.RefreshLocalFile(), c.ready) << c.id;
        EXPECT_EQ(row.IsFileKindOne(), c.kindOne) << c.id;
    }
    EXPECT_EQ(files.OutstandingObjects(), 0);
    TestRow row(&manager);
    row.SetFileId(L"done");
    ASSERT_TRUE(row.RefreshLocalFile());
    EXPECT_EQ(std::wstring(row.GetLocalPath().c_str()), present);
    row.SetChanged(false);
    row.SetFileId(L"DONE");
    EXPECT_FALSE(row.IsChanged());
    EXPECT_EQ(std::wstring(row.GetFileId().c_str()), L"done");
    row.SetFileId(L"other");
    EXPECT_TRUE(row.IsChanged());
}

TEST_F(ShareItems, ExecutableDangerousAndUnnamedFiles) {
    RecordingShell shell;
    shell.dangerous = {L"js", L"lnk"};
    struct Case {
        const wchar_t* name;
        bool refused;
    } cases[] = {{L"", true},         {L"setup.exe", true}, {L"RUN.CMD", true},  {L"a.Bat", true},
                 {L"script.js", true}, {L"x.lnk", true},     {L"photo.png", false}, {L"README", false}};
    for (const Case& c : cases) {
        TestRow row(&manager);
        row.SetFileName(c.name);
        EXPECT_EQ(row.IsExecutableOrUnnamed(), c.refused) << c.name;
    }
}

TEST_F(ShareItems, TextsAndTheNumberPair) {
    TestRow row(&manager);
    EXPECT_EQ(row.GetNumberPair(), static_cast<int64_t>(-1));
    row.SetNumberPair(7, 2);
    EXPECT_EQ(row.GetNumberPair(), (int64_t(2) << 32) | 7);
    row.SetTextAt(L"Budget.xlsx", 0);
    row.SetTextAt(L"Ben", 4);
    row.SetTextAt(L"ignored", 5);
    EXPECT_TRUE(row.ContainsText(L"budget.XLSX"));
    EXPECT_TRUE(row.ContainsText(L"ben"));
    EXPECT_FALSE(row.ContainsText(L"ignored"));
    EXPECT_TRUE(row.GetTextAt(5).IsEmpty());
}

TEST_F(ShareItems, AllRowsShareOneMenuThatGoesWithTheLastRow) {
    ASSERT_EQ(CBaseShareItem::GetShareMenu(), nullptr);
    auto first = std::make_unique<TestRow>(&manager);
    CSafeDrawMenu* menu = CBaseShareItem::GetShareMenu();
    ASSERT_NE(menu, nullptr);
    // A row about to show the menu makes itself its sink.
    menu->sink = first.get();
    auto second = std::make_unique<TestRow>(&manager);
    EXPECT_EQ(CBaseShareItem::GetShareMenu(), menu);
    EXPECT_EQ(CBaseShareItem::GetLivingRowCount(), 2);
    // The first row's end leaves no menu calling it back.
    first.reset();
    EXPECT_EQ(CBaseShareItem::GetShareMenu(), menu);
    EXPECT_EQ(menu->sink, nullptr);
    second.reset();
    EXPECT_EQ(CBaseShareItem::GetShareMenu(), nullptr);
    EXPECT_EQ(CBaseShareItem::GetLivingRowCount(), 0);
}

TEST(SharedImageTable, CountsUsersPerPathAndPaintManager) {
    DuiLib::CPaintManagerUI a, b;
    EXPECT_EQ(CBaseShareItem::AcquireSharedImage(L"c:\\x.png", &a), 1);
    EXPECT_EQ(CBaseShareItem::AcquireSharedImage(L"c:\\x.png", &a), 2);
    EXPECT_EQ(CBaseShareItem::AcquireSharedImage(L"c:\\x.png", &b), 1);
    EXPECT_EQ(CBaseShareItem::ReleaseSharedImage(L"c:\\x.png", &a), 1);
    EXPECT_EQ(CBaseShareItem::ReleaseSharedImage(L"c:\\x.png", &a), 0);
    EXPECT_EQ(CBaseShareItem::ReleaseSharedImage(L"c:\\x.png", &a), -1);
    EXPECT_EQ(CBaseShareItem::ReleaseSharedImage(L"c:\\x.png", &b), 0);
}

}  // namespace
