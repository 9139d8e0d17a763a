// Text message rows built from records in a real list window, with the
// module started on the host stand-in: the row chosen per record, the state
// table, the header's time and failure bar, and the body's formatted runs.
#include <gtest/gtest.h>

#include <richedit.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/items/MessageItemKind.h"
#include "chat/messages/items/IMessageContextMenuSink.h"
#include "chat/messages/list/CMessageRichEditPool.h"
#include "chat/messages/items/CSystemMsgItemUI.h"
#include "chat/messages/list/MessageRowBuilders.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/messages/renderers/TextBodyLimit.h"
#include "chat/messages/tests/MessageListWindowFixture.h"
#include "chat/page/CChatProfileCardWnd.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/CNewAvatarHelper.h"
#include "chat/services/CEmojiHelper.h"
#include "chat/services/CEmojiItem.h"
#include "chat/services/CTextMsgEmojiParser.h"
#include "chat/services/EmojiPictures.h"
#include "chat/services/tests/RichEditPictures.h"
#include "images/TPictureData.h"
#include "container/CHVWndContainer.h"
#include "controls/CNewAvatarUI.h"
#include "entry/ModuleResources.h"
#include "list/CListUIEx.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "richedit/CTextLinkUIRichEdit.h"
#include "sinks/MessengerRecords.h"
#include "strings/ResourceStrings.h"

namespace {

using chattest::NotificationLog;
using Text = Cmm::CStringT<wchar_t>;

class TextMessageRow : public chattest::MessageListWindowFixture {
protected:
    ChatMessageItem Record(const wchar_t* id, const wchar_t* body, const wchar_t* sender = sampleids::kBen) {
        ChatMessageItem record;
        record.sessionId = sampleids::kBen;
        record.messageId = id;
        record.altMessageId = Text(id) + L"-alt";
        record.body = body;
        record.senderJid = sender;
        record.isFromMe = Text(sender) == sampleids::kAda;
        record.serverTime = Now() - 3600;
        record.serverTimeMs = record.serverTime * 1000;
        return record;
    }
    static ChatMention Mention(const wchar_t* jid, int start, int end, int kind) {
        ChatMention m;
        m.jid = jid;
        m.start = start;
        m.end = end;
        m.mentionKind = kind;
        return m;
    }
    CTextMsgItemUI* Build(const ChatMessageItem& record) {
        auto* row = dynamic_cast<CTextMsgItemUI*>(BuildRow(record, list, handler, false));
        host->Layout();
        return row;
    }
    // The character format at `position` of the row's body.
    CHARFORMAT2W FormatAt(CTextMsgItemUI* row, int position) {
        DuiLib::CRichEditUI* edit = row->GetBodyEdit();
        edit->SetSel(position, position + 1);
        CHARFORMAT2W format = {};
        format.cbSize = sizeof(format);
        edit->GetSelectionCharFormat(format);
        edit->SetSelNone();
        return format;
    }
    // The body's text with U+FFFC where it holds a picture.
    std::wstring WithPictures(DuiLib::CRichEditUI* edit) {
        std::wstring text = edit->GetText().GetData();
        for (const auto& object : edit->GetObjectIds()) {
            if (object.first >= 0 && object.first < static_cast<long>(text.size())) text[object.first] = L'\xFFFC';
        }
        return text;
    }
    // Rows of "ok " and an emoji: one of the Unicode set (ids `prefix` + 1)
    // and a legacy one (`prefix` + 2).
    void BuildEmojiRows(const wchar_t* prefix, CTextMsgItemUI*& unicode, CTextMsgItemUI*& legacy) {
        Text smile;
        CEmojiHelper* helper = GetEmojiHelper();
        IEmojiItem* item = helper ? helper->FindLegacyEmojiByShortcut(L":smile:") : nullptr;
        if (item) helper->GetLegacyEmojiText(item->GetId(), smile);
        unicode = Build(Record((Text(prefix) + L"1").c_str(), L"ok \U0001F44D"));
        legacy = smile.IsEmpty() ? nullptr : Build(Record((Text(prefix) + L"2").c_str(), (L"ok " + smile).c_str()));
    }
    // Ben's mention as written by name ("@" and his display name); empty
    // when he has no name.
    Text AtBen() {
        Text ben;
        S().GetDisplayName(ben, sampleids::kBen, 0);
        return ben.IsEmpty() ? Text() : L"@" + ben;
    }
    // The text of the legacy ":smile:" emoji; empty without it.
    Text SmileCode() {
        Text smile;
        CEmojiHelper* helper = GetEmojiHelper();
        IEmojiItem* item = helper ? helper->FindLegacyEmojiByShortcut(L":smile:") : nullptr;
        if (item) helper->GetLegacyEmojiText(item->GetId(), smile);
        return smile;
    }
    bool IsLinkAt(CTextMsgItemUI* row, int position) { return (FormatAt(row, position).dwEffects & CFE_LINK) != 0; }
    // A message the messenger holds in Ben's conversation, as its record.
    ChatMessageItem Held(const wchar_t* id, int type, int e2e, int state, const wchar_t* sender = sampleids::kBen,
                         const wchar_t* threadParent = L"") {
        ns_qumo_messager::qMessageInfo m;
        m.id = id;
        m.sessionId = sampleids::kBen;
        m.senderJid = sender;
        m.body = L"held words";
        m.time = Now() - 600;
        m.type = type;
        m.e2eState = e2e;
        m.state = state;
        m.threadParentId = threadParent;
        m.isThreadReply = *threadParent ? 1 : 0;
        M().AddIncomingMessage(m);
        ChatMessageItem record;
        FillChatMessageItem(GetChatSessionService(), record, GetChatSessionService()->GetMessage(sampleids::kBen, id));
        return record;
    }
    // A client point over character `at` of the row's body, as it shows now.
    POINT PointAt(CTextMsgItemUI* row, int at) {
        DuiLib::CRichEditUI* edit = row->GetBodyEdit();
        const RECT r = edit->GetPos();
        for (int y = r.top; y < r.bottom; y += 2)
            for (int x = r.left; x < r.right; ++x)
                if (edit->CharFromPos(POINT{x, y}) == at) return POINT{x + 2, y + 2};
        return POINT{-1, -1};
    }

    CAddMessageHandler& Handler() override { return handler; }

    CAddMessageHandler handler;
};

}  // namespace

TEST_F(TextMessageRow, EachRecordGetsTheRowOfItsKindOrNoneYet) {
    struct Case {
        int type;
        int e2e;
        int state;
        bool own;
        bool systemLine;
        int rowKind;  // -1: no row yet
        int fallbackKind;
    };
    const Case cases[] = {
        {0, 0, 0, false, false, 0, 0},      // text
        {99, 0, 0, false, false, 0, 0},     // an unknown type reads as text
        {1, 0, 0, false, false, 3, 0},      // image: the picture row
        {1, 1, 5, false, false, 0, 3},      // encrypted image not yet readable: text standing for it
        {1, 1, 7, false, false, 3, 0},      // decrypted: the picture row
        {2, 1, 4, true, false, 4, 0},       // own encrypted voice unsent: the voice row
        {10, 1, 3, false, false, 0, 5},     // encrypted file: text standing for it
        {13, 1, 0, false, false, 0, 12},    // encrypted code snippet
        {0, 0, 0, false, true, 1, 0},       // a system line, whatever its type
        {11, 0, 0, false, false, 0, 0},     // robot, its body no envelope: a text
        {52, 0, 0, false, false, 6, 0},     // call log
    };
    int n = 0;
    for (const Case& c : cases) {
        ChatMessageItem record = Record((L"m" + std::to_wstring(n++)).c_str(), L"hello",
                                        c.own ? sampleids::kAda : sampleids::kBen);
        record.type = c.type;
        record.e2eState = c.e2e;
        record.state = c.state;
        record.isSystemLine = c.systemLine;
        const int before = list->GetCount();
        CMessageItemBase* row = BuildRow(record, list, handler, false);
        EXPECT_EQ(c.rowKind, row ? row->GetItemKind() : -1) << "type " << c.type << " state " << c.state;
        EXPECT_EQ(before + (c.rowKind >= 0 ? 1 : 0), list->GetCount());
        if (auto* text = dynamic_cast<CTextMsgItemUI*>(row)) {
            EXPECT_EQ(0, text->GetItemKind());
            EXPECT_EQ(c.fallbackKind, text->GetFallbackKind()) << "type " << c.type;
        }
    }
    EXPECT_EQ(nullptr, BuildRow(Record(L"x", L"x"), nullptr, handler, false));
}

TEST_F(TextMessageRow, StateTableAndTheBodiesOfUnreadableMessages) {
    struct Case {
        bool own;
        int e2e;
        int state;
        int code;
        int bodyString;  // 0: the body stays
    };
    const Case cases[] = {
        {false, 0, 0, 0, 0},      {true, 0, 0, 9, 0},       {true, 0, 4, 10, 0},     {true, 0, 12, 10, 0},
        {false, 1, 7, 1, 0},      {true, 1, 7, 11, 0},      {false, 1, 8, 3, 61010}, {true, 1, 8, 14, 61010},
        {false, 1, 9, 6, 61010},  {false, 1, 11, 4, 61001}, {true, 1, 11, 15, 61001}, {false, 1, 13, 5, 61001},
        {true, 1, 13, 16, 61001}, {false, 1, 4, 2, 10724},  {false, 1, 3, 2, 10724}, {true, 1, 3, 12, 10724},
        {true, 1, 99, 13, 0},     {false, 1, 99, 2, 10724}, {false, 0, 4, 0, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        ChatMessageItem record = Record((L"s" + std::to_wstring(n++)).c_str(), L"secret words",
                                        c.own ? sampleids::kAda : sampleids::kBen);
        record.e2eState = c.e2e;
        record.state = c.state;
        auto* row = new CTextMsgItemUI(&host->pm, nullptr);
        list->Add(row);
        row->ApplyMessageState(record);
        EXPECT_EQ(c.code, row->GetMessageState()) << c.own << " e2e " << c.e2e << " state " << c.state;
        EXPECT_EQ(c.bodyString ? LoadResString(c.bodyString) : Text(L"secret words"), record.body)
            << c.own << " e2e " << c.e2e << " state " << c.state;
        EXPECT_EQ(c.code == 10, row->IsSendFailureShown());
    }
}

TEST_F(TextMessageRow, TimeShowsTheEditedMarkWithTheEditTimeAsTip) {
    ChatMessageItem record = Record(L"e1", L"changed words");
    record.editTime = record.serverTime + 60;
    CTextMsgItemUI* edited = Build(record);
    ASSERT_NE(edited, nullptr);
    const Text label(edited->GetTimeLabel()->GetText().GetData());
    EXPECT_NE(std::wstring::npos, std::wstring(label.c_str()).find(L" (" + std::wstring(LoadResString(10778).c_str()) + L")")) << label.c_str();
    const Text tip(edited->GetTimeLabel()->GetToolTip().GetData());
    EXPECT_EQ(0u, std::wstring(tip.c_str()).find(std::wstring(LoadResString(10778).c_str()) + L" "));
    CTextMsgItemUI* plain = Build(Record(L"e2", L"same words"));
    EXPECT_EQ(std::wstring::npos, std::wstring(plain->GetTimeLabel()->GetText().GetData()).find(L'('));
    EXPECT_TRUE(plain->GetTimeLabel()->GetToolTip().IsEmpty());
    // Own messages say "Me", beside the user's own avatar: the initials of
    // the user's name, as the avatar at the top of the main window shows.
    CTextMsgItemUI* own = Build(Record(L"e3", L"mine", sampleids::kAda));
    EXPECT_EQ(LoadResString(4024), Text(own->GetSenderLabel()->GetText().GetData()));
    EXPECT_FALSE(LoadResString(4024).IsEmpty());
    ASSERT_NE(own->GetAvatar(), nullptr);
    CNewAvatarUI topRight;
    topRight.SetDisplayName(GetHostAppAPI()->GetMyDisplayName());
    EXPECT_EQ(Text(L"AL"), topRight.GetInitials());
    EXPECT_EQ(topRight.GetInitials(), own->GetAvatar()->GetInitials());
}

// A failed own send shows the bar with resend and cancel. A resend the
// messenger refuses keeps the bar and tells nobody; one it takes hides the bar
// and announces the resend (MessageResentItem) and the changed session
// (SessionChanged).
TEST_F(TextMessageRow, ARefusedResendKeepsTheFailureBarAndSendsNothing) {
    ChatMessageItem record = Record(L"f1", L"did not go", sampleids::kAda);
    record.state = 4;
    CTextMsgItemUI* row = Build(record);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->IsSendFailureShown());
    ASSERT_NE(row->GetResendButton(), nullptr);
    EXPECT_EQ(LoadResString(20367), Text(row->GetFailureLabel()->GetText().GetData()));
    EXPECT_EQ(LoadResString(31008), Text(row->GetResendButton()->GetText().GetData()));
    EXPECT_FALSE(row->GetTimeLabel()->IsVisible());
    host->Layout();

    NotificationLog log({NotifyCode::MessageRemoved, NotifyCode::SessionChanged, NotifyCode::MessageResentItem});
    M().chat.sendResult = 7;  // refused
    host->pm.SendNotify(row->GetResendButton(), L"click");
    EXPECT_EQ(1, env.Log().Count("Session.ResendMessage"));
    EXPECT_TRUE(row->IsSendFailureShown());
    EXPECT_TRUE(log.entries.empty());

    M().chat.sendResult = 0;  // taken
    host->pm.SendNotify(row->GetResendButton(), L"click");
    EXPECT_EQ(2, env.Log().Count("Session.ResendMessage"));
    EXPECT_FALSE(row->IsSendFailureShown());
    EXPECT_TRUE(row->GetTimeLabel()->IsVisible());
    ASSERT_EQ(2u, log.entries.size());
    EXPECT_EQ(NotifyCode::MessageResentItem, log.entries[0].code);
    EXPECT_EQ(NotifyCode::SessionChanged, log.entries[1].code);
}

// A screen reader asking a row for its name (the toolkit's accessibility
// proxy) hears the sender, the time and the text; for a message that failed
// to send, the failure first.
TEST_F(TextMessageRow, ScreenReadersHearTheRowAndWhetherItFailedToSend) {
    DuiLib::CAccProxy::EnableAccessibility(true);
    ChatMessageItem failedRecord = Record(L"a1", L"did not go", sampleids::kAda);
    failedRecord.state = 4;
    CTextMsgItemUI* failed = Build(failedRecord);
    CTextMsgItemUI* sent = Build(Record(L"a2", L"went fine"));
    ASSERT_NE(failed, nullptr);
    ASSERT_NE(sent, nullptr);
    struct Case {
        CTextMsgItemUI* row;
        const wchar_t* body;
        bool failurePrefix;
    };
    const Case cases[] = {{failed, L"did not go", true}, {sent, L"went fine", false}};
    for (const Case& c : cases) {
        DuiLib::CAccProxy* proxy = c.row->GetAccProxyObject();
        ASSERT_NE(proxy, nullptr);
        EXPECT_EQ(0x22u, proxy->GetAccRole()) << c.body;  // a list item
        const std::wstring name = proxy->GetAccFullName().GetData();
        const std::wstring text = c.row->GetAccessibleText().c_str();
        const std::wstring prefix =
            std::wstring(LoadResString(7621).c_str()) + L" " + LoadResString(20367).c_str() + L".";
        EXPECT_EQ(c.failurePrefix ? prefix + text : text, name);
        EXPECT_NE(std::wstring::npos, name.find(c.body)) << name;
        EXPECT_NE(std::wstring::npos, name.find(c.row->GetSenderLabel()->GetText().GetData())) << name;
    }
    DuiLib::CAccProxy::EnableAccessibility(false);
}

// A thread root with replies heads its own group once its thread's state is
// known (asking for it may learn it at once); while the answer is still
// coming it can be grouped like any message.
TEST_F(TextMessageRow, AThreadRootWithRepliesIsGroupedOnlyWhileItsStateIsUnknown) {
    struct Case {
        int replies;
        int stateKnown;
        bool answerPending;
        bool groupable;
    };
    const Case cases[] = {
        {1, 1, false, false},  // known: a group of its own
        {1, 0, true, true},    // asked, the answer still coming
        {1, 0, false, false},  // asked and answered at once
        {0, 1, false, true},   // no replies
        {0, 0, true, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::wstring id = L"t" + std::to_wstring(n++);
        ns_qumo_messager::qMessageInfo m;
        m.id = id.c_str();
        m.sessionId = sampleids::kBen;
        m.senderJid = sampleids::kBen;
        m.body = L"root words";
        m.time = Now() - 600;
        m.hasThreadReplies = c.replies;
        m.replyCount = c.replies ? 3 : 0;
        m.threadStateKnown = c.stateKnown;
        M().AddIncomingMessage(m);
        M().chat.commentPages.clear();
        for (int i = 0; c.answerPending && i < 8; ++i) M().chat.commentPages.push_back(HostChatScript::PageScript{8, 0, 60000});
        ChatMessageItem record;
        FillChatMessageItem(GetChatSessionService(), record, GetChatSessionService()->GetMessage(sampleids::kBen, id.c_str()));
        CTextMsgItemUI* row = Build(record);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_EQ(c.groupable, row->CanGroupWithPrevious()) << id;
        EXPECT_EQ(!c.answerPending && c.replies, row->IsThreadStateKnown() && row->HasThreadReplies()) << id;
    }
    M().chat.commentPages.clear();
}

TEST_F(TextMessageRow, TheFailureBarUngroupsTheRowAndTheNextOne) {
    CTextMsgItemUI* first = Build(Record(L"g1", L"one", sampleids::kAda));
    CTextMsgItemUI* second = Build(Record(L"g2", L"two", sampleids::kAda));
    CTextMsgItemUI* third = Build(Record(L"g3", L"three", sampleids::kAda));
    second->SetGroupedWithPrevious(true);
    third->SetGroupedWithPrevious(true);
    EXPECT_FALSE(third->GetHeader()->IsVisible());
    second->SetMessageState(10);
    second->ShowSendFailure(true);
    EXPECT_FALSE(second->IsGroupedWithPrevious());
    EXPECT_FALSE(third->IsGroupedWithPrevious());
    EXPECT_TRUE(third->GetHeader()->IsVisible());
    EXPECT_FALSE(second->CanGroupWithPrevious());
    EXPECT_TRUE(first->CanGroupWithPrevious());
}

TEST_F(TextMessageRow, BodyRunsBoldMentionsLinksAndPhoneNumbers) {
    //                                 0         1         2         3         4         5
    //                                 0123456789012345678901234567890123456789012345678901234
    ChatMessageItem record = Record(L"b1", L"@Ada see https://example.com/a. or 555-123-4567 now");
    record.mentions.push_back(Mention(sampleids::kAda, 0, 3, 1));
    record.mentionedJids.push_back(sampleids::kAda);
    record.fontStyles[1].push_back({5, 7});  // "see" bold
    record.fontStyles[2].push_back({40, 39});  // reversed: dropped
    CTextMsgItemUI* row = Build(record);
    ASSERT_NE(row, nullptr);
    // The user's own mention: white on blue, in its own look (not the rich
    // edit's link look, which would paint over its colours).
    CHARFORMAT2W mention = FormatAt(row, 1);
    EXPECT_FALSE(mention.dwEffects & CFE_LINK);
    EXPECT_EQ(COLORREF(0x00FFFFFF), mention.crTextColor);
    EXPECT_EQ(COLORREF(0x00EB710E), mention.crBackColor);
    EXPECT_TRUE(FormatAt(row, 6).dwEffects & CFE_BOLD);
    EXPECT_FALSE(FormatAt(row, 9).dwEffects & CFE_BOLD);
    // The link loses the full stop before the blank.
    EXPECT_TRUE(IsLinkAt(row, 9));
    EXPECT_TRUE(IsLinkAt(row, 29));
    EXPECT_FALSE(IsLinkAt(row, 30));
    EXPECT_EQ(COLORREF(0x00CE630C), FormatAt(row, 9).crTextColor);
    EXPECT_TRUE(IsLinkAt(row, 35));
    EXPECT_TRUE(IsLinkAt(row, 46));
    EXPECT_FALSE(IsLinkAt(row, 48));
    EXPECT_TRUE(row->HasLinks());
    EXPECT_EQ(Text(L"b1"), row->GetMessageId());
    ASSERT_EQ(1u, row->GetRenderInputs().size());
    EXPECT_EQ(record.body, row->GetRenderInputs()[0].body);
}

// An edit the pool hands on shows the next row's text in the plain body
// format, whatever the text it showed before ended with (a link, bold, a
// mention's colours), and in the colour of the new row's state.
TEST_F(TextMessageRow, AnEditFromThePoolShowsNothingOfTheFormatBefore) {
    std::shared_ptr<CMessageRichEditPool> pool = CMessageRichEditPool::ForList(list);
    ASSERT_NE(pool, nullptr);
    ChatMessageItem styled = Record(L"p1", L"@Ada bold https://example.com/a");
    styled.mentions.push_back(Mention(sampleids::kAda, 0, 3, 1));
    styled.mentionedJids.push_back(sampleids::kAda);
    styled.fontStyles[1].push_back({0, 30});
    ChatMessageItem grey = Record(L"p2", L"cannot be read");  // state 2: grey text
    grey.e2eState = 1;
    grey.state = 3;
    const ChatMessageItem plain = Record(L"p3", L"plain words after it");
    const COLORREF kGrey = 0x808080;
    struct Case {
        const ChatMessageItem* before;
        const ChatMessageItem* after;
        bool greyAfter;
    } cases[] = {{&styled, &plain, false}, {&grey, &plain, false}, {&plain, &grey, true}};
    for (const Case& c : cases) {
        CTextMsgItemUI* shown = Build(*c.before);
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(shown->GetBodyEdit(), nullptr);
        shown->SetVisible(false);  // it gives its edit back
        host->Layout();
        ASSERT_EQ(shown->GetBodyEdit(), nullptr);
        ASSERT_GT(pool->GetFreeCount(), 0);
        const int made = pool->GetMadeCount();
        CTextMsgItemUI* next = Build(*c.after);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(pool->GetMadeCount(), made) << "the edit came from the pool";
        CHARFORMAT2W normal = {};
        next->GetBodyEdit()->GetDefaultCharFormat(normal);
        for (int at : {0, 5, 12}) {
            const CHARFORMAT2W format = FormatAt(next, at);
            EXPECT_FALSE(format.dwEffects & (CFE_LINK | CFE_BOLD)) << at;
            EXPECT_TRUE(format.dwEffects & CFE_AUTOBACKCOLOR) << at;
            EXPECT_EQ(format.crTextColor, c.greyAfter ? kGrey : normal.crTextColor) << at;
        }
        handler.Clear(list);
        host->Layout();
    }
}

TEST_F(TextMessageRow, ClaimedRangesKeepNeighboursUnformatted) {
    struct Case {
        const wchar_t* body;
        int mentionEnd;  // -1: no mention
        int probe;
        bool link;
    };
    const Case cases[] = {
        // A number right after a mention (no blank) meets the mention's claim.
        {L"@Ben5551234567", 3, 8, false},
        {L"@Ben 5551234567", 3, 8, true},
        // A link right after a mention likewise.
        {L"@Benhttps://a.b/c", 3, 8, false},
        // A phone number that runs into a link stays plain.
        {L"http://x.y/5551234567 z", -1, 3, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        ChatMessageItem record = Record((L"c" + std::to_wstring(n++)).c_str(), c.body);
        if (c.mentionEnd >= 0) {
            ChatMention m;
            m.jid = sampleids::kBen;
            m.start = 0;
            m.end = c.mentionEnd;
            m.mentionKind = 1;
            record.mentions.push_back(m);
        }
        CTextMsgItemUI* row = Build(record);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(c.link, IsLinkAt(row, c.probe)) << std::wstring(c.body).c_str();
    }
}

TEST_F(TextMessageRow, EmptyIdsAndUnusableTimesGiveADefinedRow) {
    ChatMessageItem empty = Record(L"", L"");
    empty.sessionId = L"";
    CTextMsgItemUI* row = Build(empty);
    ASSERT_NE(nullptr, row);
    EXPECT_EQ(Text(), row->GetSessionId());
    EXPECT_EQ(Text(), row->GetMessageId());
    for (int64_t time : {int64_t(0), int64_t(-1)}) {
        ChatMessageItem record = Record(L"t", L"x");
        record.serverTime = time;
        record.serverTimeMs = 0;
        CTextMsgItemUI* timed = Build(record);
        ASSERT_NE(nullptr, timed) << time;
        EXPECT_EQ(time * 1000, timed->GetSortTimeMs());
    }
}

// Mention ranges reversed or past the text and style ranges past it or of
// unknown kinds format nothing wrong; a long peer text renders.
TEST_F(TextMessageRow, RangesOutsideTheTextAndALongBodyGiveADefinedRow) {
    ChatMessageItem big = Record(L"big", L"");
    big.body = Text(std::wstring(1000, L'7').c_str());
    ChatMention past;
    past.jid = sampleids::kBen;
    past.start = 600000;
    past.end = 600010;
    past.mentionKind = 1;
    big.mentions.push_back(past);
    ChatMention reversed = past;
    reversed.start = 9;
    reversed.end = 2;
    big.mentions.push_back(reversed);
    big.fontStyles[77].push_back({0, 5});
    big.fontStyles[1].push_back({-5, 2000000});
    CTextMsgItemUI* row = Build(big);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(IsLinkAt(row, 10));
    EXPECT_TRUE(FormatAt(row, 999).dwEffects & CFE_BOLD);
}

// A 1 MB body (of words, of digits) shows its beginning and an ellipsis in
// a row no higher than that beginning needs; the whole row selected copies
// the whole body, a part before the cut only that part.
TEST_F(TextMessageRow, AMegabyteBodyShowsItsBeginningAndCopiesWhole) {
    const int length = 1 << 20;
    for (const wchar_t* unit : {L"lorem ipsum dolor sit amet ", L"0123456789"}) {
        std::wstring body;
        while (static_cast<int>(body.size()) < length) body += unit;
        body.resize(length);
        const std::wstring shown = body.substr(0, textbody::kMaxShownChars) + textbody::kEllipsis;
        CTextMsgItemUI* shortRow = Build(Record(L"begin", shown.c_str()));
        ASSERT_NE(shortRow, nullptr);
        const int shortHeight = shortRow->GetHeight();
        list->RemoveAll();
        CTextMsgItemUI* row = Build(Record(L"whole", body.c_str()));
        ASSERT_NE(row, nullptr);
        ASSERT_NE(row->GetBodyEdit(), nullptr);
        EXPECT_EQ(shown, std::wstring(row->GetBodyEdit()->GetText().GetData()));
        EXPECT_GT(shortHeight, 0);
        EXPECT_EQ(shortHeight, row->GetHeight());
        list->SelectAllItems();
        DuiLib::tagSelectedContent whole;
        row->GetSelectedContent(whole);
        const std::wstring copied = whole.sText.GetData();
        ASSERT_GE(copied.size(), body.size());
        EXPECT_TRUE(copied.compare(copied.size() - body.size(), body.size(), body) == 0);
        list->UnselectAllItems();
        row->GetBodyEdit()->SetSel(10, 20);
        DuiLib::tagSelectedContent part;
        row->GetSelectedContent(part);
        EXPECT_EQ(body.substr(10, 10), std::wstring(part.sText.GetData()));
        list->RemoveAll();
    }
}

// A body just longer than the cut is not cut inside a surrogate pair.
TEST_F(TextMessageRow, ALongBodyIsNotCutInsideACharacter) {
    std::wstring body(textbody::kMaxShownChars - 1, L'a');
    body += L"\xD83D\xDE00 tail";
    EXPECT_EQ(textbody::kMaxShownChars - 1, textbody::ShownLength(Text(body.c_str())));
    body = std::wstring(textbody::kMaxShownChars - 1, L'a') + L"\r\n tail";
    EXPECT_EQ(textbody::kMaxShownChars - 1, textbody::ShownLength(Text(body.c_str())));
    EXPECT_EQ(textbody::kMaxShownChars, textbody::ShownLength(Text(std::wstring(textbody::kMaxShownChars, L'a').c_str())));
}

// Ctrl+A then Ctrl+C over text rows: each row gives its sender and time,
// then its body, in list order.
TEST_F(TextMessageRow, SelectingEverythingCopiesHeadersAndBodiesInOrder) {
    std::vector<CTextMsgItemUI*> rows = {Build(Record(L"k1", L"first words")),
                                         Build(Record(L"k2", L"second https://a.b/c", sampleids::kAda)),
                                         Build(Record(L"k3", L"third 555-123-4567"))};
    host->Layout();
    Text expected;
    for (CTextMsgItemUI* row : rows) {
        ASSERT_NE(row, nullptr);
        if (!expected.IsEmpty()) expected += L"\r\n";
        expected += Text(row->GetSenderLabel()->GetText().GetData()) + L" " +
                    Text(row->GetTimeLabel()->GetText().GetData()) + L"\r\n" +
                    Text(row->GetBodyEdit()->GetText().GetData());
    }
    list->SelectAllItems();
    EXPECT_TRUE(rows[1]->HasSelectedContent());
    ASSERT_TRUE(list->CopySelectedContent());
    EXPECT_EQ(std::wstring(expected.c_str()), tktest::ClipboardText());
    list->UnselectAllItems();
    EXPECT_FALSE(rows[1]->HasSelectedContent());
    // Only part of one body: the characters dragged over, without the header.
    rows[0]->GetBodyEdit()->SetSel(0, 5);
    DuiLib::tagSelectedContent part;
    rows[0]->GetSelectedContent(part);
    EXPECT_EQ(std::wstring(L"first"), std::wstring(part.sText.GetData()));
}

// Records without kinds or positions: "@Name" runs are matched to the
// records' users by display name; the user's own name reads white on blue.
TEST_F(TextMessageRow, MentionsWithoutPositionsAreFoundByName) {
    Text ben;
    S().GetDisplayName(ben, sampleids::kBen, 0);
    Text ada;
    S().GetDisplayName(ada, sampleids::kAda, 0);
    ASSERT_FALSE(ben.IsEmpty());
    ASSERT_FALSE(ada.IsEmpty());
    const Text body = L"hi @" + ben + L" and @" + ada + L" and @Nobody";
    ChatMessageItem record = Record(L"n1", body.c_str(), sampleids::kChen);
    record.sessionId = sampleids::kLaunch;  // a group: a member's id is not the session's
    for (const wchar_t* id : {sampleids::kBen, sampleids::kAda}) {
        ChatMention m;
        m.jid = id;
        record.mentions.push_back(m);
        record.mentionedJids.push_back(id);
    }
    CTextMsgItemUI* row = Build(record);
    ASSERT_NE(row, nullptr);
    const int benAt = 3;
    const int adaAt = benAt + 1 + ben.GetLength() + 5;
    CHARFORMAT2W other = FormatAt(row, benAt + 1);
    EXPECT_TRUE(other.dwEffects & CFE_LINK);
    EXPECT_EQ(COLORREF(0x00CE630C), other.crTextColor);
    const TextLinkInfo link = row->GetBodyLinkEdit()->FindTextLink(benAt, benAt + 1 + ben.GetLength(),
                                                                  (L"@" + ben).c_str());
    EXPECT_EQ(std::wstring(sampleids::kBen), std::wstring(link.data.GetData()));
    CHARFORMAT2W mine = FormatAt(row, adaAt + 1);
    EXPECT_EQ(COLORREF(0x00FFFFFF), mine.crTextColor);
    EXPECT_EQ(COLORREF(0x00EB710E), mine.crBackColor);
    EXPECT_FALSE(IsLinkAt(row, body.GetLength() - 3));  // no such member
}

// Whoever hears that the unsent message went away may remove its row at
// once (inside the row's own click handler); the session is still told.
TEST_F(TextMessageRow, ARowRemovedWhileItsCancelIsHandledTellsTheSessionStill) {
    ChatMessageItem record = Record(L"d1", L"did not go", sampleids::kAda);
    record.state = 4;
    CTextMsgItemUI* row = Build(record);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->GetCancelButton(), nullptr);
    struct Remover : INotifcationHandler {
        CListUIEx* list = nullptr;
        CTextMsgItemUI* row = nullptr;
        void OnNotification(NotifyCode, UINT_PTR, INT_PTR) override {
            if (row) list->Remove(row);
            row = nullptr;
        }
    } remover;
    remover.list = list;
    remover.row = row;
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::MessageRemoved, &remover);
    NotificationLog log({NotifyCode::SessionChanged}, {NotifyCode::SessionChanged});
    host->pm.SendNotify(row->GetCancelButton(), L"click");
    CNotificationCenter::GetInstance().Unsubscribe(&remover);
    EXPECT_EQ(nullptr, remover.row);
    EXPECT_EQ(0, list->GetCount());
    ASSERT_EQ(1u, log.entries.size());
    EXPECT_EQ(Text(sampleids::kBen), log.entries[0].text);
}

// Emoji in a body become pictures in the rich edit: bigger when the message
// is only emoji, smaller with room below inside text. Mentions and styles
// after an emoji keep their characters; a copy gives the emoji's text back.
TEST_F(TextMessageRow, EmojiInTheBodyArePicturesSizedByTheirCompany) {
    CEmojiHelper* helper = GetEmojiHelper();
    ASSERT_NE(helper, nullptr);
    IEmojiItem* smile = helper->FindLegacyEmojiByShortcut(L":smile:");
    IEmojiItem* cry = helper->FindLegacyEmojiByShortcut(L":cry:");
    ASSERT_TRUE(smile && cry);
    Text smileCode, cryCode;
    helper->GetLegacyEmojiText(smile->GetId(), smileCode);
    helper->GetLegacyEmojiText(cry->GetId(), cryCode);
    TPictureData picture;
    ASSERT_TRUE(LoadEmojiPicture(smile, picture));
    const int w = picture.GetWidth(), h = picture.GetHeight();

    struct Case {
        Text body;
        std::wstring shown;  // U+FFFC for a picture
        std::vector<long> pictures;
        int cap;
        int extra;
    };
    const Case cases[] = {
        {smileCode, L"\xFFFC", {0}, 32, 0},
        {L" " + smileCode + cryCode + L"  ", L" \xFFFC\xFFFC  ", {1, 2}, 32, 0},
        {L"ok " + smileCode + L" then", L"ok \xFFFC then", {3}, 20, 3},
    };
    int n = 0;
    for (const Case& c : cases) {
        CTextMsgItemUI* row = Build(Record((L"e" + std::to_wstring(n++)).c_str(), c.body.c_str()));
        ASSERT_NE(row, nullptr);
        DuiLib::CRichEditUI* edit = row->GetBodyEdit();
        EXPECT_TRUE(row->IsRenderedWithImages());
        ASSERT_EQ(c.pictures.size(), edit->GetObjectIds().size()) << n;
        EXPECT_EQ(c.shown, WithPictures(edit)) << n;
        for (long at : c.pictures) {
            const SIZE size = emojitest::PictureSize(edit, at);
            EXPECT_EQ(std::min(w, c.cap), size.cx) << n;
            EXPECT_EQ(std::min(h, c.cap) + c.extra, size.cy) << n;
        }
        // The recorded body keeps the codes; so does a copy of the whole body.
        EXPECT_EQ(c.body, row->GetRenderInputs().back().body);
        edit->SetSelAll();
        EXPECT_EQ(c.body, row->GetSelectedText()) << n;
        edit->SetSelNone();
    }

    // A mention and a bold word after an emoji, placed by the record's
    // positions (the emoji counted as its characters).
    const Text body = smileCode + L" @Ada bold";
    ChatMessageItem record = Record(L"em", body.c_str());
    ChatMention me;
    me.jid = sampleids::kAda;
    me.start = smileCode.GetLength() + 1;
    me.end = me.start + 3;
    me.mentionKind = 1;
    record.mentions.push_back(me);
    record.mentionedJids.push_back(sampleids::kAda);
    record.fontStyles[1].push_back({smileCode.GetLength() + 6, smileCode.GetLength() + 9});
    CTextMsgItemUI* row = Build(record);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(std::wstring(L"\xFFFC @Ada bold"), WithPictures(row->GetBodyEdit()));
    EXPECT_FALSE(IsLinkAt(row, 1));
    for (int at : {2, 5}) EXPECT_EQ(COLORREF(0x00EB710E), FormatAt(row, at).crBackColor) << at;
    EXPECT_FALSE(FormatAt(row, 6).dwEffects & CFE_BOLD);
    for (int at : {7, 10}) EXPECT_TRUE(FormatAt(row, at).dwEffects & CFE_BOLD) << at;
}

// The body's edit keeps a line end as one character while the sender's
// positions count all of its characters: pictures, mentions and bold runs
// after line ends of two characters land where their characters show.
TEST_F(TextMessageRow, LineEndsBeforePicturesMentionsAndStylesMoveThemWithTheirText) {
    const Text smile = SmileCode();
    ASSERT_FALSE(smile.IsEmpty());
    struct Case {
        Text body;
        std::wstring shown;  // U+FFFC for a picture
    };
    const Case cases[] = {
        {L"hi\r\n@Ada bold", L"hi\r@Ada bold"},
        {L"hi\r\n\r\n" + smile + L" @Ada bold", L"hi\r\r\xFFFC @Ada bold"},
        {L"a\r\nb\nc\r\r\n" + smile + L"@Ada bold", L"a\rb\rc \xFFFC@Ada bold"},
    };
    int n = 0;
    for (const Case& c : cases) {
        ChatMessageItem record = Record((L"le" + std::to_wstring(n++)).c_str(), c.body.c_str());
        const int mention = c.body.FindIndex(L"@Ada"), bold = c.body.FindIndex(L"bold");
        record.mentions.push_back(Mention(sampleids::kAda, mention, mention + 3, 1));
        record.mentionedJids.push_back(sampleids::kAda);
        record.fontStyles[1].push_back({bold, bold + 3});
        CTextMsgItemUI* row = Build(record);
        ASSERT_NE(row, nullptr) << n;
        EXPECT_EQ(c.shown, WithPictures(row->GetBodyEdit())) << n;
        const int at = int(c.shown.find(L"@Ada")), boldAt = int(c.shown.find(L"bold"));
        EXPECT_NE(COLORREF(0x00EB710E), FormatAt(row, at - 1).crBackColor) << n;
        for (int i : {at, at + 3}) EXPECT_EQ(COLORREF(0x00EB710E), FormatAt(row, i).crBackColor) << n << " at " << i;
        EXPECT_NE(COLORREF(0x00EB710E), FormatAt(row, at + 4).crBackColor) << n;
        EXPECT_FALSE(FormatAt(row, boldAt - 1).dwEffects & CFE_BOLD) << n;
        for (int i : {boldAt, boldAt + 3}) EXPECT_TRUE(FormatAt(row, i).dwEffects & CFE_BOLD) << n << " at " << i;
    }
}

// Characters that are no emoji of the sets (an unassigned private-use code,
// a short name written out) stay as they were written, without pictures.
TEST_F(TextMessageRow, UnknownEmojiCodesStayAsWritten) {
    CTextMsgEmojiParser parser;
    for (const wchar_t* body : {L"a \xF8FF b", L":nosuchemoji: here", L"\xDBFF\xDFFF"}) {
        std::vector<EmojiRun> runs;
        Text plain;
        parser.ParseForDisplay(body, runs, plain);
        ASSERT_TRUE(runs.empty()) << "not an unknown code";
        CTextMsgItemUI* row = Build(Record(L"u", body));
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(row->IsRenderedWithImages());
        EXPECT_EQ(std::wstring(body), std::wstring(row->GetBodyEdit()->GetText().GetData()));
        EXPECT_TRUE(row->GetBodyEdit()->GetObjectIds().empty());
    }
}

// A link written against a mention found by name is split with a blank:
// the link and the mention each get their own run, the recorded body is the
// split text (emoji kept as their text) and styles after the blank move with
// their characters.
TEST_F(TextMessageRow, ALinkRunningIntoAMentionFoundByNameIsSplitBeforeIt) {
    const Text mention = AtBen(), smile = SmileCode();
    ASSERT_FALSE(mention.IsEmpty() || smile.IsEmpty());
    struct Case {
        Text body;
        Text expected;  // the recorded body after rendering
    };
    const Case cases[] = {
        {L"see https://x.io/a" + mention + L" ok", L"see https://x.io/a " + mention + L" ok"},
        {smile + L" https://x.io/" + mention + L" ok", smile + L" https://x.io/ " + mention + L" ok"},
        {L"see https://x.io/a " + mention + L" ok", L"see https://x.io/a " + mention + L" ok"},
    };
    int n = 0;
    for (const Case& c : cases) {
        ChatMessageItem record = Record((L"l" + std::to_wstring(n++)).c_str(), c.body.c_str(), sampleids::kChen);
        record.sessionId = sampleids::kLaunch;
        ChatMention m;
        m.jid = sampleids::kBen;
        record.mentions.push_back(m);
        record.mentionedJids.push_back(sampleids::kBen);
        // "ok" bold, written against the unsplit body.
        record.fontStyles[1].push_back({c.body.GetLength() - 2, c.body.GetLength() - 1});
        CTextMsgItemUI* row = Build(record);
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(1u, row->GetRenderInputs().size());
        EXPECT_EQ(c.expected, row->GetRenderInputs()[0].body) << n;
        const std::wstring shown = row->GetBodyEdit()->GetText().GetData();
        const int at = static_cast<int>(shown.find(L'@'));
        const int link = static_cast<int>(shown.find(L"https"));
        ASSERT_GT(at, link);
        EXPECT_TRUE(IsLinkAt(row, link)) << n;
        EXPECT_TRUE(IsLinkAt(row, at - 2)) << n;
        EXPECT_FALSE(IsLinkAt(row, at - 1)) << n;  // the blank
        const TextLinkInfo found = row->GetBodyLinkEdit()->FindTextLink(at, at + mention.GetLength(), mention.c_str());
        EXPECT_EQ(std::wstring(sampleids::kBen), std::wstring(found.data.GetData())) << n;
        const int ok = static_cast<int>(shown.size()) - 2;
        EXPECT_TRUE(FormatAt(row, ok).dwEffects & CFE_BOLD) << n;
        EXPECT_FALSE(FormatAt(row, ok - 1).dwEffects & CFE_BOLD) << n;
        // Rendering again from the record changes nothing.
        row->UpdateSelfMention();
        EXPECT_EQ(shown, std::wstring(row->GetBodyEdit()->GetText().GetData())) << n;
    }
}

// A filling edit is masked (a rich edit may answer its reads with the
// mask): mentions, links and telephone numbers are found in the text the
// rendering put in, at the positions the edit keeps (a line end one
// character, a picture one), and nothing is read from the edit while it
// fills.
TEST_F(TextMessageRow, RunsAreFoundWithoutReadingTheFillingEdit) {
    const Text atBen = AtBen(), smile = SmileCode();
    ASSERT_FALSE(atBen.IsEmpty() || smile.IsEmpty());
    struct Case {
        Text body;
        bool byName;  // else one mention of Ada with a kind at 0..3
        std::vector<Text> links;
    };
    const Case cases[] = {
        {L"@Ada see https://example.com/a\r\nor\n555-123-4567 now", false,
         {L"@Ada", L"https://example.com/a", L"555-123-4567"}},
        {L"@Ada " + smile + L"\r\n" + smile + L" https://example.com/b 555-123-4567", false,
         {L"@Ada", L"https://example.com/b", L"555-123-4567"}},
        {smile + L" hi " + atBen + L"\r\nat https://x.io/c or 555-123-4567", true,
         {atBen, L"https://x.io/c", L"555-123-4567"}},
        // Split before the mention and filled again.
        {L"see https://x.io/a" + atBen + L" or 555-123-4567", true, {L"https://x.io/a", atBen, L"555-123-4567"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        ChatMessageItem record = Record((L"m" + std::to_wstring(n++)).c_str(), c.body.c_str(), sampleids::kChen);
        record.sessionId = sampleids::kLaunch;
        ChatMention m;
        m.jid = c.byName ? sampleids::kBen : sampleids::kAda;
        if (!c.byName) record.mentions.push_back(Mention(sampleids::kAda, 0, 3, 1));
        else record.mentions.push_back(m);
        record.mentionedJids.push_back(m.jid);
        const long reads = DuiLib::CRichEditUI::GetMaskedTextReads();
        CTextMsgItemUI* row = Build(record);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(reads, DuiLib::CRichEditUI::GetMaskedTextReads()) << n;
        const std::wstring shown = WithPictures(row->GetBodyEdit());
        for (const Text& link : c.links) {
            const int at = static_cast<int>(shown.find(link.c_str()));
            ASSERT_GE(at, 0) << n;
            const int end = at + link.GetLength();
            const TextLinkInfo found = row->GetBodyLinkEdit()->FindTextLink(at, end, link.c_str());
            // The user's own mention keeps its own look, without the link effect.
            if (!found.ownLook) {
                EXPECT_TRUE(IsLinkAt(row, at) && IsLinkAt(row, end - 1)) << n << " " << link.c_str();
            }
            EXPECT_FALSE(IsLinkAt(row, end)) << n << " " << link.c_str();
            EXPECT_EQ(end, found.end) << n << " " << link.c_str();
        }
    }
}

// Ctrl+C in a body copies the selection with emoji as their text and keeps
// the selection's styles, rebased to it, for a styled paste; a body without
// styles forgets any styles kept before.
TEST_F(TextMessageRow, CtrlCInABodyKeepsTheStylesOfTheSelection) {
    CEmojiHelper* helper = GetEmojiHelper();
    CChatDataManager* data = GetChatDataManager();
    ASSERT_TRUE(helper && data);
    Text smile;
    helper->GetLegacyEmojiText(helper->FindLegacyEmojiByShortcut(L":smile:")->GetId(), smile);
    const int n = smile.GetLength();
    struct Case {
        Text body;
        std::vector<StyleRange> bold;  // of the record
        long from, to;                 // the selection in the shown body
        Text copied;
        std::vector<StyleRange> kept;  // empty: nothing kept
        bool smileKept;                // the custom emoji is remembered for a paste
    };
    const Case cases[] = {
        {L"plain bold words", {{6, 9}}, 4, 12, L"n bold w", {{2, 5}}, false},
        {smile + L" bold", {{n + 1, n + 4}}, 0, 6, smile + L" bold", {{2, 5}}, true},
        {L"no styles here", {}, 0, 2, L"no", {}, false},
        {L"bold " + smile, {{0, 3}}, 0, 4, L"bold", {{0, 3}}, false},
    };
    int i = 0;
    for (const Case& c : cases) {
        ChatMessageItem record = Record((L"c" + std::to_wstring(i++)).c_str(), c.body.c_str());
        for (const StyleRange& r : c.bold) record.fontStyles[1].push_back(r);
        CTextMsgItemUI* row = Build(record);
        ASSERT_NE(row, nullptr);
        data->SetCopiedText(L"earlier", FontStyleMap{{1, {{0, 1}}}});
        DuiLib::CRichEditUI* edit = row->GetBodyEdit();
        edit->SetFocus();
        edit->SetSel(c.from, c.to);
        SendMessageW(host->GetHWND(), WM_CHAR, 3, 0);
        EXPECT_EQ(std::wstring(c.copied.c_str()), tktest::ClipboardText()) << i;
        if (c.kept.empty()) {
            EXPECT_TRUE(data->GetCopiedText().IsEmpty()) << i;
        } else {
            EXPECT_EQ(c.copied, data->GetCopiedText()) << i;
            ASSERT_EQ(1u, data->GetCopiedStyles().count(1)) << i;
            EXPECT_EQ(c.kept, data->GetCopiedStyles().at(1)) << i;
        }
        EmojiIdentitySet emoji;
        EXPECT_EQ(c.smileKept, data->GetCopiedEmoji(emoji)) << i;
        EXPECT_EQ(c.smileKept, emoji.count(helper->FindLegacyEmojiByShortcut(L":smile:")) == 1) << i;
    }
}

namespace {

// What reaches the list of a row's menus.
struct MenuProbe : IMessageContextMenuSink {
    bool PrepareContextMenu() override { return true; }
    int ShowContextMenu(const Text&, const Text&, int, DuiLib::CControlUI*, const Text&, int menuKind,
                        DuiLib::CControlUI*, int) override {
        kinds.push_back(menuKind);
        return 0;
    }
    int CountContextMenuItems(const Text&, const Text&, int, DuiLib::CControlUI*, const Text&, int) override { return 0; }
    void OnItemHoverEnter(DuiLib::CControlUI*) override {}
    void OnItemHoverLeave(DuiLib::CControlUI*) override {}
    std::vector<int> kinds;
};

// Copies what MessageContentRefresh and MessageContentRefreshed carry while
// it is alive.
struct DecryptNotices : INotifcationHandler {
    DecryptNotices() {
        CNotificationCenter::GetInstance().Subscribe(NotifyCode::MessageContentRefresh, this);
        CNotificationCenter::GetInstance().Subscribe(NotifyCode::MessageContentRefreshed, this);
    }
    ~DecryptNotices() override { CNotificationCenter::GetInstance().Unsubscribe(this); }
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override {
        codes.push_back(code);
        if (code == NotifyCode::MessageContentRefresh) refused = {*reinterpret_cast<const Text*>(data),
                                                                  reinterpret_cast<const TextValueRecord*>(value)->text};
        if (code == NotifyCode::MessageContentRefreshed) refreshed = *reinterpret_cast<const ChatMessageItem*>(data);
    }
    std::vector<NotifyCode> codes;
    std::pair<Text, Text> refused;
    ChatMessageItem refreshed;
};

}  // namespace

// The thread time a row reads is the thread's: its latest comment's time,
// else the message's own.
TEST_F(TextMessageRow, AThreadsTimeIsItsLatestCommentsTime) {
    ChatMessageItem root = Held(L"tr1", 0, 0, 0);
    M().MessageRecord(sampleids::kBen, L"tr1")->threadTime = 5;  // the message's own thread value
    CTextMsgItemUI* row = Build(root);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(root.serverTime * 1000, row->GetThreadTimeMs());
    Held(L"tc1", 0, 0, 0, sampleids::kChen, L"tr1");
    M().MessageRecord(sampleids::kBen, L"tr1")->hasThreadReplies = 1;
    M().MessageRecord(sampleids::kBen, L"tc1")->serverTimeMs = root.serverTime * 1000 + 90000;
    EXPECT_EQ(root.serverTime * 1000 + 90000, row->GetThreadTimeMs());
    EXPECT_EQ(5, row->GetThreadValue());
}

// A click on the retry button of an unreadable message asks the messenger
// to decrypt it: a refusal tells the list (MessageContentRefresh), a success
// has the body read again (MessageContentRefreshed with the record in state
// 3); readable rows ask nothing.
TEST_F(TextMessageRow, RetryingADecryptionTellsTheListWhatTheMessengerAnswered) {
    struct Case {
        int answer;
        NotifyCode notice;
    };
    const Case cases[] = {
        {37, NotifyCode::MessageContentRefreshed}, {0, NotifyCode::MessageContentRefresh}, {5, NotifyCode::None}};
    int n = 0;
    for (const Case& c : cases) {
        const std::wstring id = L"d" + std::to_wstring(n++);
        CTextMsgItemUI* row = Build(Held(id.c_str(), 0, 1, 8));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(3, row->GetMessageState());
        ASSERT_TRUE(row->GetTryDecryptButton() && row->GetTryDecryptButton()->IsVisible());
        M().MessageRecord(sampleids::kBen, id.c_str())->decryptResult = c.answer;
        env.Log().Clear();
        DecryptNotices notices;
        host->pm.SendNotify(row->GetTryDecryptButton(), L"click");
        EXPECT_EQ(1, env.Log().Count("Messenger.RequestDecryption")) << c.answer;
        // The chat services read a refused message again
        // (MessageContentRefreshed) themselves.
        EXPECT_EQ(c.notice == NotifyCode::MessageContentRefresh ? 1 : 0,
                  std::count(notices.codes.begin(), notices.codes.end(), NotifyCode::MessageContentRefresh))
            << c.answer;
        EXPECT_EQ(c.notice == NotifyCode::None, notices.codes.empty()) << c.answer;
        if (c.notice == NotifyCode::MessageContentRefresh) {
            EXPECT_EQ(std::make_pair(Text(sampleids::kBen), Text(id.c_str())), notices.refused);
        }
        if (c.notice == NotifyCode::MessageContentRefreshed) {
            EXPECT_EQ(Text(id.c_str()), notices.refreshed.messageId);
            EXPECT_EQ(3, notices.refreshed.state);
        }
    }
    CTextMsgItemUI* readable = Build(Held(L"d-plain", 0, 0, 0));
    env.Log().Clear();
    int handled = 1;
    EXPECT_EQ(0, readable->RetryDecryption(handled, true));
    EXPECT_EQ(0, handled);
    EXPECT_EQ(0, env.Log().Count("Messenger.RequestDecryption"));
}

// A right click on a link of the body selects the link, anchors the list's
// selection at the row and asks for the link menu; elsewhere the message
// menu.
TEST_F(TextMessageRow, AMenuOverALinkSelectsTheLinkAndAsksForTheLinkMenu) {
    MenuProbe probe;
    handler.menuSink = &probe;
    //                                        0         1         2         3
    //                                        0123456789012345678901234567890123
    CTextMsgItemUI* row = Build(Record(L"m1", L"see https://example.com/page now"));
    ASSERT_NE(row, nullptr);
    struct Case {
        int at;
        int kind;
        long selStart, selEnd;
    };
    const Case cases[] = {{10, 2, 4, 28}, {30, 0, -1, -1}};  // -1: nothing selected
    for (const Case& c : cases) {
        row->GetBodyEdit()->SetSelNone();
        const POINT at = PointAt(row, c.at);
        ASSERT_GE(at.x, 0) << c.at;
        host->MouseMove(at);
        host->pm.SendNotify(row->GetBodyEdit(), L"menu");
        ASSERT_FALSE(probe.kinds.empty());
        EXPECT_EQ(c.kind, probe.kinds.back()) << c.at;
        long start = 0, end = 0;
        row->GetBodyEdit()->GetSel(start, end);
        if (c.selStart >= 0) {
            EXPECT_EQ(std::make_pair(c.selStart, c.selEnd), std::make_pair(start, end)) << c.at;
            EXPECT_EQ(list->GetItemIndex(row), list->GetAnchorIndex());
        } else {
            EXPECT_EQ(start, end) << c.at;
        }
    }
    row->SetMenuSink(nullptr);  // the probe goes first
    handler.menuSink = nullptr;
}

// The pointer on a user's mention asks for that user's hover card beside
// the link; on a channel's mention the body shows the channel tip and a
// card not shown yet is called off; off the links the tip goes and the
// card's delayed hide runs. Real pointer moves over the window.
TEST_F(TextMessageRow, HoveringAMentionShowsTheUsersCardOrTheChannelTip) {
    //                                        0         1         2
    //                                        01234567890123456789012
    ChatMessageItem record = Record(L"h1", L"@Chen and #design and x");
    record.mentions = {Mention(sampleids::kChen, 0, 4, 1), Mention(sampleids::kGuild, 10, 16, 3)};
    CTextMsgItemUI* row = Build(record);
    ASSERT_NE(row, nullptr);
    CTextLinkUIRichEdit* edit = row->GetBodyLinkEdit();
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(2, edit->FindTextLink(10, 17, L"#design").kind);
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    container.CloseHoverProfileCard();
    auto hover = [&](int at) {
        const POINT client = PointAt(row, at);
        POINT screen = client;
        ::ClientToScreen(host->GetHWND(), &screen);
        ::SetCursorPos(screen.x, screen.y);
        host->MouseMove(client);
        host->Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(host->GetHWND()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        host->MouseMove(client);
    };
    hover(2);
    CChatProfileCardWnd* card = container.GetHoverProfileCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Text(sampleids::kChen), card->contactId);
    EXPECT_NE(0u, card->ShowTimer());
    EXPECT_EQ(0u, card->HideTimer());
    // Anchored on the mention's line at its last character, in screen
    // pixels (the pointer was over its third).
    POINT atEnd = PointAt(row, 4);
    ::ClientToScreen(host->GetHWND(), &atEnd);
    EXPECT_NEAR(card->anchor.left, atEnd.x - 2, 3);
    EXPECT_NEAR(card->anchor.top, atEnd.y, 10);
    EXPECT_GT(card->anchor.right, card->anchor.left);
    EXPECT_GT(card->anchor.bottom, card->anchor.top);

    hover(12);
    EXPECT_EQ(LoadResString(39032), Text(edit->GetToolTip().GetData()));
    EXPECT_EQ(0u, card->ShowTimer());
    EXPECT_NE(0u, card->HideTimer());

    card->CancelDelayedHide();
    hover(20);
    EXPECT_TRUE(edit->GetToolTip().IsEmpty());
    EXPECT_NE(0u, card->HideTimer());
    container.CloseHoverProfileCard();
}

// A cleared unread mark hides its label at once, or, asked to, 6000 ms
// later; marking again meanwhile keeps it.
TEST_F(TextMessageRow, AClearedUnreadMarkCanStayShownForSixSeconds) {
    int n = 0;
    for (bool delayed : {false, true}) {
        CTextMsgItemUI* row = Build(Record((L"u" + std::to_wstring(n++)).c_str(), L"read me"));
        ASSERT_NE(row, nullptr);
        row->SetGroupedWithPrevious(true);
        row->SetMarkUnreadShown(1, true);
        EXPECT_TRUE(row->IsMarkUnreadLabelShown());
        EXPECT_FALSE(row->IsGroupedWithPrevious());
        row->SetMarkUnreadShown(0, true, delayed);
        EXPECT_EQ(delayed, row->IsMarkUnreadLabelShown());
        timers.Advance(5999);
        EXPECT_EQ(delayed, row->IsMarkUnreadLabelShown());
        timers.Advance(1);
        EXPECT_FALSE(row->IsMarkUnreadLabelShown());
    }
    CTextMsgItemUI* row = Build(Record(L"u-again", L"read me"));
    row->SetMarkUnreadShown(1);
    row->SetMarkUnreadShown(0, false, true);
    row->SetMarkUnreadShown(1, false, true);
    timers.Advance(6000);
    EXPECT_TRUE(row->IsMarkUnreadLabelShown());
}

// Search hits given in plain-text positions land on the same characters
// past an emoji picture and go after 10000 ms.
TEST_F(TextMessageRow, SearchHitsStayHighlightedForTenSeconds) {
    CEmojiHelper* helper = GetEmojiHelper();
    ASSERT_NE(helper, nullptr);
    Text smile;
    helper->GetLegacyEmojiText(helper->FindLegacyEmojiByShortcut(L":smile:")->GetId(), smile);
    CTextMsgItemUI* row = Build(Record(L"h1", (L"ab " + smile + L" hit here").c_str()));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(std::wstring(L"ab \xFFFC hit here"), WithPictures(row->GetBodyEdit()));
    const int plainHit = 3 + smile.GetLength() + 1;
    row->HighlightRanges({{plainHit, plainHit + 3}});
    auto highlighted = [&](int at) {
        const CHARFORMAT2W f = FormatAt(row, at);
        return !(f.dwEffects & CFE_AUTOBACKCOLOR) && f.crBackColor == COLORREF(0xFFC388);
    };
    EXPECT_TRUE(highlighted(5));
    EXPECT_TRUE(highlighted(7));
    EXPECT_FALSE(highlighted(4));
    EXPECT_FALSE(highlighted(8));
    timers.Advance(9999);
    EXPECT_TRUE(highlighted(5));
    timers.Advance(1);
    EXPECT_FALSE(highlighted(5));
    EXPECT_FALSE(row->IsHighlighted());
}

// The links a preview may be asked for: each once, without trailing "/",
// with a scheme; not the service's meeting links, not those of encrypted
// messages.
TEST_F(TextMessageRow, PreviewsAreOfferedForOrdinaryLinksOnly) {
    struct Case {
        const wchar_t* body;
        int e2e;
        std::vector<Text> links;
    };
    const Case cases[] = {
        {L"see https://a.example/x/ and http://b.example", 0, {L"https://a.example/x", L"http://b.example"}},
        {L"twice https://a.example and https://a.example", 0, {L"https://a.example"}},
        {L"join https://kovrano.test/join/123 or https://KOVRANO.test/room/9 now", 0, {}},
        {L"secret https://a.example", 1, {}},
        {L"no links here", 0, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        ChatMessageItem record = Record((L"p" + std::to_wstring(n++)).c_str(), c.body);
        record.e2eState = c.e2e;
        record.state = 7;  // readable
        CTextMsgItemUI* row = Build(record);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(c.links, row->GetPreviewLinks()) << c.body;
    }
}

// Everybody-mentions naming the user are the user's own mention; others are
// white on blue as everybody's; other users take the link colour. In high
// contrast links take the system's link colour and no run keeps a
// background.
TEST_F(TextMessageRow, MentionColoursFollowWhoIsNamedAndHighContrast) {
    struct Case {
        const wchar_t* jid;
        int kind;
        bool highContrast;
        int linkType;
        bool whiteOnBlue;
    };
    const Case cases[] = {
        {sampleids::kAda, 2, false, 1, true},
        {L"ben.ortiz@chat.kovrano.test.atall", 2, false, 3, true},
        {sampleids::kChen, 1, false, 1, false},
        {sampleids::kAda, 1, true, 1, false},
    };
    const COLORREF contrastLink = DuiLib::CHighContrast::RgbFromAbgr(DuiLib::HighContrastGetColor(8));
    int n = 0;
    for (const Case& c : cases) {
        DuiLib::CHighContrastStateProvider::ForceHighContrast(c.highContrast ? 1 : 0);
        //                                                                0         1
        //                                                                0123456789012345678
        ChatMessageItem record = Record((L"mc" + std::to_wstring(n++)).c_str(), L"@Name https://x.example");
        ChatMention m;
        m.jid = c.jid;
        m.start = 0;
        m.end = 4;
        m.mentionKind = c.kind;
        record.mentions.push_back(m);
        CTextMsgItemUI* row = Build(record);
        ASSERT_NE(row, nullptr);
        const CHARFORMAT2W mention = FormatAt(row, 1);
        EXPECT_EQ(c.whiteOnBlue, mention.crTextColor == COLORREF(0x00FFFFFF) && mention.crBackColor == COLORREF(0x00EB710E) &&
                                     !(mention.dwEffects & CFE_AUTOBACKCOLOR))
            << n;
        EXPECT_EQ(c.linkType, row->GetBodyLinkEdit()->FindTextLink(0, 5, L"@Name").kind) << n;
        if (c.highContrast) {
            EXPECT_TRUE(mention.dwEffects & CFE_AUTOBACKCOLOR);
            EXPECT_EQ(contrastLink, FormatAt(row, 10).crTextColor);
        } else if (!c.whiteOnBlue) {
            EXPECT_EQ(COLORREF(0x00CE630C), mention.crTextColor);
        }
    }
    DuiLib::CHighContrastStateProvider::ForceHighContrast(0);
}

// Meeting records become system lines naming the sender (one for type 70,
// two for 71); records whose thread is gone get their placeholder row.
// Neither is a text row.
TEST_F(TextMessageRow, MeetingRecordsAndLostThreadsAreNoTextRows) {
    struct Case {
        int type;
        std::vector<int> strings;
    };
    const Case cases[] = {{70, {61014}}, {71, {61016, 61017}}, {0, {}}};
    for (const Case& c : cases) {
        ChatMessageItem record = Record(L"sl", L"body");
        record.type = c.type;
        const std::vector<ChatMessageItem> lines = SystemLineCopies(record, L"Ben");
        ASSERT_EQ(c.strings.size(), lines.size()) << c.type;
        for (size_t i = 0; i < lines.size(); ++i) {
            Text expected;
            expected.Format(LoadResString(c.strings[i]).c_str(), L"Ben");
            EXPECT_EQ(expected, lines[i].body);
            EXPECT_EQ(1, lines[i].isSystemLine);
            EXPECT_EQ(1, lines[i].systemKind);
            EXPECT_EQ(record.messageId, lines[i].messageId);
        }
    }
    // A meeting record adds its lines (the last one is the answer).
    int n = 0;
    for (int type : {70, 71}) {
        ChatMessageItem record = Record((L"meet" + std::to_wstring(n++)).c_str(), L"body");
        record.type = type;
        const int before = list->GetCount();
        auto* line = dynamic_cast<CSystemMsgItemUI*>(BuildRow(record, list, handler, false));
        ASSERT_NE(line, nullptr) << type;
        EXPECT_EQ(before + (type == 70 ? 1 : 2), list->GetCount()) << type;
        EXPECT_EQ(list->GetItemAt(list->GetCount() - 1), line) << type;
        EXPECT_EQ(1, line->GetSystemLineKind());
        EXPECT_EQ(record.messageId, line->GetMessageId());
    }
    for (int flags : {1, 2, 3}) {
        ChatMessageItem record = Record((L"gone" + std::to_wstring(n++)).c_str(), L"body");
        record.threadDeleted = flags & 1;
        record.threadUnavailable = (flags & 2) != 0;
        const int before = list->GetCount();
        CMessageItemBase* row = BuildRow(record, list, handler, false);
        if (flags >= 70) {
            EXPECT_EQ(nullptr, row) << flags;
            EXPECT_EQ(before, list->GetCount()) << flags;
            continue;
        }
        // A lost thread root has its own row, never a text row.
        ASSERT_NE(nullptr, row) << flags;
        EXPECT_EQ(kMessageItemNotLoadableThread, row->GetItemKind()) << flags;
        EXPECT_EQ(before + 1, list->GetCount()) << flags;
    }
}

// In the messenger's mode 2 with files restricted, another person's file,
// or picture the host cannot provide, is a text line naming the sender.
TEST_F(TextMessageRow, InMessengerModeTwoRestrictedFilesOfOthersAreALineNamingTheSender) {
    struct Case {
        int mode;
        int restricted;
        bool own;
        int type;
        int providable;
        bool substituted;
    };
    const Case cases[] = {
        {2, 1, false, 10, 1, true}, {2, 1, false, 15, 1, true}, {2, 1, false, 1, 0, true},
        {2, 1, false, 5, 1, false}, {2, 1, true, 10, 1, false}, {0, 1, false, 10, 1, false},
        {2, 0, false, 10, 1, false}, {2, 1, false, 0, 1, false},
    };
    Text name;
    GetChatSessionService()->GetDisplayName(name, sampleids::kBen, 0);
    Text line;
    line.Format(LoadResString(64104).c_str(), name.c_str());
    int n = 0;
    for (const Case& c : cases) {
        M().chat.messengerMode = c.mode;
        env.App().Script().fileRestricted = c.restricted;
        const std::wstring id = L"mm" + std::to_wstring(n++);
        ChatMessageItem record = Held(id.c_str(), c.type, 0, 0, c.own ? sampleids::kAda : sampleids::kBen);
        M().MessageRecord(sampleids::kBen, id.c_str())->pictureProvidable = c.providable;
        auto* row = dynamic_cast<CTextMsgItemUI*>(BuildRow(record, list, handler, false));
        const bool isText = row && row->GetRenderInputs().back().body == line;
        EXPECT_EQ(c.substituted, isText) << n;
        if (isText) {
            EXPECT_FALSE(row->CanGroupWithPrevious()) << n;  // a line of its own, without menu
        }
    }
    M().chat.messengerMode = 0;
    env.App().Script().fileRestricted = 0;
}

// A group whose flag is set takes no reactions and no thread replies; an app
// sender shows the app mark.
TEST_F(TextMessageRow, GroupFlagsAndAppSendersShowOnTheRow) {
    ns_qumo_messager::qGroupInfo* launch = M().GroupRecord(sampleids::kLaunch);
    ASSERT_NE(launch, nullptr);
    for (int flag : {0, 1}) {
        launch->groupFlag = flag;
        ChatMessageItem record = Record((L"gf" + std::to_wstring(flag)).c_str(), L"hi");
        record.sessionId = sampleids::kLaunch;
        CTextMsgItemUI* row = Build(record);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(flag == 0, row->CanReact()) << flag;
        EXPECT_EQ(flag == 0, row->CanReplyInThread()) << flag;
    }
    for (auto& contact : M().Data().contacts)
        if (contact.jid == sampleids::kBen) contact.appBuddy = 1;
    CTextMsgItemUI* app = Build(Record(L"app1", L"from an app"));
    CTextMsgItemUI* person = Build(Record(L"app2", L"from a person", sampleids::kChen));
    ASSERT_TRUE(app && app->GetAppIcon() && person && person->GetAppIcon());
    EXPECT_TRUE(app->GetAppIcon()->IsVisible());
    EXPECT_FALSE(person->GetAppIcon()->IsVisible());
}

// Emoji of the Unicode set drawn before the set was loaded are drawn again
// when the row refreshes its reactions; the legacy ones need nothing.
TEST_F(TextMessageRow, EmojiDrawnBeforeTheirSetLoadedAskForAReload) {
    CEmojiHelper* helper = GetEmojiHelper();
    ASSERT_NE(helper, nullptr);
    CTextMsgItemUI* unicode = nullptr;
    CTextMsgItemUI* legacy = nullptr;
    BuildEmojiRows(L"r", unicode, legacy);
    ASSERT_TRUE(unicode && legacy);
    EXPECT_EQ(helper->IsEmojiSetLoaded() == 0, unicode->NeedsReactionImageReload());
    EXPECT_FALSE(legacy->NeedsReactionImageReload());
}

// Lists that show no comments say under a comment or a thread root what it
// is; other rows get no line. The line counts in the row's height.
TEST_F(TextMessageRow, RowsOfThreadsSayWhatTheyAreWhereNoCommentsShow) {
    struct Case {
        int hasReplies;
        int replies;
        bool comment;
        int string;  // 0: no line
    };
    const Case cases[] = {{0, 0, false, 0}, {1, 0, false, 33365}, {1, 1, false, 33357}, {1, 3, false, 33356},
                          {0, 0, true, 33366}};
    int n = 0;
    for (const Case& c : cases) {
        const std::wstring id = L"ti" + std::to_wstring(n++);
        ChatMessageItem record = Held(id.c_str(), 0, 0, 0, sampleids::kBen, c.comment ? L"ti-root" : L"");
        ns_qumo_messager::qMessageInfo* held = M().MessageRecord(sampleids::kBen, id.c_str());
        held->hasThreadReplies = c.hasReplies;
        held->replyCount = c.replies;
        CTextMsgItemUI* row = Build(record);
        ASSERT_NE(row, nullptr);
        const int before = row->GetFixedHeight(true);
        row->UpdatePostedInLabel();
        row->RecalcHeight();
        if (!c.string) {
            EXPECT_EQ(nullptr, row->GetThreadInfoLabel()) << n;
            EXPECT_EQ(before, row->GetFixedHeight(true)) << n;
            continue;
        }
        ASSERT_NE(nullptr, row->GetThreadInfoLabel()) << n;
        Text expected = LoadResString(c.string);
        if (c.replies >= 2) expected.Format(LoadResString(c.string).c_str(), c.replies);
        EXPECT_EQ(expected, Text(row->GetThreadInfoLabel()->GetText().GetData())) << n;
        EXPECT_GT(row->GetFixedHeight(true), before) << n;
        held->hasThreadReplies = 0;  // the thread lost its replies: the line goes
        if (!c.comment) {
            row->UpdatePostedInLabel();
            EXPECT_EQ(nullptr, row->GetThreadInfoLabel()) << n;
        }
    }
}

// A selection takes the header label by label: a drag from the left of the
// time into the body takes the whole time (not the sender) and the body up
// to the point. A double-click takes the body's word under it and nothing of
// the header; the select-body request takes the whole body alone.
TEST_F(TextMessageRow, HeaderLabelsAreSelectedOneByOneAndADoubleClickTakesAWord) {
    //                                                       0123456789012345
    CTextMsgItemUI* row = Build(Record(L"sel1", L"alpha beta gamma"));
    ASSERT_NE(row, nullptr);
    host->Layout();
    const Text time(row->GetTimeLabel()->GetText().GetData());
    const RECT t = row->GetTimeLabel()->GetPos();
    ASSERT_FALSE(time.IsEmpty());
    auto content = [row] {
        DuiLib::tagSelectedContent c;
        row->GetSelectedContent(c);
        return std::wstring(c.sText.GetData());
    };
    const Text sender(row->GetSenderLabel()->GetText().GetData());
    const RECT s = row->GetSenderLabel()->GetPos();
    DuiLib::tagContentSelect drag;
    drag.ptStart = {s.left, (s.top + s.bottom) / 2};
    drag.ptEnd = PointAt(row, 10);
    ASSERT_GE(drag.ptEnd.x, 0);
    row->SelectContent(drag);
    EXPECT_EQ(std::wstring((sender + L" " + time + L"\r\nalpha beta").c_str()), content());
    EXPECT_TRUE(row->HasSelectedContent());

    // From the time's left edge: the time, not the sender.
    drag.ptStart = {t.left, (t.top + t.bottom) / 2};
    row->SelectContent(drag);
    EXPECT_EQ(0u, content().find((time + L"\r\n").c_str()));
    EXPECT_EQ(std::wstring::npos, content().find(sender.c_str()));

    DuiLib::tagContentSelect word;
    word.bDoubleClick = true;
    word.ptStart = word.ptEnd = PointAt(row, 7);
    row->SelectContent(word);
    EXPECT_EQ(std::wstring(L"beta"), content());
    word.ptStart = word.ptEnd = PointAt(row, 14);
    row->SelectContent(word);
    EXPECT_EQ(std::wstring(L"gamma"), content());

    DuiLib::tagContentSelect whole;
    whole.bWhole = true;
    row->SelectContent(whole);
    EXPECT_NE(std::wstring::npos, content().find(time.c_str()));
    row->SelectAllText();
    EXPECT_EQ(std::wstring(L"alpha beta gamma"), content());

    DuiLib::tagContentSelect clear;
    clear.bClear = true;
    row->SelectContent(clear);
    EXPECT_EQ(std::wstring(), content());
    EXPECT_FALSE(row->HasSelectedContent());
}

// An app's message that only the signed-in user sees says so in its header.
TEST_F(TextMessageRow, AnAppsMessageForTheUserAloneSaysSo) {
    for (int visible : {0, 1}) {
        const std::wstring id = L"av" + std::to_wstring(visible);
        Held(id.c_str(), 0, 0, 0);
        M().MessageRecord(sampleids::kBen, id.c_str())->appVisibleToMe = visible;
        ChatMessageItem record;
        FillChatMessageItem(GetChatSessionService(), record, GetChatSessionService()->GetMessage(sampleids::kBen, id.c_str()));
        CTextMsgItemUI* row = Build(record);
        ASSERT_TRUE(row && row->GetAppVisibilityLabel());
        EXPECT_EQ(visible == 1, row->GetAppVisibilityLabel()->IsVisible()) << visible;
    }
}

// The header shows, left to right, the sender, the external badge, the app
// mark, the posted-in line with its conversation, the time and the marked-
// unread word: each only where it applies, and in its place also when it
// comes after the row was built (marked unread later).
TEST_F(TextMessageRow, TheHeaderShowsTheRightPartsInTheirOrder) {
    struct Case {
        bool external, app, postedIn, unread;
        std::vector<std::wstring> shown;
    };
    const Case cases[] = {
        {false, false, false, false, {L"lb_sendername", L"lb_msgtime"}},
        {true, false, false, false, {L"lb_sendername", L"icon_external", L"lb_msgtime"}},
        {false, true, false, true, {L"lb_sendername", L"icon_app", L"lb_msgtime", L"lb_mark_unread"}},
        {false, false, true, false, {L"lb_sendername", L"lb_posted_in", L"lb_sessionname", L"lb_msgtime"}},
        {true, true, false, true,
         {L"lb_sendername", L"icon_external", L"icon_app", L"lb_msgtime", L"lb_mark_unread"}},
        {false, false, false, true, {L"lb_sendername", L"lb_msgtime", L"lb_mark_unread"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        for (auto& contact : M().Data().contacts) {
            if (contact.jid != sampleids::kBen) continue;
            contact.external = c.external;
            contact.appBuddy = c.app;
        }
        handler.headerMode = c.postedIn ? 2 : 0;
        CTextMsgItemUI* row = Build(Record((L"hp" + std::to_wstring(n++)).c_str(), L"parts"));
        handler.headerMode = 0;
        ASSERT_NE(row, nullptr) << n;
        if (c.unread) row->SetMarkUnreadShown(1, true);
        host->Layout();
        auto* header = dynamic_cast<DuiLib::CContainerUI*>(row->GetHeader());
        ASSERT_NE(header, nullptr) << n;
        std::vector<std::wstring> shown;
        int right = -1;
        for (int i = 0; i < header->GetCount(); ++i) {
            DuiLib::CControlUI* part = header->GetItemAt(i);
            if (!part->IsVisible()) continue;
            shown.push_back(part->GetName().GetData());
            EXPECT_GE(part->GetPos().left, right) << n << " " << shown.back();
            right = part->GetPos().right;
        }
        EXPECT_EQ(c.shown, shown) << n;
        const Text spoken = row->GetAccessibleText();
        EXPECT_FALSE(spoken.IsEmpty()) << n;
        EXPECT_EQ(c.unread, spoken.Find(LoadResString(2931).c_str()) != nullptr) << n;
    }
}

// A row that continues the previous sender's shows its time under the
// avatar while the pointer is on it.
TEST_F(TextMessageRow, AGroupedRowShowsItsTimeUnderTheAvatarOnHover) {
    Build(Record(L"gt1", L"first"));
    CTextMsgItemUI* second = Build(Record(L"gt2", L"second"));
    ASSERT_NE(second, nullptr);
    second->SetGroupedWithPrevious(true);
    host->Layout();
    auto merged = [second] {
        return dynamic_cast<DuiLib::CLabelUI*>(second->FindSubControl(L"lb_msgtime_merged"));
    };
    EXPECT_TRUE(!merged() || !merged()->IsVisible());
    second->HoverItem(true);
    host->Layout();
    ASSERT_NE(merged(), nullptr);
    EXPECT_TRUE(merged()->IsVisible());
    EXPECT_EQ(merged()->GetParent(), second->GetAvatar()->GetParent());
    if (second->GetAvatar()->IsVisible()) {
        EXPECT_GE(merged()->GetPos().top, second->GetAvatar()->GetPos().bottom);
    }
    const RECT column = second->GetAvatar()->GetParent()->GetPos();
    EXPECT_GE(merged()->GetPos().left, column.left);
    EXPECT_LE(merged()->GetPos().right, column.right);
    // The time alone: the header's time may carry the date too.
    const Text time(merged()->GetText().GetData());
    EXPECT_FALSE(time.IsEmpty());
    EXPECT_NE(Text(second->GetTimeLabel()->GetText().GetData()).Find(time.c_str()), nullptr);
    second->HoverItem(false);
    EXPECT_FALSE(merged()->IsVisible());
}

// Avatars show their initials in font 4 and report to the chat's avatar
// helper; a comment's avatar is compact: 24 x 24, initials in font 7, its
// column no wider than the avatar with its padding.
TEST_F(TextMessageRow, ACommentsAvatarIsCompact) {
    Held(L"av-root", 0, 0, 0);
    CTextMsgItemUI* root = Build(Held(L"av-root2", 0, 0, 0));
    CTextMsgItemUI* comment = Build(Held(L"av-c1", 0, 0, 0, sampleids::kChen, L"av-root"));
    ASSERT_TRUE(root && comment && root->GetAvatar() && comment->GetAvatar());
    CChatUIManager* chat = GetChatUIManagerImpl();
    ASSERT_NE(chat, nullptr);
    for (CTextMsgItemUI* row : {root, comment}) {
        EXPECT_EQ(4, row->GetAvatar()->m_iFont);
        EXPECT_EQ(static_cast<INewAvatarNotifyHandler*>(chat->avatarHelper), row->GetAvatar()->m_pNotifyHandler);
        row->ApplyListOptions(false, true, 0);
    }
    CNewAvatarUI* small = comment->GetAvatar();
    EXPECT_EQ(24, small->GetFixedWidth());
    EXPECT_EQ(24, small->GetFixedHeight());
    EXPECT_EQ(7, small->m_iFont);
    const RECT padding = small->GetPadding();
    EXPECT_EQ(24 + padding.left + padding.right, small->GetParent()->GetFixedWidth());
    EXPECT_EQ(36, root->GetAvatar()->GetFixedWidth());
    EXPECT_EQ(4, root->GetAvatar()->m_iFont);
}

// A message flagged for the host's message-info service asks it (session,
// server time in ms as text) and keeps its answer; others ask nothing.
TEST_F(TextMessageRow, FlaggedMessagesAskTheHostsMessageInfoService) {
    for (int flagged : {0, 1}) {
        const std::wstring id = L"hi" + std::to_wstring(flagged);
        Held(id.c_str(), 0, 0, 0);
        ns_qumo_messager::qMessageInfo* held = M().MessageRecord(sampleids::kBen, id.c_str());
        held->hostInfo = flagged;
        held->altId = (id + L"-alt").c_str();
        ChatMessageItem record;
        FillChatMessageItem(GetChatSessionService(), record, GetChatSessionService()->GetMessage(sampleids::kBen, id.c_str()));
        env.Log().Clear();
        CTextMsgItemUI* row = Build(record);
        ASSERT_NE(row, nullptr);
        const std::wstring asked = env.Log().ArgsOf("UnsupportedMessageService.RequestDisplayableForm");
        if (flagged) {
            Text time;
            time.Format(L"%lld", static_cast<long long>(row->GetServerTimeMs()));
            EXPECT_EQ(std::wstring(sampleids::kBen) + L"," + time.c_str(), asked);
            EXPECT_FALSE(row->GetHostInfoText().IsEmpty());
        } else {
            EXPECT_EQ(L"", asked);
            EXPECT_TRUE(row->GetHostInfoText().IsEmpty());
        }
    }
}

// In a piece of text between separators only its first link counts: a
// second link written against it stays plain text, also when a mention took
// the first.
TEST_F(TextMessageRow, OnlyTheFirstLinkOfAPieceIsFormatted) {
    //                                                  0         1         2
    //                                                  0123456789012345678901234567
    ChatMessageItem record = Record(L"fl1", L"https://a.test<http://b.test");
    CTextMsgItemUI* plain = Build(record);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(IsLinkAt(plain, 2));
    EXPECT_FALSE(IsLinkAt(plain, 18));
    record.messageId = L"fl2";
    record.mentions.push_back(Mention(sampleids::kChen, 0, 13, 1));
    CTextMsgItemUI* taken = Build(record);
    ASSERT_NE(taken, nullptr);
    EXPECT_FALSE(IsLinkAt(taken, 18));
}

// Emoji of the Unicode set drawn before their set loaded are drawn again
// when the row refreshes its reactions, until the set is there; a row
// without such emoji is not drawn again. (A body changed by hand shows
// whether the row drew it again.)
TEST_F(TextMessageRow, RefreshingReactionsDrawsEmojiAgainUntilTheirSetLoaded) {
    CEmojiHelper* helper = GetEmojiHelper();
    ASSERT_NE(helper, nullptr);
    ASSERT_EQ(helper->IsEmojiSetLoaded(), 0) << "the module starts without the emoji package";
    ASSERT_NE(helper->FindEmojiByText(L"\U0001F44D"), nullptr);
    CTextMsgItemUI* unicode = nullptr;
    CTextMsgItemUI* legacy = nullptr;
    BuildEmojiRows(L"ce", unicode, legacy);
    ASSERT_TRUE(unicode && legacy);
    EXPECT_TRUE(unicode->NeedsReactionImageReload());
    EXPECT_FALSE(legacy->NeedsReactionImageReload());
    auto refreshed = [](CTextMsgItemUI* row) {
        row->GetBodyEdit()->SetText(L"stale");
        row->RefreshReactions();
        return row->GetBodyEdit()->GetText() != L"stale";
    };
    EXPECT_TRUE(refreshed(unicode));
    EXPECT_FALSE(refreshed(legacy));
    EXPECT_TRUE(unicode->NeedsReactionImageReload()) << "the set is still missing";

    // The package arrives: its index and the emoji's picture (the resource
    // module's own).
    const std::wstring folder = helper->GetDataFolder().c_str();
    struct PackageFiles {
        std::wstring folder;
        ~PackageFiles() {
            for (const wchar_t* name : {L"emoji.json", L"emoji-categories.json", L"Emojis\\1f44d.png"})
                ::DeleteFileW((folder + name).c_str());
            ::RemoveDirectoryW((folder + L"Emojis").c_str());
        }
    } package{folder};
    auto write = [](const std::wstring& path, const void* bytes, DWORD size) {
        HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        const bool ok = file != INVALID_HANDLE_VALUE && ::WriteFile(file, bytes, size, &written, nullptr) && written == size;
        if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
        return ok;
    };
    const std::string index =
        R"({"1f44d":{"code_points":{"output":"1f44d","base":"1f44d"},"shortname":":thumbsup:","category":"people","order":1}})";
    const std::string categories = R"([{"category":"people","order":"1","category_label":"People"}])";
    HMODULE module = GetResourceModule();
    HRSRC picture = module ? ::FindResourceW(module, L"1f44d.png", L"QPEMOJIRES") : nullptr;
    HGLOBAL pictureData = picture ? ::LoadResource(module, picture) : nullptr;
    ASSERT_NE(pictureData, nullptr);
    ::CreateDirectoryW((folder + L"Emojis").c_str(), nullptr);
    ASSERT_TRUE(write(folder + L"emoji.json", index.data(), static_cast<DWORD>(index.size())));
    ASSERT_TRUE(write(folder + L"emoji-categories.json", categories.data(), static_cast<DWORD>(categories.size())));
    ASSERT_TRUE(write(folder + L"Emojis\\1f44d.png", ::LockResource(pictureData), ::SizeofResource(module, picture)));
    helper->StartLoadJobs();
    for (int i = 0; i < 5000 && !(helper->IsEmojiSetLoaded() && helper->AreImagesCached()); ++i) {
        tktest::Pump();
        ::Sleep(1);
    }
    ASSERT_TRUE(helper->IsEmojiSetLoaded() && helper->AreImagesCached());

    EXPECT_TRUE(refreshed(unicode));
    EXPECT_FALSE(unicode->NeedsReactionImageReload());
    EXPECT_EQ(L"ok \xFFFC", WithPictures(unicode->GetBodyEdit()));
    EXPECT_FALSE(refreshed(unicode)) << "drawn with its set: nothing left to draw again";
    EXPECT_FALSE(refreshed(legacy));
}

// A change of scale draws bodies with pictures, formatted runs or font
// styles again, their pictures at the new scale; a plain body is left as it
// is. (A body changed by hand shows whether the row drew it again.)
TEST_F(TextMessageRow, AScaleChangeDrawsStyledBodiesAgainAtTheNewScale) {
    CEmojiHelper* helper = GetEmojiHelper();
    ASSERT_NE(helper, nullptr);
    IEmojiItem* smile = helper->FindLegacyEmojiByShortcut(L":smile:");
    ASSERT_NE(smile, nullptr);
    Text smileCode;
    helper->GetLegacyEmojiText(smile->GetId(), smileCode);
    TPictureData image;
    ASSERT_TRUE(LoadEmojiPicture(smile, image));
    const int w = std::min(image.GetWidth(), 20), h = std::min(image.GetHeight(), 20);

    ChatMessageItem bold = Record(L"ds3", L"bold words");
    bold.fontStyles[1].push_back({0, 4});
    struct Case {
        ChatMessageItem record;
        bool drawnAgain;
    };
    const Case cases[] = {
        {Record(L"ds1", (L"ok " + smileCode).c_str()), true},
        {Record(L"ds2", L"see https://x.example"), true},
        {bold, true},
        {Record(L"ds4", L"plain words"), false},
    };
    std::vector<CTextMsgItemUI*> rows;
    for (const Case& c : cases) {
        rows.push_back(Build(c.record));
        ASSERT_NE(rows.back(), nullptr) << c.record.messageId.c_str();
    }
    EXPECT_EQ(emojitest::PictureSize(rows[0]->GetBodyEdit(), 3).cx, w);
    for (CTextMsgItemUI* row : rows) row->GetBodyEdit()->SetText(L"stale");

    host->pm.SetScaleFactor(150);
    host->Layout();
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(cases[i].drawnAgain, rows[i]->GetBodyEdit()->GetText() != L"stale") << cases[i].record.messageId.c_str();
    EXPECT_EQ(L"ok \xFFFC", WithPictures(rows[0]->GetBodyEdit()));
    const SIZE scaled = emojitest::PictureSize(rows[0]->GetBodyEdit(), 3);
    EXPECT_EQ(scaled.cx, MulDiv(w, 150, 100));
    EXPECT_EQ(scaled.cy, MulDiv(h, 150, 100) + MulDiv(3, 150, 100));
}

// An emoji picture in a line of text stands on the line as a letter does:
// its bottom on the text's baseline, at 100 % and at 150 %.
TEST_F(TextMessageRow, AnEmojiInTextStandsOnTheBaseline) {
    CEmojiHelper* helper = GetEmojiHelper();
    IEmojiItem* smile = helper ? helper->FindLegacyEmojiByShortcut(L":smile:") : nullptr;
    ASSERT_NE(smile, nullptr);
    Text smileCode;
    helper->GetLegacyEmojiText(smile->GetId(), smileCode);
    for (const UINT scale : {100u, 150u}) {
        host->pm.SetScaleFactor(scale);
        CTextMsgItemUI* row = Build(Record((L"eb" + std::to_wstring(scale)).c_str(), (L"xx " + smileCode + L" xx").c_str()));
        ASSERT_NE(row, nullptr);
        host->Layout();
        list->EnsureVisible(list->GetItemIndex(row));
        host->Layout();
        DuiLib::CRichEditUI* body = row->GetBodyEdit();
        ASSERT_EQ(L"xx \xFFFC xx", WithPictures(body));
        emojitest::DrawnBottoms at;
        host->PaintOffscreen(500, 400, [&](HDC dc) { at = emojitest::BottomsOnTheLine(dc, body, 0, 2, 3); });
        ASSERT_GE(at.textBottom, 0) << scale;
        ASSERT_GE(at.pictureBottom, 0) << scale;
        // Within the emoji art's own clear margin (a pixel, more when scaled).
        EXPECT_NEAR(at.pictureBottom, at.textBottom, 2) << scale << " %: the picture's bottom against the baseline";
    }
}

// A change of the system colours draws a body with links again in the
// colours of the mode now on.
TEST_F(TextMessageRow, SystemColourChangesRedrawTheLinks) {
    CTextMsgItemUI* row = Build(Record(L"sc1", L"see https://x.example"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(COLORREF(0x00CE630C), FormatAt(row, 8).crTextColor);
    DuiLib::CHighContrastStateProvider::ForceHighContrast(1);
    row->OnSysColorChanged();
    EXPECT_EQ(DuiLib::CHighContrast::RgbFromAbgr(DuiLib::HighContrastGetColor(8)), FormatAt(row, 8).crTextColor);
    DuiLib::CHighContrastStateProvider::ForceHighContrast(0);
    row->OnSysColorChanged();
    EXPECT_EQ(COLORREF(0x00CE630C), FormatAt(row, 8).crTextColor);
}
