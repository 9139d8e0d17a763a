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
#include "chat/messages/tests/MessageListWindowFixture.h"
#include "chat/messages/items/IMessageContextMenuSink.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "host/HostAppTemplates.h"
#include "richedit/CMarkdownUIRichEdit.h"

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
        void OnItemHoverEnter(DuiLib::CControlUI*) override {}
        void OnItemHoverLeave(DuiLib::CControlUI*) override {}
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

}  // namespace
}  // namespace chattest
