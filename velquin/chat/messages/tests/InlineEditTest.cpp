// Editing a sent text message in place, in a real list window with the
// list helper and the host stand-in: the editor takes the bubble's place,
// real keys type and Enter saves, the messenger's later answer (the edit
// event) closes the editor and shows the edited time, refusals keep it open
// with the error, and a mention of everybody in a large group asks first.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/list/CChatMessageListHelper.h"
#include "chat/messages/list/MessageMenuRules.h"
#include "chat/messages/list/MessageRowBuilders.h"
#include "chat/messages/renderers/CTextMsgItemEditUI.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/messages/tests/MessageListWindowFixture.h"
#include "chat/page/CChatMsgController.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CEmojiHelper.h"
#include "chat/services/CSessionEditInputHandler.h"
#include "container/CHVWndContainer.h"
#include "host/IHostChat.h"
#include "list/CListUIEx.h"
#include "menu/CSafeDrawMenu.h"
#include "notification/CNotificationCenter.h"
#include "ptui/CHVPTUI.h"
#include "ptui/DialogCommands.h"

// The messenger's reference to the edit's emoji travels whole on 64-bit
// builds too.
static_assert(sizeof(HostEditMessageParams::emojiCollector) == sizeof(void*), "pointer-sized reference");
static_assert(sizeof(MessageEditRecord::emojiCollector) == sizeof(void*), "pointer-sized reference");

namespace {

using Text = Cmm::CStringT<wchar_t>;

std::wstring W(const DuiLib::CDuiString& s) { return s.GetData(); }

// The texts of JumpToMessage (dialog command 39's pending session and
// message).
struct PendingTexts : INotifcationHandler {
    void OnNotification(NotifyCode, UINT_PTR data, INT_PTR value) override {
        first = *reinterpret_cast<const Text*>(data);
        second = *reinterpret_cast<const Text*>(value);
    }
    Text first, second;
};

// The conversation panel as the controller sees it: its rows are the list
// helper's.
class ListPanel : public CChatMsgPanel {
public:
    explicit ListPanel(CChatMessageListHelper& helper) : CChatMsgPanel(nullptr, nullptr), helper_(helper) {}
    void* FindMessageItem(void*, const WideText& messageId) override {
        return static_cast<DuiLib::CControlUI*>(helper_.FindMessageItem(messageId));
    }

private:
    CChatMessageListHelper& helper_;
};

class InlineEdit : public chattest::MessageListWindowFixture {
protected:
    void SetUp() override {
        chattest::MessageListWindowFixture::SetUp();
        menu.Init(host->GetHWND(), nullptr, MenuSkinImage(L"Menu_bk_default.png", 1, 14, 14, 14, 14), MenuSkinImage(),
                  MenuSkinImage(L"MENU_ITEM_SELECTED.PNG", 1, 0, 4, 0, 4),
                  MakeMenuSkinImage(L"Menu_seperatorbk_default.png"), MenuSkinImage(), 4, 4, 4, 4, false);
        helper.reset(new CChatMessageListHelper());
        helper->SetPaintManager(&host->pm);
        helper->Attach(list, sampleids::kLaunch, &menu);
        helper->SetAddMessageHandler(&handler);
        handler.menuSink = helper.get();
    }
    // The rows and the menu go before the helper, as in a panel.
    void TearDown() override {
        menu.Close();
        menu.Destroy();
        list->RemoveAll();
        vqtest::Pump();
        helper.reset();
        handler.menuSink = nullptr;
        chattest::MessageListWindowFixture::TearDown();
    }
    // Picks entry `id` of the menu a right click is about to open, with the
    // keys: they wait in the queue until the menu's own loop reads them.
    bool PickWhenShown(int id) {
        CDrawMenuItem* wanted = menu.FindItem(id);
        if (!wanted) return false;
        int downs = 0;
        for (CDrawMenuItem* item : menu.Items()) {
            if (item->IsSelectable()) ++downs;
            if (item == wanted) break;
        }
        for (int i = 0; i < downs; ++i) ::PostMessageW(host->GetHWND(), WM_KEYDOWN, VK_DOWN, 1);
        ::PostMessageW(host->GetHWND(), WM_KEYDOWN, VK_RETURN, 1);
        vqtest::Pump();
        return true;
    }
    CAddMessageHandler& Handler() override { return handler; }

    // A message of the launch group the messenger holds (the user's own
    // unless another sender is named), as a row of the list.
    CTextMsgItemUI* Row(const wchar_t* id, const wchar_t* body, const wchar_t* sender = sampleids::kAda,
                        int e2e = 0, int state = 2, const std::vector<HostMention>& mentions = {}) {
        ns_qumo_messager::qMessageInfo m;
        m.mentions = mentions;
        m.id = id;
        m.altId = Text(id) + L"-alt";
        m.sessionId = sampleids::kLaunch;
        m.senderJid = sender;
        m.body = body;
        m.time = Now() - 600;
        m.e2eState = e2e;
        m.state = state;
        M().AddIncomingMessage(m);
        ChatMessageItem record;
        FillChatMessageItem(GetChatSessionService(), record, GetChatSessionService()->GetMessage(sampleids::kLaunch, id));
        auto* row = dynamic_cast<CTextMsgItemUI*>(handler.AddMessage(record, list, false));
        Settle();
        return row;
    }
    void Settle() {
        for (int i = 0; i < 3; ++i) {
            timers.Advance(20);
            host->Layout();
        }
    }
    void Type(const std::wstring& text) {
        for (wchar_t c : text) host->Send(WM_CHAR, c, 1);
    }
    void SetMemberCount(size_t count) {
        for (ns_qumo_messager::qGroupInfo& group : env.App().MutableData().groups) {
            if (group.id != Text(sampleids::kLaunch)) continue;
            group.members.clear();
            for (size_t i = 0; i < count; ++i) group.members.push_back(Text((L"m" + std::to_wstring(i) + L"@x").c_str()));
        }
    }
    // The editor's input with its text replaced by `text`.
    CTextMsgItemEditUI* EditWith(CTextMsgItemUI* row, const wchar_t* text) {
        if (!row || !row->BeginInlineEdit()) return nullptr;
        Settle();
        CTextMsgItemEditUI* editor = row->GetInlineEditor();
        editor->GetInput()->SetText(text);
        return editor;
    }
    static bool Enabled(DuiLib::CControlUI* c) { return c && c->IsEnabled(); }
    // The text of the legacy ":smile:" emoji; empty without it.
    static Text SmileCode() {
        Text code;
        CEmojiHelper* emoji = GetEmojiHelper();
        IEmojiItem* smile = emoji ? emoji->FindLegacyEmojiByShortcut(L":smile:") : nullptr;
        if (smile) emoji->GetLegacyEmojiText(smile->GetId(), code);
        return code;
    }
    // Where the input holds pictures.
    static std::vector<long> Pictures(DuiLib::CRichEditUI* input) {
        std::vector<long> at;
        for (const auto& object : input->GetObjectIds()) at.push_back(object.first);
        return at;
    }
    // What the host records of an edit in the launch group.
    static std::wstring Edit(const wchar_t* messageAndText) {
        return std::wstring(sampleids::kLaunch) + L"," + messageAndText;
    }

    CAddMessageHandler handler;
    CSafeDrawMenu menu;
    std::unique_ptr<CChatMessageListHelper> helper;
};

}  // namespace

// The user's own message, edited through its menu's edit entry (a real
// right click, the entry picked with the keys): the editor opens over the
// bubble with the text as shown and the focus in its input; typed keys and
// Enter save; the messenger's edit event closes the editor, renders the new
// text and shows the edited time.
TEST_F(InlineEdit, EnterSavesAndTheEditEventShowsTheEditedTime) {
    CTextMsgItemUI* row = Row(L"e-1", L"first words");
    ASSERT_NE(row, nullptr);
    const int before = row->GetFixedHeight();
    RightClick(row->GetBodyEdit());
    EXPECT_EQ(helper->GetMenuMessageId(), Text(L"e-1"));
    ASSERT_TRUE(PickWhenShown(kMenuEditText));
    EXPECT_FALSE(menu.IsVisible());
    Settle();
    CTextMsgItemEditUI* editor = row->GetInlineEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(row->IsEditing());
    EXPECT_FALSE(row->CanEdit()) << "already editing";
    EXPECT_EQ(W(editor->GetInput()->GetText()), L"first words");
    EXPECT_TRUE(row->IsInlineEditorFocused());
    EXPECT_FALSE(row->FindSubControl(L"win_text_msg_container")->IsVisible());
    EXPECT_TRUE(editor->GetInput()->IsVisible());
    EXPECT_GT(row->GetFixedHeight(), before) << "the editor with its buttons is taller than the bubble";
    EXPECT_EQ(W(editor->GetSaveButton()->GetText()), L"Save");

    M().AnswerEditLater(500);
    env.Log().Clear();
    Type(L" and more");
    host->Key(VK_RETURN);
    EXPECT_EQ(env.Log().ArgsOf("Session.EditMessage"), Edit(L"e-1-alt,first words and more"));
    EXPECT_EQ(W(editor->GetSaveButton()->GetText()), L"Saving...");
    EXPECT_FALSE(Enabled(editor->GetSaveButton()));
    EXPECT_FALSE(Enabled(editor->GetCancelButton()));
    EXPECT_FALSE(editor->GetErrorLabel()->IsVisible());
    EXPECT_LE(row->GetEditedTime(), 0) << "not edited yet";

    Later(500);
    timers.Advance(0);
    Settle();
    EXPECT_FALSE(row->IsEditing());
    EXPECT_EQ(row->GetInlineEditor(), nullptr);
    EXPECT_TRUE(row->FindSubControl(L"win_text_msg_container")->IsVisible());
    EXPECT_EQ(row->GetRenderInputs().back().body, Text(L"first words and more"));
    EXPECT_GT(row->GetEditedTime(), 0);
    EXPECT_TRUE(row->CanEdit());
}

// Rows that are not the user's sent, readable, ordinary text open no editor.
TEST_F(InlineEdit, EditingIsRefusedForFailedEncryptedStandInAndOthersMessages) {
    struct Case {
        const wchar_t* id;
        const wchar_t* sender;
        int e2e;
        int state;
        int fallback;
        bool noAltId;
        bool editable;
    };
    const Case cases[] = {
        {L"r-own", sampleids::kAda, 0, 2, 0, false, true},
        {L"r-failed", sampleids::kAda, 0, 4, 0, false, false},
        {L"r-e2e", sampleids::kAda, 1, 7, 0, false, false},
        {L"r-standin", sampleids::kAda, 0, 2, 3, false, false},
        {L"r-other", sampleids::kDana, 0, 2, 0, false, false},
        {L"r-noalt", sampleids::kAda, 0, 2, 0, true, false},
    };
    for (const Case& c : cases) {
        CTextMsgItemUI* row = Row(c.id, L"words", c.sender, c.e2e, c.state);
        ASSERT_NE(row, nullptr) << c.id;
        if (c.fallback) row->SetFallbackKind(c.fallback);
        if (c.noAltId) row->SetAltMessageId(Text());
        EXPECT_EQ(c.editable, row->CanEdit()) << c.id;
        EXPECT_EQ(c.editable, row->BeginInlineEdit()) << c.id;
        EXPECT_EQ(c.editable, row->IsEditing()) << c.id;
    }
}

// A blank text is not sent; soft line breaks go as carriage returns.
TEST_F(InlineEdit, BlankTextsStayAndSoftBreaksBecomeLineEnds) {
    CTextMsgItemUI* row = Row(L"e-2", L"words");
    CTextMsgItemEditUI* editor = EditWith(row, L"  \t ");
    ASSERT_NE(editor, nullptr);
    env.Log().Clear();
    EXPECT_EQ(editor->SaveEdit(true), 0);
    EXPECT_EQ(env.Log().Count("Session.EditMessage"), 0);
    EXPECT_TRUE(row->IsEditing());
    EXPECT_FALSE(editor->GetErrorLabel()->IsVisible()) << "nothing was refused";

    editor->GetInput()->SetText(L"one\x0Btwo");
    EXPECT_NE(editor->SaveEdit(true), 0);
    EXPECT_EQ(env.Log().ArgsOf("Session.EditMessage"), Edit(L"e-2-alt,one\rtwo"));
}

// Refused at once, the error shows and the buttons stay; a failure the
// event reports later shows it again, with the buttons back and "Save".
TEST_F(InlineEdit, RefusalsKeepTheEditorOpenWithTheError) {
    CTextMsgItemUI* row = Row(L"e-3", L"words");
    CTextMsgItemEditUI* editor = EditWith(row, L"changed");
    ASSERT_NE(editor, nullptr);
    M().AnswerEditLater(100, 0);
    editor->OnSaveClick();
    EXPECT_TRUE(editor->GetErrorLabel()->IsVisible());
    EXPECT_TRUE(Enabled(editor->GetSaveButton()));
    EXPECT_EQ(W(editor->GetSaveButton()->GetText()), L"Save");

    M().AnswerEditLater(100, 1, 7);
    editor->OnSaveClick();
    EXPECT_FALSE(editor->GetErrorLabel()->IsVisible());
    EXPECT_FALSE(Enabled(editor->GetSaveButton()));
    Later(100);
    timers.Advance(0);
    Settle();
    ASSERT_TRUE(row->IsEditing());
    EXPECT_TRUE(editor->GetErrorLabel()->IsVisible());
    EXPECT_TRUE(Enabled(editor->GetSaveButton()));
    EXPECT_EQ(W(editor->GetSaveButton()->GetText()), L"Save");
    EXPECT_EQ(row->GetRenderInputs().back().body, Text(L"words")) << "the message is unchanged";
}

// While a save waits for the messenger, Enter and a late confirmation send
// nothing more; once the failure answer turns the buttons back on, Enter
// sends again.
TEST_F(InlineEdit, ASaveWaitingForTheAnswerIsNotSentTwice) {
    CTextMsgItemUI* row = Row(L"e-8", L"words");
    CTextMsgItemEditUI* editor = EditWith(row, L"changed");
    ASSERT_NE(editor, nullptr);
    editor->GetInput()->SetFocus();
    M().AnswerEditLater(100, 1, 7);
    env.Log().Clear();
    host->Key(VK_RETURN);
    ASSERT_EQ(env.Log().Count("Session.EditMessage"), 1);
    host->Key(VK_RETURN);
    editor->SubmitConfirmed();
    EXPECT_EQ(env.Log().Count("Session.EditMessage"), 1) << "one edit while it waits";
    Later(100);
    timers.Advance(0);
    Settle();
    ASSERT_TRUE(row->IsEditing());
    ASSERT_TRUE(Enabled(editor->GetSaveButton()));
    M().AnswerEditLater(100);
    editor->GetInput()->SetFocus();
    host->Key(VK_RETURN);
    EXPECT_EQ(env.Log().Count("Session.EditMessage"), 2);
}

// Cancel (a real click) puts the bubble back and sends nothing.
TEST_F(InlineEdit, CancelRestoresTheBubble) {
    CTextMsgItemUI* row = Row(L"e-4", L"words");
    ASSERT_NE(row, nullptr);
    const int before = row->GetFixedHeight();
    CTextMsgItemEditUI* editor = EditWith(row, L"never sent");
    ASSERT_NE(editor, nullptr);
    env.Log().Clear();
    host->Click(Middle(editor->GetCancelButton()));
    Settle();
    EXPECT_FALSE(row->IsEditing());
    EXPECT_TRUE(row->FindSubControl(L"win_text_msg_container")->IsVisible());
    EXPECT_FALSE(row->FindSubControl(L"win_edit_msg_container")->IsVisible());
    EXPECT_EQ(row->GetFixedHeight(), before);
    EXPECT_EQ(env.Log().Count("Session.EditMessage"), 0);
}

// Mentioning everybody in a group of 1,000 asks with dialog command 39 and
// sends nothing; the confirmation (the dialog's command 39 comes back to the
// row) saves without asking again. 999 members send at once.
TEST_F(InlineEdit, MentioningEverybodyInALargeGroupAsksFirst) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    struct Case {
        size_t members;
        bool asks;
    };
    int n = 0;
    for (const Case c : {Case{999, false}, Case{1000, true}}) {
        const std::wstring id = L"e-all-" + std::to_wstring(n++);
        CTextMsgItemUI* row = Row(id.c_str(), L"hello");
        CTextMsgItemEditUI* editor = EditWith(row, L"@all hello");
        ASSERT_NE(editor, nullptr);
        editor->GetInputHandler()->SetMentions({ComposeMention{sampleids::kLaunch, 0, 3, 2}});
        SetMemberCount(c.members);
        env.Log().Clear();
        editor->OnSaveClick();
        EXPECT_EQ(c.asks, container.GetSimpleDialog() != nullptr) << c.members;
        EXPECT_EQ(c.asks ? 0 : 1, env.Log().Count("Session.EditMessage")) << c.members;
        if (!c.asks) {
            EXPECT_NE(env.Log().ArgsOf("Session.EditMessage").find(L"@all hello"), std::wstring::npos);
            continue;
        }
        EXPECT_TRUE(Enabled(editor->GetSaveButton())) << "nothing is waiting for the messenger";
        // The user confirms: the dialog's command names the session and the
        // row's message, and the conversation's controller has the row save.
        ListPanel panel(*helper);
        CChatMsgController controller;
        controller.panel = &panel;
        controller.SetSessionId(sampleids::kLaunch);
        PendingTexts texts;
        CNotificationCenter::GetInstance().Subscribe(NotifyCode::JumpToMessage, &texts);
        GetHVPTUI()->OnDlgCommand(DlgCmd::SendPromptTexts, 0, Text(), 0);
        CNotificationCenter::GetInstance().Unsubscribe(&texts);
        controller.panel = nullptr;
        EXPECT_EQ(texts.first, Text(sampleids::kLaunch));
        EXPECT_EQ(texts.second, row->GetMessageId());
        EXPECT_EQ(env.Log().Count("Session.EditMessage"), 1);
        EXPECT_FALSE(Enabled(editor->GetSaveButton()));
    }
}

// A row taken out of the list while its editor is open: the messenger's
// later answer finds no row and changes nothing.
TEST_F(InlineEdit, ARowRemovedWhileEditingIsLeftAlone) {
    CTextMsgItemUI* row = Row(L"e-5", L"words");
    CTextMsgItemEditUI* editor = EditWith(row, L"changed");
    ASSERT_NE(editor, nullptr);
    M().AnswerEditLater(100);
    editor->OnSaveClick();
    list->Remove(row);
    Settle();
    Later(100);
    timers.Advance(0);
    Settle();
    EXPECT_EQ(list->GetCount(), 0);
}

// The line-break shortcut outside the compose box finds the row being
// edited in the conversation's list; with none, or its editor without the
// focus, nothing changes.
TEST_F(InlineEdit, TheLineBreakShortcutReachesTheRowBeingEdited) {
    ListPanel panel(*helper);
    panel.messageList = list;
    Row(L"e-8", L"not edited");
    CTextMsgItemUI* row = Row(L"e-9", L"one line");
    panel.InsertLineBreakInFocusedComment();  // nothing in edit yet
    CTextMsgItemEditUI* editor = EditWith(row, L"one line");
    ASSERT_NE(editor, nullptr);
    host->pm.SetFocus(nullptr);
    panel.InsertLineBreakInFocusedComment();
    EXPECT_EQ(W(editor->GetInput()->GetText()), L"one line") << "the editor has no focus";
    editor->GetInput()->SetFocus();
    editor->GetInput()->SetSel(3, 3);
    panel.InsertLineBreakInFocusedComment();
    EXPECT_EQ(W(editor->GetInput()->GetText()), L"one\r line");
    EXPECT_EQ(panel.FindFocusedCommentInput(), nullptr);
    panel.messageList = nullptr;
}

// The conversation's line break goes into the focused editor; the input
// grows with its lines, up to its most, and the row with it.
TEST_F(InlineEdit, TheInputGrowsWithItsLinesUpToItsMost) {
    CTextMsgItemUI* row = Row(L"e-6", L"one line");
    CTextMsgItemEditUI* editor = EditWith(row, L"one line");
    ASSERT_NE(editor, nullptr);
    editor->GetInput()->SetFocus();
    editor->GetInput()->SetSel(3, 3);
    row->InsertLineBreakInEditor();
    EXPECT_EQ(W(editor->GetInput()->GetText()), L"one\r line");
    editor->GetInput()->SetText(L"one line");
    editor->FitInputHeight();
    Settle();
    const int oneLine = editor->GetInput()->GetFixedHeight();
    const int rowHeight = row->GetFixedHeight();
    editor->GetInput()->SetText(L"one\rtwo\rthree");
    editor->FitInputHeight();
    Settle();
    EXPECT_GT(editor->GetInput()->GetFixedHeight(), oneLine);
    EXPECT_EQ(row->GetFixedHeight() - rowHeight, editor->GetInput()->GetFixedHeight() - oneLine);
    std::wstring many;
    for (int i = 0; i < 40; ++i) many += L"line\r";
    editor->GetInput()->SetText(many.c_str());
    editor->FitInputHeight();
    Settle();
    EXPECT_EQ(editor->GetInput()->GetFixedHeight(), editor->GetInput()->GetMaxHeight());
}

// A message holding emoji (a Unicode one, two characters, and a legacy
// one): the editor shows each as one picture, the mention after them keeps
// its words; Enter saves the emoji as their code text, with the mention
// where the saved body has it.
TEST_F(InlineEdit, EmojiShowAsPicturesAndEnterSavesTheirCodeText) {
    const Text code = SmileCode();
    ASSERT_FALSE(code.IsEmpty());
    const Text emojiText = L"\U0001F44D" + code;
    const int n = emojiText.GetLength();
    ASSERT_GT(n, 3) << "the positions after them move";
    HostMention ben;
    ben.jid = sampleids::kBen;
    ben.start = 4 + n;
    ben.end = 7 + n;
    ben.kind = 1;
    CTextMsgItemUI* row = Row(L"e-7", (L"hi " + emojiText + L" @Ben").c_str(), sampleids::kAda, 0, 2, {ben});
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->BeginInlineEdit());
    Settle();
    CTextMsgItemEditUI* editor = row->GetInlineEditor();
    DuiLib::CRichEditUI* input = editor->GetInput();
    EXPECT_EQ(Pictures(input), (std::vector<long>{3, 4}));
    EXPECT_EQ(input->GetTextLength(), 10) << "each emoji is one picture";
    std::vector<ComposeMention> mentions;
    editor->GetInputHandler()->GetMentions(mentions);
    ASSERT_EQ(mentions.size(), 1u);
    EXPECT_EQ(mentions[0].start, 6);
    EXPECT_EQ(mentions[0].last, 9);

    M().AnswerEditLater(100);
    env.Log().Clear();
    Type(L" ok");
    host->Key(VK_RETURN);
    EXPECT_EQ(env.Log().ArgsOf("Session.EditMessage"), Edit((L"e-7-alt,hi " + emojiText + L" @Ben ok").c_str()));
    Later(100);
    timers.Advance(0);
    Settle();
    ASSERT_FALSE(row->IsEditing());
    const TextMsgRenderInput& shown = row->GetRenderInputs().back();
    EXPECT_EQ(shown.body, L"hi " + emojiText + L" @Ben ok");
    ASSERT_EQ(shown.atMentions.size(), 1u);
    EXPECT_EQ(shown.atMentions[0].start, 4 + n);
    EXPECT_EQ(shown.atMentions[0].end, 7 + n);
    EXPECT_EQ(row->GetBodyEdit()->GetObjectIds().size(), 2u) << "the bubble shows the pictures again";
}

// A body whose line ends are two characters ("\r\n"), with a picture, a
// mention and a bold word after them: the input keeps each line end as one
// character, and the picture, the mention and the bold word are found where
// their characters show.
TEST_F(InlineEdit, LineEndsBeforeAPictureAMentionAndABoldWordMoveThemWithTheirText) {
    const Text code = SmileCode();
    ASSERT_FALSE(code.IsEmpty());
    const Text body = L"hi\r\n\r\n" + code + L" @Ben bold";
    CTextMsgItemUI* row = Row(L"e-9", L"words");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->BeginInlineEdit());
    Settle();
    CTextMsgItemEditUI* editor = row->GetInlineEditor();
    ChatMention ben;
    ben.jid = sampleids::kBen;
    ben.start = body.FindIndex(L"@Ben");
    ben.end = ben.start + 3;
    ben.mentionKind = 1;
    FontStyleMap styles;
    styles[kChatFontBold].push_back({body.FindIndex(L"bold"), body.FindIndex(L"bold") + 3});
    editor->LoadMessage({}, {sampleids::kBen}, {}, styles, {ben}, body);

    DuiLib::CRichEditUI* input = editor->GetInput();
    EXPECT_EQ(Pictures(input), (std::vector<long>{4}));
    EXPECT_EQ(W(input->GetTextRange(5, 15)), L" @Ben bold");
    std::vector<ComposeMention> mentions;
    editor->GetInputHandler()->GetMentions(mentions);
    ASSERT_EQ(mentions.size(), 1u);
    EXPECT_EQ(mentions[0].start, 6);
    EXPECT_EQ(mentions[0].last, 9);
    FontStyleMap held;
    editor->GetInputHandler()->GetFontStyles(held);
    EXPECT_EQ(held[kChatFontBold], (StyleRangeList{{11, 14}}));
    for (long at : {10L, 11L, 14L}) {
        input->SetSel(at, at + 1);
        CHARFORMAT2W format = {};
        format.cbSize = sizeof(format);
        input->GetSelectionCharFormat(format);
        EXPECT_EQ(at != 10, (format.dwEffects & CFE_BOLD) != 0) << at;
    }
}
