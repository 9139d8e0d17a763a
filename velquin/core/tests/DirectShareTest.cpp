#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "RecordedWindows.h"
#include "SinkRecorder.h"
#include "StartedModule.h"
#include "container/CHVWndContainer.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/CMainFrameWindow.h"
#include "managers/CDirectShareUIManager.h"
#include "notify/CDirectShareToolbar.h"
#include "notify/CDirectShareWnd.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "notify/CConnectingWnd.h"

// The direct-share manager against the host's meeting interface, with the
// connecting window, toolbar and direct-share window as recorded doubles.

namespace {

class ShareToolbar : public Recorded<CDirectShareToolbar> {
public:
    void StartAutoHide(bool watch) override { Note("StartAutoHide(" + std::to_string(watch) + ")"); }
};

// The connecting window's handle, so a test can move it as a user would.
class Connecting : public Recorded<CConnectingWnd> {
public:
    HWND Create(HWND parent, LPCTSTR caption, DWORD style, DWORD exStyle, int x, int y, int cx, int cy,
                HMENU menu = nullptr, int dpi = -1, DuiLib::CHighDpiWnd* dpiParent = nullptr,
                bool follow = false) override {
        return last = Recorded<CConnectingWnd>::Create(parent, caption, style, exStyle, x, y, cx, cy, menu, dpi,
                                                       dpiParent, follow);
    }
    static inline HWND last = nullptr;
};

class DirectShareTest : public RecordedWindowsModule {
protected:
    void SetUp() override {
        RecordedWindowsModule::SetUp();
        if (HasFatalFailure()) return;
        InstallDouble<CConnectingWnd, Connecting>("connecting");
        InstallDouble<CDirectShareWnd>("share");
        InstallDouble<CDirectShareToolbar, ShareToolbar>("toolbar");
        WindowLog().clear();
        env.Log().Clear();
    }
    CDirectShareUIManager& Share() { return *static_cast<CDirectShareUIManager*>(GetDirectShareUIManager()); }
    void Status(int status) { CNotificationCenter::GetInstance().Send(NotifyCode::DirectShareStatus,
                                                                      static_cast<UINT_PTR>(status), 0); }
    bool ConnectingShown() {
        for (auto it = WindowLog().rbegin(); it != WindowLog().rend(); ++it) {
            if (*it == "connecting.shown") return true;
            if (*it == "connecting.destroyed") return false;
        }
        return false;
    }
};

TEST_F(DirectShareTest, HostStatusesDriveTheConnectingWindowTheToolbarAndTheShareWindow) {
    struct Row {
        int status;
        bool connecting, toolbar, share;
        bool shareExists;
    };
    // Each row follows the one before it.
    const Row rows[] = {
        {1, true, false, false, false},   // connecting
        {16, false, true, false, false},  // sharing: the toolbar
        {16, false, true, false, false},  // the toolbar stays as it is
        {2, false, false, true, true},    // the share window
        {3, false, false, false, true},   // other statuses only hide it
        {24, false, false, true, true},
        {50, false, false, false, false}, // 0 and 50 destroy it
        {40, false, false, true, true},
        {0, false, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.status);
        Status(row.status);
        EXPECT_EQ(ConnectingShown(), row.connecting);
        EXPECT_EQ(container.IsDirectShareToolbarVisible(), row.toolbar);
        EXPECT_EQ(container.IsDirectShareWindowVisible(), row.share);
        (void)row.shareExists;
    }
    // The toolbar was made once for both rows of status 16.
    int toolbarsMade = 0;
    for (const std::string& entry : WindowLog()) toolbarsMade += entry.rfind("toolbar.create", 0) == 0 ? 1 : 0;
    EXPECT_EQ(toolbarsMade, 1);
}

TEST_F(DirectShareTest, AConnectingWindowAlreadyUpStaysWhereTheUserPutIt) {
    Status(1);
    ASSERT_TRUE(container.IsConnectingWindowVisible());
    ASSERT_TRUE(::SetWindowPos(Connecting::last, nullptr, 3, 4, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
    for (int status : {10, 15, 17}) Status(status);
    RECT place{};
    ::GetWindowRect(Connecting::last, &place);
    EXPECT_EQ(place.left, 3);
    EXPECT_EQ(place.top, 4);
}

TEST_F(DirectShareTest, ShareStateFollowsTheMeetingStateAndTheShareWindow) {
    struct Row {
        int status, meetingState;
        bool windowShown;
        int state;
    };
    const Row rows[] = {
        {5, 1, false, 1}, {0, 1, false, 0}, {50, 1, false, 0}, {5, 2, false, 2}, {5, 3, false, 0},
        {5, 3, true, 1},  // with the share window visible the meeting state counts as 1
    };
    for (const Row& row : rows) {
        env.App().MeetingInterface().directShareStatus = row.status;
        env.App().MeetingInterface().meetingState = row.meetingState;
        if (row.windowShown) container.ShowDirectShareWindow();
        CNotificationCenter::GetInstance().Send(row.status % 2 ? NotifyCode::MeetingWindowsClosed : NotifyCode::MeetingStateChanged, 0, 0);
        EXPECT_EQ(Share().GetShareState(), row.state) << row.status << "/" << row.meetingState;
    }
}

TEST_F(DirectShareTest, ToggleStartsThroughTheConnectingStageOrStopsARunningShare) {
    // Start: the connecting window shows until the host takes the command.
    env.App().MeetingInterface().commandAnswer = 7;
    EXPECT_EQ(Share().ToggleDirectShare(1), 1);
    EXPECT_EQ(Share().GetSharingFlag(), 1);
    EXPECT_TRUE(ConnectingShown());
    EXPECT_FALSE(container.IsDirectShareWindowVisible());
    env.App().MeetingInterface().commandAnswer = 0;
    EXPECT_EQ(Share().ToggleDirectShare(1), 1);
    EXPECT_FALSE(ConnectingShown());
    EXPECT_TRUE(container.IsDirectShareWindowVisible());
    // A user whose profile starts sharing directly skips the connecting stage.
    env.App().MutableData().user.options[0] = 0x2000;
    EXPECT_EQ(Share().ToggleDirectShare(1), 1);
    // A share that is available or running is stopped instead.
    env.App().MeetingInterface().directShareStatus = 5;
    env.App().MeetingInterface().meetingState = 1;
    CNotificationCenter::GetInstance().Send(NotifyCode::MeetingWindowsClosed, 0, 0);
    EXPECT_EQ(Share().ToggleDirectShare(1), 1);
    EXPECT_EQ(Share().GetSharingFlag(), 0);
    EXPECT_FALSE(container.IsDirectShareWindowVisible());
    EXPECT_EQ(CallsOf(env.Log()),
              (std::vector<std::string>{"MeetingInterface.SendDirectShareCommand(1,,0,0,1)",
                                        "MeetingInterface.SendDirectShareCommand(1,,0,0,1)",
                                        "MeetingInterface.SendDirectShareCommand(2,,0,0,1)",
                                        "MeetingInterface.SendDirectShareCommand(10,,0,0,0)"}));
    // Without a profile nothing starts.
    env.Log().Clear();
    env.App().SetServiceAvailable(HostService::CurrentUserProfile, false);
    CNotificationCenter::GetInstance().Send(NotifyCode::MeetingStateChanged, 0, 0);
    EXPECT_EQ(Share().ToggleDirectShare(1), 0);
    EXPECT_FALSE(env.Log().WasCalled("MeetingInterface.SendDirectShareCommand"));
}

TEST_F(DirectShareTest, StopOnlyAShareTheHostReportsRunning) {
    for (int status : {0, 50}) {
        env.App().MeetingInterface().directShareStatus = status;
        EXPECT_EQ(Share().StopDirectShare(), 0);
    }
    env.App().MeetingInterface().directShareStatus = 16;
    Share().SetSharingFlag(1);
    EXPECT_EQ(Share().StopDirectShare(), 1);
    EXPECT_EQ(Share().GetSharingFlag(), 0);
    EXPECT_EQ(CallsOf(env.Log()), (std::vector<std::string>{"MeetingInterface.SendDirectShareCommand(10,,0,0,0)"}));
}

// Kept as the host means it: a non-zero answer says the share is restricted.
TEST_F(DirectShareTest, ANonZeroPermissionMeansRestricted) {
    env.App().Script().directSharePermission = 2;
    EXPECT_EQ(Share().IsDirectShareAllowed(), 2);
    env.App().Script().directSharePermission = 0;
    EXPECT_EQ(Share().IsDirectShareAllowed(), 0);  // and policy 42 is not set
    env.App().MutableData().user.options[0] = 0x20000;
    EXPECT_EQ(Share().IsAlwaysShowToolbar(), 1);
    env.App().MutableData().user.options[0] = 0;
    EXPECT_EQ(Share().IsAlwaysShowToolbar(), 0);
    container.ShowDirectShareToolbar();
    WindowLog().clear();
    EXPECT_EQ(Share().UpdateToolbarAutoHide(), 1);
    EXPECT_EQ(WindowLog(), (std::vector<std::string>{"toolbar.StartAutoHide(1)"}));
    container.CloseDirectShareToolbar();
    EXPECT_EQ(Share().UpdateToolbarAutoHide(), 0);
}

}  // namespace
