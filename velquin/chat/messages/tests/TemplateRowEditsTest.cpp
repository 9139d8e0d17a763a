// App-template rows in a list hold their rich edits only near the visible
// part: the rows away give them back to the list's template pool and show
// the same again when they come near.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/items/IMessageContextMenuSink.h"
#include "chat/messages/list/CMessageRichEditPool.h"
#include "chat/messages/template/CAppTemplateContentItem.h"
#include "chat/messages/template/CAppTemplateMsgItemUI.h"
#include "chat/messages/template/CAppTemplateSubBody.h"
#include "chat/messages/template/TemplateEditPool.h"
#include "chat/messages/tests/MessageListWindowFixture.h"
#include "host/HostAppTemplates.h"
#include "richedit/CMarkdownUIRichEdit.h"

namespace chattest {
namespace {

std::string Card(int i) {
    const std::string n = std::to_string(i);
    const std::string sub = R"({"type": 0, "elements": [{"type": 1, "elementId": "m", "text": "Deploy )" + n +
                            R"( finished, see https://kovrano.test/d/)" + n + R"("},)"
                            R"({"type": 3, "elementId": "f", "fields": [{"key": "Owner", "value": "Ben )" + n +
                            R"(", "editable": 1}]}], "footer": {"text": "Deploy bot", "time": 1700000000000}})";
    return R"({"head": {"text": "Card )" + n + R"("}, "body": [)" + sub + ", " + sub + "]}";
}

class TemplateRowEdits : public MessageListWindowFixture {
protected:
    void SetUp() override {
        MessageListWindowFixture::SetUp();
        handler.menuSink = &menuSink;
    }
    CAddMessageHandler& Handler() override { return handler; }

    // `count` cards from Ben, the newest last, laid out at the list's end.
    // `settle`: the window's messages are handled (the rows waiting for the
    // first paint measured); else only laid out at the end.
    std::vector<CAppTemplateMsgItemUI*> Open(int count, const std::wstring& prefix = L"card-", bool settle = true) {
        std::vector<CAppTemplateMsgItemUI*> rows;
        for (int i = 0; i < count; ++i) {
            const std::wstring id = prefix + std::to_wstring(i);
            ns_qumo_messager::qMessageInfo m;
            m.id = id.c_str();
            m.sessionId = kBen;
            m.senderJid = kBen;
            m.time = Now() - 6000 + i;
            m.type = 14;
            m.body = L"App notice";
            M().AddIncomingMessage(m);
            env.App().AppTemplates().SetTemplate(id.c_str(), Card(i));
            ChatMessageItem record;
            GetChatSessionService()->GetMessageItem(kBen, id.c_str(), record);
            rows.push_back(dynamic_cast<CAppTemplateMsgItemUI*>(handler.AddMessage(record, list, false)));
        }
        host->Layout();
        if (!settle) {
            list->ScrollItemIntoView(list->GetCount() - 1, 6, true, 0);
            host->Layout();
            return rows;
        }
        // The range grows as the first layout measures the rows.
        for (int i = 0; i < 2; ++i) ScrollTo(list->GetScrollRange().cy);
        return rows;
    }
    // The list scrolled as far as it goes towards `y`.
    void ScrollTo(int y) {
        list->SetScrollPos(SIZE{0, y});
        host->Layout();
        tktest::Pump();
    }
    static std::vector<int> Holding(const std::vector<CAppTemplateMsgItemUI*>& rows) {
        std::vector<int> holding;
        for (CAppTemplateMsgItemUI* row : rows) holding.push_back(row->HoldsEdits() ? 1 : 0);
        return holding;
    }

    class QuietSink : public IMessageContextMenuSink {
    public:
        bool PrepareContextMenu() override { return false; }
        int ShowContextMenu(const Text&, const Text&, int, DuiLib::CControlUI*, const Text&, int, DuiLib::CControlUI*,
                            int) override {
            return 0;
        }
        int CountContextMenuItems(const Text&, const Text&, int, DuiLib::CControlUI*, const Text&, int) override {
            return 0;
        }
        void OnItemHoverEnter(DuiLib::CControlUI*) override {}
        void OnItemHoverLeave(DuiLib::CControlUI*) override {}
    };
    CAddMessageHandler handler;
    QuietSink menuSink;
};

TEST_F(TemplateRowEdits, OnlyCardsNearTheViewHoldEditsAndCardsComingBackShowTheSame) {
    const int count = 30;
    std::vector<CAppTemplateMsgItemUI*> rows = Open(count);
    ASSERT_EQ(rows.size(), static_cast<size_t>(count));
    // The first cards are far above the view at the list's end.
    ASSERT_FALSE(rows.front()->IsNearViewport());
    ASSERT_TRUE(rows.back()->IsNearViewport());
    std::vector<int> heights;
    std::vector<std::wstring> texts;
    for (CAppTemplateMsgItemUI* row : rows) {
        EXPECT_EQ(row->HoldsEdits(), row->IsNearViewport());
        heights.push_back(row->GetFixedHeight());
        texts.push_back(row->GetAccessibleText().c_str());
    }
    EXPECT_NE(texts.front().find(L"Deploy 0 finished"), std::wstring::npos);
    std::shared_ptr<CMessageRichEditPool> pool = TemplateEditPoolOf(list);
    const int liveAtEnd = pool->GetLiveCount();
    // Back at the top: those cards are built again, as high and reading
    // the same as before; the newest ones give theirs back.
    ScrollTo(0);
    EXPECT_TRUE(rows.front()->HoldsEdits());
    EXPECT_FALSE(rows.back()->HoldsEdits());
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i]->HoldsEdits(), rows[i]->IsNearViewport());
        EXPECT_EQ(rows[i]->GetFixedHeight(), heights[i]);
        EXPECT_EQ(std::wstring(rows[i]->GetAccessibleText().c_str()), texts[i]);
    }
    CMarkdownUIRichEdit* head = rows.front()->GetHeadEdit();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(std::wstring(head->GetText().GetData()), L"Card 0");
    EXPECT_LE(pool->GetLiveCount(), liveAtEnd + liveAtEnd / 2);
}

// A page opened as the conversation opens one: only the cards in view are
// built before the first paint; the others right after it, as high as cards
// built at once.
TEST_F(TemplateRowEdits, CardsOutOfViewOfAnOpeningPageAreBuiltAfterItsFirstPaint) {
    const int count = 20;
    std::vector<int> heights;
    for (CAppTemplateMsgItemUI* row : Open(count)) heights.push_back(row->GetFixedHeight());
    list->RemoveAll();
    host->Layout();
    std::shared_ptr<CMessageRichEditPool> pool = CMessageRichEditPool::ForList(list);
    pool->SetMeasureFarRowsAfterPaint(true);
    std::vector<CAppTemplateMsgItemUI*> rows = Open(count, L"again-", false);
    int built = 0;
    for (CAppTemplateMsgItemUI* row : rows) built += row->HoldsEdits() ? 1 : 0;
    EXPECT_TRUE(rows.back()->HoldsEdits());
    EXPECT_LT(built, 5);
    pool->MeasureDeferred();
    EXPECT_FALSE(pool->HasDeferredMeasures());
    for (int i = 0; i < 2; ++i) ScrollTo(list->GetScrollRange().cy);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i]->GetFixedHeight(), heights[i]);
        EXPECT_EQ(rows[i]->HoldsEdits(), rows[i]->IsNearViewport());
    }
    EXPECT_NE(std::wstring(rows.front()->GetAccessibleText().c_str()).find(L"Deploy 0 finished"), std::wstring::npos);
}

TEST_F(TemplateRowEdits, EditedValuesAndExpandedValuesOutliveGivingBack) {
    std::vector<CAppTemplateMsgItemUI*> rows = Open(1);
    CAppTemplateMsgItemUI* row = rows.front();
    ASSERT_TRUE(row->HoldsEdits());
    row->UpdateFieldValue(L"f", L"Owner", L"Dana", 1);
    auto content = [row](int element) {
        return dynamic_cast<CAppTemplateContentItem*>(row->GetSubBody(0)->ElementAt(element));
    };
    ASSERT_EQ(row->GetSubBodyCount(), 2);
    ASSERT_NE(content(1), nullptr);
    content(0)->m_expanded = 1;
    row->GiveBackEdits(true);
    EXPECT_FALSE(row->HoldsEdits());
    EXPECT_NE(std::wstring(row->GetAccessibleText().c_str()).find(L"Dana"), std::wstring::npos);
    row->TakeBackEdits();
    ASSERT_EQ(row->GetSubBodyCount(), 2);
    EXPECT_EQ(content(0)->m_expanded, 1);
    EXPECT_EQ(std::wstring(content(1)->GetValueEdit()->GetText().GetData()), L"Dana");
    EXPECT_EQ(std::wstring(row->GetHeadEdit()->GetText().GetData()), L"Card 0");
}

}  // namespace
}  // namespace chattest
