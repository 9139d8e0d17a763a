// App-template rows in a real list window: the host's template read into
// head lines, sub-bodies and element controls, the back end's answers, and
// what a template whose getters fail or answer null shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/messages/list/CChatMessageListHelper.h"
#include "chat/messages/template/CAppTemplateAttachmentOverallItem.h"
#include "chat/messages/template/CAppTemplateContentItem.h"
#include "chat/messages/template/CAppTemplateDropdownItem.h"
#include "chat/messages/template/CAppTemplateMsgItemUI.h"
#include "chat/messages/template/CAppTemplateSubBody.h"
#include "chat/messages/renderers/TextBodyLimit.h"
#include "chat/messages/tests/MessageListWindowFixture.h"
#include "chat/messages/tests/MessageMenuFixture.h"
#include "chat/messages/tests/TemplateTextFixture.h"
#include "chat/page/AsyncShellRequest.h"
#include "chat/page/CChatProfileCardWnd.h"
#include "container/CHVWndContainer.h"
#include "core/tests/RecordingShell.h"
#include "chat/messages/list/MessageMenuRules.h"
#include "chat/messages/items/IMessageContextMenuSink.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "host/HostAppTemplates.h"
#include "richedit/CMarkdownUIRichEdit.h"
#include "chat/services/CChatFileTransferManager.h"
#include "chat/services/tests/RichEditPictures.h"
#include "windows/CAutoCloseTooltipWithXWnd.h"
#include "windows/CNewTipXWndMgr.h"

namespace chattest {
namespace {

using ns_qumo_messager::TemplateSelectAnswer;
using ns_qumo_messager::TemplateSelectRequest;

const wchar_t kMsg[] = L"app-template-1";

// Element of the JSON the host reads a template from.
std::string SubBody(const std::string& elements, const std::string& extra = "") {
    return R"({"type": 0, "elements": [)" + elements + "]" + (extra.empty() ? "" : ", " + extra) + "}";
}
const std::string kMessage = R"({"type": 1, "text": "Deploy finished", "elementId": "m1"})";
const std::string kAttachment = R"({"type": 4, "url": "https://files.kovrano.test/a", "size": 10})";
const std::string kField = R"({"type": 3, "elementId": "f1", "fields": [{"key": "Owner", "value": "Ben"}]})";

class AppTemplateRows : public MessageListWindowFixture {
protected:
    void SetUp() override {
        MessageListWindowFixture::SetUp();
        helper.reset(new CChatMessageListHelper);
        helper->Attach(list, kBen, nullptr);
        helper->SetAddMessageHandler(&handler);
        helper->SetPaintManager(&host->pm);
        handler.menuSink = &menuSink;
    }
    void TearDown() override {
        helper.reset();
        MessageListWindowFixture::TearDown();
    }
    CAddMessageHandler& Handler() override { return handler; }
    HostAppTemplates& Templates() { return env.App().AppTemplates(); }

    // An app-template message from Ben with the template `json`.
    void Hold(const std::string& json, const wchar_t* id = kMsg, const wchar_t* body = L"App notice") {
        ns_qumo_messager::qMessageInfo m;
        m.id = id;
        m.sessionId = kBen;
        m.senderJid = kBen;
        m.time = Now() - 600;
        m.type = 14;
        m.body = body;
        M().AddIncomingMessage(m);
        Templates().SetTemplate(id, json);
    }
    CMessageItemBase* BuildRow(const wchar_t* id = kMsg) {
        ChatMessageItem record;
        GetChatSessionService()->GetMessageItem(kBen, id, record);
        CMessageItemBase* row = handler.AddMessage(record, list, false);
        host->Layout();
        return row;
    }
    // Each call holds a message of its own.
    CAppTemplateMsgItemUI* Build(const std::string& json) {
        const std::wstring id = std::wstring(kMsg) + L"-" + std::to_wstring(++built);
        Hold(json, id.c_str());
        return dynamic_cast<CAppTemplateMsgItemUI*>(BuildRow(id.c_str()));
    }
    static std::vector<int> Kinds(CAppTemplateSubBody* subBody) {
        std::vector<int> kinds;
        for (int i = 0; subBody && i < subBody->ElementCount(); ++i)
            kinds.push_back(subBody->ElementAt(i) ? subBody->ElementAt(i)->m_elementKind : -1);
        return kinds;
    }
    // The attachment counts of the headers of a sub-body, in order.
    static std::vector<int> HeaderCounts(CAppTemplateSubBody* subBody) {
        std::vector<int> counts;
        for (int i = 0; subBody && i < subBody->ElementCount(); ++i)
            if (auto* header = dynamic_cast<CAppTemplateAttachmentOverallItem*>(subBody->ElementAt(i)))
                counts.push_back(header->GetAttachmentCount());
        return counts;
    }

    // Records what the rows ask of their owner's menu sink.
    class MenuSink : public IMessageContextMenuSink {
    public:
        bool PrepareContextMenu() override { return prepare; }
        int ShowContextMenu(const Text& sessionId, const Text& messageId, int itemKind, DuiLib::CControlUI* item,
                            const Text&, int menuKind, DuiLib::CControlUI*, int) override {
            shown.push_back(std::wstring(sessionId.c_str()) + L"|" + messageId.c_str() + L"|" +
                            std::to_wstring(itemKind) + L"|" + std::to_wstring(menuKind));
            shownItem = item;
            return 1;
        }
        int CountContextMenuItems(const Text&, const Text&, int itemKind, DuiLib::CControlUI*, const Text&,
                                  int) override {
            return itemKind == 13 ? 3 : 0;
        }
        void OnItemHoverEnter(DuiLib::CControlUI* item) override { hovers.push_back(item ? L"enter" : L"?"); }
        void OnItemHoverLeave(DuiLib::CControlUI* item) override { hovers.push_back(item ? L"leave" : L"?"); }
        std::vector<std::wstring> hovers;
        bool prepare = true;
        std::vector<std::wstring> shown;
        DuiLib::CControlUI* shownItem = nullptr;
    };

    CAddMessageHandler handler;
    std::unique_ptr<CChatMessageListHelper> helper;
    MenuSink menuSink;
    int built = 0;
};

TEST_F(AppTemplateRows, SubBodiesGetTheirElementsInOrderWithOneHeaderPerRunOfAttachments) {
    struct Case {
        const char* name;
        std::string elements;
        std::vector<int> kinds;
        std::vector<int> headerCounts;
    };
    const Case cases[] = {
        {"three attachments share one header", kAttachment + "," + kAttachment + "," + kAttachment, {4, 5, 5, 5}, {3}},
        {"a message starts a new run", kAttachment + "," + kMessage + "," + kAttachment + "," + kAttachment,
         {4, 5, 2, 4, 5, 5}, {1, 2}},
        {"a null field is passed over",
         R"({"type": 3, "elementId": "f", "fields": [{"key": "A", "value": "1"}, null, {"key": "B", "value": "2"}]})",
         {3, 3}, {}},
        {"select and actions", R"({"type": 2, "elementId": "s"}, {"type": 5, "elementId": "a", "actions": []})",
         {7, 6}, {}},
        {"an unsupported element shows its fallback line",
         R"({"type": 1, "text": "x", "supported": 0, "fallback": "Update to see this"})", {1}, {}},
        {"an empty message text, an unknown type and a null element add nothing",
         R"({"type": 1, "text": ""}, {"type": 7}, null, )" + kMessage, {2}, {}},
        {"a footer ends the sub-body", kMessage, {2, 8}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string footer = std::string(c.name) == "a footer ends the sub-body"
                                       ? R"("footer": {"text": "Deploy bot", "time": 1700000000000})"
                                       : "";
        CAppTemplateMsgItemUI* row = Build(R"({"body": [)" + SubBody(c.elements, footer) + "]}");
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->GetSubBodyCount(), 1);
        EXPECT_EQ(Kinds(row->GetSubBody(0)), c.kinds);
        EXPECT_EQ(HeaderCounts(row->GetSubBody(0)), c.headerCounts);
    }
}


TEST_F(AppTemplateRows, SideBarsAndPaddingFollowTheShapeOfTheBody) {
    struct Case {
        const char* name;
        std::string json;
        int subBodies;
        bool bodyBar;              // one bar for the whole body
        bool subBodyBars;          // each sub-body shows its own
        RECT padding;              // of the first sub-body
        const wchar_t* barColor;   // the row's side-bar colour
    };
    const std::string two = SubBody(kMessage) + "," + SubBody(kField, R"("sideBarColor": "#445566")");
    const Case cases[] = {
        {"two sub-bodies, each its bar", R"({"sideBar": {"perSubBody": 1, "color": "#112233"}, "body": [)" + two + "]}",
         2, false, true, {0, 4, 0, 4}, L"#112233"},
        {"no side-bar object keeps the default per sub-body", R"({"body": [)" + two + "]}", 2, false, true,
         {0, 4, 0, 4}, L"#0E71EB"},
        {"one sub-body has no padding", R"({"sideBar": {"perSubBody": 1, "color": "#112233"}, "body": [)" +
                                            SubBody(kMessage) + "]}",
         1, false, true, {0, 0, 0, 0}, L"#112233"},
        {"one bar for the whole body", R"({"sideBar": {"perSubBody": 0, "color": "#112233"}, "body": [)" + two + "]}",
         2, true, false, {0, 4, 0, 4}, L"#112233"},
        {"plain elements among sub-bodies make one section with one bar",
         R"({"sideBar": {"perSubBody": 1, "color": "#112233"}, "body": [)" + kMessage + "," + SubBody(kField) + "]}",
         1, true, false, {0, 0, 0, 0}, L"#112233"},
        {"a colour that is none keeps the default", R"({"sideBar": {"perSubBody": 0, "color": "#GGG"}, "body": [)" +
                                                        two + "]}",
         2, true, false, {0, 4, 0, 4}, L"#0E71EB"},
        {"an empty colour keeps the default", R"({"sideBar": {"perSubBody": 1, "color": ""}, "body": [)" + two + "]}",
         2, false, true, {0, 4, 0, 4}, L"#0E71EB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAppTemplateMsgItemUI* row = Build(c.json);
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->GetSubBodyCount(), c.subBodies);
        EXPECT_EQ(row->GetBodySideBar()->IsVisible(), c.bodyBar);
        EXPECT_STREQ(row->GetSideBarColor().c_str(), c.barColor);
        const RECT padding = row->GetSubBody(0)->GetPadding();
        EXPECT_EQ(std::vector<long>({padding.left, padding.top, padding.right, padding.bottom}),
                  std::vector<long>({c.padding.left, c.padding.top, c.padding.right, c.padding.bottom}));
        for (int i = 0; i < row->GetSubBodyCount(); ++i)
            EXPECT_EQ(row->GetSubBody(i)->GetSideBar()->IsVisible(), c.subBodyBars) << "sub-body " << i;
        if (c.bodyBar) EXPECT_EQ(row->GetBodySideBar()->GetBkColor(), ParseArgbColor(c.barColor));
    }
}

TEST_F(AppTemplateRows, ASubBodyWithItsOwnColourDrawsItsBarInIt) {
    CAppTemplateMsgItemUI* row = Build(R"({"sideBar": {"perSubBody": 1, "color": "#112233"}, "body": [)" +
                                       SubBody(kMessage) + "," + SubBody(kMessage, R"("sideBarColor": "#445566")") +
                                       "]}");
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->GetSubBodyCount(), 2);
    EXPECT_EQ(row->GetSubBody(0)->GetSideBar()->GetBkColor(), ParseArgbColor(L"#112233"));
    EXPECT_EQ(row->GetSubBody(1)->GetSideBar()->GetBkColor(), ParseArgbColor(L"#445566"));
}

TEST_F(AppTemplateRows, FootersAndUnsupportedSubBodiesShowTheirFallbackLines) {
    struct Case {
        const char* name;
        std::string subBody;
        std::vector<int> kinds;
        int lastContentType;  // of the last element when it is a content item, else 0
        const wchar_t* lastText;
    };
    const Case cases[] = {
        {"a footer with no icon, text or time is none", SubBody(kMessage, R"("footer": {"time": 0})"), {2}, 3, L""},
        {"a negative footer time is no footer", SubBody(kMessage, R"("footer": {"time": -5})"), {2}, 3, L""},
        {"an icon alone makes a footer", SubBody(kMessage, R"("footer": {"iconUrl": "https://kovrano.test/i.png"})"),
         {2, 8}, 0, L""},
        {"an unsupported footer shows its fallback as a secondary line",
         SubBody(kMessage, R"("footer": {"text": "Bot", "supported": 0, "fallback": "Footer needs an update"})"),
         {2, 1}, 2, L"Footer needs an update"},
        {"an unsupported sub-body shows only its fallback",
         SubBody(kMessage + "," + kField, R"("supported": 0, "fallback": "Card needs an update")"), {1}, 1,
         L"Card needs an update"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAppTemplateMsgItemUI* row = Build(R"({"body": [)" + c.subBody + "]}");
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->GetSubBodyCount(), 1);
        CAppTemplateSubBody* subBody = row->GetSubBody(0);
        EXPECT_EQ(Kinds(subBody), c.kinds);
        auto* last = dynamic_cast<CAppTemplateContentItem*>(subBody->ElementAt(subBody->ElementCount() - 1));
        if (c.lastContentType == 1 || c.lastContentType == 2) {
            ASSERT_NE(last, nullptr);
            EXPECT_EQ(last->m_contentType, c.lastContentType);
            EXPECT_STREQ(last->m_valueText.c_str(), c.lastText);
        }
    }
}

TEST_F(AppTemplateRows, TheContentsStartFlushAboveAFieldAndFourPixelsDownOtherwise) {
    const struct {
        std::string first;
        long top;
    } cases[] = {{kField, 0}, {kMessage, 4}, {kAttachment, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        CAppTemplateMsgItemUI* row = Build(R"({"body": [)" + SubBody(c.first + "," + kMessage) + "]}");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetSubBody(0)->GetContents()->GetInset().top, c.top);
    }
}

TEST_F(AppTemplateRows, HeadLinesShowWhatTheTemplateGivesAndHideWhatItCannot) {
    struct Case {
        const char* name;
        std::string head;
        bool headShown;
        const wchar_t* headText;
        bool subHeadShown;
    };
    const Case cases[] = {
        {"plain text", R"({"text": "Release 4.2 is out"})", true, L"Release 4.2 is out", false},
        {"empty plain text", R"({"text": ""})", false, L"", false},
        {"rich text without runs shows its source",
         R"({"markdown": 1, "markdownText": "Build *green*", "style": {"color": "#0C63CE", "bold": 1}})", true,
         L"Build *green*", false},
        {"rich text whose read fails is hidden even with a plain text",
         R"({"markdown": 1, "text": "plain", "fail": ["GetMarkdownText"]})", false, L"", false},
        {"empty rich text", R"({"markdown": 1, "markdownText": ""})", false, L"", false},
        {"a sub-head under the head", R"({"text": "Head", "subHead": {"text": "Second line"}})", true, L"Head", true},
        {"a sub-head the head does not hand out", R"({"text": "Head", "subHead": {"text": "x"}, "null": ["GetSubHead"]})",
         true, L"Head", false},
        {"a plain text whose read fails", R"({"text": "x", "fail": ["GetText"]})", false, L"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAppTemplateMsgItemUI* row = Build(R"({"head": )" + c.head + R"(, "body": [)" + SubBody(kMessage) + "]}");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetHeadEdit()->IsVisible(), c.headShown);
        if (c.headShown) EXPECT_STREQ(row->GetHeadEdit()->GetText().GetData(), c.headText);
        EXPECT_EQ(row->GetSubHeadEdit()->IsVisible(), c.subHeadShown);
    }
}

TEST_F(AppTemplateRows, TemplatesWhoseGettersFailOrAnswerNullShowWhatIsLeft) {
    struct Case {
        const char* name;
        std::string json;
        bool bodyShown;
        int subBodies;
    };
    const Case cases[] = {
        {"no head and no body", "{}", false, 0},
        {"a body the template does not hand out", R"({"body": [)" + SubBody(kMessage) + R"(], "null": ["GetBody"]})",
         false, 0},
        {"an empty body", R"({"body": []})", false, 0},
        {"a body whose elements cannot be read", R"({"body": [)" + SubBody(kMessage) +
                                                     R"(], "fail": ["Body.GetElements"]})",
         false, 0},
        {"only null elements", R"({"body": [null, null]})", true, 0},
        {"a sub-body whose elements cannot be read", R"({"body": [)" + SubBody(kMessage, R"("fail": ["GetElements"])") +
                                                         "]}",
         true, 0},
        {"a side bar the template does not hand out", R"({"sideBar": {"perSubBody": 0}, "null": ["GetSideBar"], "body": [)" +
                                                          SubBody(kMessage) + "]}",
         true, 1},
        {"footer getters that all fail", R"({"body": [)" +
             SubBody(kMessage, R"("footer": {"text": "x"}, "fail": ["GetFooterText", "GetFooterIconUrl", "GetFooterTime", "GetFooterFallbackText", "GetSideBarColor"])") +
             "]}",
         true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAppTemplateMsgItemUI* row = Build(c.json);
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(row->GetHeadEdit()->IsVisible());
        EXPECT_EQ(row->GetBodyContainer()->IsVisible(), c.bodyShown);
        EXPECT_EQ(row->GetSubBodyCount(), c.subBodies);
    }
    // The last one's footer had nothing left to show.
    EXPECT_EQ(Kinds(dynamic_cast<CAppTemplateMsgItemUI*>(helper->FindMessageItem(
                  (std::wstring(kMsg) + L"-" + std::to_wstring(built)).c_str()))->GetSubBody(0)),
              std::vector<int>({2}));
}

TEST_F(AppTemplateRows, WithoutTheServiceOrATemplateTheRowShowsItsHeaderOnly) {
    Hold(R"({"head": {"text": "Hi"}, "body": [)" + SubBody(kMessage) + "]}", L"no-service");
    env.App().SetServiceAvailable(HostService::CommonAppService, false);
    auto* row = dynamic_cast<CAppTemplateMsgItemUI*>(BuildRow(L"no-service"));
    env.App().SetServiceAvailable(HostService::CommonAppService, true);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->GetHeadEdit()->IsVisible());
    EXPECT_EQ(row->GetSubBodyCount(), 0);

    Hold("not json at all", L"bad-json");
    row = dynamic_cast<CAppTemplateMsgItemUI*>(BuildRow(L"bad-json"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetSubBodyCount(), 0);
}

TEST_F(AppTemplateRows, ATemplateTheClientCannotShowOrAMessageWithoutBodyBecomesAText) {
    Hold(R"({"needsNewerClient": 1, "body": [)" + SubBody(kMessage) + "]}", L"too-new");
    M().MessageRecord(kBen, L"too-new")->appUnsupported = 1;
    auto* text = dynamic_cast<CTextMsgItemUI*>(BuildRow(L"too-new"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(helper->FindMessageItem(L"too-new"), text);
    EXPECT_NE(std::wstring(text->GetAccessibleText().c_str()).find(L"sent a new notification"), std::wstring::npos);
    EXPECT_NE(std::wstring(text->GetAccessibleText().c_str()).find(L"Ben"), std::wstring::npos);

    Hold(R"({"body": [)" + SubBody(kMessage) + "]}", L"no-body", L"");
    EXPECT_NE(dynamic_cast<CTextMsgItemUI*>(BuildRow(L"no-body")), nullptr);
    EXPECT_EQ(list->GetItemIndex(helper->FindMessageItem(L"no-body")) >= 0, true);
}

TEST_F(AppTemplateRows, TheRowAsksItsOwnersMenuAsKindThirteen) {
    CAppTemplateMsgItemUI* row = Build(R"({"body": [)" + SubBody(kMessage) + "]}");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetItemKind(), 13);
    EXPECT_EQ(row->GetContextMenuItemCount(0), 3);
    row->ShowContextMenu(1);
    menuSink.prepare = false;
    row->ShowContextMenu(0);
    ASSERT_EQ(menuSink.shown.size(), 1u);
    EXPECT_EQ(menuSink.shown[0], std::wstring(kBen) + L"|" + row->GetMessageId().c_str() + L"|13|1");
    EXPECT_EQ(menuSink.shownItem, row);
}

TEST_F(AppTemplateRows, TheRowIsBuiltOutOfTheKeyboardsWayAndLetsItInOnRequest) {
    CAppTemplateMsgItemUI* row = Build(R"({"body": [)" + SubBody(kMessage) + "]}");
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->GetAppIcon(), nullptr);
    EXPECT_FALSE(row->GetAppIcon()->IsKeyboardEnabled());
    row->SetKeyboardNavigable(true);
    EXPECT_TRUE(row->GetAppIcon()->IsKeyboardEnabled());
    EXPECT_FALSE(row->HasFocusWithin());
}

TEST_F(AppTemplateRows, TheAccessibleTextReadsTheHeaderTheHeadLinesAndTheSubBodies) {
    CAppTemplateMsgItemUI* row = Build(R"({"head": {"text": "Release", "subHead": {"text": "Today"}}, "body": [)" +
                                       SubBody(R"({"type": 1, "text": "x", "supported": 0, "fallback": "Old"})") + "]}");
    ASSERT_NE(row, nullptr);
    const std::wstring text = row->GetAccessibleText().c_str();
    const std::wstring sender = row->GetSenderLabel()->GetText().GetData();
    EXPECT_EQ(text.find(sender + L" "), 0u) << text;
    EXPECT_NE(text.find(L"\r\nRelease\r\nToday\r\n"), std::wstring::npos) << text;
    EXPECT_STREQ(row->GetAccDisplayName().GetData(), text.c_str());
}

TEST_F(AppTemplateRows, EditAndSelectAnswersFindOnlyEditableElementsOfTheirIdAndKey) {
    CAppTemplateMsgItemUI* row = Build(R"({"body": [)" + SubBody(kMessage + "," + kField + "," + kField +
                                                                   R"(, {"type": 2, "elementId": "s1"})") +
                                       "]}");
    ASSERT_NE(row, nullptr);
    CAppTemplateSubBody* subBody = row->GetSubBody(0);
    ASSERT_EQ(Kinds(subBody), std::vector<int>({2, 3, 3, 7}));
    auto* message = dynamic_cast<CAppTemplateContentItem*>(subBody->ElementAt(0));
    auto* owner = dynamic_cast<CAppTemplateContentItem*>(subBody->ElementAt(1));
    auto* second = dynamic_cast<CAppTemplateContentItem*>(subBody->ElementAt(2));
    auto* select = dynamic_cast<CAppTemplateDropdownItem*>(subBody->ElementAt(3));
    // What the element controls learn from their back-end objects.
    message->m_editable = 1;
    owner->m_receivedKey = L"Owner";
    second->m_receivedKey = L"Owner";
    second->m_editable = 1;
    select->m_elementId = L"s1";
    EXPECT_EQ(message->m_elementId, Text(L"m1"));
    EXPECT_EQ(owner->m_elementId, Text(L"f1"));
    const struct {
        const wchar_t* elementId;
        const wchar_t* key;
        CAppTemplateContentItem* found;
    } cases[] = {
        {L"m1", L"", message},    // an empty key finds the message element
        {L"f1", L"", nullptr},    // ... never a field
        {L"f1", L"Owner", second},  // the first editable field of that key
        {L"f1", L"owner", nullptr},  // keys compare exactly
        {L"M1", L"", nullptr},
        {L"m1", L"Owner", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(subBody->FindFieldElement(c.elementId, c.key), c.found) << c.elementId << "/" << c.key;
    EXPECT_EQ(subBody->FindSelectElement(L"s1"), select);
    EXPECT_EQ(subBody->FindSelectElement(L"S1"), nullptr);
}

TEST_F(AppTemplateRows, ASelectWithNeitherTitleNorChoiceCopiesAsNothing) {
    CAppTemplateMsgItemUI* row = Build(R"({"body": [)" + SubBody(R"({"type": 2, "elementId": "s1"})") + "]}");
    ASSERT_NE(row, nullptr);
    Text copy = L"stale";
    row->GetSubBody(0)->GetCopyText(copy);
    EXPECT_TRUE(copy.IsEmpty());
}

TEST_F(AppTemplateRows, TheHostRecordsSubmissionsAndAnswersSelectionsThroughTheTemplateCallback) {
    Hold(R"({"body": [)" + SubBody(R"({"type": 2, "elementId": "s1", "selected": [{"text": "A", "value": "a"}]})") +
         "]}");
    ASSERT_NE(Templates().GetMessageTemplate(kBen, kMsg), nullptr);
    // The answer lives only during the event: keep a copy.
    struct Answers : INotifcationHandler {
        Answers() { CNotificationCenter::GetInstance().Subscribe(NotifyCode::TemplateSelectAnswer, this); }
        ~Answers() override { CNotificationCenter::GetInstance().Unsubscribe(this); }
        void OnNotification(NotifyCode, UINT_PTR data, INT_PTR value) override {
            seen.push_back({*reinterpret_cast<const TemplateSelectAnswer*>(data), value});
        }
        std::vector<std::pair<TemplateSelectAnswer, INT_PTR>> seen;
    } log;
    TemplateSelectRequest request{kBen, kMsg, L"s1", L"", {{L"B", L"b"}}};
    ASSERT_EQ(Templates().SubmitSelectAction(request), 1);
    EXPECT_STREQ(request.requestId.c_str(), L"select-1");
    ASSERT_EQ(Templates().SelectRequests().size(), 1u);
    EXPECT_FALSE(Templates().AnswerSelect(L"select-9", true));
    ASSERT_TRUE(Templates().AnswerSelect(L"select-1", true));
    ASSERT_EQ(log.seen.size(), 1u);
    EXPECT_EQ(log.seen[0].second, 1);
    const TemplateSelectAnswer* answer = &log.seen[0].first;
    EXPECT_STREQ(answer->requestId.c_str(), L"select-1");
    ASSERT_EQ(answer->selected.size(), 1u);
    EXPECT_STREQ(answer->selected[0].value.c_str(), L"b");
    EXPECT_TRUE(Templates().SelectRequests().empty());

    Templates().acceptSelect = 0;
    TemplateSelectRequest refused{kBen, kMsg, L"s1", L"", {{L"C", L"c"}}};
    EXPECT_EQ(Templates().SubmitSelectAction(refused), 0);
    EXPECT_TRUE(refused.requestId.IsEmpty());
    EXPECT_EQ(env.Log().Count("CommonApp.SubmitSelectAction"), 2);
}

TEST_F(AppTemplateRows, TheSampleReleaseCardShowsEveryPartOfATemplate) {
    const HostSampleData sample = HostSampleData::ShippedFile(L"host-sample.json", Now());
    ASSERT_EQ(sample.appTemplates.count(L"app-release-card"), 1u);
    // Its pictures are delivered from the fixture files.
    ASSERT_EQ(sample.webFiles.count(L"https://files.kovrano.test/previews/release-4.2.png"), 1u);
    EXPECT_NE(::GetFileAttributesW(sample.webFiles.at(L"https://files.kovrano.test/previews/release-4.2.png").c_str()),
              INVALID_FILE_ATTRIBUTES);
    CAppTemplateMsgItemUI* row = Build(sample.appTemplates.at(L"app-release-card"));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->GetHeadEdit()->IsVisible());
    EXPECT_TRUE(row->GetSubHeadEdit()->IsVisible());
    ASSERT_EQ(row->GetHeadImages().size(), 1u);
    EXPECT_STREQ(row->GetHeadImages()[0].data.GetData(), L"https://kovrano.test/badges/build.png");
    EXPECT_NE(std::wstring(row->GetAccessibleText().c_str()).find(L"[build badge]"), std::wstring::npos);
    ASSERT_EQ(row->GetSubBodyCount(), 2);
    EXPECT_EQ(Kinds(row->GetSubBody(0)), std::vector<int>({2, 3, 3, 3, 7, 7, 8}));
    EXPECT_EQ(Kinds(row->GetSubBody(1)), std::vector<int>({4, 5, 5, 6, 8}));
    EXPECT_EQ(HeaderCounts(row->GetSubBody(1)), std::vector<int>({2}));
    EXPECT_FALSE(row->GetBodySideBar()->IsVisible());
    EXPECT_EQ(row->GetSubBody(0)->GetSideBar()->GetBkColor(), ParseArgbColor(L"#2DA44E"));
    // The short fields share rows.
    EXPECT_TRUE(dynamic_cast<CAppTemplateContentItem*>(row->GetSubBody(0)->ElementAt(1))->columnCell);
}

TEST_F(AppTemplateRows, ThePointerOnTheRowTellsTheOwnerOnceOnEnteringAndOnceOnLeaving) {
    CAppTemplateMsgItemUI* row = Build(R"({"head": {"text": "Release"}, "body": [)" + SubBody(kMessage) + "]}");
    ASSERT_NE(row, nullptr);
    host->Layout();
    const RECT rc = row->GetPos();
    ASSERT_GT(rc.bottom, rc.top);
    host->MouseMove(POINT{rc.left + 40, rc.top + 5});
    host->MouseMove(POINT{rc.left + 60, rc.top + 6});
    host->MouseMove(POINT{rc.left + 40, 399});
    if (rc.bottom >= 399) host->Send(WM_MOUSELEAVE);
    EXPECT_EQ(menuSink.hovers, std::vector<std::wstring>({L"enter", L"leave"}));
}

TEST_F(AppTemplateRows, ARefusedActionTellsTheUserWhichSenderRefusedIt) {
    CAppTemplateMsgItemUI* row = Build(R"({"body": [)" + SubBody(kMessage) + "]}");
    ASSERT_NE(row, nullptr);
    CAppTemplateElementBase* element = row->GetSubBody(0)->ElementAt(0);
    ASSERT_NE(element, nullptr);
    const size_t before = CNewTipXWndMgr::GetInstance().GetShownTips().size();
    element->ShowActionFailedNotice();
    const auto& tips = CNewTipXWndMgr::GetInstance().GetShownTips();
    ASSERT_EQ(tips.size(), before + 1);
    EXPECT_NE(std::wstring(tips.back()->GetTipText().c_str()).find(kBen), std::wstring::npos);
    // A message the messenger does not hold: nothing.
    element->m_messageId = L"gone";
    element->ShowActionFailedNotice();
    EXPECT_EQ(CNewTipXWndMgr::GetInstance().GetShownTips().size(), before + 1);
}

TEST_F(AppTemplateRows, AHeadPictureUsedInThreePlacesIsDownloadedOnceAndShownInEach) {
    const wchar_t kBadge[] = L"https://kovrano.test/badges/tb-build.png";
    M().chat.webFiles[kBadge] = vqtest::ExeDir() + L"host-data\\photo.png";
    const std::string run = R"({"text": "", "imageUrl": "https://kovrano.test/badges/tb-build.png", "imageText": "[b]"})";
    // The sub-head shows it too.
    CAppTemplateMsgItemUI* row = Build(R"({"head": {"markdown": 1, "markdownText": "x", "runs": [{"text": "Build "}, )" +
                                       run + R"(, {"text": " and "}, )" + run +
                                       R"(], "subHead": {"markdown": 1, "markdownText": "x", "runs": [)" + run +
                                       R"(]}}, "body": [)" + SubBody(kMessage) + "]}");
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->GetHeadImages().size(), 2u);
    ASSERT_EQ(row->GetSubHeadImages().size(), 1u);
    const long first = row->GetHeadImages()[0].start, second = row->GetHeadImages()[1].start;
    const SIZE placeholder = emojitest::PictureSize(row->GetHeadEdit(), first);
    EXPECT_GT(placeholder.cx, 0);
    EXPECT_EQ(env.Log().Count("Messenger.StartWebDownload"), 1);
    Later(100);
    timers.Advance(100);
    const SIZE a = emojitest::PictureSize(row->GetHeadEdit(), first);
    const SIZE b = emojitest::PictureSize(row->GetHeadEdit(), second);
    // The photo (320 x 180) stands in the text 16 high.
    EXPECT_EQ(a.cy, 16);
    EXPECT_GT(a.cx, placeholder.cx);
    EXPECT_EQ(b.cx, a.cx);
    EXPECT_EQ(b.cy, a.cy);
    // Alone on the sub-head's line it keeps its size (under 360 wide).
    const SIZE c = emojitest::PictureSize(row->GetSubHeadEdit(), row->GetSubHeadImages()[0].start);
    EXPECT_EQ(c.cx, 320);
    EXPECT_EQ(c.cy, 180);
    GetChatFileTransferManager()->downloads.ClearAll();
}

TEST_F(AppTemplateRows, ARowGoneBeforeItsPicturesArriveIsNotCalledBack) {
    M().chat.webFiles[L"https://kovrano.test/badges/late.png"] = vqtest::ExeDir() + L"host-data\\photo.png";
    CAppTemplateMsgItemUI* row = Build(
        R"({"head": {"markdown": 1, "markdownText": "x", "runs": [{"text": "", "imageUrl": "https://kovrano.test/badges/late.png"}]}, "body": [)" +
        SubBody(kMessage) + "]}");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(handler.RemoveItem(list, row));
    timers.Advance(100);  // the download ends with nobody waiting
    EXPECT_EQ(env.Log().Count("Event.WebDownloadFinished"), 1);
    GetChatFileTransferManager()->downloads.ClearAll();
}

TEST_F(AppTemplateRows, AChangedTemplateIsShownByANewRowAndARemovedOneTakesItsRowAway) {
    Hold(R"({"body": [)" + SubBody(kMessage) + "]}", L"changing");
    ASSERT_NE(BuildRow(L"changing"), nullptr);
    ASSERT_TRUE(Templates().ChangeTemplate(kBen, L"changing", R"({"body": [)" + SubBody(kAttachment) + "]}"));
    auto* row = dynamic_cast<CAppTemplateMsgItemUI*>(helper->FindMessageItem(L"changing"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Kinds(row->GetSubBody(0)), std::vector<int>({4, 5}));
    // Another conversation's message: this list keeps its row.
    ASSERT_TRUE(Templates().RemoveTemplate(kChen, L"changing"));
    EXPECT_EQ(helper->FindMessageItem(L"changing"), row);
    ASSERT_TRUE(Templates().RemoveTemplate(kBen, L"changing"));
    EXPECT_EQ(helper->FindMessageItem(L"changing"), nullptr);
}

TEST_F(AppTemplateRows, AnElementBroughtIntoViewScrollsTheListByItsOverhangOnly) {
    // The card below a screenful of text (scrolled to the top), then above
    // one (scrolled to the end).
    for (const bool cardLast : {true, false}) {
        SCOPED_TRACE(cardLast ? "card below the view" : "card above the view");
        list->RemoveAll();
        const std::wstring card = std::wstring(L"card-") + (cardLast ? L"last" : L"first");
        Hold(R"({"body": [)" + SubBody(kMessage + "," + kMessage) + "]}", card.c_str());
        M().MessageRecord(kBen, card.c_str())->time = Now() - (cardLast ? 100 : 5000);
        for (int i = 0; i < 15; ++i) {
            ns_qumo_messager::qMessageInfo m;
            m.id = (card + L"-text-" + std::to_wstring(i)).c_str();
            m.sessionId = kBen;
            m.senderJid = kBen;
            m.body = L"A line of text to fill the list";
            m.time = Now() - 4000 + i * 60;
            M().AddIncomingMessage(m);
            BuildRow(m.id.c_str());
        }
        auto* row = dynamic_cast<CAppTemplateMsgItemUI*>(BuildRow(card.c_str()));
        ASSERT_NE(row, nullptr);
        host->Layout();
        const SIZE range = list->GetScrollRange();
        ASSERT_GT(range.cy, 0);
        list->SetScrollPos(SIZE{0, cardLast ? 0 : range.cy});
        host->Layout();
        auto* element = dynamic_cast<DuiLib::CControlUI*>(row->GetSubBody(0)->ElementAt(1));
        ASSERT_NE(element, nullptr);
        const int before = list->GetScrollPos().cy;
        const RECT view = list->GetPos();
        // Where the element stands now (a row out of view places its
        // children when it comes back).
        RECT own = element->GetPos();
        ::OffsetRect(&own, 0, row->GetChildrenLag().cy);
        row->GetSubBody(0)->ElementAt(1)->EnsureVisibleInList();
        const int moved = list->GetScrollPos().cy - before;
        if (cardLast) EXPECT_EQ(moved, own.bottom - view.bottom);
        else EXPECT_EQ(moved, own.top - view.top);
        // Laid out at its new place, the element is in view, at its edge.
        host->Layout();
        const RECT now = element->GetPos();
        EXPECT_EQ(cardLast ? now.bottom : now.top, cardLast ? view.bottom : view.top);
        EXPECT_NE(moved, 0);
    }
}

TEST_F(AppTemplateRows, ThePointerFindsTheHeadLinesAndTheCardInsideTheRowsBody) {
    CAppTemplateMsgItemUI* row = Build(
        R"({"head": {"markdown": 1, "markdownText": "x", "runs": [{"text": "Read the "}, {"text": "notes", "url": "https://kovrano.test/n"}]}, "body": [)" +
        SubBody(kMessage) + "]}");
    ASSERT_NE(row, nullptr);
    host->Layout();
    const struct {
        const char* name;
        DuiLib::CControlUI* control;
    } parts[] = {{"head", row->GetHeadEdit()}, {"sub-body", row->GetSubBody(0)}};
    for (const auto& part : parts) {
        const RECT rc = part.control->GetPos();
        ASSERT_GT(rc.bottom, rc.top) << part.name;
        const POINT inside{rc.left + 4, (rc.top + rc.bottom) / 2};
        DuiLib::CControlUI* hit = host->pm.FindControl(inside);
        bool within = false;
        for (DuiLib::CControlUI* c = hit; c && !within; c = c->GetParent()) within = c == part.control;
        EXPECT_TRUE(within) << part.name << ": " << (hit ? hit->GetClass() : L"-");
    }
}

// The links of a card's head line and elements inside a list row follow the
// pointer: the row measures its edits after they are placed, and they must
// still be hit tested where they stand. Real pointer moves and clicks.
TEST_F(AppTemplateRows, TheCardsLinksAnswerThePointerInsideTheList) {
    RecordingShell shell;
    host->onNotify = [](DuiLib::TNotifyUI& msg) { HandleAsyncShellRequest(msg.sType, msg.wParam, msg.lParam); };
    //           0123456789012345678901234
    //           Ask @Ben or read the notes
    CAppTemplateMsgItemUI* row = Build(
        R"({"head": {"markdown": 1, "markdownText": "x", "runs": [{"text": "Ask "}, {"text": "Ben", "userId": ")" +
        std::string(sampleids::kBen, sampleids::kBen + wcslen(sampleids::kBen)) +
        R"("}, {"text": " or read the "}, {"text": "notes", "url": "https://kovrano.test/n"}]}, "body": [)" +
        SubBody(R"({"type": 1, "text": "See https://kovrano.test/m", "elementId": "m1"})") + "]}");
    ASSERT_NE(row, nullptr);
    host->Layout();
    CMarkdownUIRichEdit* head = row->GetHeadEdit();
    ASSERT_EQ(std::wstring(L"Ask @Ben or read the notes"), head->GetText().GetData());
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    container.CloseHoverProfileCard();
    ASSERT_GE(HoverChar(*host, head, 6).x, 0);
    EXPECT_TRUE(head->IsLinkHovered());
    CChatProfileCardWnd* card = container.GetHoverProfileCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Text(sampleids::kBen), card->contactId);
    container.CloseHoverProfileCard();

    ASSERT_TRUE(ClickChar(*host, head, 23));
    vqtest::Pump();
    EXPECT_EQ(shell.calls, std::vector<std::wstring>({L"open|https://kovrano.test/n|"}));
    // The element edits of the card are measured the same way.
    auto* message = dynamic_cast<CAppTemplateContentItem*>(row->GetSubBody(0)->ElementAt(0));
    ASSERT_NE(message, nullptr);
    ASSERT_TRUE(ClickChar(*host, message->GetValueEdit(), 10));
    vqtest::Pump();
    EXPECT_EQ(shell.calls,
              std::vector<std::wstring>({L"open|https://kovrano.test/n|", L"open|https://kovrano.test/m|"}));
    host->onNotify = nullptr;
}

// A head line longer than a text row shows is cut as a text row is, in each
// of its three forms, and read out whole.
TEST_F(AppTemplateRows, ALongHeadLineShowsItsStartAndReadsWhole) {
    const std::string digits(100000, '4');
    const std::wstring wide(digits.begin(), digits.end());
    const std::string heads[] = {
        R"({"text": ")" + digits + R"("})",
        R"({"markdown": 1, "markdownText": ")" + digits + R"("})",
        R"({"markdown": 1, "markdownText": "x", "runs": [{"text": ")" + digits + R"("}]})",
    };
    for (const std::string& head : heads) {
        SCOPED_TRACE(head.substr(0, 30));
        CAppTemplateMsgItemUI* row = Build(R"({"head": )" + head + R"(, "body": [)" + SubBody(kMessage) + "]}");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(wide.substr(0, textbody::kMaxShownChars) + textbody::kEllipsis, row->GetHeadEdit()->GetText().GetData());
        EXPECT_NE(std::wstring(row->GetAccessibleText().c_str()).find(wide + L"\r\n"), std::wstring::npos);
    }
}

// The list's copy entry of an app-template message puts the card's text on
// the display's clipboard.
class AppTemplateMenu : public MessageMenuFixture {};

TEST_F(AppTemplateMenu, CopyPutsTheHeadLinesAndEachSubBodyOnTheClipboard) {
    ChatMessageItem record = Held(L"card", L"App notice", sampleids::kBen, 2, 0, 14);
    env.App().AppTemplates().SetTemplate(
        L"card", R"({"head": {"text": "Release", "subHead": {"text": "Today"}}, "body": [)" +
                     SubBody(R"({"type": 1, "text": "x", "supported": 0, "fallback": "Needs an update"})") + "]}");
    auto* row = dynamic_cast<CAppTemplateMsgItemUI*>(handler.AddMessage(record, list, false));
    ASSERT_NE(row, nullptr);
    host->Layout();
    CDrawMenu hidden;
    ASSERT_TRUE(helper.BuildMessageMenu(sampleids::kBen, L"card", &hidden, 13, row, Text(), 0, false, 0));
    EXPECT_NE(hidden.FindItem(kMenuCopyTemplate), nullptr);
    hidden.Destroy();
    chattest::EmptyClipboard();
    helper.OnMenuCommand(kMenuCopyTemplate);
    EXPECT_EQ(L"Release\r\nToday\r\n\r\nNeeds an update\r\n", ReadClipboardText());
}

// A head line that shows only its start is copied whole.
TEST_F(AppTemplateMenu, ALongHeadLineIsCopiedWhole) {
    const std::string digits(5000, '4');
    ChatMessageItem record = Held(L"long-card", L"App notice", sampleids::kBen, 2, 0, 14);
    env.App().AppTemplates().SetTemplate(L"long-card", R"({"head": {"text": ")" + digits + R"("}, "body": [)" +
                                                           SubBody(kMessage) + "]}");
    auto* row = dynamic_cast<CAppTemplateMsgItemUI*>(handler.AddMessage(record, list, false));
    ASSERT_NE(row, nullptr);
    host->Layout();
    chattest::EmptyClipboard();
    row->CopyAllText();
    EXPECT_EQ(std::wstring(digits.begin(), digits.end()) + L"\r\n\r\nDeploy finished\r\n", ReadClipboardText());
}

}  // namespace
}  // namespace chattest

