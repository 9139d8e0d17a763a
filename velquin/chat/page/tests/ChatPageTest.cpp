// The chat page in the main window, built from its layout with the host's
// shipped sample: conversations opened, switched, closed and docked out and
// back through the page's operations, its child ids and their ranges, the
// two panes, banners and the shell requests of the page view.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "Cmm/QumoAppPropData.h"
#include "MainWindowFixture.h"
#include "ToolkitTestSupport.h"
#include "core/tests/RecordingShell.h"
#include "core/tests/TempFolder.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/page/CChatAllFilesController.h"
#include "chat/page/CChatGlobalDirectoryController.h"
#include "chat/page/CChatListController.h"
#include "chat/page/CChatListPanel.h"
#include "chat/page/CChatMsgController.h"
#include "chat/page/CChatPageController.h"
#include "chat/page/CChatPagePanel.h"
#include "chat/page/CChatQumoRoomController.h"
#include "chat/page/CChatStarredMsgController.h"
#include "chat/page/CChatSystemNotificationController.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatSessionIds.h"
#include "notification/CNotificationCenter.h"
#include "strings/ResourceStrings.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

using WideText = Cmm::CStringT<wchar_t>;

const wchar_t kAda[] = L"chen.wei@chat.kovrano.test";
const wchar_t kBen[] = L"ben.ortiz@chat.kovrano.test";
const wchar_t kLaunch[] = L"group-launch@conference.kovrano.test";

std::string N(const WideText& text) { return std::string(text.GetString(), text.GetString() + text.GetLength()); }

// The module on the shipped sample with its main window open on the chat
// tab, two panes.
class ChatPage : public pagetest::SampleMainWindowTest {
protected:
    void SetUp() override {
        SampleMainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        page = GetChatPageController();
        ASSERT_NE(page, nullptr);
        panel = page->GetPagePanel();
        ASSERT_NE(panel, nullptr);
        drivenwnd::LayOut(Main(), Pm());
        chat = GetChatUIManagerImpl();
        ASSERT_NE(chat, nullptr);
    }
    DuiLib::CControlUI* ViewOf(const WideText& id) {
        ChatSessionEntry* entry = page->FindSessionEntry(id);
        return entry ? entry->view : nullptr;
    }
    // Which open conversations' views are visible, in opening order.
    std::vector<std::string> VisibleViews() {
        std::vector<std::string> shown;
        std::vector<WideText> open;
        page->GetOpenSessionIds(open);
        for (const WideText& id : open) {
            if (ViewOf(id) && ViewOf(id)->IsVisible()) shown.push_back(N(id));
        }
        return shown;
    }
    bool PlaceholderShown() { return panel->GetPlaceholder() && panel->GetPlaceholder()->IsVisible(); }

    CChatPageController* page = nullptr;
    CChatPagePanel* panel = nullptr;
    CChatUIManager* chat = nullptr;
};

TEST_F(ChatPage, ConversationsStackInTheAreaOneShownEachUnderTheLowestFreeId) {
    EXPECT_TRUE(PlaceholderShown());
    EXPECT_EQ(0u, page->GetSessionEntryCount());
    ISessionHost* ada = page->OpenSession(kAda);
    ASSERT_NE(ada, nullptr);
    EXPECT_EQ(13, page->FindControllerId(kAda));
    EXPECT_EQ(kAda, ada->GetSessionId());
    EXPECT_EQ(ada, dynamic_cast<ISessionHost*>(page->FindChild(13)));
    EXPECT_FALSE(PlaceholderShown());
    // The main window takes dropped files while a conversation shows.
    EXPECT_NE(0, ::GetWindowLongPtrW(Main(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);

    ISessionHost* ben = page->OpenSession(kBen);
    ASSERT_NE(ben, nullptr);
    EXPECT_EQ(14, page->FindControllerId(kBen));
    EXPECT_EQ((std::vector<std::string>{N(kBen)}), VisibleViews());
    // Ids that differ only in letter case are one conversation.
    EXPECT_EQ(ada, page->OpenSession(L"CHEN.Wei@chat.kovrano.test"));
    EXPECT_EQ(2u, page->GetSessionEntryCount());
    EXPECT_EQ((std::vector<std::string>{N(kAda)}), VisibleViews());

    page->CloseSession(kAda);
    EXPECT_EQ(0, page->FindControllerId(kAda));
    EXPECT_EQ(nullptr, page->FindChild(13));
    EXPECT_EQ(nullptr, page->GetSessionHost(kAda));
    ASSERT_NE(page->OpenSession(kLaunch), nullptr);
    EXPECT_EQ(13, page->FindControllerId(kLaunch));  // the freed id again

    std::vector<WideText> open;
    page->GetOpenSessionIds(open);
    EXPECT_EQ((std::vector<WideText>{kBen, kLaunch}), open);
    page->CloseAllSessions();
    EXPECT_EQ(0u, page->GetSessionEntryCount());
    EXPECT_TRUE(PlaceholderShown());
    // Unknown ids: nothing to close or find.
    page->CloseSession(L"nobody@chat.kovrano.test");
    EXPECT_EQ(nullptr, page->GetSessionHost(L"nobody@chat.kovrano.test"));
}

TEST_F(ChatPage, TheChatManagerFindsTheOpenConversationsControllerAndOpensThroughThePage) {
    ISessionHost* host = chat->OpenSession(kBen, 1);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host, chat->GetSessionHost(kBen));
    EXPECT_EQ(host, page->GetSessionHost(kBen));
    EXPECT_EQ(host, page->GetActiveSessionHost());
    EXPECT_NE(nullptr, dynamic_cast<CChatMsgController*>(host));
    EXPECT_EQ(2, GetMainFrameModelCurrentPage());
    EXPECT_TRUE(chat->IsSessionOpen(L"BEN.ORTIZ@chat.kovrano.test"));
    EXPECT_EQ(nullptr, chat->GetSessionHost(kAda));
}

TEST_F(ChatPage, RoomSystemsAndDirectoryContactsOpenInTheirOwnRanges) {
    // In the sample the Boardroom is a room system (the buddy's room test)
    // and Room 42 a global-directory contact (buddy kind 8).
    ISessionHost* room = page->OpenSession(L"boardroom@chat.kovrano.test");
    ISessionHost* directory = page->OpenSession(L"room-42@chat.kovrano.test");
    EXPECT_EQ(10019, page->FindControllerId(L"boardroom@chat.kovrano.test"));
    EXPECT_NE(nullptr, dynamic_cast<CChatQumoRoomController*>(room));
    EXPECT_EQ(10420, page->FindControllerId(L"room-42@chat.kovrano.test"));
    EXPECT_NE(nullptr, dynamic_cast<CChatGlobalDirectoryController*>(directory));
    EXPECT_EQ(L"room-42@chat.kovrano.test", directory->GetSessionId());
    EXPECT_EQ(10020, page->AllocateRoomControllerId());
}

TEST_F(ChatPage, ChildrenAreMadeByIdRange) {
    struct Case {
        int id;
        const char* kind;  // "" for none
    };
    const Case cases[] = {
        {11, ""},           {12, "list"},      {13, "message"},   {10013, "message"}, {10014, "starred"},
        {10015, "notices"}, {10016, "files"},  {10017, ""},       {10018, ""},        {10019, "room"},
        {10419, "room"},    {10420, "directory"}, {10820, "directory"}, {10821, ""},
    };
    for (const Case& c : cases) {
        CPTUIControllerBase* child = page->GetOrCreateChildController(c.id);
        const std::string kind = !child                                                     ? ""
                                 : dynamic_cast<CChatListController*>(child)                ? "list"
                                 : dynamic_cast<CChatMsgController*>(child)                 ? "message"
                                 : dynamic_cast<CChatStarredMsgController*>(child)          ? "starred"
                                 : dynamic_cast<CChatSystemNotificationController*>(child)  ? "notices"
                                 : dynamic_cast<CChatAllFilesController*>(child)            ? "files"
                                 : dynamic_cast<CChatQumoRoomController*>(child)            ? "room"
                                 : dynamic_cast<CChatGlobalDirectoryController*>(child)     ? "directory"
                                                                                            : "other";
        EXPECT_EQ(c.kind, kind) << c.id;
        if (child) {
            EXPECT_EQ(c.id, child->GetId());
            EXPECT_EQ(child, page->GetOrCreateChildController(c.id));
        }
    }
}

TEST(ChatPageController, TheListPaneComesOnlyForItsNameAndAfterAPaintManager) {
    CChatPageController page(nullptr);
    EXPECT_EQ(nullptr, page.CreateControlEx(L"ChatPanelList", nullptr));
    EXPECT_EQ(nullptr, page.FindChild(12));  // not made without a paint manager
    EXPECT_EQ(nullptr, page.CreateControlEx(L"ChatPanelMsginfo", nullptr));
    EXPECT_EQ(nullptr, page.GetView());
    // No view: nothing opens, no entry is kept, lookups answer nothing.
    EXPECT_EQ(nullptr, page.OpenSession(kAda));
    EXPECT_EQ(nullptr, page.ShowSessionView(kAda));
    EXPECT_EQ(0u, page.GetSessionEntryCount());
    EXPECT_EQ(0, page.ShowBanner(0, 0, WideText(), L"text"));
}

TEST_F(ChatPage, AFullIdRangeRefusesTheNextConversation) {
    WideText id;
    for (int i = 0; i < 10000; ++i) {
        id.Format(L"peer%05d@chat.kovrano.test", i);
        ASSERT_NE(nullptr, page->OpenSession(id)) << i;
    }
    EXPECT_EQ(10012, page->FindControllerId(id));
    ASSERT_NE(nullptr, page->OpenSession(L"last@chat.kovrano.test"));
    EXPECT_EQ(10013, page->FindControllerId(L"last@chat.kovrano.test"));
    // The 10,002nd: no id is left, and none in use is given out again.
    EXPECT_EQ(nullptr, page->OpenSession(L"one-more@chat.kovrano.test"));
    EXPECT_EQ(0, page->FindControllerId(L"one-more@chat.kovrano.test"));
    EXPECT_EQ(10001u, page->GetSessionEntryCount());
    EXPECT_EQ(0, page->AllocateSessionControllerId());
    EXPECT_EQ(L"last@chat.kovrano.test", page->GetSessionHost(L"last@chat.kovrano.test")->GetSessionId());
    page->CloseSession(L"peer00500@chat.kovrano.test");
    EXPECT_EQ(513, page->AllocateSessionControllerId());
    EXPECT_EQ(10019, page->AllocateRoomControllerId());
    EXPECT_EQ(10420, page->AllocateDirectoryControllerId());
}

TEST_F(ChatPage, TwoPanesOrTheListAloneFollowTheLayoutMode) {
    DuiLib::CControlUI* list = panel->GetListPane();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(panel->GetConversationArea(), nullptr);
    EXPECT_TRUE(panel->IsTwoPaneMode());
    // Once laid out, the pane is as wide as the list it holds (its width
    // follows the window), so no part of the list is under the conversation.
    ASSERT_NE(page->GetChatList(), nullptr);
    ASSERT_NE(page->GetChatList()->GetPanel(), nullptr);
    EXPECT_EQ(page->GetChatList()->GetPanel()->GetFixedWidth(), list->GetFixedWidth());
    EXPECT_GE(list->GetFixedWidth(), 224);
    EXPECT_TRUE(panel->GetConversationArea()->IsVisible());
    CNotificationCenter::GetInstance().Send(NotifyCode::LayoutModeChanged, 0, 0);
    EXPECT_FALSE(panel->IsTwoPaneMode());
    EXPECT_EQ(0, list->GetFixedWidth());
    EXPECT_FALSE(panel->GetConversationArea()->IsVisible());
    // Conversations opened while the area is hidden replace one another
    // there too: with the area back, only the last one shows.
    ASSERT_NE(page->OpenSession(kAda), nullptr);
    ASSERT_NE(page->OpenSession(kBen), nullptr);
    CNotificationCenter::GetInstance().Send(NotifyCode::LayoutModeChanged, 1, 0);
    EXPECT_EQ(240, list->GetFixedWidth());
    EXPECT_TRUE(panel->GetConversationArea()->IsVisible());
    EXPECT_EQ((std::vector<std::string>{N(kBen)}), VisibleViews());
}

// A narrow window (the list-only layout, after the list sat beside a
// conversation at its own width) shows the list across the whole page, and
// its rows keep their names, times and badges whole.
TEST_F(ChatPage, AloneOnANarrowPageTheListFillsItAndItsRowsShowTheirTexts) {
    CChatListPanel* list = page->GetChatList() ? page->GetChatList()->GetPanel() : nullptr;
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->GetFixedWidth(), 0);  // beside the conversation: its own width
    page->GetChatList()->ScheduleReload(false, true);
    CNotificationCenter::GetInstance().Send(NotifyCode::LayoutModeChanged, 0, 0);
    ::ShowWindow(Main(), SW_RESTORE);
    ::SetWindowPos(Main(), nullptr, 0, 0, 406, 900, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    drivenwnd::LayOut(Main(), Pm());
    const RECT area = panel->GetPos();
    const RECT shown = list->GetPos();
    EXPECT_EQ(shown.left, area.left);
    EXPECT_EQ(shown.right, area.right) << "no empty band beside the list";
    int rows = 0;
    for (int i = 0; i < list->GetRowCount(); ++i) {
        CChatListItem* row = list->GetRowAt(i);
        if (!row || !row->IsVisible() || row->GetKind() == kChatListCategoryHeader) continue;
        const RECT at = row->GetPos();
        if (at.bottom <= shown.top || at.top >= shown.bottom || at.bottom - at.top < 10) continue;
        ++rows;
        SCOPED_TRACE(N(row->GetSessionId()));
        auto* name = dynamic_cast<DuiLib::CLabelUI*>(row->FindSubControl(L"lb_name"));
        auto* time = dynamic_cast<DuiLib::CLabelUI*>(row->FindSubControl(L"lb_time"));
        auto* badge = row->FindSubControl(L"lb_unread_msg");
        ASSERT_TRUE(name && time && badge);
        EXPECT_EQ(tktest::TextCutOff(name), 0) << N(WideText(name->GetText().GetData()));
        if (time->IsVisible() && !time->GetText().IsEmpty()) EXPECT_EQ(tktest::TextCutOff(time), 0);
        if (badge->IsVisible()) EXPECT_LE(badge->GetPos().right, at.right);
    }
    EXPECT_GT(rows, 5);
}

// The conversation keeps a usable width beside the info panel: at the
// window's first size (880) the panel does not open by itself and the
// conversation takes the page beside the list; a wide window opens it and
// a narrower one closes it again; a user's click opens it at the first size
// too, and it stays while the conversation keeps its least room.
TEST_F(ChatPage, TheInfoPanelOpensByItselfOnlyWhereTheConversationKeepsItsWidth) {
    CMainFrameWindow* window = GetMainFrameController()->GetMainFrameWindow();
    ASSERT_NE(window, nullptr);
    ::ShowWindow(Main(), SW_RESTORE);
    auto resize = [&](int width) {
        const SIZE outer = window->ClientToWindowSize(width, 600, true);
        ::SetWindowPos(Main(), nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        for (int i = 0; i < 2; ++i) {  // the click the layout sends opens the panel; the next layout places it
            drivenwnd::LayOut(Main(), Pm());
            drivenwnd::Pump();
        }
    };
    resize(880);
    ASSERT_NE(page->OpenSession(kLaunch), nullptr);
    auto* conversation = dynamic_cast<CChatMsgPanel*>(ViewOf(kLaunch));
    ASSERT_NE(conversation, nullptr);
    DuiLib::CControlUI* info = conversation->FindInfoPanelView();
    ASSERT_NE(info, nullptr);
    // The width the messages have: the conversation's, less the open panel.
    auto messagesWidth = [&] {
        const RECT all = conversation->GetPos();
        return (info->IsVisible() ? info->GetPos().left : all.right) - all.left;
    };
    conversation->infoPanelHidden = 0;  // a panel the user never closed
    struct Case {
        int width;
        bool shown;
        int least;  // the conversation's least width
    } cases[] = {
        {880, false, 600}, {1280, true, 400}, {700, false, 400},  // too narrow: the layout closes it
        {900, false, 600}, {1040, true, 400}, {880, false, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        resize(c.width);
        EXPECT_EQ(info->IsVisible(), c.shown);
        EXPECT_GE(messagesWidth(), c.least);
    }
    // Asked for at the first size, the panel opens and stays while the
    // conversation keeps its least room.
    conversation->ToggleInfoPanel(true);
    resize(880);
    EXPECT_TRUE(info->IsVisible());
    EXPECT_GE(messagesWidth(), 280);
    resize(700);
    EXPECT_FALSE(info->IsVisible());
}

TEST_F(ChatPage, TheEmptyPagesPictureIsCentredOverItsText) {
    ASSERT_TRUE(PlaceholderShown());
    ::ShowWindow(Main(), SW_SHOWNOACTIVATE);
    drivenwnd::LayOut(Main(), Pm());
    ::InvalidateRect(Main(), nullptr, FALSE);
    ::UpdateWindow(Main());
    DuiLib::CControlUI* picture = Pm()->FindControl(L"pic_indicate_start_chat");
    DuiLib::CControlUI* text = Pm()->FindControl(L"lb_indicate_start_chat");
    ASSERT_TRUE(picture && text);
    const RECT area = panel->GetConversationArea()->GetPos();
    // The middle of what is drawn (not white) across the area, in a band.
    HDC dc = ::GetDC(Main());
    auto inkMiddle = [&](const RECT& band) {
        int left = INT_MAX, right = -1;
        for (int y = band.top; y < band.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                const COLORREF p = ::GetPixel(dc, x, y);
                if (GetRValue(p) + GetGValue(p) + GetBValue(p) > 3 * 0xF0) continue;
                left = (std::min)(left, x);
                right = (std::max)(right, x);
            }
        return right < 0 ? -1000 : (left + right) / 2;
    };
    const int pictureMiddle = inkMiddle(picture->GetPos());
    const int textMiddle = inkMiddle(text->GetPos());
    ::ReleaseDC(Main(), dc);
    EXPECT_NE(textMiddle, -1000) << "the text is drawn";
    EXPECT_NEAR(pictureMiddle, textMiddle, 3);
    EXPECT_NEAR(textMiddle, (area.left + area.right) / 2, 3);
}

TEST_F(ChatPage, ABannerWithNoConversationOpenSpansTheArea) {
    ASSERT_TRUE(PlaceholderShown());
    page->ShowBanner(0, 0, WideText(), L"a banner over the whole area");
    drivenwnd::LayOut(Main(), Pm());
    panel->RefreshBanner();
    const RECT strip = panel->GetBannerStrip()->GetPos();
    const RECT area = panel->GetConversationArea()->GetPos();
    EXPECT_EQ(area.left + 10, strip.left);
    EXPECT_EQ(area.top + 10, strip.top);
    EXPECT_EQ(area.right - 10, strip.right);
    EXPECT_GE(strip.bottom - strip.top, 36);  // at least the text's minimum height
}

TEST_F(ChatPage, BannersShowTheTopOneOfTheCurrentConversationInPriorityOrder) {
    ASSERT_NE(nullptr, chat->OpenSession(kAda, 1));
    drivenwnd::LayOut(Main(), Pm());
    const int low = page->ShowBanner(0, 1, WideText(), L"for everyone");
    const int same = page->ShowBanner(0, 1, WideText(), L"for everyone, later");
    const int ben = page->ShowBanner(0, 5, kBen, L"for Ben");
    const int ada = page->ShowBanner(0, 3, kAda, L"for Ada");
    std::vector<std::string> order;
    for (const ChatPageBanner& b : panel->Banners()) order.push_back(N(b.text));
    EXPECT_EQ((std::vector<std::string>{"for Ben", "for Ada", "for everyone", "for everyone, later"}), order);
    EXPECT_EQ(ada, panel->TopBanner());  // Ben's waits: Ada is current
    ASSERT_NE(panel->GetBannerStrip(), nullptr);
    EXPECT_TRUE(panel->GetBannerStrip()->IsVisible());
    EXPECT_EQ(std::wstring(L"for Ada"), panel->GetBannerText()->GetText().GetData());

    ASSERT_NE(nullptr, chat->OpenSession(kBen, 1));
    panel->RefreshBanner();
    EXPECT_EQ(ben, panel->TopBanner());
    page->CloseSession(kBen);  // its banners go with it
    ChatPageBanner gone;
    EXPECT_EQ(0, panel->GetBanner(ben, gone));
    EXPECT_EQ(low, panel->TopBanner());  // Ben is still current: the banners for everyone
    EXPECT_EQ(low, panel->RemoveBanner(0));
    EXPECT_EQ(same, panel->TopBanner());
    // A new banner never takes the number of one that was removed.
    const int next = page->ShowBanner(0, 0, WideText(), L"newest");
    EXPECT_GT(next, ada);
    EXPECT_NE(next, low);
    // The list alone shows no banner.
    CNotificationCenter::GetInstance().Send(NotifyCode::LayoutModeChanged, 0, 0);
    EXPECT_EQ(0, panel->TopBanner());
    EXPECT_FALSE(panel->GetBannerStrip()->IsVisible());
}

TEST_F(ChatPage, ABannerWithADurationClosesOnItsTimerAndTheCloseButtonSaysBannerClosed) {
    struct Heard : INotifcationHandler {
        void OnNotification(NotifyCode, UINT_PTR data, INT_PTR) override { closed.push_back(static_cast<int>(data)); }
        std::vector<int> closed;
    } heard;
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::BannerClosed, &heard);
    const int lasting = page->ShowBanner(0, 0, WideText(), L"stays");
    const int brief = page->ShowBanner(1500, 2, WideText(), L"brief");
    EXPECT_EQ(brief, panel->TopBanner());
    // The strip's timer is a DuiLib timer of the panel: the window's WM_TIMER.
    DuiLib::TNotifyUI timer;
    timer.sType = L"timer";
    timer.pSender = panel;
    timer.wParam = CChatPagePanel::kBannerTimer;
    panel->OnNotify(&timer);
    EXPECT_EQ(lasting, panel->TopBanner());
    EXPECT_TRUE(heard.closed.empty());  // closed by its time: nobody is told
    drivenwnd::LayOut(Main(), Pm());
    DuiLib::CControlUI* close = drivenwnd::Named<DuiLib::CControlUI>(Pm(), L"warning_panel_btn_close");
    ASSERT_NE(close, nullptr);
    drivenwnd::Click(Main(), close);
    EXPECT_EQ(std::vector<int>{lasting}, heard.closed);
    EXPECT_EQ(0, panel->TopBanner());
    EXPECT_FALSE(panel->GetBannerStrip()->IsVisible());
    CNotificationCenter::GetInstance().Unsubscribe(&heard);
}

TEST_F(ChatPage, ABannerWhileTheStopBannerIsUpIsDropped) {
    const WideText stop = LoadResString(61018);
    ASSERT_FALSE(stop.IsEmpty());
    ASSERT_NE(0, page->ShowBanner(0, 9, WideText(), stop));
    EXPECT_EQ(0, page->ShowBanner(0, 1, WideText(), L"lower"));
    EXPECT_EQ(0, page->ShowBanner(0, 10, WideText(), L"higher"));  // it stands first in the walk
    EXPECT_EQ(1u, panel->Banners().size());
}

TEST_F(ChatPage, ShellRequestsGoOnlyThroughTheOpenersRules) {
    const std::wstring dir = AbsoluteTempDir(L"chat page shell");
    ASSERT_TRUE(TouchFile(dir + L"notes.txt"));
    ASSERT_TRUE(TouchFile(dir + L"run.exe"));
    struct Case {
        std::wstring text;
        LPARAM explorer;
        std::wstring call;  // empty: nothing opened
    };
    const Case cases[] = {
        {L"https://a.kovrano.test/x", 0, L"open|https://a.kovrano.test/x|"},
        {L"mailto:a@b.test", 0, L""},
        {L"javascript:alert(1)", 0, L""},
        {dir + L"notes.txt", 0, L"open|" + dir + L"notes.txt|"},
        {dir + L"run.exe", 0, L""},
        {L"/select," + dir + L"run.exe", 1, L"open|explorer.exe|/select,\"" + dir + L"run.exe\""},
        {L"/select,\"" + dir + L"notes.txt\"", 1, L"open|explorer.exe|/select,\"" + dir + L"notes.txt\""},
        {L"/select," + dir + L"notes.txt\" /root,C:\\", 1, L""},
        {dir + L"run.exe", 1, L""},
        {L"mailto:a%40b.test", 2, L"open|mailto:a%40b.test|"},
        {L"https://a.kovrano.test/y", 2, L"open|https://a.kovrano.test/y|"},
        {L"javascript:alert(1)", 2, L""},
        {dir + L"notes.txt", 2, L""},
        {L"mailto:a@b.test", 3, L""},
    };
    for (const Case& c : cases) {
        RecordingShell shell;
        page->HandleAsyncShellExecute(L"asyncop_shellexecute", reinterpret_cast<WPARAM>(new WideText(c.text.c_str())),
                                      c.explorer);
        ASSERT_EQ(c.call.empty() ? 0u : 1u, shell.calls.size()) << N(c.text.c_str());
        if (!c.call.empty()) EXPECT_EQ(c.call, shell.calls[0]);
    }
    // A null request is nothing to free or open.
    RecordingShell shell;
    page->HandleAsyncShellExecute(L"asyncop_shellexecute", 0, 0);
    EXPECT_TRUE(shell.calls.empty());
}

TEST_F(ChatPage, TheNewChatPaneBecomesTheConversationItStarted) {
    EXPECT_EQ(1, page->ShowNewChat());
    ChatSessionEntry* entry = page->FindSessionEntry(WideText());
    ASSERT_NE(entry, nullptr);
    auto* controller = dynamic_cast<CChatMsgController*>(entry->controller);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(1, controller->isNewChat);
    const int id = controller->GetId();
    page->PromoteNewChatSession(kBen);
    EXPECT_EQ(entry, page->FindSessionEntry(kBen));
    EXPECT_EQ(id, page->FindControllerId(kBen));
    EXPECT_EQ(0, page->FindControllerId(WideText()));
    EXPECT_EQ(kBen, controller->GetSessionId());
    EXPECT_EQ(0, controller->isNewChat);
    EXPECT_EQ(kBen, chat->GetCurrentSessionId());
    // Hiding a new chat that was promoted closes nothing.
    EXPECT_EQ(1, page->HideNewChat());
    EXPECT_EQ(id, page->FindControllerId(kBen));
}

TEST_F(ChatPage, SpecialViewsTakeTheAreaAndResetEmptiesThePage) {
    ASSERT_NE(nullptr, page->OpenSession(kAda));
    EXPECT_EQ(1, page->ShowStarredMessages());
    CPTUIControllerBase* starred = page->FindChild(10014);
    ASSERT_NE(starred, nullptr);
    auto* starredView = static_cast<DuiLib::CControlUI*>(starred->GetView());
    ASSERT_NE(starredView, nullptr);
    EXPECT_TRUE(starredView->IsVisible());
    EXPECT_TRUE(VisibleViews().empty());
    EXPECT_EQ(1, page->ShowAllFiles());
    EXPECT_FALSE(starredView->IsVisible());
    page->CloseStarredView();
    EXPECT_EQ(nullptr, page->FindChild(10014));
    page->ShowBanner(0, 0, WideText(), L"kept until reset");
    page->Reset();
    EXPECT_EQ(0u, page->GetSessionEntryCount());
    EXPECT_EQ(nullptr, page->FindChild(10016));
    EXPECT_TRUE(panel->Banners().empty());
    EXPECT_TRUE(PlaceholderShown());
}

TEST_F(ChatPage, TheFirstUseTipFlagIsReadAfterTheStartTimerAndStoredWithThePage) {
    Cmm::GetQumoAppPropData()->WriteValue(L"first_time_user_closed_tooltip", L"1", L"PT", 0);
    ASSERT_NE(0u, page->GetStartTimer());
    EXPECT_EQ(0, page->HasStarted());
    timers.Fire(page->GetStartTimer());
    EXPECT_EQ(1, page->HasStarted());
    EXPECT_EQ(0u, page->GetStartTimer());
    EXPECT_EQ(1, page->GetTooltipClosed());
    EXPECT_EQ(0, page->IsTooltipShown());
    Cmm::GetQumoAppPropData()->WriteValue(L"first_time_user_closed_tooltip", L"0", L"PT", 0);
    // The page and its view go with the main window; the flag is kept.
    ::DestroyWindow(Main());
    drivenwnd::Pump();
    EXPECT_EQ(1, Cmm::GetQumoAppPropData()->ReadInt(L"first_time_user_closed_tooltip", 0, L"PT"));
    // Events after the view is gone change nothing and reach nothing.
    CNotificationCenter::GetInstance().Send(NotifyCode::LayoutModeChanged, 1, 0);
    CNotificationCenter::GetInstance().Send(NotifyCode::MainPageChanged, 2, 0);
    CNotificationCenter::GetInstance().Send(NotifyCode::StarredMessagesChanged, 0, 0);
    if (CChatPageController* still = GetChatPageController()) {
        EXPECT_EQ(nullptr, still->OpenSession(kAda));
        EXPECT_EQ(0, still->ShowBanner(0, 0, WideText(), L"late"));
    }
}

}  // namespace

TEST_F(ChatPage, TheInformationBarriersLinkOpensTheHostsAddressThroughTheOpener) {
    env.App().MutableData().host.informationBarriersAddress = L"https://policy.kovrano.test/barriers";
    RecordingShell shell;
    ASSERT_NE(nullptr, chat->OpenSession(kAda, 1));
    page->ShowBanner(0, 0, WideText(), L"{a Information Barriers}Information Barriers{/a}");
    drivenwnd::LayOut(Main(), Pm());
    DuiLib::CLabelUI* text = panel->GetBannerText();
    ASSERT_NE(text, nullptr);
    RECT r = text->GetPos();
    RECT links[4] = {};
    DuiLib::CDuiString contents[4];
    int count = 4;
    HDC dc = Pm()->GetPaintDC();
    DuiLib::CRenderEngine::DrawHtmlText(dc, Pm(), r, text->GetText().GetData(), 0, links, contents, count,
                                        text->GetFont(), DT_SINGLELINE | DT_VCENTER);
    ASSERT_GE(count, 1);
    const LPARAM at = MAKELPARAM((links[0].left + links[0].right) / 2, (links[0].top + links[0].bottom) / 2);
    ::SendMessageW(Main(), WM_MOUSEMOVE, 0, at);
    ::SendMessageW(Main(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(Main(), WM_LBUTTONUP, 0, at);
    EXPECT_TRUE(shell.calls.empty());  // not inside the click: the request is posted
    drivenwnd::Pump();
    EXPECT_EQ((std::vector<std::wstring>{L"open|https://policy.kovrano.test/barriers|"}), shell.calls);
}

TEST_F(ChatPage, DockingOutHandsTheControllerOverAndBackUnderTheLowestFreeId) {
    ASSERT_NE(nullptr, page->OpenSession(kAda));
    ASSERT_NE(nullptr, page->OpenSession(kBen));
    CPTUIControllerBase* controller = page->DetachSessionController(kAda);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(13, controller->GetId());
    EXPECT_EQ(nullptr, page->FindChild(13));
    EXPECT_EQ(0, page->FindControllerId(kAda));
    EXPECT_EQ(nullptr, page->DetachSessionController(kAda));
    ASSERT_NE(nullptr, page->OpenSession(kLaunch));  // takes 13 meanwhile
    EXPECT_EQ(1, page->AttachSessionController(controller));
    EXPECT_EQ(15, page->FindControllerId(kAda));
    EXPECT_EQ(controller, page->FindChild(15));
    ASSERT_NE(ViewOf(kAda), nullptr);
    EXPECT_FALSE(ViewOf(kAda)->IsVisible());  // back, hidden until shown
    EXPECT_EQ(0, page->AttachSessionController(controller));  // already there
    page->ShowSessionView(kAda);
    EXPECT_EQ((std::vector<std::string>{N(kAda)}), VisibleViews());
}


TEST_F(ChatPage, BannersAreAnnouncedUnlessTheyAskForSilence) {
    DuiLib::CAccProxy::EnableAccessibility(true);
    ASSERT_TRUE(EnsureAnnouncerWindow(GetAnnouncerHolder()));
    struct Case {
        int duration;
        const wchar_t* text;
        const wchar_t* announced;  // what the screen reader was last given
    };
    const Case cases[] = {
        {5000, L"disk full", L"disk full"},
        {-10001, L"kept quiet", L"disk full"},
        {0, L"until closed", L"until closed"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(0, page->ShowBanner(c.duration, 0, WideText(), c.text));
        EXPECT_EQ(std::wstring(c.announced), GetAnnouncerHolder().window->GetAlertLabel()->GetText().GetData())
            << c.duration;
    }
    DuiLib::CAccProxy::EnableAccessibility(false);
}

TEST_F(ChatPage, ABannerThatTakesTheTopFromABriefOneKeepsItsOwnTime) {
    const int brief = page->ShowBanner(1500, 1, WideText(), L"brief");
    EXPECT_EQ(brief, panel->TopBanner());
    const int lasting = page->ShowBanner(0, 5, WideText(), L"lasting");
    EXPECT_EQ(lasting, panel->TopBanner());
    // The brief banner's timer went with its place at the top.
    EXPECT_FALSE(Pm()->FireTimer(panel, CChatPagePanel::kBannerTimer));
    EXPECT_EQ(lasting, panel->TopBanner());
    // Closing the lasting one shows the brief one again, with its time.
    panel->CloseBanner(0, false);
    EXPECT_EQ(brief, panel->TopBanner());
    EXPECT_TRUE(Pm()->FireTimer(panel, CChatPagePanel::kBannerTimer));
    EXPECT_EQ(0, panel->TopBanner());
    EXPECT_FALSE(panel->GetBannerStrip()->IsVisible());
}

TEST_F(ChatPage, OnlyAConversationNewToTheListAddsARowAndAsksForAResort) {
    struct Heard : INotifcationHandler {
        void OnNotification(NotifyCode, UINT_PTR, INT_PTR) override { ++count; }
        int count = 0;
    } resorts;
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::SessionListResort, &resorts);
    CChatListController* list = page->GetChatList();
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->HasSessionItem(kBen));
    ASSERT_NE(nullptr, page->OpenSession(kBen));
    EXPECT_TRUE(list->HasSessionItem(kBen));
    EXPECT_EQ(1, resorts.count);
    page->CloseSession(kBen);  // the view goes, the row stays
    ASSERT_NE(nullptr, page->OpenSession(kBen));
    EXPECT_EQ(1, resorts.count);
    CNotificationCenter::GetInstance().Unsubscribe(&resorts);
}

TEST_F(ChatPage, ContactRequestsTellTheHostTheyAreViewedWhenTheirEntryIsAdded) {
    CChatListController* list = page->GetChatList();
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->HasSessionItem(GetContactRequestSessionId()));
    env.Log().Clear();
    EXPECT_EQ(1, page->ShowSystemNotifications());
    EXPECT_TRUE(list->HasSessionItem(GetContactRequestSessionId()));
    EXPECT_EQ(1, env.Log().Count("Messenger.SetContactRequestsViewState"));
    EXPECT_EQ(L"0", env.Log().ArgsOf("Messenger.SetContactRequestsViewState"));
    EXPECT_EQ(1, page->ShowSystemNotifications());  // the entry is there: nothing more to tell
    EXPECT_EQ(1, env.Log().Count("Messenger.SetContactRequestsViewState"));
    ASSERT_NE(page->FindChild(10015), nullptr);
    EXPECT_TRUE(static_cast<DuiLib::CControlUI*>(page->FindChild(10015)->GetView())->IsVisible());
}

TEST_F(ChatPage, TheChatManagerDocksAConversationOutAndBackThroughThePage) {
    ASSERT_NE(nullptr, chat->OpenSession(kBen, 1));
    ISessionHost* ada = chat->OpenSession(kAda, 1);
    ASSERT_NE(ada, nullptr);
    CChatListController* list = page->GetChatList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(chat->DockOutSession(kAda));
    EXPECT_TRUE(chat->IsDockedOut(kAda));
    EXPECT_EQ(0, page->FindControllerId(kAda));
    EXPECT_FALSE(list->HasSessionItem(kAda));
    EXPECT_EQ(ada, chat->GetSessionHost(kAda));  // the same conversation, in its window

    ASSERT_TRUE(chat->DockInSession(kAda));
    EXPECT_FALSE(chat->IsDockedOut(kAda));
    EXPECT_EQ(ada, page->GetSessionHost(kAda));
    EXPECT_EQ(14, page->FindControllerId(kAda));  // the lowest free id: Ben keeps 13
    EXPECT_TRUE(list->HasSessionItem(kAda));
    EXPECT_EQ(kAda, chat->GetCurrentSessionId());
    EXPECT_EQ((std::vector<std::string>{N(kAda)}), VisibleViews());
    drivenwnd::Pump();

    // Opened on the page while docked out: the page's copy stays and the
    // window's goes.
    ASSERT_TRUE(chat->DockOutSession(kAda));
    ISessionHost* again = page->OpenSession(kAda);
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(chat->DockInSession(kAda));
    EXPECT_FALSE(chat->IsDockedOut(kAda));
    EXPECT_EQ(again, chat->GetSessionHost(kAda));
    EXPECT_EQ(1u, [this]() {
        std::vector<WideText> open;
        page->GetOpenSessionIds(open);
        return static_cast<size_t>(std::count(open.begin(), open.end(), WideText(kAda)));
    }());
    drivenwnd::Pump();
}

TEST_F(ChatPage, AConversationRemovedWhileItOpensIsNotShown) {
    struct Remover : INotifcationHandler {
        void OnNotification(NotifyCode, UINT_PTR, INT_PTR) override {
            if (page && !done) {
                done = true;
                page->RemoveSession(kBen, 1);
            }
        }
        CChatPageController* page = nullptr;
        bool done = false;
    } remover;
    remover.page = page;
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::SessionListResort, &remover);
    EXPECT_EQ(nullptr, page->OpenSession(kBen));
    CNotificationCenter::GetInstance().Unsubscribe(&remover);
    EXPECT_TRUE(remover.done);
    EXPECT_EQ(0, page->FindControllerId(kBen));
    EXPECT_FALSE(page->GetChatList()->HasSessionItem(kBen));
    // Opened again later, it opens as usual.
    EXPECT_NE(nullptr, page->OpenSession(kBen));
    EXPECT_TRUE(page->GetChatList()->HasSessionItem(kBen));
}

TEST_F(ChatPage, TheFirstUseTipIsWantedOverAnEmptyListUntilTheUserClosesIt) {
    CChatListController* list = page->GetChatList();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->GetPanel(), nullptr);
    ASSERT_EQ(0, list->GetPanel()->GetRowCount());  // not loaded yet: no conversation rows
    Cmm::GetQumoAppPropData()->WriteValue(L"first_time_user_closed_tooltip", L"0", L"PT", 0);
    timers.Fire(page->GetStartTimer());
    EXPECT_EQ(0, page->GetTooltipClosed());
    EXPECT_EQ(1, page->IsTooltipShown());
    // Not while the main window is hidden; again once it shows.
    ::ShowWindow(Main(), SW_HIDE);
    page->UpdateFirstUseTooltip();
    EXPECT_EQ(0, page->IsTooltipShown());
    ::ShowWindow(Main(), SW_SHOW);
    EXPECT_EQ(1, page->IsTooltipShown());
    // The user closes it: it stays closed, also for the next start.
    CNotificationCenter::GetInstance().Send(NotifyCode::TipClosed, 0, 0);
    EXPECT_EQ(1, page->GetTooltipClosed());
    EXPECT_EQ(0, page->IsTooltipShown());
    ::DestroyWindow(Main());
    drivenwnd::Pump();
    EXPECT_EQ(1, Cmm::GetQumoAppPropData()->ReadInt(L"first_time_user_closed_tooltip", 0, L"PT"));
}
