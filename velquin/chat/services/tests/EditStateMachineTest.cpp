// The compose box's state machine: the generic engine and every row of
// the handler's events, state by state.
#include <gtest/gtest.h>

#include <string>

#include "chat/services/CSessionEditInputHandler.h"
#include "chat/services/StateMachine.h"

namespace {

// An owner whose twelve entry actions only record that they ran (and the
// event they got, which the machine deletes afterwards).
class RecordingOwner : public StateMachine<RecordingOwner> {
public:
    RecordingOwner() : StateMachine<RecordingOwner>(this, 12) {
        for (int i = 0; i < 12; ++i) AddStateEntry(&RecordingOwner::Entered);
    }
    void Entered(STEvent* event) {
        ++entries;
        lastEvent = event;
        if (restInState >= 0) SetNextState(static_cast<uint8_t>(restInState));
    }
    void PutInState(uint8_t state) { SetNextState(state); }

    int entries = 0;
    STEvent* lastEvent = nullptr;
    int restInState = -1;
};

// Counts the live events, to see that the machine deletes each one once.
struct CountedEvent : STEvent {
    explicit CountedEvent(int& live) : live_(live) { ++live_; }
    ~CountedEvent() override { --live_; }
    int& live_;
};

TEST(EditStateMachine, RowsMoveIgnoreOrRejectAndEveryEventIsDeletedOnce) {
    RecordingOwner machine;
    int live = 0;
    const uint8_t row[12] = {5, ROW_IGNORE, ROW_FORBIDDEN, 0, 0, 7, 0, 0, 0, 0, 0, 0};
    machine.RaiseEvent(row, new CountedEvent(live));
    EXPECT_EQ(5, machine.GetCurrentState());
    EXPECT_EQ(1, machine.entries);
    EXPECT_EQ(0, live);
    machine.RaiseEvent(row, new CountedEvent(live));
    EXPECT_EQ(7, machine.GetCurrentState());
    machine.PutInState(1);
    machine.RaiseEvent(row, new CountedEvent(live));  // ignored
    machine.PutInState(2);
    machine.RaiseEvent(row, new CountedEvent(live));  // cannot happen
    EXPECT_EQ(2, machine.GetCurrentState());
    EXPECT_EQ(2, machine.entries);
    EXPECT_EQ(0, live);
    // An entry that picks the next state: the machine rests there, and no
    // entry runs for it.
    machine.restInState = 11;
    machine.PutInState(0);
    machine.RaiseEvent(row, nullptr);
    EXPECT_EQ(11, machine.GetCurrentState());
    EXPECT_EQ(3, machine.entries);
}

std::string Targets(const EditInputRows::Row& row) {
    std::string s;
    for (int state = 0; state < 12; ++state) {
        RecordingOwner machine;
        machine.PutInState(static_cast<uint8_t>(state));
        machine.RaiseEvent(row, nullptr);
        if (!s.empty()) s += " ";
        if (machine.entries == 0) s += row[state] == ROW_IGNORE ? "ign" : "-";
        else s += std::to_string(machine.GetCurrentState());
    }
    return s;
}

TEST(EditStateMachine, EachEventLeadsFromEachStateWhereTheTableSays) {
    struct Case {
        const char* event;
        const EditInputRows::Row& row;
        const char* targets;  // from states 0 to 11
    } cases[] = {
        {"mention chosen", EditInputRows::kMentionChosen, "- 3 3 - - - - - - - - -"},
        {"insert mention", EditInputRows::kInsertMention, "3 3 3 - - 3 3 3 - - - 3"},
        {"emoji search updated", EditInputRows::kEmojiSearchUpdated, "0 - - - - 0 0 8 - - - 8"},
        {"text unchanged", EditInputRows::kUnchanged, "ign ign ign - - ign ign ign - ign ign ign"},
        {"object inserted", EditInputRows::kObjectInserted, "0 5 5 - - 0 11 11 - - - 0"},
        {"typed trigger", EditInputRows::kTypedTrigger, "1 2 2 - - 1 1 1 - - - 1"},
        {"typed colon", EditInputRows::kTypedColon, "6 2 2 - - 6 6 7 - - - 6"},
        {"typed space, code pending", EditInputRows::kTypedSpace, "7 7 7 7 7 7 7 7 - 7 7 7"},
        {"typed other", EditInputRows::kTypedOther, "0 2 2 - - 0 7 7 - - - 0"},
        {"deleted to a trigger", EditInputRows::kDeletedTrigger, "1 1 1 - - 1 1 1 ign - - 1"},
        {"deleted to a colon", EditInputRows::kDeletedColon, "6 6 6 - - 6 6 6 ign - - 6"},
        {"deleted, a word remains", EditInputRows::kDeletedWord, "2 2 2 - - 2 2 2 ign - - 2"},
        {"deleted, code pending", EditInputRows::kDeletedEmojiPending, "7 7 7 - - 7 7 7 ign - - 7"},
        {"deleted, slash argument", EditInputRows::kDeletedSlashArgument, "2 2 2 - - 2 2 2 ign - - 2"},
        {"deleted other", EditInputRows::kDeletedOther, "0 5 5 - - 0 11 11 - - - 11"},
        {"reopen", EditInputRows::kReopen, "1 1 1 - - 1 1 1 - - - 1"},
        {"cancel", EditInputRows::kCancel, "- 4 4 - - - - - - - - -"},
        {"emoji code started", EditInputRows::kEmojiCodeStarted, "6 6 6 - - 6 6 6 - - - 6"},
        {"match found", EditInputRows::kMatchFound, "- - - - - - - 9 - - - -"},
        {"no match", EditInputRows::kNoMatch, "- - - - - - - 10 - - - -"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.targets, Targets(c.row)) << c.event;
}

// Without an edit the handler's own events still move its machine, and the
// entry actions call no owner operation that needs the box.
TEST(EditStateMachine, TheHandlersEventsWithoutAnEdit) {
    CSessionEditInputHandler handler(nullptr, nullptr, nullptr);
    EXPECT_EQ(kStateTyping, handler.GetCurrentState());
    // An emoji-search update from Typing goes back to Typing.
    handler.OnEmojiSearchUpdated();
    EXPECT_EQ(kStateTyping, handler.GetCurrentState());
    // A chosen mention cannot happen while typing: the state stays.
    handler.OnMentionChosen(L"ann", L"Ann", 1, false);
    EXPECT_EQ(kStateTyping, handler.GetCurrentState());
    // An inserted mention without an edit changes nothing but still rests
    // the machine in PopupClosed.
    handler.InsertMention(L"ann", L"@Ann", 1);
    EXPECT_EQ(kStatePopupClosed, handler.GetCurrentState());
    std::vector<ComposeMention> mentions;
    handler.GetMentions(mentions);
    EXPECT_TRUE(mentions.empty());
    ISessionEditInputHandler::Text id;
    EXPECT_FALSE(handler.GetMentionAtPoint(1, 1, id));
    EXPECT_EQ(nullptr, handler.AttachEdit(nullptr));
    EXPECT_TRUE(handler.CanInsertPicture());
    handler.SetMaxPictureCount(2);
    EXPECT_FALSE(handler.CanInsertPicture());
    EXPECT_FALSE(handler.PasteText());
    EXPECT_FALSE(handler.PastePictures());
}

}  // namespace
