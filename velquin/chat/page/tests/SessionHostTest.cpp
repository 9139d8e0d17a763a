// The hosts of sessions without a conversation (a global-directory contact,
// a room system): their fixed answers and their activation and view times.
#include <gtest/gtest.h>

#include <memory>

#include "chat/page/CChatGlobalDirectoryController.h"
#include "chat/page/CChatQumoRoomController.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/SessionUpdateKinds.h"
#include "chat/services/tests/ChatServicesFixture.h"

namespace {

using namespace chattest;

using PageSessionHosts = ChatServicesFixture;

struct Answers {
    int add, remove, clear, atBottom, compact, jump, markRead, typing, call, updated, gif;
};

Answers AnswersOf(ISessionHost& host) {
    ChatMessageItem item;
    item.messageId = L"m1";
    return Answers{host.AddMessage(item),
                   host.RemoveMessage(L"m1"),
                   host.ClearMessages(),
                   host.IsAtBottom(),
                   host.CompactIfLong(),
                   host.JumpToMessage(item, 0),
                   host.MarkReadAndRefresh(),
                   host.SetTypingState(3),
                   host.SetCallState(1, 77),
                   host.OnSessionUpdated(SessionUpdate::Reconnected),
                   host.SendGif(L"gif", 0, L"") ? 1 : 0};
}

TEST_F(PageSessionHosts, FixedAnswersOfTheDirectoryAndRoomPages) {
    CChatGlobalDirectoryController directory(nullptr, 10420);
    CChatQumoRoomController room(nullptr, 10019);
    struct Case {
        const char* name;
        ISessionHost* host;
        Answers expected;
    };
    //                                         add rem clr bot cmp jmp read typ call upd gif
    for (const Case& c : {Case{"directory", &directory, {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0}},
                          Case{"room", &room, {1, 0, 0, 0, 1, 0, 1, 1, 1, 0, 0}}}) {
        SCOPED_TRACE(c.name);
        c.host->SetSessionId(kBen);
        const Answers a = AnswersOf(*c.host);
        const Answers& e = c.expected;
        EXPECT_EQ(a.add, e.add);
        EXPECT_EQ(a.remove, e.remove);
        EXPECT_EQ(a.clear, e.clear);
        EXPECT_EQ(a.atBottom, e.atBottom);
        EXPECT_EQ(a.compact, e.compact);
        EXPECT_EQ(a.jump, e.jump);
        EXPECT_EQ(a.markRead, e.markRead);
        EXPECT_EQ(a.typing, e.typing);
        EXPECT_EQ(a.call, e.call);
        EXPECT_EQ(a.updated, e.updated);
        EXPECT_EQ(a.gif, e.gif);
        EXPECT_EQ(c.host->GetCallId(), 0);
        EXPECT_EQ(c.host->FindMessageItem(L"m1"), nullptr);
        EXPECT_EQ(c.host->GetThreadUnreadCounter(), nullptr);
        EXPECT_EQ(c.host->GetLastReplyableOptions(), nullptr);
        EXPECT_EQ(c.host->GetHostWindow(), nullptr) << "no view yet";
    }
    // (A room page with its view takes the session's own kinds of update:
    // RoomPageTest, with the page in the main window.)
    EXPECT_EQ(room.OnSessionUpdated(SessionUpdate::PresenceChanged), 0);
    EXPECT_EQ(directory.OnSessionUpdated(SessionUpdate::Reconnected), 1);
}

TEST_F(PageSessionHosts, ActivationAndViewTimes) {
    auto directory = std::make_unique<CChatGlobalDirectoryController>(nullptr, 10420);
    auto room = std::make_unique<CChatQumoRoomController>(nullptr, 10019);
    struct Case {
        const char* name;
        ISessionHost* host;
        int64_t never;
    };
    for (const Case& c : {Case{"directory", directory.get(), 0}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.host->GetLastActivateTime(), c.never);
        EXPECT_EQ(c.host->GetLastViewTime(), c.never);
        c.host->OnActivate();
        EXPECT_EQ(c.host->GetLastActivateTime(), c.never) << "no session yet";
        c.host->SetSessionId(kBen);
        c.host->OnActivate();
        const int64_t activated = c.host->GetLastActivateTime();
        EXPECT_GT(activated, 0);
        c.host->OnDeactivate();
        EXPECT_EQ(c.host->GetLastViewTime(), activated);
        Later(3000);
        EXPECT_EQ(c.host->GetLastViewTime(), activated) << "left, not current";
    }
    // A room page does nothing on activation until it has its view (its
    // times with the view: RoomPageTest); leaving it stamps the time.
    EXPECT_EQ(room->GetLastActivateTime(), -1);
    EXPECT_EQ(room->GetLastViewTime(), -1);
    room->SetSessionId(kBen);
    room->OnActivate();
    EXPECT_EQ(room->GetLastActivateTime(), -1);
    room->OnDeactivate();
    EXPECT_EQ(room->GetLastViewTime(), directory->GetLastActivateTime() + 3);
    // While the session is the current one it is being seen now.
    chat->OpenSession(kBen, 1);
    Text upper = kBen;
    upper.MakeUpper();
    room->SetSessionId(upper);
    const int64_t activated = directory->GetLastActivateTime();
    Later(4000);
    EXPECT_EQ(directory->GetLastViewTime(), activated + 7);
    EXPECT_EQ(room->GetLastViewTime(), activated + 7);
}

}  // namespace
