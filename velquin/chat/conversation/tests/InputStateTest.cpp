// The input area's state in the real main window: the compose box's prompt,
// its focus by timer, a draft put back without the input handler reacting,
// the fake-input reasons and the broadcast bit that decide whether the user
// may type.
#include <gtest/gtest.h>

#include "ConversationWindowFixture.h"
#include "chat/messages/renderers/CTextMsgItemEditUI.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/services/CChatSessionService.h"
#include "list/CListUIEx.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

namespace {

class InputState : public convtest::ConversationWindowTest {
protected:
    // The open group holds `count` members.
    void SetMemberCount(size_t count) {
        for (ns_qumo_messager::qGroupInfo& group : env.App().MutableData().groups) {
            if (group.id != panel->GetSessionId()) continue;
            group.members.assign(count, Text(L"member@x"));
        }
    }
    // The panel's focus timer fires.
    void FireFocusTimer() {
        DuiLib::TNotifyUI tick;
        tick.sType = DUI_MSGTYPE_TIMER;
        tick.pSender = panel;
        tick.wParam = CChatMsgPanel::kTimerFocusCompose;
        panel->OnPanelTimerNotify(tick);
    }
    int CallsNamed(const char* name) {
        int count = 0;
        for (const HostCallLog::Call& call : env.Log().Calls()) count += call.name == name;
        return count;
    }
};

TEST_F(InputState, ThePromptNamesTheConversationButNotForOneself) {
    ASSERT_NE(Open(), nullptr);
    Text name;
    GetChatSessionService()->GetSessionDisplayName(name, panel->GetSessionId(), 0);
    ASSERT_FALSE(name.IsEmpty());
    Text expected;
    expected.Format((L"  " + LoadResString(20347)).c_str(), name.c_str());
    EXPECT_EQ(Text(panel->composeBox->GetPromptText()), expected);

    Text me;
    GetChatSessionService()->GetMyJid(me);
    panel->AttachSession(me);
    panel->SetComposePrompt();
    EXPECT_EQ(Text(panel->composeBox->GetPromptText()), L"  " + LoadResString(20348));
}

TEST_F(InputState, TheComposeBoxTakesTheFocusWhenItsTimerFires) {
    ASSERT_NE(Open(), nullptr);
    panel->GetMessageList()->SetFocus();
    panel->FocusComposeBox(true);
    EXPECT_FALSE(panel->IsComposeBoxFocused()) << "only once the timer fires";
    FireFocusTimer();
    EXPECT_TRUE(panel->IsComposeBoxFocused());

    // Hidden before its timer fires (another page shows now): the focus
    // stays where the user put it, outside the panel.
    DuiLib::CControlUI* elsewhere = panel->GetParent();
    ASSERT_NE(elsewhere, nullptr);
    panel->FocusComposeBox(true);
    panel->SetVisible(false);
    elsewhere->SetFocus();
    ASSERT_EQ(panel->GetManager()->GetFocus(), elsewhere);
    FireFocusTimer();
    EXPECT_EQ(panel->GetManager()->GetFocus(), elsewhere);
    panel->SetVisible(true);

    // Visible, but the user put the focus on another control (the search
    // box, say) before the timer fired: it keeps it.
    panel->GetMessageList()->SetFocus();
    panel->FocusComposeBox(true);
    elsewhere->SetFocus();
    FireFocusTimer();
    EXPECT_EQ(panel->GetManager()->GetFocus(), elsewhere);
    EXPECT_FALSE(panel->IsComposeBoxFocused());
}

// Cancelling an in-place edit of a sent message (a real click on its
// cancel button) gives the keyboard back to the compose box once the
// panel's focus timer fires.
TEST_F(InputState, CancellingAnInPlaceEditGivesTheComposeBoxTheFocus) {
    ASSERT_NE(Open(), nullptr);
    // The user's own message, sent from the compose box.
    panel->composeBox->SetFocus();
    TypeText(L"Edit me later");
    Key(VK_RETURN);
    LayOut();
    LandDeferredFocus();
    CListUIEx* list = panel->GetMessageList();
    CTextMsgItemUI* row = nullptr;
    for (int i = list->GetCount() - 1; i >= 0 && !row; --i) {
        auto* text = dynamic_cast<CTextMsgItemUI*>(list->GetItemAt(i));
        if (text && text->CanEdit()) row = text;
    }
    ASSERT_NE(row, nullptr) << "the sent message is the user's own";
    EXPECT_EQ(row->GetRenderInputs().back().body, Text(L"Edit me later"));
    ASSERT_TRUE(row->BeginInlineEdit());
    LayOut();
    ASSERT_NE(row->GetInlineEditor(), nullptr);
    EXPECT_FALSE(panel->IsComposeBoxFocused());
    Click(row->GetInlineEditor()->GetCancelButton());
    EXPECT_FALSE(row->IsEditing());
    EXPECT_FALSE(panel->IsComposeBoxFocused()) << "only once the timer fires";
    FireFocusTimer();
    EXPECT_TRUE(panel->IsComposeBoxFocused());
}

TEST_F(InputState, ARestoredDraftIsTheComposeText) {
    ASSERT_NE(Open(), nullptr);
    panel->SetComposeText(L"Back where I left it");
    EXPECT_EQ(panel->GetComposeText(), Text(L"Back where I left it"));
}

TEST_F(InputState, EachFakeInputReasonTakesItsOwnTypingBit) {
    ASSERT_NE(Open(), nullptr);
    // The fake input speaks of the one-to-one peer.
    panel->AttachSession(L"dana.kim@chat.kovrano.test");
    const struct {
        void (CChatMsgPanel::*show)(bool);
        int typeBit;
        int reasonBit;
    } rows[] = {{&CChatMsgPanel::ShowFakeInputReason1, 1, 1},
                {&CChatMsgPanel::ShowFakeInputReason2, 2, 2},
                {&CChatMsgPanel::ShowFakeInputReason3, 8, 4}};
    for (const auto& row : rows) {
        (panel->*row.show)(true);
        EXPECT_EQ(panel->inputLayoutValue, 15 & ~row.typeBit) << row.reasonBit;
        EXPECT_EQ(panel->fakeInputValue, row.reasonBit);
        EXPECT_NE(wcsstr(panel->fakeInputLink->GetText().GetData(), L"Dana"), nullptr);
        (panel->*row.show)(false);
        EXPECT_EQ(panel->inputLayoutValue, 15);
        EXPECT_EQ(panel->fakeInputValue, 0);
    }
    // Two reasons at once: both bits stay cleared until both are off.
    panel->ShowFakeInputReason1(true);
    panel->ShowFakeInputReason3(true);
    panel->ShowFakeInputReason1(false);
    EXPECT_EQ(panel->inputLayoutValue, 15 & ~8);
    EXPECT_EQ(panel->fakeInputValue, 4);
}

}  // namespace

namespace {

TEST_F(InputState, ATypedCommandBelongsToTheFirstRobotThatOwnsIt) {
    ASSERT_NE(Open(), nullptr);
    const Text robot = L"pollbot@bots.kovrano.test";
    std::wstring session(panel->GetSessionId().c_str());
    for (wchar_t& c : session) c = towlower(c);
    env.App().Messenger().chat.sessionRobots[session] = {robot};
    // The sample's robot answers to "poll", in any case.
    EXPECT_EQ(panel->FindSlashCommandOwner(L"poll"), robot);
    EXPECT_EQ(panel->FindSlashCommandOwner(L"POLL"), robot);
    EXPECT_EQ(panel->FindSlashCommandOwner(L"pol"), Text());
    env.App().Messenger().chat.sessionRobots.clear();
    EXPECT_EQ(panel->FindSlashCommandOwner(L"poll"), Text());
}

}  // namespace

namespace {

// With no count yet the host is asked for the members (read again once it
// knows the group) and the button keeps its text; with a count it shows it.
TEST_F(InputState, TheMembersButtonCountsOrAsksTheHostForTheMembers) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(panel->membersButton, nullptr);
    const Text id = panel->GetSessionId();
    env.App().GroupMembers().knownGroups.clear();
    panel->membersButton->SetText(L"7");
    SetMemberCount(0);
    const int loads = CallsNamed("GroupMemberReader.LoadMembers");
    const int refreshes = CallsNamed("GroupMemberReader.RefreshMembers");
    panel->UpdateMemberCount();
    EXPECT_EQ(CallsNamed("GroupMemberReader.LoadMembers"), loads + 1);
    EXPECT_EQ(Text(panel->membersButton->GetText().GetData()), Text(L"7"));
    panel->UpdateMemberCount();
    EXPECT_EQ(CallsNamed("GroupMemberReader.LoadMembers"), loads + 1) << "known now: read again";
    EXPECT_EQ(CallsNamed("GroupMemberReader.RefreshMembers"), refreshes + 1);

    // (Its accessible name, 11006 or 11007 with the count, needs an
    // accessibility object, which the test window's controls do not have.)
    for (size_t count : {1u, 3u}) {
        SetMemberCount(count);
        panel->UpdateMemberCount();
        EXPECT_EQ(Text(panel->membersButton->GetText().GetData()), Text(std::to_wstring(count).c_str()));
    }
}

// Meetings start from a conversation only where the messenger lets the two
// chat, and a conversation shown while the host's meeting starts or runs
// says so on its meet buttons.
TEST_F(InputState, TheMeetButtonsFollowTheContactAndTheHostsMeeting) {
    ASSERT_NE(Open(), nullptr);
    for (int host : {0, 1, 2, 3}) {
        env.App().MeetingInterface().meetingState = host;
        panel->UpdateActionBarButtons();
        EXPECT_TRUE(panel->meetButton->IsVisible()) << host;
        EXPECT_EQ(panel->meetingState[0], host == 3 ? 0 : host) << host;
    }
    env.App().MeetingInterface().meetingState = 0;
    panel->AttachSession(L"dana.kim@chat.kovrano.test");
    panel->UpdateActionBarButtons();
    EXPECT_TRUE(panel->meetButton->IsVisible());
    for (auto& contact : env.App().EditData().contacts) {
        if (contact.jid == L"dana.kim@chat.kovrano.test") contact.chatBlocked = 1;
    }
    panel->UpdateActionBarButtons();
    EXPECT_FALSE(panel->meetButton->IsVisible());
    EXPECT_FALSE(panel->meetOptionButton->IsVisible());
}

}  // namespace

namespace {

// A contact's conversation shows the peer's presence picture beside the
// name; a star change is announced to screen readers.
TEST_F(InputState, TheHeaderShowsThePeersPresenceAndAnnouncesTheStar) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(panel->personalStatusLabel, nullptr);
    panel->personalStatusLabel->SetVisible(false);
    panel->AttachSession(L"dana.kim@chat.kovrano.test");
    panel->UpdateSessionTitle();
    auto* label = static_cast<DuiLib::CLabelUI*>(panel->personalStatusLabel->GetInterface(L"Label"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->IsVisible());
    EXPECT_NE(Text(label->GetBkImage()).FindIndex(L"restype='QPIMGRES'"), -1);
    EXPECT_EQ(Text(label->GetText().GetData()), Text()) << "an available peer shows the picture only";

    DuiLib::CAccProxy::AccNotifyEvent(EVENT_OBJECT_FOCUS, nullptr, nullptr, 0);
    panel->UpdateStarCheckBox();
    EXPECT_EQ(DuiLib::CAccProxy::GetLastNotifiedEvent(), static_cast<DWORD>(EVENT_OBJECT_STATECHANGE));
}

}  // namespace

namespace {

// The fake input names the peer with at most 32 characters, then "...".
TEST_F(InputState, AFakeInputNameLongerThan32CharactersIsCut) {
    ASSERT_NE(Open(), nullptr);
    const std::wstring name = L"Dana Kim of the Northern Offices!";  // 33 characters
    ASSERT_EQ(name.size(), 33u);
    for (auto& contact : env.App().EditData().contacts) {
        if (contact.jid == L"dana.kim@chat.kovrano.test") contact.name = name.c_str();
    }
    panel->AttachSession(L"dana.kim@chat.kovrano.test");
    panel->ShowFakeInputReason2(true);
    const std::wstring shown = panel->fakeInputLink->GetText().GetData();
    EXPECT_NE(shown.find(name.substr(0, 32) + L"..."), std::wstring::npos) << std::string(shown.begin(), shown.end());
    EXPECT_EQ(shown.find(name), std::wstring::npos);
    panel->ShowFakeInputReason2(false);
}

}  // namespace
