// App-template elements that take the keyboard focus while their card is
// out of the list's view.
#include <gtest/gtest.h>

#include <string>

#include "chat/messages/template/CAppTemplateButtonActionsItem.h"
#include "chat/messages/template/CAppTemplateContentItem.h"
#include "chat/messages/template/CAppTemplateMsgItemUI.h"
#include "chat/messages/template/CAppTemplateSubBody.h"
#include "chat/messages/tests/FileRowFixture.h"
#include "host/HostAppTemplates.h"

namespace chattest {
namespace {

// Rows of Ben's conversation in a real list window, served by their list
// helper.
class TemplateElementView : public FileRowFixture {
protected:
    // A message from Ben `age` seconds old, as a row of the list; with a
    // template (`json`) it is an app-template message.
    CMessageItemBase* AddRow(const std::wstring& id, int64_t age, const std::string& json = "") {
        ns_qumo_messager::qMessageInfo m;
        m.id = id.c_str();
        m.sessionId = m.senderJid = kBen;
        m.time = Now() - age;
        m.type = json.empty() ? 0 : 14;
        m.body = L"A line of text to fill the list";
        M().AddIncomingMessage(m);
        if (!json.empty()) env.App().AppTemplates().SetTemplate(id.c_str(), json);
        return handler.AddMessage(RecordOf(id.c_str()), list, false);
    }
};

// Focus that reaches a button of a card below the view lays nothing out
// while SetFocus runs (it may run inside a layout pass); on the next turn of
// the message loop the list scrolls the button into view.
TEST_F(TemplateElementView, AFocusedElementComesIntoViewOnTheNextTurn) {
    for (int i = 0; i < 15; ++i) AddRow(L"text-" + std::to_wstring(i), 4000 - i * 60);
    auto* row = dynamic_cast<CAppTemplateMsgItemUI*>(AddRow(
        L"card", 100,
        R"({"body": [{"type": 0, "elements": [{"type": 5, "elementId": "act", "actions": [{"text": "Approve", "value": "a"}]}]}]})"));
    ASSERT_NE(row, nullptr);
    host->Layout();
    list->SetScrollPos(SIZE{0, 0});
    host->Layout();
    auto* actions = dynamic_cast<CAppTemplateButtonActionsItem*>(row->GetSubBody(0)->ElementAt(0));
    ASSERT_NE(actions, nullptr);
    DuiLib::CControlUI* button = actions->GetButtonContainer()->GetItemAt(0);
    const RECT view = list->GetPos();
    ASSERT_GE(row->GetPos().top, view.bottom) << "the card starts below the view";

    const UINT pass = host->pm.GetLayoutPass();
    button->SetFocus();
    ASSERT_EQ(host->pm.GetFocus(), button);
    EXPECT_EQ(host->pm.GetLayoutPass(), pass);
    EXPECT_EQ(list->GetScrollPos().cy, 0);

    NextTurn();
    host->Layout();
    const int scrolled = list->GetScrollPos().cy;
    EXPECT_GT(scrolled, 0);
    const RECT now = button->GetPos();
    EXPECT_GE(now.top, view.top);
    EXPECT_LE(now.bottom, view.bottom);
    // Nothing more waits to scroll.
    NextTurn();
    EXPECT_EQ(list->GetScrollPos().cy, scrolled);
}

// A value expanded behind show-more makes its row taller by as much; the
// rows below move down.
TEST_F(TemplateElementView, AnExpandedValueMakesItsRowTaller) {
    const auto height = [](DuiLib::CControlUI* c) { return c->GetPos().bottom - c->GetPos().top; };
    std::string lines;
    for (int i = 1; i <= 15; ++i) lines += (i > 1 ? "\\n" : "") + std::to_string(i);
    auto* row = dynamic_cast<CAppTemplateMsgItemUI*>(AddRow(
        L"card", 100, R"({"body": [{"type": 0, "elements": [{"type": 1, "elementId": "m", "text": ")" + lines + R"("}]}]})"));
    ASSERT_NE(row, nullptr);
    CMessageItemBase* below = AddRow(L"after", 50);
    host->Layout();
    auto* item = dynamic_cast<CAppTemplateContentItem*>(row->GetSubBody(0)->ElementAt(0));
    ASSERT_NE(item, nullptr);
    const int rowBefore = height(row), itemBefore = height(item);
    host->Click(Middle(item->GetShowMoreButton()));
    host->Layout();
    EXPECT_GT(height(item), itemBefore);
    EXPECT_EQ(height(row) - rowBefore, height(item) - itemBefore);
    EXPECT_GE(below->GetPos().top, row->GetPos().bottom);
}

}  // namespace
}  // namespace chattest
