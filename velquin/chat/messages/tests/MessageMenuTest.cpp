// The message menus of a list: the entries each row kind, state, mode and
// list gets, the commands they run, and a real right click that copies.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "chat/messages/tests/MessageMenuFixture.h"
#include "MenuPicture.h"
#include "chat/messages/list/CSharedMessageMenu.h"
#include "core/tests/RecordingManagers.h"
#include "registry/CPTUIManager.h"
#include "chat/services/ChatMessageActions.h"

namespace {

using chattest::NotificationLog;
using Text = Cmm::CStringT<wchar_t>;

class MessageMenu : public chattest::MessageMenuFixture {
protected:
    // The row of a message Ada sent to Ben, held by the messenger with its
    // first transfer value, as the list builds it.
    CMessageItemBase* BuildHeld(const Text& id, int type, int state, int transfer, int deletedAsMessage = 0) {
        Held(id.c_str(), L"notes.pdf", sampleids::kAda, state, 0, type);
        ns_qumo_messager::qMessageInfo& held = *M().MessageRecord(sampleids::kBen, id);
        held.hasFile = type == 10 ? 1 : 0;
        held.transfer[0] = transfer;
        held.deletedAsMessage = deletedAsMessage;
        held.localPath = L"C:\\files\\notes.pdf";
        ChatMessageItem record;
        FillChatMessageItem(GetChatSessionService(), record, GetChatSessionService()->GetMessage(sampleids::kBen, id));
        record.sessionId = sampleids::kBen;
        CMessageItemBase* row = handler.AddMessage(record, list, false);
        host->Layout();
        return row;
    }
};

// Right click on a text whose words the user selected, pick "Copy": the
// clipboard holds the words.
TEST_F(MessageMenu, RightClickOnSelectedTextAndCopyPutsItOnTheClipboard) {
    CTextMsgItemUI* row = BuildText(Held(L"c1", L"copy these words", sampleids::kBen));
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->GetBodyEdit(), nullptr);
    chattest::EmptyClipboard();
    // Select the words with the mouse: from beside the body (the list's
    // own selection) to past the last letter.
    const RECT body = row->GetBodyEdit()->GetPos();
    const POINT from{row->GetPos().left + 2, (body.top + body.bottom) / 2};
    const POINT to{body.right - 1, from.y};
    host->MouseMove(from);
    host->Send(WM_LBUTTONDOWN, MK_LBUTTON, tktest::At(from.x, from.y));
    host->MouseMove(to, MK_LBUTTON);
    host->Send(WM_LBUTTONUP, 0, tktest::At(to.x, to.y));
    ASSERT_TRUE(row->HasSelectedContent());

    RightClick(row->GetBodyEdit());
    EXPECT_EQ(helper.GetMenuMessageId(), Text(L"c1"));
    ASSERT_NE(menu.FindItem(kMenuCopyText), nullptr);
    PickLastWhenShown();  // copy comes last
    EXPECT_EQ(L"copy these words", ReadClipboardText());
    EXPECT_FALSE(menu.IsVisible());
}

// Without a selection a right click offers no copy; a second right click
// while the menu is open builds nothing.
TEST_F(MessageMenu, NoSelectionNoCopyAndAnOpenMenuIsNotRebuilt) {
    CTextMsgItemUI* row = BuildText(Held(L"c2", L"nothing selected", sampleids::kAda));
    ASSERT_NE(row, nullptr);
    RightClick(row->GetBodyEdit());
    EXPECT_EQ(nullptr, menu.FindItem(kMenuCopyText));
    EXPECT_NE(nullptr, menu.FindItem(kMenuDeleteMessage));
    menu.Show(host->GetHWND(), POINT{10, 10}, false, false, 0, false, false, nullptr);
    ASSERT_TRUE(menu.IsVisible());
    EXPECT_FALSE(helper.PrepareContextMenu());
    menu.Close();
    EXPECT_TRUE(helper.PrepareContextMenu());
}

// A right click on the list's empty part opens the list's own menu:
// select-all always, copy only once something is selected. The message
// menu's context is left alone.
TEST_F(MessageMenu, RightClickOnTheListBackgroundSelectsAllThenCopies) {
    list->SetContextMenuUsed(true);  // as the conversation's layout has it
    CTextMsgItemUI* first = BuildText(Held(L"b1", L"first words", sampleids::kAda));
    CTextMsgItemUI* second = BuildText(Held(L"b2", L"second words", sampleids::kAda));
    ASSERT_TRUE(first && second);
    Entries(first, 0, 0);  // the message menu's context: b1
    chattest::EmptyClipboard();
    const POINT empty{(second->GetPos().left + second->GetPos().right) / 2, second->GetPos().bottom + 40};
    auto rightClickBackground = [&] {
        host->MouseMove(empty);
        host->Send(WM_RBUTTONDOWN, MK_RBUTTON, tktest::At(empty.x, empty.y));
        host->Send(WM_RBUTTONUP, 0, tktest::At(empty.x, empty.y));
    };
    rightClickBackground();
    EXPECT_EQ(nullptr, menu.FindItem(kMenuCopyText));
    ASSERT_NE(nullptr, menu.FindItem(kMenuSelectAll));
    EXPECT_EQ(1, menu.GetItemCount());
    PickLastWhenShown();  // select all
    ASSERT_TRUE(vqtest::PumpUntil([&] { return !menu.IsVisible(); }));
    DuiLib::tagSelectedContent content;
    list->GetSelectedContent(content);
    const std::wstring selected = content.sText.GetData();
    EXPECT_NE(std::wstring::npos, selected.find(L"first words"));
    EXPECT_NE(std::wstring::npos, selected.find(L"second words"));

    rightClickBackground();
    ASSERT_NE(nullptr, menu.FindItem(kMenuCopyText));
    EXPECT_NE(nullptr, menu.FindItem(kMenuSelectAll));
    ::PostMessageW(host->GetHWND(), WM_KEYDOWN, VK_DOWN, 1);  // copy comes first
    ::PostMessageW(host->GetHWND(), WM_KEYDOWN, VK_RETURN, 1);
    vqtest::Pump();
    const std::wstring copied = ReadClipboardText();
    EXPECT_NE(std::wstring::npos, copied.find(L"first words")) << copied;
    EXPECT_NE(std::wstring::npos, copied.find(L"second words")) << copied;
    EXPECT_FALSE(menu.IsVisible());
    EXPECT_EQ(helper.GetMenuMessageId(), Text(L"b1"));
}

// Text entries by sender, age, state, mode and list flag.
// The module's shared message menu, filled for a text the user can act on,
// opens as tall as its entries and shows each one's words off its frame.
TEST_F(MessageMenu, TheSharedMenuShowsEveryEntryInsideItsFrame) {
    CSafeDrawMenu* shared = CSharedMessageMenu::Take(host->GetHWND());
    ASSERT_NE(shared, nullptr);
    CTextMsgItemUI* row = BuildText(Held(L"s1", L"show me the menu", sampleids::kBen));
    ASSERT_NE(row, nullptr);
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(helper.BuildMessageMenu(sampleids::kBen, row->GetMessageId(), shared, row->GetItemKind(), row,
                                            Text(), mode, false, 0));
        ASSERT_GT(shared->GetItemCount(), 1);
        tktest::ExpectMenuShowsEveryItem(*shared, host->GetHWND(), 6);
    }
    CSharedMessageMenu::Release(nullptr);
}

TEST_F(MessageMenu, TextEntriesFollowSenderAgeStateModeAndList) {
    struct Case {
        const char* name;
        const wchar_t* sender;
        int state;
        int64_t ageDays;
        int mode, listFlag;
        std::set<int> present, absent;
    };
    const Case cases[] = {
        {"own", sampleids::kAda, 2, 0, 0, 0, {kMenuStar, kMenuShareText, kMenuDeleteMessage, kMenuCopyText}, {}},
        {"other's", sampleids::kBen, 2, 0, 0, 0, {kMenuStar, kMenuCopyText}, {kMenuDeleteMessage}},
        {"link", sampleids::kAda, 2, 0, 2, 0, {kMenuCopyText},
         {kMenuStar, kMenuShareText, kMenuDeleteMessage, kMenuEditText, kMenuMarkUnread}},
        {"starred list", sampleids::kAda, 2, 0, 0, 1, {kMenuCopyText}, {kMenuDeleteMessage, kMenuEditText}},
        {"729 days", sampleids::kAda, 2, 729, 0, 0, {kMenuDeleteMessage}, {}},
        {"730 days", sampleids::kAda, 2, 731, 0, 0, {kMenuCopyText}, {kMenuDeleteMessage}},
        {"undelivered", sampleids::kAda, 4, 0, 0, 0, {kMenuDeleteMessage}, {kMenuStar}},
    };
    int n = 0;
    for (const Case& c : cases) {
        const Text id = L"t" + Text(std::to_wstring(n++).c_str());
        CTextMsgItemUI* row = BuildText(Held(id.c_str(), L"plain words", c.sender, c.state, c.ageDays));
        ASSERT_NE(row, nullptr) << c.name;
        bool built = false;
        const std::set<int> ids = Entries(row, c.mode, c.listFlag, &built);
        EXPECT_TRUE(built) << c.name;
        for (int want : c.present) EXPECT_TRUE(ids.count(want)) << c.name << " lacks " << want;
        for (int unwanted : c.absent) EXPECT_FALSE(ids.count(unwanted)) << c.name << " has " << unwanted;
    }
}

// Another session's message, a missing message or no row build nothing.
TEST_F(MessageMenu, NothingIsBuiltWithoutItsObjects) {
    CTextMsgItemUI* row = BuildText(Held(L"n1", L"words", sampleids::kAda));
    ASSERT_NE(row, nullptr);
    CDrawMenu hidden;
    EXPECT_FALSE(helper.BuildMessageMenu(L"someone-else", L"n1", &hidden, 0, row, Text(), 0, false, 0));
    EXPECT_FALSE(helper.BuildMessageMenu(sampleids::kBen, L"missing", &hidden, 0, row, Text(), 0, false, 0));
    EXPECT_FALSE(helper.BuildMessageMenu(sampleids::kBen, L"n1", &hidden, 0, nullptr, Text(), 0, false, 0));
    EXPECT_EQ(0, hidden.GetItemCount());
    hidden.Destroy();
}

// Counting while a menu is open keeps that menu's message.
TEST_F(MessageMenu, CountingKeepsTheOpenMenusMessage) {
    CTextMsgItemUI* first = BuildText(Held(L"k1", L"first", sampleids::kAda));
    CTextMsgItemUI* second = BuildText(Held(L"k2", L"second", sampleids::kAda));
    ASSERT_TRUE(first && second);
    RightClick(first->GetBodyEdit());
    EXPECT_EQ(Text(L"k1"), helper.GetMenuMessageId());
    EXPECT_GT(helper.CountContextMenuItems(sampleids::kBen, L"k2", 0, second, Text(), 1), 0);
    EXPECT_EQ(Text(L"k1"), helper.GetMenuMessageId());
}

// Commands on the message the menu was built for; one deleted meanwhile
// does nothing.
TEST_F(MessageMenu, CommandsReachTheHostAndADeletedMessageIsLeftAlone) {
    CTextMsgItemUI* row = BuildText(Held(L"d1", L"delivered", sampleids::kAda));
    ASSERT_NE(row, nullptr);
    struct Case {
        int command;
        const char* call;
    };
    const Case cases[] = {
        {kMenuStar, "Session.SetTimeMark"},
        {kMenuMarkThread, "ThreadData.MarkThread"},
        {kMenuDeleteMessage, "Session.UpdateThreadReplyCount"},
    };
    for (const Case& c : cases) {
        Entries(row, 0, 0);
        env.Log().Clear();
        helper.OnMenuCommand(c.command);
        EXPECT_EQ(1, env.Log().Count(c.call)) << c.command;
    }
    Entries(row, 0, 0);
    Msg(sampleids::kBen, L"d1").id = L"gone";  // deleted while the menu was open
    env.Log().Clear();
    helper.OnMenuCommand(kMenuDeleteMessage);
    EXPECT_EQ(0, env.Log().Count("Session.UpdateThreadReplyCount"));
}

// An undelivered own message is removed locally and the lists are told.
TEST_F(MessageMenu, DeletingAnUndeliveredMessageRemovesItLocally) {
    CTextMsgItemUI* row = BuildText(Held(L"u1", L"never sent", sampleids::kAda, 4));
    ASSERT_NE(row, nullptr);
    NotificationLog log({NotifyCode::MessageRemoved, NotifyCode::SessionChanged});
    Entries(row, 0, 0);
    helper.OnMenuCommand(kMenuDeleteMessage);
    EXPECT_EQ(1, env.Log().Count("Session.ResendMessageEx2"));
    EXPECT_EQ(1, log.Count(NotifyCode::MessageRemoved));
    EXPECT_EQ(1, log.Count(NotifyCode::SessionChanged));
}

// Deleting from the menu takes the row out of the list: an undelivered
// message is removed locally at once (the helper tells the lists); a
// delivered one, or a file deleted as a message, is deleted by the server,
// whose deletion event comes later. A shared file goes to the file service
// with its path and share list; its row waits for the service's events.
TEST_F(MessageMenu, DeletingTakesTheRowOutOfTheList) {
    struct Case {
        const char* what;
        int type, state, transfer, deletedAsMessage;
        int command;
        const char* call;
        bool goneAtOnce, goneLater;
    } const cases[] = {
        {"undelivered text", 0, 4, 0, 0, kMenuDeleteMessage, "Session.ResendMessageEx2", true, true},
        {"delivered text", 0, 2, 0, 0, kMenuDeleteMessage, "Session.UpdateThreadReplyCount", false, true},
        {"undelivered file", 10, 2, 2, 0, kMenuDeleteFile, "Session.ResendMessageEx2", true, true},
        {"file deleted as a message", 10, 2, 13, 1, kMenuDeleteFile, "Session.UpdateThreadReplyCount", false, true},
        {"shared file", 10, 2, 13, 0, kMenuDeleteImageFile, "FileService.DeleteSharedFile", false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Text id = L"del" + Text(std::to_wstring(n++).c_str());
        CMessageItemBase* row = BuildHeld(id, c.type, c.state, c.transfer, c.deletedAsMessage);
        ASSERT_NE(row, nullptr);
        Entries(row, 0, 0);
        env.Log().Clear();
        helper.OnMenuCommand(c.command);
        EXPECT_EQ(1, env.Log().Count(c.call));
        EXPECT_EQ(c.goneAtOnce, helper.FindMessageItem(id) == nullptr);
        timers.Advance(50);
        EXPECT_EQ(c.goneLater, helper.FindMessageItem(id) == nullptr);
        EXPECT_EQ(c.goneLater, GetChatSessionService()->GetMessage(sampleids::kBen, id) == nullptr);
        if (c.call == std::string("FileService.DeleteSharedFile"))
            EXPECT_EQ(L"C:\\files\\notes.pdf," + std::wstring(sampleids::kBen), env.Log().ArgsOf(c.call));
    }
}

// The host may refuse: an undelivered message it does not remove keeps its
// row and nobody is told.
TEST_F(MessageMenu, ARefusedLocalRemovalKeepsTheRow) {
    CTextMsgItemUI* row = BuildText(Held(L"u2", L"never sent", sampleids::kAda, 4));
    ASSERT_NE(row, nullptr);
    NotificationLog log({NotifyCode::MessageRemoved, NotifyCode::SessionChanged});
    M().chat.removeLocalAnswer = 0;
    Entries(row, 0, 0);
    helper.OnMenuCommand(kMenuDeleteMessage);
    EXPECT_EQ(1, env.Log().Count("Session.ResendMessageEx2"));
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(row, helper.FindMessageItem(L"u2"));
    M().chat.removeLocalAnswer = 1;
}

// A phone number in a text is offered for a call (93) while the SIP-call
// plug-in is ready and either of its availability tests holds; the call
// reaches the plug-in with the number's digits, once.
TEST_F(MessageMenu, APhoneNumberIsCalledThroughTheReadyPlugin) {
    class Phone : public RecordingSip {
    public:
        using RecordingSip::RecordingSip;
        int IsSipPhoneUsable() override { return usable; }
        int PassThrough4() override { return first; }
        int PassThrough5() override { return second; }
        int CallNumber(const wchar_t* number) override {
            called.push_back(number);
            return 1;
        }
        int usable = 1, first = 0, second = 0;
        std::vector<std::wstring> called;
    } phone(&env.Log());
    struct Restore {
        ptui_plugin_manager* manager;
        ~Restore() { g_ptuiManager->ReplacePluginManager(manager); }
    } restore{g_ptuiManager->ReplacePluginManager(&phone)};
    CTextMsgItemUI* row = BuildText(Held(L"ph", L"+44 20 7946 0958", sampleids::kBen));
    ASSERT_NE(row, nullptr);
    const struct {
        int usable, first, second;
        bool offered;
    } cases[] = {{1, 0, 0, false}, {1, 1, 0, true}, {1, 0, 1, true}, {0, 1, 1, false}};
    for (const auto& c : cases) {
        phone.usable = c.usable;
        phone.first = c.first;
        phone.second = c.second;
        EXPECT_EQ(c.offered, Entries(row, 0, 0).count(kMenuCallNumber) == 1)
            << c.usable << c.first << c.second;
    }
    phone.usable = phone.first = 1;
    Entries(row, 0, 0);
    helper.OnMenuCommand(kMenuCallNumber);
    helper.OnMenuCommand(kMenuCallNumber);
    EXPECT_EQ(std::vector<std::wstring>{L"+442079460958"}, phone.called);
}

// A file queued behind others (first transfer value 12) offers cancel only
// while the messenger says a transfer of its session waits; a running one
// always does.
TEST_F(MessageMenu, AQueuedFileOffersCancelWhileATransferIsPending) {
    Text ben = sampleids::kBen;
    ben.MakeLower();
    const struct {
        int transfer;
        bool pending, cancel;
    } cases[] = {{12, false, false}, {12, true, true}, {10, false, true}, {1, false, true}};
    int n = 0;
    for (const auto& c : cases) {
        CMessageItemBase* row = BuildHeld(L"q" + Text(std::to_wstring(n++).c_str()), 10, 2, c.transfer);
        ASSERT_NE(row, nullptr);
        M().chat.filePendingSessions.clear();
        if (c.pending) M().chat.filePendingSessions.insert(ben.c_str());
        EXPECT_EQ(c.cancel, Entries(row, 0, 0).count(kMenuCancelTransfer) == 1) << c.transfer << c.pending;
    }
    M().chat.filePendingSessions.clear();
}

// The age limit is 730 days.
TEST_F(MessageMenu, TheAgeLimitIs730Days) {
    const struct {
        int64_t ageDays;
        bool within;
    } cases[] = {{0, true}, {729, true}, {731, false}};
    int n = 0;
    for (const auto& c : cases) {
        const Text id = L"a" + Text(std::to_wstring(n++).c_str());
        Held(id.c_str(), L"x", sampleids::kAda, 2, c.ageDays);
        EXPECT_EQ(c.within, IsWithinAgeLimit(GetChatSessionService()->GetMessage(sampleids::kBen, id)))
            << c.ageDays;
    }
    EXPECT_FALSE(IsWithinAgeLimit(nullptr));
    EXPECT_TRUE(CannotStarMessage(nullptr));
}

}  // namespace
