// What the header's and toolbar's buttons start: the panels' shared menus
// and their commands, uploads from cloud storage, meetings and the
// screenshot result.
#include <gtest/gtest.h>

#include "Cmm/CmmClock.h"
#include "Cmm/QumoAppPropData.h"
#include "ConversationWindowFixture.h"
#include "HeaderControls.h"
#include "chat/conversation/panel/PanelMenus.h"
#include "container/CHVWndContainer.h"
#include "host/HostApp.h"
#include "menu/CSafeDrawMenu.h"
#include "menus/CMeetingOptionDataModel.h"
#include "chat/popups/IScreenCaptureSink.h"
#include "menu/MenuSkinImage.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

const wchar_t kPeer[] = L"ben.ortiz@chat.kovrano.test";
const wchar_t kMinimizeProperty[] = L"pt.qumo.screencapture_option_minimize";

std::vector<int> ItemIds(CSafeDrawMenu* menu) {
    std::vector<int> ids;
    for (int id : {80, 81, 82, 83, 84}) {
        if (menu->FindItem(id)) ids.push_back(id);
    }
    return ids;
}

TEST(PanelMenus, TheUploadMenuListsKnownStoragesThenTheComputer) {
    CSafeDrawMenu menu;
    EXPECT_EQ(FillUploadMenu(&menu, {}), 50) << "the computer alone";
    EXPECT_EQ(ItemIds(&menu), std::vector<int>({84}));
    // Kind 9 is unknown and skipped; the height counts the five items.
    EXPECT_EQ(FillUploadMenu(&menu, {4, 9, 1, 3, 2}), 170);
    EXPECT_EQ(ItemIds(&menu), std::vector<int>({80, 81, 82, 83, 84}));
    EXPECT_EQ(menu.GetLastItemId(), 84) << "the computer comes last";
    // Filled afresh each time.
    EXPECT_EQ(FillUploadMenu(&menu, {2}), 80);
    EXPECT_EQ(ItemIds(&menu), std::vector<int>({83, 84}));
}

TEST(PanelMenus, CommandsOfOtherMenusAreNotThePanels) {
    for (int id : {5001, 5500, 5999, 7001, 9000}) EXPECT_TRUE(IsForeignMenuCommand(id)) << id;
    for (int id : {46, 51, 64, 84, 91, 5000, 6000, 7000}) EXPECT_FALSE(IsForeignMenuCommand(id)) << id;
    EXPECT_EQ(CloudKindOfCommand(80), 1);
    EXPECT_EQ(CloudKindOfCommand(81), 4);
    EXPECT_EQ(CloudKindOfCommand(82), 3);
    EXPECT_EQ(CloudKindOfCommand(83), 2);
    EXPECT_EQ(CloudKindOfCommand(84), 0);
}

class HeaderActions : public convtest::ConversationWindowTest {
protected:
    HostMessenger& M() { return env.App().Messenger(); }
    void Bind(CChatMsgPanel* p) { convtest::BindHeaderControls(p); }
};

TEST_F(HeaderActions, TheMenusLiveFromTheFirstPanelToTheLast) {
    Cmm::GetQumoAppPropData()->RemoveValue(kMinimizeProperty, L"PT");
    CChatMsgPanel* group = Open();
    ASSERT_NE(group, nullptr);
    CSafeDrawMenu* upload = CChatMsgPanel::GetUploadMenu();
    ASSERT_NE(upload, nullptr);
    ASSERT_NE(CChatMsgPanel::GetScreenshotOptionsMenu(), nullptr);
    ASSERT_NE(CChatMsgPanel::GetMeetOptionsMenu(), nullptr);
    EXPECT_TRUE(CChatMsgPanel::GetScreenshotOptionsMenu()->IsItemChecked(51)) << "a missing property means checked";
    const int panels = CChatMsgPanel::GetSharedMenuPanels();

    ASSERT_NE(Open(kPeer), nullptr);
    EXPECT_EQ(CChatMsgPanel::GetSharedMenuPanels(), panels + 1);
    EXPECT_EQ(CChatMsgPanel::GetUploadMenu(), upload) << "not rebuilt for the second panel";

    CChatUIManager* chat = GetChatUIManagerImpl();
    ASSERT_TRUE(chat->CloseSession(group->GetSessionId()));
    drivenwnd::Pump();
    EXPECT_EQ(CChatMsgPanel::GetSharedMenuPanels(), panels);
    EXPECT_EQ(CChatMsgPanel::GetUploadMenu(), upload) << "kept while a panel lives";

    ASSERT_TRUE(chat->CloseSession(kPeer));
    drivenwnd::Pump();
    ASSERT_EQ(CChatMsgPanel::GetSharedMenuPanels(), 0) << "every conversation this test opened is closed";
    EXPECT_EQ(CChatMsgPanel::GetUploadMenu(), nullptr);
    EXPECT_EQ(CChatMsgPanel::GetScreenshotOptionsMenu(), nullptr);

    // The next conversation builds them afresh and reads the checks again.
    Cmm::GetQumoAppPropData()->WriteValue(kMinimizeProperty, L"false", L"PT", 0);
    ASSERT_NE(Open(kPeer), nullptr);
    ASSERT_NE(CChatMsgPanel::GetScreenshotOptionsMenu(), nullptr);
    EXPECT_FALSE(CChatMsgPanel::GetScreenshotOptionsMenu()->IsItemChecked(51));
    Cmm::GetQumoAppPropData()->RemoveValue(kMinimizeProperty, L"PT");
}

TEST_F(HeaderActions, TheMinimizeChoiceTogglesAndIsStoredOtherMenusCommandsDoNothing) {
    Cmm::GetQumoAppPropData()->RemoveValue(kMinimizeProperty, L"PT");
    CChatMsgPanel* p = Open(kPeer);
    ASSERT_NE(p, nullptr);
    CSafeDrawMenu* options = CChatMsgPanel::GetScreenshotOptionsMenu();
    ASSERT_NE(options, nullptr);
    const bool before = options->IsItemChecked(51);
    DuiLib::CAccProxy::EnableAccessibility(true);
    ASSERT_TRUE(EnsureAnnouncerWindow(GetAnnouncerHolder()));
    p->OnMenuCommand(51);
    DuiLib::CAccProxy::EnableAccessibility(false);
    EXPECT_NE(options->IsItemChecked(51), before);
    // Screen readers hear the new state, then the item.
    const std::wstring heard = GetAnnouncerHolder().window->GetAlertLabel()->GetText().GetData();
    EXPECT_EQ(heard, std::wstring(LoadResString(before ? 61243 : 61088).c_str()) + L" " + LoadResString(10501).c_str());
    Cmm::CStringT<wchar_t> stored;
    ASSERT_TRUE(Cmm::GetQumoAppPropData()->ReadValue(kMinimizeProperty, stored, L"PT"));
    EXPECT_EQ(stored, before ? L"false" : L"true");

    const size_t calls = env.Log().Calls().size();
    p->OnMenuCommand(5500);
    p->OnMenuCommand(7001);
    EXPECT_EQ(env.Log().Calls().size(), calls);
    EXPECT_EQ(options->IsItemChecked(51), !before);
    Cmm::GetQumoAppPropData()->RemoveValue(kMinimizeProperty, L"PT");
}

// The link comes from the back end: only a web page may reach the host's
// browser, whatever else the text names.
TEST_F(HeaderActions, OnlyAWebAddressFromCloudStorageReachesTheHost) {
    CChatMsgPanel* p = Open(kPeer);
    ASSERT_NE(p, nullptr);
    const struct {
        const wchar_t* link;
        bool opened;
    } cases[] = {
        {L"https://files.kovrano.test/upload?s=1", true},
        {L"http://files.kovrano.test/upload", true},
        {L"javascript:alert(1)", false},
        {L"file:///C:/windows/system32/calc.exe", false},
        {L"\\\\server\\share\\run.exe", false},
        {L"", false},
    };
    for (const auto& c : cases) {
        M().chat.cloudStorageLinks[3] = c.link;
        env.Log().Clear();
        p->uploadThreadId = L"thread-7";
        EXPECT_EQ(p->UploadFromCloudStorage(3), c.opened) << c.link;
        EXPECT_EQ(env.Log().WasCalled("OpenWebPage"), c.opened) << c.link;
        if (c.opened) EXPECT_EQ(env.Log().ArgsOf("OpenWebPage"), std::wstring(L"5,") + c.link);
        EXPECT_EQ(env.Log().ArgsOf("Messenger.GetCloudStorageLink"), std::wstring(L"3,") + kPeer + L",thread-7");
        EXPECT_TRUE(p->uploadThreadId.IsEmpty()) << "each upload answers its thread once";
    }
    // Each storage's menu command asks for its own kind's link.
    const struct {
        int command, kind;
    } commands[] = {{80, 1}, {81, 4}, {82, 3}, {83, 2}};
    for (const auto& c : commands) {
        const std::wstring link = L"https://files.kovrano.test/" + std::to_wstring(c.kind);
        M().chat.cloudStorageLinks[c.kind] = link.c_str();
    }
    for (const auto& c : commands) {
        env.Log().Clear();
        p->OnMenuCommand(c.command);
        EXPECT_EQ(env.Log().ArgsOf("OpenWebPage"), L"5,https://files.kovrano.test/" + std::to_wstring(c.kind))
            << c.command;
    }
}

TEST_F(HeaderActions, WithFourStoragesTheUploadMenuOpens170PixelsAboveTheButton) {
    M().chat.cloudStorageKinds = {1, 2, 3, 4};
    CChatMsgPanel* p = Open(kPeer);
    ASSERT_NE(p, nullptr);
    Bind(p);
    LayOut();
    p->ShowUploadMenu(p->uploadButton, L"");
    CSafeDrawMenu* menu = CChatMsgPanel::GetUploadMenu();
    ASSERT_NE(menu, nullptr);
    drivenwnd::Pump();
    EXPECT_EQ(ItemIds(menu), std::vector<int>({80, 81, 82, 83, 84}));
    ASSERT_TRUE(menu->IsVisible());
    RECT shown = {};
    ASSERT_TRUE(::GetWindowRect(menu->GetWindow(), &shown));
    POINT top = {p->uploadButton->GetPos().left, p->uploadButton->GetPos().top};
    ::ClientToScreen(Main(), &top);
    EXPECT_EQ(shown.top, top.y - 170);
    EXPECT_EQ(shown.left, top.x - 10);
    menu->Close();
}

TEST_F(HeaderActions, TheMeetOptionMenuShowsTheVideoDefaultAndItsCommandChangesIt) {
    CChatMsgPanel* p = Open(kPeer);
    ASSERT_NE(p, nullptr);
    Bind(p);
    CMeetingOptionDataModel* options = GetDataModel3();
    ASSERT_NE(options, nullptr);
    p->meetButton->SetVisible(true);
    p->meetOptionButton->SetVisible(true);
    LayOut();
    options->SetStartWithVideo(0);
    p->ShowMeetingOptionsMenu();
    CSafeDrawMenu* menu = CChatMsgPanel::GetMeetOptionsMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->IsItemChecked(91)) << "read when the menu opens";
    ASSERT_TRUE(menu->IsVisible());
    RECT shown = {};
    ASSERT_TRUE(::GetWindowRect(menu->GetWindow(), &shown));
    POINT corner = {p->meetOptionButton->GetPos().left, p->meetOptionButton->GetPos().bottom};
    ::ClientToScreen(Main(), &corner);
    EXPECT_EQ(shown.left, corner.x - 9);
    EXPECT_EQ(shown.top, corner.y - 5);
    menu->Close();

    p->OnMenuCommand(91);
    EXPECT_TRUE(menu->IsItemChecked(91));
    EXPECT_EQ(options->GetStartWithVideo(), 1);
    p->OnMenuCommand(91);
    EXPECT_EQ(options->GetStartWithVideo(), 0);
}

TEST_F(HeaderActions, AGroupMeetingIsConfirmedFirstAndStartsAsTheClickSaid) {
    CChatMsgPanel* p = Open();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->GetSessionKind(), 1);
    p->StartMeeting(1);
    EXPECT_FALSE(env.Log().WasCalled("Messenger.StartMeeting")) << "the confirmation comes first";
    p->OnAcceptGroupMeeting(0);
    ASSERT_TRUE(env.Log().WasCalled("Messenger.StartMeeting"));
    const std::wstring args = env.Log().ArgsOf("Messenger.StartMeeting");
    EXPECT_EQ(args.substr(args.size() - 2), L",3") << "with video, as the click's default said: " << args;
    EXPECT_EQ(p->meetingState[0], 1);
}

TEST_F(HeaderActions, AGroupMeetingCancelledStartsNothingAndWithoutTheDefaultStartsWithoutVideo) {
    CChatMsgPanel* p = Open();
    ASSERT_NE(p, nullptr);
    p->StartMeeting(0);
    p->OnDeclineGroupMeeting();
    EXPECT_FALSE(env.Log().WasCalled("Messenger.StartMeeting"));

    p->StartMeeting(0);
    EXPECT_EQ(p->videoFlag, 0);
    // Long after any earlier start: not taken for a double click.
    clock.SetTick(::GetTickCount() + 10000);
    Cmm::ScopedClock later{&clock};
    p->OnAcceptGroupMeeting(1);
    ASSERT_TRUE(env.Log().WasCalled("Messenger.StartMeeting"));
    const std::wstring args = env.Log().ArgsOf("Messenger.StartMeeting");
    EXPECT_EQ(args.substr(args.size() - 2), L",4") << "without video, as the click's default said: " << args;
}

TEST_F(HeaderActions, WhileAMeetingRunsTheMeetButtonInvitesAndItsOptionHides) {
    CChatMsgPanel* p = Open(kPeer);
    ASSERT_NE(p, nullptr);
    Bind(p);
    p->meetButton->SetVisible(true);
    p->meetOptionButton->SetVisible(true);
    LayOut();
    EXPECT_EQ(p->UpdateMeetingState(2, 5, 6), 1);
    EXPECT_FALSE(p->meetOptionButton->IsVisible());
    EXPECT_EQ(p->UpdateMeetingState(-1, 5, 6), 0) << "nothing new";
    EXPECT_EQ(p->meetingState[0], 2);
    EXPECT_EQ(p->UpdateMeetingState(-1, 5, 7), 1);

    p->meetingState[0] = 1;
    p->StartMeeting(0);
    EXPECT_FALSE(env.Log().WasCalled("Messenger.StartMeeting"));
    EXPECT_TRUE(env.Log().WasCalled("MeetingService.InviteToMeeting")) << "the peer is invited to the running meeting";
    EXPECT_EQ(p->UpdateMeetingState(0, 5, 7), 1);
    EXPECT_TRUE(p->meetOptionButton->IsVisible());
}

TEST_F(HeaderActions, AScreenshotGoesToTheClipboardAsACopyAndTheBitmapIsReleased) {
    CChatMsgPanel* p = Open(kPeer);
    ASSERT_NE(p, nullptr);
    Bind(p);
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 8, 6);
    ::ReleaseDC(nullptr, screen);
    ASSERT_NE(bitmap, nullptr);
    p->OnScreenCaptureDone(bitmap, L"");
    EXPECT_EQ(::GetObjectType(bitmap), 0u) << "the sink owns the bitmap and lets it go";
    ASSERT_TRUE(::OpenClipboard(nullptr));
    HANDLE dib = ::GetClipboardData(CF_DIB);
    ASSERT_NE(dib, nullptr);
    auto* header = static_cast<BITMAPINFOHEADER*>(::GlobalLock(dib));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->biWidth, 8);
    EXPECT_EQ(std::abs(header->biHeight), 6);
    ::GlobalUnlock(dib);
    ::CloseClipboard();
    // No result (the capture was cancelled) is not an error.
    p->OnScreenCaptureDone(nullptr, L"");
}


// The width an item of `menu` needs beyond the same item in a menu without
// insets.
int ExtraItemWidth(CSafeDrawMenu* menu, int id, HWND window) {
    CDrawMenuItem* item = menu->FindItem(id);
    if (!item) return -1;
    CSafeDrawMenu bare;
    bare.Init(window, nullptr, MenuSkinImage(), MenuSkinImage(), MenuSkinImage(), MenuSkinImage(), MenuSkinImage(), 0, 0,
              0, 0, false);
    bare.AddImage(item->iconName.c_str(), 1);
    bare.AddItem(id, item->text.c_str(), item->iconName.c_str(), item->iconFrame, item->iconHoverFrame, false,
                 item->height, 0, nullptr, nullptr);
    const int extra = menu->MeasureItem(item) - bare.MeasureItem(bare.FindItem(id));
    bare.Destroy();
    return extra;
}

TEST_F(HeaderActions, TheMenusItemsTakeTheirInsetsAndShowTheirIcons) {
    CChatMsgPanel* p = Open(kPeer);
    ASSERT_NE(p, nullptr);
    CSafeDrawMenu* upload = CChatMsgPanel::GetUploadMenu();
    CSafeDrawMenu* shot = CChatMsgPanel::GetScreenshotOptionsMenu();
    CSafeDrawMenu* meet = CChatMsgPanel::GetMeetOptionsMenu();
    ASSERT_TRUE(upload && shot && meet);
    // Left inset, icon gap and right inset: 10 + 5 + 10 for uploads, 17 + 8 + 17 for the options.
    EXPECT_EQ(ExtraItemWidth(upload, 84, Main()), 25);
    EXPECT_EQ(ExtraItemWidth(shot, 51, Main()), 42);
    EXPECT_EQ(ExtraItemWidth(meet, 91, Main()), 42);
    CDrawMenuItem* computer = upload->FindItem(84);
    ASSERT_NE(computer, nullptr);
    EXPECT_TRUE(computer->showIcon);
    EXPECT_FALSE(computer->bold);
    for (CDrawMenuItem* check : {shot->FindItem(51), meet->FindItem(91)}) {
        ASSERT_NE(check, nullptr);
        EXPECT_TRUE(check->showIcon) << check->id;
        EXPECT_EQ(check->userFlag, 1) << check->id;
    }
}

// "Minimize while capturing" hides the window first and captures 500 ms
// later; the empty result brings the window back. Otherwise the capture
// starts at once and the window stays.
TEST_F(HeaderActions, TheMinimizeChoiceDecidesWhetherTheWindowHidesForAScreenshot) {
    CChatMsgPanel* p = Open(kPeer);
    ASSERT_NE(p, nullptr);
    Bind(p);
    CChatMsgController* controller = p->GetMsgController();
    CSafeDrawMenu* options = CChatMsgPanel::GetScreenshotOptionsMenu();
    ASSERT_TRUE(controller && options);
    CHVWndContainer& container = CHVWndContainer::GetInstance();

    options->SetItemChecked(51, false);
    controller->OnAsyncOperation(L"asyncop_startcapturewindow", 0, false);
    EXPECT_FALSE(::IsIconic(Main()));
    EXPECT_EQ(p->captureMinimizedFlag, 0);
    EXPECT_EQ(container.GetScreenCaptureSink(), static_cast<IScreenCaptureSink*>(p)) << "started at once";
    container.ReleaseScreenCaptureSink(p);

    options->SetItemChecked(51, true);
    controller->OnAsyncOperation(L"asyncop_startcapturewindow", 0, false);
    EXPECT_TRUE(::IsIconic(Main()));
    EXPECT_EQ(p->captureMinimizedFlag, 1);
    EXPECT_EQ(container.GetScreenCaptureSink(), nullptr) << "not before the window is out of the way";
    ASSERT_NE(controller->captureTimer, 0u);
    timers.Fire(controller->captureTimer);
    EXPECT_EQ(container.GetScreenCaptureSink(), static_cast<IScreenCaptureSink*>(p));
    // Cancelled: nothing captured, the window comes back.
    container.ReleaseScreenCaptureSink(p);
    EXPECT_FALSE(::IsIconic(Main()));
    ::ShowWindow(Main(), SW_RESTORE);
}

}  // namespace
