// The conversation panel's message list, in a real window with the module on
// the shipped sample: a conversation's newest page shows in order, a
// sender's run under one header, the failed send last with its bar, and
// comments inside their threads rather than as rows of their own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/messages/items/CMessageItemBase.h"
#include "chat/messages/items/CMessageItemWithHeaderAndAvatar.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/tests/ChatTestSupport.h"
#include "list/CListUIEx.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

// Makes the layout's message list, as the conversation's controller does.
class ListFactory : public DuiLib::IDialogBuilderCallback {
public:
    DuiLib::CControlUI* CreateControl(LPCTSTR name) override {
        return name && wcscmp(name, L"ListEx") == 0 ? new CListUIEx : nullptr;
    }
};

class MessagePanel : public chatui::ChatModuleTest {
protected:
    MessagePanel() : ChatModuleTest(L"host-sample.json") {}
    void SetUp() override {
        ChatModuleTest::SetUp();
        SignIn();
        root = new DuiLib::CVerticalLayoutUI;
        host.reset(new tktest::DuiHost(root, 600, 700));
        panel = new CChatMsgPanel(&host->pm, &factory);
        root->Add(panel);
        host->Layout();
    }
    void TearDown() override {
        host.reset();
        ChatModuleTest::TearDown();
    }
    // The newest page of a conversation, as the host's thread data answers it.
    std::vector<Text> NewestPage(const wchar_t* sessionId, int size) {
        ThreadSyncParams params;
        params.sessionId = sessionId;
        params.pageSize = size;
        params.direction = 1;
        ThreadSyncResult answer;
        IHostThreadData* threads = GetChatSessionService()->GetThreadData();
        EXPECT_NE(threads, nullptr);
        if (threads) threads->SyncThreads(params, answer);
        return answer.messageIds;
    }
    std::vector<CMessageItemBase*> Rows() {
        std::vector<CMessageItemBase*> rows;
        CListUIEx* list = panel->GetMessageList();
        for (int i = 0; list && i < list->GetCount(); ++i)
            if (auto* row = dynamic_cast<CMessageItemBase*>(list->GetItemAt(i))) rows.push_back(row);
        return rows;
    }

    ListFactory factory;
    DuiLib::CVerticalLayoutUI* root = nullptr;
    CChatMsgPanel* panel = nullptr;  // owned by the window's tree
    std::unique_ptr<tktest::DuiHost> host;
};

}  // namespace

TEST_F(MessagePanel, TheSampleConversationShowsItsNewestPageInOrderWithTheFailedSendLast) {
    ASSERT_NE(panel->GetMessageList(), nullptr);
    RECT before = {}, after = {};
    ::GetWindowRect(host->GetHWND(), &before);
    panel->AttachSession(sampleids::kLaunch);
    const std::vector<Text> page = NewestPage(sampleids::kLaunch, 80);
    ASSERT_FALSE(page.empty());
    panel->ShowExactlyMessages(page, 1);
    host->Layout();
    // Rows built into the window leave its size alone.
    ::GetWindowRect(host->GetHWND(), &after);
    EXPECT_TRUE(::EqualRect(&before, &after));

    const std::vector<CMessageItemBase*> rows = Rows();
    ASSERT_GE(rows.size(), 12u);
    // In order of time, every message of the page at most once, no comment.
    for (size_t i = 1; i < rows.size(); ++i) {
        EXPECT_LE(rows[i - 1]->GetTimes().first, rows[i]->GetTimes().first) << i;
        EXPECT_NE(rows[i]->GetMessageId(), rows[i - 1]->GetMessageId());
    }
    for (const wchar_t* comment : {L"n-5-c1", L"n-5-c2", L"n-5-c3"})
        EXPECT_EQ(panel->FindMessageItem(nullptr, comment), nullptr) << comment;

    // Chen's run: 0, 120 and 300 s after the first under one header; 301 s
    // after it a header again.
    struct Case {
        const wchar_t* id;
        bool grouped;
    } const cases[] = {{L"n-1", false}, {L"n-2", true}, {L"n-3", true}, {L"n-4", false}, {L"n-5", false}};
    for (const Case& c : cases) {
        auto* row = static_cast<CMessageItemBase*>(panel->FindMessageItem(nullptr, c.id));
        ASSERT_NE(row, nullptr) << c.id;
        EXPECT_EQ(row->IsGroupedWithPrevious(), c.grouped) << c.id;
    }

    // The user's failed send is the last row and shows its failure bar.
    auto* failed = dynamic_cast<CMessageItemWithHeaderAndAvatar*>(rows.back());
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->GetMessageId(), L"n-12");
    EXPECT_TRUE(failed->IsSendFailed());
    EXPECT_TRUE(failed->IsSendFailureShown());
    EXPECT_EQ(panel->GetLastMessageId(), L"n-12");

    // The same page again changes nothing; the oldest row pages older ones.
    panel->ShowExactlyMessages(page, 0);
    EXPECT_EQ(Rows().size(), rows.size());
    EXPECT_EQ(panel->GetOldestShownMessageId(), rows.front()->GetMessageId());
}

TEST_F(MessagePanel, ANewMessageOfTheSessionIsPlacedOnceAndRemovedByItsId) {
    panel->AttachSession(sampleids::kLaunch);
    panel->ShowExactlyMessages(NewestPage(sampleids::kLaunch, 80), 1);
    const size_t before = Rows().size();
    ChatMessageItem record;
    ASSERT_EQ(GetChatSessionService()->GetMessageItem(sampleids::kLaunch, L"n-10", record), 1);
    // Already shown: no second row.
    EXPECT_FALSE(panel->InsertMessageItem(record));
    EXPECT_TRUE(panel->RemoveMessage(L"N-10"));
    EXPECT_EQ(Rows().size(), before - 1);
    EXPECT_TRUE(panel->InsertMessageItem(record));
    EXPECT_EQ(Rows().size(), before);
    panel->ClearMessageList();
    EXPECT_EQ(panel->GetMessageCount(), 0);
    EXPECT_EQ(panel->FindMessageItem(nullptr, L"n-10"), nullptr);
}
