// The host program's road to the chat tab in one process: the module on the
// shipped sample, the remembered sign-in resumed and completed, then the
// host's room-request event for the conversation to open; the host is ready
// only once that conversation is open and shown.
#include <gtest/gtest.h>

#include <memory>

#include "Cmm/CmmTime.h"
#include "KovranoRoad.h"
#include "host/HostKeys.h"
#include "TestPaths.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/messages/items/CMessageItemWithHeaderAndAvatar.h"
#include "chat/messages/items/CMessageThreadItem.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/page/CChatListController.h"
#include "chat/page/CChatListItem.h"
#include "chat/page/CChatListPanel.h"
#include "chat/page/CChatMsgController.h"
#include "chat/page/CChatPageController.h"
#include "chat/page/CChatPagePanel.h"
#include "list/CListUIEx.h"
#include "chat/page/ISessionHost.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/CEmojiHelper.h"
#include "chat/services/CEmojiItem.h"
#include "chat/services/ISessionEditInputHandler.h"
#include "core/tests/DrivenWindows.h"
#include "entry/ModuleEntry.h"
#include "mainframe/main/MainFramePages.h"

namespace {

using WideText = Cmm::CStringT<wchar_t>;

// The keyboard messages this thread's message loop has taken (a thread hook).
int g_keysSeen = 0;
LRESULT CALLBACK CountKeys(int code, WPARAM w, LPARAM l) {
    if (code == HC_ACTION) ++g_keysSeen;
    return CallNextHookEx(nullptr, code, w, l);
}

class OpenChatRoad : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = vqtest::UseFreshSettingsRoot(L"open-chat-road");
    }
    void TearDown() override {
        if (client_) {
            Provider()->Uninit(0);
            TermModule(client_);
        }
        client_ = nullptr;
        road_.reset();
        env_.reset();
        vqtest::RestoreSettingsRoot(previousRoot_);
    }
    // Runs the road as Kovrano.exe does, asking for `openChat` and typing
    // `keys`.
    void Run(const std::wstring& openChat, std::vector<INPUT> keys = {}) {
        env_ = std::make_unique<HostEnvironment>(
            HostSampleData::ShippedFile(L"host-sample.json", Cmm::Time::Now().ToTimeT()));
        road_ = std::make_unique<KovranoRoad>(*env_);
        road_->SetOpenChat(openChat);
        road_->SetKeys(std::move(keys));
        client_ = static_cast<Cmm::ICmmMessageQueueClient*>(InitModule());
        ASSERT_NE(client_, nullptr);
        ASSERT_EQ(Provider()->Init(0, 0), 1);
        Provider()->ShowWindow(0, 0);
        road_->Start(
            Provider(),
            [this]() {
                // What the ready line would report: the page as it is now.
                CChatUIManager* chat = GetChatUIManagerImpl();
                readyCurrent_ = chat ? chat->GetCurrentSessionId() : WideText();
                readyPage_ = GetMainFrameModelCurrentPage();
                readyKeys_ = g_keysSeen;
                // An earlier run's conversation, which the list restores
                // when it loads.
                if (CChatDataManager* data = GetChatDataManager()) data->SaveLastSession(L"ben.ortiz@chat.kovrano.test");
            },
            [this](const std::wstring& reason) { failure_ = reason; });
        ASSERT_TRUE(vqtest::PumpUntil([this]() { return road_->IsReady() || road_->Failed(); }));
        ASSERT_TRUE(road_->IsReady()) << std::string(failure_.begin(), failure_.end());
    }
    Cmm::IHVUIProvider* Provider() const { return dynamic_cast<Cmm::IHVUIProvider*>(client_); }

    std::unique_ptr<HostEnvironment> env_;
    std::unique_ptr<KovranoRoad> road_;
    Cmm::ICmmMessageQueueClient* client_ = nullptr;
    std::wstring failure_;
    std::wstring previousRoot_;
    WideText readyCurrent_;
    int readyPage_ = 0;
    int readyKeys_ = 0;
};

TEST_F(OpenChatRoad, TheSamplesConversationIsOpenAndSelectedBeforeTheHostIsReady) {
    const WideText openChat = HostSampleData::ShippedFile(L"host-sample.json", 0).openChat;
    ASSERT_FALSE(openChat.IsEmpty());
    Run(openChat.GetString());
    EXPECT_TRUE(road_->OpenChatRaised());
    EXPECT_EQ(openChat, readyCurrent_);
    EXPECT_EQ(2, readyPage_);
    CChatPageController* page = GetChatPageController();
    ASSERT_NE(page, nullptr);
    ISessionHost* host = page->GetSessionHost(openChat);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host, page->GetActiveSessionHost());
    ChatSessionEntry* entry = page->FindSessionEntry(openChat);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->view, nullptr);
    EXPECT_TRUE(entry->view->IsVisible());
    ASSERT_NE(page->GetPagePanel(), nullptr);
    EXPECT_TRUE(page->GetPagePanel()->IsTwoPaneMode());
    EXPECT_FALSE(page->GetPagePanel()->GetPlaceholder()->IsVisible());
    // Its row is the selected one, also once the list has filled and the
    // last session of an earlier run (restored when the list loads) has had
    // its turn.
    CChatListController* list = page->GetChatList();
    ASSERT_NE(list, nullptr);
    CChatListPanel* rows = list->GetPanel();
    ASSERT_NE(rows, nullptr);
    const auto selected = [rows]() {
        CChatListItem* row = rows->GetSelectedRow();
        return row ? row->GetSessionId() : WideText();
    };
    EXPECT_EQ(openChat, selected());
    CChatUIManager* chat = GetChatUIManagerImpl();
    ASSERT_TRUE(vqtest::PumpUntil([&]() { return chat->restoreLastSession == 0 && rows->GetRowCount() > 10; }));
    vqtest::PumpFor(1500);  // the list's re-sort after the rows came
    EXPECT_EQ(openChat, selected());
    EXPECT_EQ(openChat, chat->GetCurrentSessionId());
    EXPECT_TRUE(entry->view->IsVisible());
    // The host's own record of the road: the event came after the main
    // window, as the last call before ready.
    ASSERT_FALSE(road_->Steps().empty());
    EXPECT_EQ("room request 0", road_->Steps().back().name);
}

// The demo's keys are real input typed half a second after the open-chat
// request, and the host is ready only once its loop has taken every one.
TEST_F(OpenChatRoad, TypedKeysAreHandledBeforeTheHostIsReady) {
    std::vector<INPUT> keys;
    ASSERT_TRUE(ParseHostKeys(L"ok{Ctrl+B}", keys, nullptr));
    g_keysSeen = 0;
    HHOOK hook = SetWindowsHookExW(WH_KEYBOARD, &CountKeys, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    Run(HostSampleData::ShippedFile(L"host-sample.json", 0).openChat.GetString(), keys);
    UnhookWindowsHookEx(hook);
    EXPECT_TRUE(road_->KeysTyped());
    EXPECT_EQ(readyKeys_, 8);  // two characters down and up, Ctrl and B
    EXPECT_GE(road_->KeysDelayMs(), KovranoRoad::kKeysDelayMs - 50.0);
    std::vector<std::string> steps;
    for (const KovranoRoad::Step& step : road_->Steps()) steps.push_back(step.name);
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[steps.size() - 2], "room request 0");
    EXPECT_EQ(steps.back(), "keys typed");
}

// The run command's demo, typed as real keys: the first word made bold, the
// legacy shortcut typed with a space becoming one picture, then Enter. One
// text send goes out holding the picture's code text, with one bold and one
// emoji range; the new row is the newest delivered one (the sample's failed
// send keeps its place after it) and in view; the compose box is empty and
// shows its prompt.
TEST_F(OpenChatRoad, TheDemoKeysSendOneMessageWithABoldWordAndAPicture) {
    std::vector<INPUT> keys;
    ASSERT_TRUE(ParseHostKeys(L"Ready for the review{Home}{Ctrl+Shift+Right}{Ctrl+B}{End} :smile: {Enter}", keys,
                              nullptr));
    const WideText openChat = HostSampleData::ShippedFile(L"host-sample.json", 0).openChat;
    Run(openChat.GetString(), keys);
    ASSERT_TRUE(road_->KeysTyped());
    vqtest::PumpFor(300);  // the list follows the new row

    ASSERT_EQ(env_->Log().Count("Messenger.SendMessage"), 1);
    CEmojiHelper* emoji = GetEmojiHelper();
    IEmojiItem* smile = emoji ? emoji->FindLegacyEmojiByShortcut(L":smile:") : nullptr;
    ASSERT_NE(smile, nullptr);
    HostText code;
    emoji->GetLegacyEmojiText(smile->GetId(), code);
    ASSERT_FALSE(code.IsEmpty());
    // The typed space after the shortcut stays after the picture.
    const HostText body = HostText(L"Ready for the review ") + code + L" ";
    const SendMessageParams& sent = env_->App().Messenger().LastSend();
    EXPECT_EQ(sent.body, body);
    EXPECT_EQ(sent.kind, 0);
    // Ctrl+Shift+Right selects the word with the blank after it (ends are
    // inclusive).
    ASSERT_EQ(sent.fontStyles.size(), 1u);
    ASSERT_EQ(sent.fontStyles.count(kChatFontBold), 1u);
    const std::vector<HostStyleRange>& bold = sent.fontStyles.at(kChatFontBold);
    ASSERT_EQ(bold.size(), 1u);
    EXPECT_EQ(bold[0].start, 0);
    EXPECT_EQ(bold[0].end, 5);

    CChatPageController* page = GetChatPageController();
    ChatSessionEntry* entry = page ? page->FindSessionEntry(openChat) : nullptr;
    auto* panel = entry ? dynamic_cast<CChatMsgPanel*>(entry->view) : nullptr;
    ASSERT_NE(panel, nullptr);
    CListUIEx* list = panel->GetMessageList();
    ASSERT_NE(list, nullptr);
    const int last = list->GetCount() - 1;
    auto* row = dynamic_cast<CTextMsgItemUI*>(list->GetItemAt(last - 1));
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->IsSendFailed());
    auto* failed = dynamic_cast<CMessageItemBase*>(list->GetItemAt(last));
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->GetMessageId(), L"n-12");
    EXPECT_TRUE(failed->IsSendFailed());
    EXPECT_EQ(panel->GetAddMessageHandler()->GetLastDeliveredIndex(list), last - 1);
    // The stored message is the one sent, with its one emoji range over the
    // code text.
    IHostChatSession* session = env_->App().Messenger().FindSession(openChat);
    IHostMessage* message = session ? session->GetMessageById(row->GetMessageId()) : nullptr;
    ASSERT_NE(message, nullptr);
    std::vector<HostEmojiRange> ranges;
    ASSERT_TRUE(message->GetEmojiRanges(ranges));
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0].start, 21);
    EXPECT_EQ(ranges[0].end, 21 + code.GetLength() - 1);
    EXPECT_EQ(ranges[0].code, code);
    RECT shown = {};
    EXPECT_TRUE(::IntersectRect(&shown, &row->GetPos(), &list->GetPos()));
    EXPECT_EQ(shown.bottom - shown.top, row->GetPos().bottom - row->GetPos().top) << "the new row is whole in view";

    DuiLib::CRichEditUI* box = panel->composeBox;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetTextLength(), 0);
    EXPECT_TRUE(box->GetObjectIds().empty());
    EXPECT_NE(WideText(box->GetPromptText()).FindIndex(L"Launch team"), -1) << box->GetPromptText();
    EXPECT_TRUE(box->IsVisible());
}

TEST_F(OpenChatRoad, WithoutAConversationToOpenTheHomePageStays) {
    Run(L"");
    EXPECT_FALSE(road_->OpenChatRaised());
    EXPECT_TRUE(readyCurrent_.IsEmpty());
    EXPECT_NE(2, readyPage_);
}

TEST_F(OpenChatRoad, AnUnknownConversationLeavesThePageEmptyAndTheHostStillReady) {
    Run(L"nobody-here@chat.kovrano.test");
    EXPECT_TRUE(road_->OpenChatRaised());
    CChatPageController* page = GetChatPageController();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(nullptr, page->GetSessionHost(L"nobody-here@chat.kovrano.test"));
    EXPECT_EQ(0u, page->GetSessionEntryCount());
}

// A one-to-one conversation with a person opens as a conversation (her
// message in the list), not as a room system's page, and opening it reads
// her unread messages: the row's badge goes.
TEST_F(OpenChatRoad, APersonsConversationOpensWithHerMessagesAndReadsThem) {
    const WideText dana = L"dana.kim@chat.kovrano.test";
    Run(dana.GetString());
    CChatPageController* page = GetChatPageController();
    ASSERT_NE(page, nullptr);
    ChatSessionEntry* entry = page->FindSessionEntry(dana);
    ASSERT_NE(entry, nullptr);
    auto* panel = dynamic_cast<CChatMsgPanel*>(entry->view);
    ASSERT_NE(panel, nullptr) << "not a conversation";
    EXPECT_TRUE(panel->IsVisible());
    ASSERT_TRUE(vqtest::PumpUntil([&]() { return panel->FindMessageItem(nullptr, L"m-40") != nullptr; }));
    CChatListPanel* rows = page->GetChatList() ? page->GetChatList()->GetPanel() : nullptr;
    ASSERT_NE(rows, nullptr);
    const auto badge = [&]() -> DuiLib::CControlUI* {
        for (int i = 0; i < rows->GetRowCount(); ++i)
            if (CChatListItem* row = rows->GetRowAt(i); row && row->GetSessionId() == dana)
                return row->GetControls().unread;
        return nullptr;
    };
    ASSERT_TRUE(vqtest::PumpUntil([&]() { return badge() != nullptr; }));
    EXPECT_TRUE(vqtest::PumpUntil([&]() { return !badge()->IsVisible(); }));
}

}  // namespace

// The list is as wide as the pane that holds it beside the open
// conversation, so the marks at the right of its rows (sign, mention, badge)
// are not drawn under the conversation.
TEST_F(OpenChatRoad, TheMarksOfEveryRowStayInsideTheListPane) {
    Run(HostSampleData::ShippedFile(L"host-sample.json", 0).openChat.GetString());
    CChatPageController* page = GetChatPageController();
    ASSERT_NE(page, nullptr);
    CChatListPanel* rows = page->GetChatList() ? page->GetChatList()->GetPanel() : nullptr;
    ASSERT_NE(rows, nullptr);
    ASSERT_TRUE(vqtest::PumpUntil([&]() { return rows->GetRowCount() > 10; }));
    vqtest::PumpFor(1500);
    DuiLib::CControlUI* pane = page->GetPagePanel()->FindSubControl(L"chat_panel_list");
    ASSERT_NE(pane, nullptr);
    const RECT area = pane->GetPos();
    EXPECT_LE(rows->GetPos().right, area.right);
    bool sawMark = false;
    for (int i = 0; i < rows->GetRowCount(); ++i) {
        CChatListItem* row = rows->GetRowAt(i);
        if (!row->IsVisible()) continue;
        const CChatListItem::Controls& ui = row->GetControls();
        for (DuiLib::CControlUI* mark : {static_cast<DuiLib::CControlUI*>(ui.publicSign),
                                         static_cast<DuiLib::CControlUI*>(ui.mentioned),
                                         static_cast<DuiLib::CControlUI*>(ui.unread)}) {
            if (!mark || !mark->IsVisible()) continue;
            sawMark = true;
            EXPECT_LE(mark->GetPos().right, row->GetPos().right) << i;
            EXPECT_LE(mark->GetPos().right, area.right) << i;
        }
    }
    EXPECT_TRUE(sawMark);
}

// The conversation's first page, as the chat page loads it: the user's
// failed send shows last with its failure bar; a page back, a thread root
// shows its replies bar with the count of its replies.
TEST_F(OpenChatRoad, TheFirstPageShowsTheFailedSendLastAndTheThreadsRepliesBar) {
    const WideText openChat = HostSampleData::ShippedFile(L"host-sample.json", 0).openChat;
    Run(openChat.GetString());
    CChatPageController* page = GetChatPageController();
    ASSERT_NE(page, nullptr);
    ChatSessionEntry* entry = page->FindSessionEntry(openChat);
    auto* panel = entry ? dynamic_cast<CChatMsgPanel*>(entry->view) : nullptr;
    ASSERT_NE(panel, nullptr);
    CListUIEx* list = panel->GetMessageList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(vqtest::PumpUntil([&]() { return panel->FindMessageItem(nullptr, L"n-11") != nullptr; }));
    vqtest::PumpFor(300);
    auto* failed = dynamic_cast<CMessageItemWithHeaderAndAvatar*>(list->GetItemAt(list->GetCount() - 1));
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->GetMessageId(), L"n-12");
    EXPECT_TRUE(failed->IsSendFailed());
    EXPECT_TRUE(failed->IsSendFailureShown());
    auto* controller = dynamic_cast<CChatMsgController*>(entry->controller);
    ASSERT_NE(controller, nullptr);
    for (int i = 0; i < 5 && !panel->FindMessageItem(nullptr, L"n-5"); ++i) {
        controller->LoadMoreMessages();
        vqtest::PumpUntil([&]() { return panel->FindMessageItem(nullptr, L"n-5") != nullptr; }, 2000);
    }
    auto* thread = dynamic_cast<CMessageThreadItem*>(static_cast<CMessageItemBase*>(panel->FindMessageItem(nullptr, L"n-5")));
    ASSERT_NE(thread, nullptr);
    list->EnsureVisible(list->GetItemIndex(thread));
    vqtest::PumpFor(300);
    ASSERT_NE(thread->GetRepliesButton(), nullptr);
    EXPECT_TRUE(thread->GetRepliesButton()->IsVisible());
    EXPECT_EQ(std::wstring(thread->GetRepliesButton()->GetText().GetData()), L"3 replies");
}
