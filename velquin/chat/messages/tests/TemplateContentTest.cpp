// The content element of app-template cards: values of message elements
// and fields, the edit button and its editor, long values behind show-more,
// link values from the keyboard and the pointer.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "chat/messages/template/CAppTemplateContentItem.h"
#include "chat/messages/template/TemplateRichText.h"
#include "chat/messages/tests/PlainWindowDouble.h"
#include "chat/messages/tests/TemplateElementFixture.h"
#include "chat/page/AsyncShellRequest.h"
#include "chat/popups/CAppTemplateMessageContentEditWnd.h"
#include "container/CHVWndContainer.h"
#include "container/WindowFactory.h"
#include "core/tests/RecordingShell.h"
#include "richedit/CMarkdownUIRichEdit.h"

namespace chattest {
namespace {

// Stands in for the in-place editor: a plain window that keeps what the
// container fills it with.
class EditorDouble : public PlainWindowDouble<CAppTemplateMessageContentEditWnd> {
public:
    void Fill(int kind, const Cmm::CStringT<wchar_t> (&texts)[5]) override {
        filled.push_back(std::to_wstring(kind));
        for (const auto& text : texts) filled.back() += L"|" + std::wstring(text.c_str());
    }
    static std::vector<std::wstring> filled;
};
std::vector<std::wstring> EditorDouble::filled;

// Hands the window's deferred shell opens to the opener, as the chat page
// does.
class ShellOpens : public DuiLib::INotifyUI {
public:
    void Notify(DuiLib::TNotifyUI& msg) override {
        if (msg.sType == L"asyncop_shellexecute") HandleAsyncShellRequest(msg.sType, msg.wParam, msg.lParam);
    }
};

class TemplateContent : public TemplateElementFixture {
protected:
    CAppTemplateContentItem* NewItem() { return Place(new CAppTemplateContentItem(&host->pm, nullptr)); }
    CAppTemplateContentItem* MessageItem(FakeTemplateMessage& message) {
        CAppTemplateContentItem* item = NewItem();
        item->m_elementId = message.elementId;
        item->m_contentType = kContentMessage;
        item->SetMessageElement(&message);
        Layout();
        return item;
    }
    CAppTemplateContentItem* FieldItem(FakeTemplateField& field, const wchar_t* elementId = L"fields-1") {
        CAppTemplateContentItem* item = NewItem();
        item->m_elementId = elementId;
        item->m_contentType = kContentField;
        item->SetFieldElement(&field);
        Layout();
        return item;
    }
    static std::wstring Lines(int count) {
        std::wstring text;
        for (int i = 1; i <= count; ++i) text += (i > 1 ? L"\n" : L"") + std::to_wstring(i);
        return text;
    }
    static std::wstring Shown(DuiLib::CControlUI* control) { return control->GetText().GetData(); }
    // A key pressed and released as the window's message loop sees it: the
    // paint managers' pre-message filters first.
    void KeyThroughTheLoop(UINT key) {
        ::PostMessageW(host->GetHWND(), WM_KEYDOWN, key, 1);
        ::PostMessageW(host->GetHWND(), WM_KEYUP, key, 0xC0000001);
        MSG msg;
        while (::PeekMessageW(&msg, host->GetHWND(), 0, 0, PM_REMOVE)) {
            if (DuiLib::CPaintManagerUI::TranslateMessage(&msg)) continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
};

// Whether a value can be edited in place: only with a way back for the
// answer (an element id, and a key for a field), and never for a link.
TEST_F(TemplateContent, EditButtonOnlyForAValueTheAnswerCanFindAndNoLink) {
    struct Case {
        const char* name;
        bool field;
        const wchar_t* elementId;
        const wchar_t* key;
        const wchar_t* link;
        int editable;
    } cases[] = {
        {"message", false, L"m-1", L"", L"", 1},
        {"message without id", false, L"", L"", L"", 0},
        {"field", true, L"f-1", L"Owner", L"", 1},
        {"field without key", true, L"f-1", L"", L"", 0},
        {"field without id", true, L"", L"Owner", L"", 0},
        {"message link", false, L"m-1", L"", L"https://kovrano.test/t/1", 0},
        {"field link", true, L"f-1", L"Ticket", L"https://kovrano.test/t/2", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTemplateMessage message;
        FakeTemplateField field;
        FakeValueParts& parts = c.field ? static_cast<FakeValueParts&>(field) : message;
        parts.value = L"Quarterly review";
        parts.editable = 1;
        parts.link = c.link;
        field.key = c.key;
        message.elementId = c.elementId;
        CAppTemplateContentItem* item = c.field ? FieldItem(field, c.elementId) : MessageItem(message);
        EXPECT_EQ(item->m_editable, c.editable);
        EXPECT_EQ(item->GetEditActionContainer()->IsVisible(), c.editable != 0);
        EXPECT_EQ(Shown(item->GetValueEdit()), L"Quarterly review");
        EXPECT_EQ(std::wstring(item->m_linkUrl.c_str()), c.link);
        EXPECT_EQ(std::wstring(item->GetValueEdit()->GetToolTip().GetData()), c.link);
        EXPECT_EQ(item->GetValueStyle().link, *c.link ? 1 : 0);
        // Only a field holds a key edit; a message element lets it go.
        DuiLib::CControlUI* key = item->GetKeyEdit();
        EXPECT_EQ(key != nullptr, c.field);
        EXPECT_EQ(key && key->IsVisible(), c.field && *c.key);
    }
}

// A value getter that fails or answers nothing hides the value; the key of
// a field still shows; readable text is the key, the value and a stop.
TEST_F(TemplateContent, MissingValueHidesItAndReadableTextJoinsKeyAndValue) {
    struct Case {
        const char* name;
        int answers;
        const wchar_t* value;
        const wchar_t* key;
        bool valueShown;
        const wchar_t* readable;
    } cases[] = {
        {"value", 1, L"Open", L"Status", true, L"Status Open.\r\n"},
        {"no key", 1, L"Open", L"", true, L"Open.\r\n"},
        {"getter fails", 0, L"Open", L"Status", false, L"Status .\r\n"},
        {"empty value", 1, L"", L"Status", false, L"Status .\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTemplateField field;
        field.valueAnswers = c.answers;
        field.value = c.value;
        field.key = c.key;
        CAppTemplateContentItem* item = FieldItem(field);
        EXPECT_EQ(item->GetValueEdit()->IsVisible(), c.valueShown);
        EXPECT_EQ(std::wstring(item->m_receivedKey.c_str()), c.key);
        Text readable;
        item->GetReadableText(readable);
        EXPECT_EQ(std::wstring(readable.c_str()), c.readable);
    }
    FakeTemplateMessage message;
    message.valueAnswers = 0;
    EXPECT_FALSE(MessageItem(message)->GetValueEdit()->IsVisible());
}

// A text line shows its text alone; the secondary line (a footer's stand-in)
// in the secondary colour.
TEST_F(TemplateContent, TextLinesShowTheirTextAlone) {
    struct Case {
        int type;
        const wchar_t* color;
    } cases[] = {{kContentPlain, L"#232333"}, {kContentSecondary, L"#6C6C7F"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CAppTemplateContentItem* item = NewItem();
        item->SetContent(c.type, L"Posted by Pollbot");
        Layout();
        EXPECT_EQ(item->m_contentType, c.type);
        EXPECT_EQ(Shown(item->GetValueEdit()), L"Posted by Pollbot");
        EXPECT_TRUE(item->GetValueEdit()->IsVisible());
        EXPECT_EQ(item->GetKeyEdit(), nullptr);
        EXPECT_FALSE(item->GetEditActionContainer()->IsVisible());
        EXPECT_EQ(std::wstring(item->GetValueStyle().color.c_str()), c.color);
        Text readable;
        item->GetReadableText(readable);
        EXPECT_EQ(std::wstring(readable.c_str()), L"Posted by Pollbot.\r\n");
    }
}

// A very long value (here 100,000 digits) shows its first characters and
// an ellipsis, as a text row does; reading it out still gives all of it.
TEST_F(TemplateContent, VeryLongValueShowsItsStartAndReadsWhole) {
    const std::wstring digits(100000, L'7');
    FakeTemplateField field;
    field.key = L"Phone";
    field.value = digits.c_str();
    CAppTemplateContentItem* item = FieldItem(field);
    EXPECT_EQ(Shown(item->GetValueEdit()), digits.substr(0, 2000) + L"\x2026");
    EXPECT_EQ(item->m_valueText.GetLength(), 100000);
    Text readable;
    item->GetReadableText(readable);
    EXPECT_EQ(std::wstring(readable.c_str()), L"Phone " + digits + L".\r\n");
}

// Ten lines show whole; the eleventh brings the show-more button, whose
// real clicks expand and collapse the value.
TEST_F(TemplateContent, MoreThanTenLinesBringShowMoreWhichToggles) {
    FakeTemplateMessage ten;
    ten.value = Lines(10).c_str();
    EXPECT_FALSE(MessageItem(ten)->GetShowMoreButton()->IsVisible());

    FakeTemplateMessage eleven;
    eleven.value = Lines(11).c_str();
    CAppTemplateContentItem* item = MessageItem(eleven);
    DuiLib::CControlUI* more = item->GetShowMoreButton();
    ASSERT_TRUE(more->IsVisible());
    EXPECT_EQ(Shown(more), L"Show more");
    host->Click(Middle(more));
    EXPECT_EQ(item->m_expanded, 1);
    EXPECT_EQ(Shown(more), L"Show less");
    Layout();
    host->Click(Middle(more));
    EXPECT_EQ(item->m_expanded, 0);
    EXPECT_EQ(Shown(more), L"Show more");
}

// Collapsed, a long value is as tall as its first ten lines; expanded, whole.
TEST_F(TemplateContent, CollapsedLongValueIsCutAfterTenLines) {
    FakeTemplateMessage eleven;
    eleven.value = Lines(11).c_str();
    CAppTemplateContentItem* item = MessageItem(eleven);
    CMarkdownUIRichEdit* edit = item->GetValueEdit();
    ASSERT_GT(GetLineTop(edit, 1), 0);
    const int tenLines = GetLineTop(edit, 10);
    EXPECT_EQ(item->EstimateSize(SIZE{500, 400}, false).cy, tenLines + item->GetShowMoreButton()->GetFixedHeight());
    host->Click(Middle(item->GetShowMoreButton()));
    EXPECT_GT(item->EstimateSize(SIZE{500, 400}, false).cy, tenLines + item->GetShowMoreButton()->GetFixedHeight());
}

// Enter or Space on the focused link value hands the link to the module's
// one opener, whose rules decide; anything else is left to the edit.
TEST_F(TemplateContent, EnterOrSpaceOnAFocusedLinkGoesThroughTheOpener) {
    ShellOpens opens;
    host->pm.AddNotifier(&opens);
    RecordingShell shell;
    struct Case {
        const char* name;
        const wchar_t* link;
        UINT key;
        bool focus;
        std::vector<std::wstring> calls;
    } cases[] = {
        {"enter", L"https://kovrano.test/t/1", VK_RETURN, true, {L"open|https://kovrano.test/t/1|"}},
        {"space", L"http://kovrano.test/t/2", VK_SPACE, true, {L"open|http://kovrano.test/t/2|"}},
        {"other key", L"https://kovrano.test/t/3", 'A', true, {}},
        {"not focused", L"https://kovrano.test/t/4", VK_RETURN, false, {}},
        {"no link", L"", VK_RETURN, true, {}},
        {"script link", L"javascript:alert(1)", VK_RETURN, true, {}},
        {"program", L"C:\\Windows\\system32\\calc.exe", VK_SPACE, true, {}},
        // A link is an address: never a file or folder of this computer.
        {"local file", L"C:\\windows\\win.ini", VK_RETURN, true, {}},
        {"folder", L"C:\\windows", VK_SPACE, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shell.calls.clear();
        FakeTemplateMessage message;
        message.value = L"Ticket";
        message.link = c.link;
        CAppTemplateContentItem* item = MessageItem(message);
        host->pm.SetFocus(c.focus ? item->GetValueEdit() : nullptr);
        KeyThroughTheLoop(c.key);
        host->pm.DispatchPostedNotifications();
        EXPECT_EQ(shell.calls, c.calls);
    }
    host->pm.RemoveNotifier(&opens);
}

// The edit button opens the in-place editor over the window with the
// value's type, ids, key and value.
TEST_F(TemplateContent, EditButtonOpensTheEditorWithTheValue) {
    EditorDouble::filled.clear();
    WindowFactory<CAppTemplateMessageContentEditWnd>::Override() = [] { return new EditorDouble; };
    FakeTemplateField field;
    field.key = L"Owner";
    field.value = L"Dana";
    field.editable = 1;
    CAppTemplateContentItem* item = FieldItem(field, L"fields-7");
    host->Click(Middle(item->GetEditButton()));
    WindowFactory<CAppTemplateMessageContentEditWnd>::Override() = nullptr;
    CHVWndContainer::GetInstance().CloseAppTemplateContentEditWnd();
    EXPECT_EQ(EditorDouble::filled,
              (std::vector<std::wstring>{std::wstring(L"4|") + kBen + L"|template-1|fields-7|Owner|Dana"}));
}

// The back end's answer to an edit: a confirmed value replaces the shown
// one (formatted runs included), a refused one leaves it.
TEST_F(TemplateContent, ConfirmedEditReplacesTheValueARefusedOneKeepsIt) {
    FakeTemplateMessage message;
    message.elementId = L"m-1";
    message.value = L"Draft";
    message.editable = 1;
    CAppTemplateContentItem* item = MessageItem(message);
    item->OnValueEdited(L"Final", 0);
    EXPECT_EQ(std::wstring(item->m_valueText.c_str()), L"Draft");
    EXPECT_EQ(Shown(item->GetValueEdit()), L"Draft");
    item->OnValueEdited(L"Final", 1);
    EXPECT_EQ(std::wstring(item->m_valueText.c_str()), L"Final");
    EXPECT_EQ(Shown(item->GetValueEdit()), L"Final");

    TemplateTextRun run;
    run.text = L"Rich";
    message.runs = {run};
    CAppTemplateContentItem* rich = MessageItem(message);
    EXPECT_EQ(rich->m_richMode, 1);
    rich->OnValueEdited(L"Plain now", 1);
    EXPECT_EQ(rich->m_richMode, 0);
    Text readable;
    rich->GetReadableText(readable);
    EXPECT_EQ(std::wstring(readable.c_str()), L"Plain now.\r\n");
}

// A link value is announced as a link, underlined only while the pointer is
// over it, and the only value the keyboard reaches.
TEST_F(TemplateContent, LinkValueUnderlinedOnlyWhileHoveredAndReachedByKeyboard) {
    DuiLib::CAccProxy::EnableAccessibility(true);
    FakeTemplateMessage message;
    message.value = L"Ticket 42";
    message.link = L"https://kovrano.test/t/42";
    CAppTemplateContentItem* item = MessageItem(message);
    CMarkdownUIRichEdit* edit = item->GetValueEdit();
    EXPECT_EQ(edit->GetAccProxyObject()->GetAccRole(), 0x1Eu);
    DuiLib::CAccProxy::EnableAccessibility(false);
    // The underline type and whether the text is a link, at its first
    // character.
    auto look = [edit] {
        edit->SetSel(0, 1);
        CHARFORMAT2W format = {};
        format.cbSize = sizeof(format);
        edit->GetSelectionCharFormat(format);
        edit->SetSelNone();
        return std::make_pair(static_cast<int>(format.bUnderlineType), (format.dwEffects & CFE_LINK) != 0);
    };
    host->MouseMove(Middle(edit));
    EXPECT_EQ(look(), std::make_pair(static_cast<int>(CFU_UNDERLINEWORD), true));
    host->MouseMove(POINT{490, 390});
    EXPECT_EQ(look(), std::make_pair(static_cast<int>(CFU_UNDERLINENONE), false));
    host->MouseMove(Middle(edit));
    EXPECT_EQ(look().first, static_cast<int>(CFU_UNDERLINEWORD));

    // The keyboard reaches a link value (framed when focused), never a plain
    // one; the edit button follows the switch.
    FakeTemplateMessage plain;
    plain.elementId = L"m-2";
    plain.value = L"Draft";
    plain.editable = 1;
    CAppTemplateContentItem* other = MessageItem(plain);
    for (bool on : {true, false}) {
        item->EnableKeyboardAccess(on);
        other->EnableKeyboardAccess(on);
        EXPECT_EQ(edit->IsKeyboardEnabled(), on);
        EXPECT_EQ(edit->IsOutlineFocus(), on);
        EXPECT_FALSE(other->GetValueEdit()->IsKeyboardEnabled());
        EXPECT_EQ(other->GetEditButton()->IsKeyboardEnabled(), on);
    }
    host->pm.SetFocus(other->GetEditButton());
    EXPECT_TRUE(other->HasKeyboardFocus());
    EXPECT_FALSE(item->HasKeyboardFocus());
}

// The signed-in user's id (in any case) is highlighted only in a field that
// asks for it.
TEST_F(TemplateContent, SignedInUserIdHighlightedOnlyWhenTheFieldAsks) {
    ASSERT_TRUE(IsSignedInUserId(kAda));
    struct Case {
        const char* name;
        const wchar_t* value;
        int mention;
        int highlighted;
    } cases[] = {
        {"asks", L"ADA.LIND@chat.kovrano.test", 1, 1},
        {"does not ask", kAda, 0, 0},
        {"someone else", kBen, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTemplateField field;
        field.key = L"Assignee";
        field.value = c.value;
        field.mention = c.mention;
        CAppTemplateContentItem* item = FieldItem(field);
        EXPECT_EQ(item->GetValueStyle().highlighted, c.highlighted);
        EXPECT_EQ(std::wstring(item->GetValueEdit()->GetBkImage()).empty(), !c.highlighted);
        EXPECT_EQ(item->GetValueEdit()->GetInset().left, c.highlighted ? 2 : 0);
    }
}

// A picture used at several places is downloaded once and waited for once;
// a going owner stops waiting.
TEST_F(TemplateContent, InlinePictureDownloadedOncePerAddress) {
    struct Heard {
        static void Hear(void* context, const Text&, const DownloadInfo& info, const Text&, const Text&) {
            if (info.finished) ++*static_cast<int*>(context);
        }
    };
    ServePicture(L"https://kovrano.test/a.png", L"a.png");
    ServePicture(L"https://kovrano.test/b.png", L"b.png");
    auto place = [](int start, const wchar_t* url) {
        TemplateLinkRange range;
        range.kind = kLinkImage;
        range.start = start;
        range.end = start + 1;
        range.data = url;
        return range;
    };
    CTemplateInlineImages images;
    images.Assign({place(0, L"https://kovrano.test/a.png"), place(2, L"https://kovrano.test/b.png"),
                   place(4, L"https://kovrano.test/a.png")});
    EXPECT_EQ(images.Places().size(), 3u);
    CMarkdownUIRichEdit edit;
    int finished = 0;
    images.Request(&edit, false, &Heard::Hear, &finished);
    EXPECT_EQ(M().PendingWebDownloads(), 2u);
    EXPECT_EQ(images.Pending().size(), 2u);
    images.Cancel(&Heard::Hear, &finished);
    EXPECT_TRUE(images.Pending().empty());
    Answer();
    EXPECT_EQ(finished, 0);
}

}  // namespace
}  // namespace chattest
