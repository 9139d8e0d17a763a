// A page of robot cards opened as the conversation's page opens it: rows far
// from the view make their frame and card only when measured after the
// first paint, and then nothing differs from a page whose rows were whole
// from the start.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/list/CMessageRichEditPool.h"
#include "chat/messages/list/MessageRowBuilders.h"
#include "chat/messages/robot/CRobotMsgItemUI.h"
#include "chat/messages/robot/CRobotMsgSubItem.h"
#include "chat/messages/tests/PooledListWindow.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/tests/ChatServicesFixture.h"
#include "chat/services/tests/SampleIds.h"
#include "controls/CNewAvatarUI.h"
#include "host/HostRobot.h"
#include "list/CListUIEx.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

const int kWidth = 640;
const int kHeight = 500;
const int kRows = 12;

// Cards of several heights: a longer body every third row, no buttons
// every fourth.
std::string Payload(int i) {
    const std::string n = std::to_string(i);
    std::string body = "Build " + n + " finished.";
    if (i % 3 == 0) body += " All tests passed, the installer is ready to try, and the notes list every change since "
                           "the last build of the branch, with the people who made them.";
    std::string xml = "<title><label style='color:Navy;'>Build " + n + "</label></title><summary>Nightly " + n +
                      "</summary><body><label>" + body + "</label><footer><label>run " + n +
                      "</label></footer></body>";
    if (i % 4 != 3) xml += "<actions><button onclick=\"sendMsg(2, '/retry " + n + "')\">Retry</button></actions>";
    return xml;
}

struct Shown {
    std::vector<int> heights;
    std::vector<Text> texts;
    std::vector<Text> senders;
    std::vector<bool> buttonKeys;
};

class RobotPage : public chattest::ChatServicesFixture {
protected:
    void SetUp() override {
        ChatServicesFixture::SetUp();
        SignIn();
    }
    void TearDown() override {
        host.reset();
        ChatServicesFixture::TearDown();
    }
    // Opened at its end; with `keepAll` every row is whole from the start,
    // else far rows wait for the first paint.
    std::shared_ptr<CMessageRichEditPool> Open(bool keepAll) {
        rows.clear();
        std::shared_ptr<CMessageRichEditPool> pool = chattest::OpenPooledList(host, list, handler, kWidth, kHeight);
        pool->SetKeepAll(keepAll);
        pool->SetMeasureFarRowsAfterPaint(!keepAll);
        for (int i = 0; i < kRows; ++i) {
            ChatMessageItem record;
            record.sessionId = sampleids::kBen;
            record.messageId = Text(L"robot-") + std::to_wstring(i).c_str();
            record.senderJid = sampleids::kBot;
            record.type = 11;
            record.body = HostRobotEnvelope(Payload(i));
            record.serverTime = Now() - 100000 + 400 * i;
            record.serverTimeMs = record.serverTime * 1000;
            record.sortTimeMs = record.serverTimeMs;
            rows.push_back(dynamic_cast<CRobotMsgItemUI*>(BuildRow(record, list, handler, false)));
        }
        list->ScrollItemIntoView(kRows - 1, 6, true, 0);
        host->Layout();
        return pool;
    }
    void PaintAndMeasure(const std::shared_ptr<CMessageRichEditPool>& pool) {
        ::RedrawWindow(host->GetHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        MSG msg;
        while (pool->HasDeferredMeasures() && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        for (int pass = 0; pass < 4; ++pass) host->Layout();
    }
    Shown Read() {
        Shown shown;
        for (CRobotMsgItemUI* row : rows) {
            CRobotMsgSubItem* card = row->GetCard();
            EXPECT_NE(card, nullptr);
            if (!card) continue;
            shown.heights.push_back(row->GetPos().bottom - row->GetPos().top);
            shown.texts.push_back(Text(card->GetTitleLabel()->GetText().GetData()) + L"|" +
                                  card->GetSummaryLabel()->GetText().GetData() + L"|" + card->GetPlainText());
            shown.senders.push_back(row->GetAvatar()->GetUserId() + L"|" + row->GetSenderLabel()->GetText().GetData());
            DuiLib::CContainerUI* actions = card->GetActionArea();
            shown.buttonKeys.push_back(actions->GetCount() > 0 && actions->GetItemAt(0)->IsKeyboardEnabled());
        }
        return shown;
    }

    std::unique_ptr<tktest::DuiHost> host;
    CListUIEx* list = nullptr;
    CAddMessageHandler handler;
    std::vector<CRobotMsgItemUI*> rows;
};

TEST_F(RobotPage, FarRowsAreMadeAfterTheFirstPaintAndShowWhatWholeRowsShow) {
    Open(true);
    for (CRobotMsgItemUI* row : rows) ASSERT_NE(row, nullptr);
    PaintAndMeasure(CMessageRichEditPool::ForList(list));
    const Shown whole = Read();

    std::shared_ptr<CMessageRichEditPool> pool = Open(false);
    for (CRobotMsgItemUI* row : rows) ASSERT_NE(row, nullptr);
    // Before the paint: rows in view are whole, the oldest (far above) are
    // not, and wait to be measured.
    const RECT view = list->GetPos();
    int light = 0;
    for (CRobotMsgItemUI* row : rows) {
        RECT meet;
        const RECT at = row->GetPos();
        if (::IntersectRect(&meet, &at, &view)) EXPECT_FALSE(row->IsLightRow());
        if (row->IsLightRow()) ++light;
    }
    EXPECT_TRUE(rows.front()->IsLightRow());
    EXPECT_GT(light, kRows / 2);
    EXPECT_TRUE(pool->HasDeferredMeasures());

    PaintAndMeasure(pool);
    EXPECT_FALSE(pool->HasDeferredMeasures());
    for (CRobotMsgItemUI* row : rows) EXPECT_FALSE(row->IsLightRow());
    const Shown measured = Read();
    EXPECT_EQ(measured.heights, whole.heights);
    EXPECT_EQ(measured.texts, whole.texts);
    EXPECT_EQ(measured.senders, whole.senders);
    EXPECT_EQ(measured.buttonKeys, whole.buttonKeys);
    // The newest row stays where the page opened it.
    EXPECT_EQ(rows.back()->GetPos().bottom, view.bottom);
}

}  // namespace
