// The panel's window filter and its header buttons in the real main window:
// typing keys move from the list to the compose box, keys no popup wants are
// left alone, a clicked link is acted on only while its edit is still in the
// panel, and the meet button follows its rule.
#include <gtest/gtest.h>

#include "ChatListPanelFixture.h"
#include "ConversationWindowFixture.h"
#include "container/CHVWndContainer.h"
#include "chat/messages/items/CMessageItemBase.h"
#include "chat/messages/items/CSystemMsgItemUI.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "host/IHostChat.h"
#include "host/IQumoMessenger.h"
#include "list/CListUIEx.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"
#include "richedit/TextLinkInfo.h"

namespace {

using listtest::HeardCodes;

class PanelFilter : public convtest::ConversationWindowTest {
protected:
    bool Handles(UINT message, WPARAM wParam) {
        bool handled = false;
        panel->MessageHandler(message, wParam, 0, handled);
        return handled;
    }
    int CallsNamed(const char* name) {
        int count = 0;
        for (const HostCallLog::Call& call : env.Log().Calls()) count += call.name == name;
        return count;
    }
};

// Of two conversations opened in turn, the one shown takes the keys: the
// first, hidden while the second showed, takes them again once shown again,
// and the hidden one takes none.
TEST_F(PanelFilter, TheShownConversationTakesTheKeysAndAHiddenOneNone) {
    ASSERT_NE(Open(sampleids::kLaunch), nullptr);
    CChatMsgPanel* first = panel;
    ASSERT_NE(Open(sampleids::kBen), nullptr);
    CChatMsgPanel* second = panel;
    ASSERT_NE(first, second);
    ASSERT_FALSE(first->IsVisible());
    second->GetMessageList()->SetFocus();
    Key('A');
    EXPECT_TRUE(second->composeBox->IsFocused());
    ASSERT_EQ(Open(sampleids::kLaunch), first);
    ASSERT_TRUE(first->IsVisible());
    ASSERT_FALSE(second->IsVisible());
    first->GetMessageList()->SetFocus();
    Key('B');
    EXPECT_TRUE(first->composeBox->IsFocused()) << "the conversation shown again";
    EXPECT_FALSE(second->composeBox->IsFocused());
}

TEST_F(PanelFilter, ALetterTypedInTheListGoesToTheComposeBoxUnlessCtrlIsHeld) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(panel->composeBox, nullptr);
    // The clipboard is the display's: another program may have left anything.
    ASSERT_TRUE(::OpenClipboard(Main()));
    ::EmptyClipboard();
    ::CloseClipboard();
    // "C" and "V" are letters too, without Ctrl.
    for (UINT key : {'A', 'C', 'V', '5'}) {
        panel->GetMessageList()->SetFocus();
        Key(key, {VK_CONTROL});
        EXPECT_FALSE(panel->composeBox->IsFocused()) << char(key);
        Key(key);
        EXPECT_TRUE(panel->composeBox->IsFocused()) << char(key);
    }
    // Ctrl+V in the list pastes the clipboard's text into the compose box.
    ASSERT_TRUE(::OpenClipboard(Main()));
    ::EmptyClipboard();
    CopyTextToClipboard(L"pasted");
    ::CloseClipboard();
    panel->GetMessageList()->SetFocus();
    Key('V', {VK_CONTROL});
    EXPECT_NE(std::wstring::npos, std::wstring(panel->GetComposeText().c_str()).find(L"pasted"));
    panel->GetMessageList()->SetFocus();
    Key('C', {VK_SHIFT});
    EXPECT_TRUE(panel->composeBox->IsFocused()) << "Shift+C";
}

TEST_F(PanelFilter, KeysNoPopupWantsAreLeftAlone) {
    ASSERT_NE(Open(), nullptr);
    for (UINT key : {VK_ESCAPE, VK_TAB, VK_RETURN, VK_HOME}) EXPECT_FALSE(Handles(WM_KEYDOWN, key)) << key;
}

TEST_F(PanelFilter, AClickedLinkActsOnlyWhileItsEditIsStillInThePanel) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(Handles(WM_TEXTLINK_CLICKED, reinterpret_cast<WPARAM>(panel->composeBox)));
    // An edit whose row went between the post and its handling: its pointer
    // is compared, never followed.
    auto* gone = new DuiLib::CRichEditUI;
    panel->GetMessageList()->Add(gone);
    const WPARAM posted = reinterpret_cast<WPARAM>(gone);
    panel->GetMessageList()->Remove(gone);
    LayOut();
    EXPECT_FALSE(Handles(WM_TEXTLINK_CLICKED, posted));
    EXPECT_FALSE(Handles(WM_TEXTLINK_CLICKED, 0));
}

// A panel moved to another window (docked out) takes the window filter's
// messages there, and no longer from the window it left.
TEST_F(PanelFilter, TheWindowFilterFollowsThePanelToItsNewManager) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(panel->composeBox, nullptr);
    const WPARAM link = reinterpret_cast<WPARAM>(panel->composeBox);
    auto reaches = [link](DuiLib::CPaintManagerUI* manager) {
        LRESULT result = 0;
        return manager->MessageHandler(WM_TEXTLINK_CLICKED, link, 0, result);
    };
    EXPECT_TRUE(reaches(Pm()));
    DuiLib::CPaintManagerUI other;
    DuiLib::CControlUI* parent = panel->GetParent();
    panel->SetManager(&other, parent, false);
    EXPECT_TRUE(reaches(&other));
    EXPECT_FALSE(reaches(Pm()));
    panel->SetManager(Pm(), parent, false);
    EXPECT_TRUE(reaches(Pm()));
    EXPECT_FALSE(reaches(&other));
}

// Docked out, the panel lives in its own window: the dialogs it opens are
// owned by that window and its window filter is that window's; docked in
// again, both are the main window's.
TEST_F(PanelFilter, ADockedOutPanelBelongsToItsOwnWindow) {
    const Text peer = L"ben.ortiz@chat.kovrano.test";
    ASSERT_NE(Open(peer), nullptr);
    ASSERT_NE(panel->composeBox, nullptr);
    const WPARAM link = reinterpret_cast<WPARAM>(panel->composeBox);
    auto reaches = [link](DuiLib::CPaintManagerUI* manager) {
        LRESULT result = 0;
        return manager && manager->MessageHandler(WM_TEXTLINK_CLICKED, link, 0, result);
    };
    EXPECT_EQ(panel->GetPaintWindow(), Main());
    CChatUIManager* chat = GetChatUIManagerImpl();
    ASSERT_TRUE(chat->DockOutSession(peer));
    DuiLib::CPaintManagerUI* docked = panel->GetManager();
    ASSERT_NE(docked, Pm());
    EXPECT_NE(panel->GetPaintWindow(), Main());
    EXPECT_EQ(panel->GetPaintWindow(), docked->GetPaintWindow());
    EXPECT_TRUE(reaches(docked));
    EXPECT_FALSE(reaches(Pm()));
    EXPECT_TRUE(panel->SetPanelTimer(CChatMsgPanel::kTimerPanel5106, 5000));
    ASSERT_TRUE(chat->DockInSession(peer));
    panel = dynamic_cast<CChatMsgController*>(chat->GetSessionHost(peer))->GetMessagePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetPaintWindow(), Main());
    EXPECT_TRUE(reaches(Pm()));
}

// While the slash-command list shows, Enter (with Shift too) is the list's:
// the window filter commits the chosen command, and neither the compose
// box's own shortcut (Shift+Enter breaks the line) nor a send acts as well.
TEST_F(PanelFilter, EnterWhileTheSlashListShowsCommitsTheCommandAndNothingElse) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(panel->composeBox, nullptr);
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    for (bool shift : {true, false}) {
        panel->composeBox->SetFocus();
        panel->composeBox->SetText(L"/me");
        panel->composeBox->SetSel(3, 3);
        panel->GetInputBoxHelper().OnSlashCommandTyped(L"me");
        FireThreadTimers();  // the typing pause: the list shows
        FireThreadTimers();  // its fill: the last command is chosen
        ASSERT_TRUE(container.IsSlashCommandListVisible()) << shift;
        const size_t sent = Sends().size();
        if (shift)
            Key(VK_RETURN, {VK_SHIFT});
        else
            Key(VK_RETURN);
        LayOut();
        const std::wstring box = panel->composeBox->GetText().GetData();
        EXPECT_EQ(box.find(L'\r'), std::wstring::npos) << shift;
        EXPECT_EQ(box.find(L"/meet"), 0u) << shift << " " << std::string(box.begin(), box.end());
        EXPECT_FALSE(container.IsSlashCommandListVisible()) << shift;
        EXPECT_EQ(Sends().size(), sent) << shift;
    }
}

// Tab and Enter taken by the slash-command list through the host's loop:
// the characters the loop made of them ("\t", "\r") do not reach the box.
TEST_F(PanelFilter, KeysTheSlashListTakesLeaveNoCharacterInTheBox) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(panel->composeBox, nullptr);
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    for (UINT key : {VK_TAB, VK_RETURN}) {
        panel->composeBox->SetFocus();
        panel->composeBox->SetText(L"/me");
        panel->composeBox->SetSel(3, 3);
        panel->GetInputBoxHelper().OnSlashCommandTyped(L"me");
        FireThreadTimers();
        FireThreadTimers();
        ASSERT_TRUE(container.IsSlashCommandListVisible()) << key;
        const LPARAM scan = static_cast<LPARAM>(::MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
        ::PostMessageW(Main(), WM_KEYDOWN, key, scan | 1);
        ::PostMessageW(Main(), WM_KEYUP, key, scan | 0xC0000001);
        env.PumpPending();
        const std::wstring box = panel->composeBox->GetText().GetData();
        EXPECT_EQ(box.find_first_of(L"\t\r"), std::wstring::npos) << key << " " << std::string(box.begin(), box.end());
        EXPECT_EQ(box.find(L"/me"), 0u) << key;
        container.HideInputPopups();
    }
}

TEST_F(PanelFilter, ASessionIsSyncedOncePerPanel) {
    ASSERT_NE(Open(), nullptr);
    const int before = CallsNamed("Messenger.RequestSessionSync");
    panel->RequestSessionSyncOnce(L"dana@kovrano.test");
    panel->RequestSessionSyncOnce(L"dana@kovrano.test");
    panel->RequestSessionSyncOnce(Text());
    EXPECT_EQ(CallsNamed("Messenger.RequestSessionSync"), before + 1);
}

TEST_F(PanelFilter, TheMeetButtonFollowsItsRule) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(panel->meetButton, nullptr);
    // The sample's account is not of the restricted kind: rule 2 enables.
    const struct {
        int rule;
        bool startEnabled;
        bool enabled;
    } rows[] = {{0, false, true}, {1, true, false}, {2, false, true}, {3, false, false}, {3, true, true}};
    for (const auto& row : rows) {
        panel->meetButton->SetEnabled(row.startEnabled);
        panel->SetCallState(row.rule, 77);
        panel->UpdateMeetButton();
        EXPECT_EQ(panel->meetButton->IsEnabled(), row.enabled) << row.rule;
        EXPECT_EQ(panel->meetingState[2], row.rule);
    }
}

TEST_F(PanelFilter, AHiddenToolbarLeavesOnlyTheComposeBox) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(panel->HideInputToolbar(), 0);
    for (DuiLib::CControlUI* c : {panel->screenshotButton, panel->screenshotOptionButton, panel->uploadButton,
                                  panel->codeSnippetButton, panel->emojiButton, panel->actionBar})
        EXPECT_FALSE(c->IsVisible());
    EXPECT_EQ(panel->inputArea->GetPadding().left, 8);
}

// A text row marked unread from the panel: the messenger takes the mark, the
// row shows it and the unread counts hear of it (UnreadMarkToggled, then
// UnreadChanged); cleared with the delayed hide the label stays until its
// timer; a refusal changes nothing and tells nobody.
TEST_F(PanelFilter, ATextRowIsMarkedAndUnmarkedUnreadThroughTheMessenger) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(ListUntil(L"n-6"));
    auto* row = dynamic_cast<CTextMsgItemUI*>(static_cast<CMessageItemBase*>(panel->FindMessageItem(nullptr, L"n-6")));
    ASSERT_NE(row, nullptr);
    ASSERT_FALSE(row->IsMarkUnreadLabelShown());
    HeardCodes codes({NotifyCode::UnreadChanged, NotifyCode::UnreadMarkToggled});
    panel->ToggleItemUnreadMark(row, panel->GetMessageList(), false);
    EXPECT_TRUE(row->IsMarkUnreadLabelShown());
    EXPECT_EQ(codes.heard, (std::vector<NotifyCode>{NotifyCode::UnreadMarkToggled, NotifyCode::UnreadChanged}));
    EXPECT_EQ(CallsNamed("Session.MarkMessageUnread"), 1);

    codes.heard.clear();
    panel->ToggleItemUnreadMark(row, panel->GetMessageList(), true);
    EXPECT_EQ(CallsNamed("Session.UnmarkMessageUnread"), 1);
    EXPECT_EQ(codes.heard, (std::vector<NotifyCode>{NotifyCode::UnreadMarkToggled, NotifyCode::UnreadChanged}));
    EXPECT_TRUE(row->IsMarkUnreadLabelShown()) << "kept a while";
    // Toggled again while the label is kept: the mark is set again and the
    // pending hide no longer takes the label down.
    panel->ToggleItemUnreadMark(row, panel->GetMessageList(), true);
    EXPECT_EQ(CallsNamed("Session.MarkMessageUnread"), 2);
    EXPECT_EQ(CallsNamed("Session.UnmarkMessageUnread"), 1);
    FireThreadTimers();
    EXPECT_TRUE(row->IsMarkUnreadLabelShown());
    panel->ToggleItemUnreadMark(row, panel->GetMessageList(), true);
    EXPECT_EQ(CallsNamed("Session.UnmarkMessageUnread"), 2);
    FireThreadTimers();
    EXPECT_FALSE(row->IsMarkUnreadLabelShown());

    env.App().Messenger().chat.messageMarkAnswer = 0;
    codes.heard.clear();
    panel->ToggleItemUnreadMark(row, panel->GetMessageList(), false);
    env.App().Messenger().chat.messageMarkAnswer = 1;
    EXPECT_FALSE(row->IsMarkUnreadLabelShown());
    EXPECT_TRUE(codes.heard.empty());
    panel->ToggleItemUnreadMark(nullptr, panel->GetMessageList(), false);
    EXPECT_TRUE(codes.heard.empty());
}

// The today and yesterday dividers the panel keeps are relabelled when the
// day changes and forgotten as soon as their rows leave the main list, so
// a later relabel never reaches a row that is gone.
TEST_F(PanelFilter, KeptDateDividersAreRelabelledAndForgottenWithTheirRows) {
    ASSERT_NE(Open(), nullptr);
    CListUIEx* list = panel->GetMessageList();
    const int64_t now = _time64(nullptr);
    auto* lastToday = new CSystemMsgItemUI;
    auto* lastYesterday = new CSystemMsgItemUI;
    lastToday->SetTimes(now - 86400, (now - 86400) * 1000);
    lastYesterday->SetTimes(now - 3 * 86400, (now - 3 * 86400) * 1000);
    list->Add(lastYesterday);
    list->Add(lastToday);
    panel->todaySeparator = lastToday;
    panel->yesterdaySeparator = lastYesterday;
    panel->RelabelDateSeparators();
    EXPECT_EQ(panel->yesterdaySeparator, lastToday);
    EXPECT_EQ(panel->todaySeparator, nullptr);
    EXPECT_EQ(lastToday->GetNoticeText(), LoadResString(2634));

    panel->OnDateDividerRemoved(lastToday, nullptr);
    EXPECT_EQ(panel->yesterdaySeparator, lastToday) << "not the main list's";
    panel->OnDateDividerRemoved(lastToday, list);
    EXPECT_EQ(panel->yesterdaySeparator, nullptr);
    panel->todaySeparator = lastYesterday;
    panel->ClearMessageList();
    EXPECT_EQ(panel->todaySeparator, nullptr);
}

}  // namespace
