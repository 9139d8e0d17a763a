// The main-frame data model's pages, layout and settings, and the choice of
// the one visible notification bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CHighDpi.h"
#include "HeardNotifications.h"
#include "core/tests/StartedModule.h"
#include "core/tests/TempFolder.h"
#include "mainframe/main/CMainFrameDataModel.h"
#include "mainframe/main/CNotifyBarContainerUI.h"
#include "mainframe/main/MainFramePages.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

std::wstring ReadKey(const std::wstring& path, const wchar_t* key) {
    wchar_t buffer[256] = {};
    GetPrivateProfileStringW(L"qumo_new_im", key, L"", buffer, 256, path.c_str());
    return buffer;
}

void WriteKey(const std::wstring& path, const wchar_t* key, const wchar_t* value) {
    WritePrivateProfileStringW(L"qumo_new_im", key, value, path.c_str());
}

class MainFrameModel : public StartedModule {
protected:
    void TearDown() override {
        DuiLib::CHighDpi::SetInitalDpiForTest(0);
        StartedModule::TearDown();
    }
    CMainFrameDataModel* Model() { return GetDataModel2(); }
    // A settings file of a user of this test's own.
    std::wstring ConfigPath() { return AbsoluteTempDir(L"mainframe-user") + L"client.config"; }
};

TEST_F(MainFrameModel, PageChangesAreSentOnceAndRememberThePreviousPage) {
    HeardNotifications heard({NotifyCode::MainPageChanged, NotifyCode::LayoutModeChanged});
    ASSERT_EQ(GetMainFrameModelCurrentPage(), MainFramePage::Home);
    SetMainFrameCurrentPage(MainFramePage::Home);
    SetMainFrameCurrentPage(MainFramePage::Meetings);
    SetMainFrameCurrentPage(MainFramePage::Meetings);
    EXPECT_EQ(heard.Count(NotifyCode::MainPageChanged), 1);
    EXPECT_EQ(Model()->GetPreviousPage(), 1);
    // Any number is stored and sent; the window ignores what is not a page.
    SetMainFrameCurrentPage(6);
    EXPECT_EQ(GetMainFrameModelCurrentPage(), 6);
    EXPECT_EQ(Model()->GetPreviousPage(), 4);
    EXPECT_EQ(heard.seen.back(), std::make_pair(NotifyCode::MainPageChanged, static_cast<UINT_PTR>(6)));

    SetMainFrameLayoutMode(1);
    SetMainFrameLayoutMode(0);
    EXPECT_EQ(heard.Count(NotifyCode::LayoutModeChanged), 1);
    EXPECT_EQ(GetMainFrameLayoutMode(), 0);
}

TEST_F(MainFrameModel, SettingsRoundTripInPixelsUnderThePixelKeys) {
    const std::wstring path = ConfigPath();
    CMainFrameDataModel saved;
    saved.SetLayoutMode(0);
    saved.SetCurrentPage(MainFramePage::Meetings);
    saved.SetFrameRect(RECT{100, 50, 1100, 750}, 1);
    saved.SetRestrictedApplied(7);
    saved.SaveSettingsTo(path.c_str());
    EXPECT_EQ(ReadKey(path, L"is_landscape_mode"), L"0");
    EXPECT_EQ(ReadKey(path, L"last_im_selected_page"), L"4");
    EXPECT_EQ(ReadKey(path, L"main_frame_pixel_pos_wide"), L"100,50,1100,750");
    EXPECT_EQ(ReadKey(path, L"main_frame_pixel_pos_narrow"), L"") << "an empty rectangle is not written";
    EXPECT_EQ(ReadKey(path, L"ib_restricted_applied"), L"1");

    CMainFrameDataModel loaded;
    loaded.LoadSettingsFrom(path.c_str());
    EXPECT_EQ(loaded.GetLayoutMode(), 0);
    EXPECT_EQ(loaded.GetCurrentPage(), MainFramePage::Meetings);
    RECT wide = {};
    ASSERT_TRUE(loaded.GetFrameRect(wide, 1));
    EXPECT_EQ(wide.right, 1100);
    RECT narrow = {};
    EXPECT_FALSE(loaded.GetFrameRect(narrow, 0));
    EXPECT_EQ(loaded.GetRestrictedApplied(), 1);
}

TEST_F(MainFrameModel, BadStoredValuesLeaveTheFieldsAsTheyWere) {
    struct Case {
        const wchar_t* page;
        const wchar_t* wide;
        int expectedPage;
        bool rectRead;
    } cases[] = {
        {L"0", L"1,2,x,4", 1, false},                       // a piece that is no number
        {L"6", L"10,20,30", 1, false},                      // three numbers
        {L"-1", L"100000000000,0,900,700", 1, false},       // twelve digits do not fit
        {L"x", L" 10 , 20 ,, 910 , 720 , 5", 1, true},      // blanks and empty pieces are fine
        {L"5", L"", 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << ", rect " << c.wide);
        const std::wstring path = ConfigPath();
        WriteKey(path, L"last_im_selected_page", c.page);
        WriteKey(path, L"main_frame_pixel_pos_wide", c.wide[0] ? c.wide : nullptr);
        CMainFrameDataModel model;
        model.LoadSettingsFrom(path.c_str());
        EXPECT_EQ(model.GetCurrentPage(), c.expectedPage);
        RECT rect = {};
        EXPECT_EQ(model.GetFrameRect(rect, 1), c.rectRead);
        if (c.rectRead) {
            EXPECT_EQ(rect.right, 910);
        }
    }
}

TEST_F(MainFrameModel, OlderLogicalKeyIsScaledByTheMonitorsDpiAndSavedInPixels) {
    DuiLib::CHighDpi::SetInitalDpiForTest(144);
    const std::wstring path = ConfigPath();
    WriteKey(path, L"main_frame_pos_wide", L"100,40,980,640");
    WriteKey(path, L"main_frame_pos_narrow", L"10,10,370,610");
    WriteKey(path, L"main_frame_pixel_pos_narrow", L"20,20,560,920");
    CMainFrameDataModel model;
    model.LoadSettingsFrom(path.c_str());
    RECT wide = {}, narrow = {};
    ASSERT_TRUE(model.GetFrameRect(wide, 1));
    EXPECT_EQ(wide.left, 150);
    EXPECT_EQ(wide.right, 1470);
    EXPECT_EQ(wide.bottom, 960);
    ASSERT_TRUE(model.GetFrameRect(narrow, 0));
    EXPECT_EQ(narrow.right, 560) << "the pixel key wins over the logical one";
    model.SaveSettingsTo(path.c_str());
    EXPECT_EQ(ReadKey(path, L"main_frame_pixel_pos_wide"), L"150,60,1470,960");
}

TEST_F(MainFrameModel, CompactLayoutDemandWinsOverTheStoredLayout) {
    const std::wstring path = ConfigPath();
    WriteKey(path, L"is_landscape_mode", L"1");
    env.App().Script().compactLayoutRequired = 1;
    CMainFrameDataModel model;
    model.LoadSettingsFrom(path.c_str());
    EXPECT_EQ(model.GetLayoutMode(), 0);
}

// ---- Notification bars --------------------------------------------------------

TEST_F(MainFrameModel, OneWantedBarShowsByPriorityPageAndLayout) {
    CNotifyBarContainerUI common, pbx, homeOnly;
    common.SetPriority(3);
    pbx.SetPriority(2);
    homeOnly.SetPriority(9);
    homeOnly.SetPageMask(1);
    homeOnly.SetLayoutMask(1);
    SetNotifyBarWanted(&common, true);
    SetNotifyBarWanted(&pbx, true);
    EXPECT_TRUE(common.IsVisible());
    EXPECT_FALSE(pbx.IsVisible());
    SetNotifyBarWanted(&common, false);
    EXPECT_TRUE(pbx.IsVisible());

    SetNotifyBarWanted(&homeOnly, true);
    EXPECT_TRUE(homeOnly.IsVisible());
    EXPECT_FALSE(pbx.IsVisible());
    SetMainFrameCurrentPage(MainFramePage::Chat);  // the bar's owner does nothing
    EXPECT_FALSE(homeOnly.IsVisible());
    EXPECT_TRUE(pbx.IsVisible());
    SetMainFrameCurrentPage(MainFramePage::Home);
    EXPECT_TRUE(homeOnly.IsVisible());
    SetMainFrameLayoutMode(0);
    EXPECT_FALSE(homeOnly.IsVisible());
    EXPECT_TRUE(pbx.IsVisible());
}

TEST(NotifyBars, WithoutAMainFrameModelNoBarShows) {
    CNotifyBarContainerUI bar;
    bar.SetVisible(true);
    SetNotifyBarWanted(&bar, true);
    EXPECT_FALSE(bar.IsVisible());
}

}  // namespace
