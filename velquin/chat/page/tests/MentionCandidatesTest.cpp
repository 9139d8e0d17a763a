// Whom an open conversation offers when the user types a mention: what it
// hands the window container's mention list.
#include "ChatMsgControllerTestSupport.h"
#include "chat/popups/CAtListWnd.h"
#include "container/CHVWndContainer.h"
#include "container/WindowFactory.h"

namespace {

using namespace msgtest;
using namespace chattest;

// What the mention lists the container made were asked, newest last.
struct Shown {
    std::vector<Text> candidates;
    int kind = 0;
    Text sessionId;
};
std::vector<Shown>& Log() {
    static std::vector<Shown> log;
    return log;
}

class WatchedAtList : public CAtListWnd {
public:
    WatchedAtList(const AtListRequest& request, HWND owner) : CAtListWnd(request, owner), request_(request) {}
    bool Update(const AtListRequest& request, HWND owner) override {
        if (!CAtListWnd::Update(request, owner)) return false;
        request_ = request;
        return true;
    }
    void FillMembers(const std::vector<Text>& candidates) override {
        Log().push_back({candidates, request_.kind, request_.sessionId});
    }
    void FillOthers(const std::vector<Text>& candidates) override {
        Log().push_back({candidates, request_.kind, request_.sessionId});
    }

private:
    AtListRequest request_;
};

// Any sink will do: the list tells it the choice, which these tests never make.
IAtListWndSink* const kSink = reinterpret_cast<IAtListWndSink*>(static_cast<INT_PTR>(0x10));

class MentionCandidates : public ChatMsgControllerTest {
protected:
    void SetUp() override {
        ChatMsgControllerTest::SetUp();
        if (HasFatalFailure()) return;
        Log().clear();
        WindowFactory<CAtListWnd, AtListRequest, HWND>::Override() = [](AtListRequest request, HWND owner) {
            return static_cast<CAtListWnd*>(new WatchedAtList(request, owner));
        };
    }
    void TearDown() override {
        CHVWndContainer::GetInstance().CloseSessionWindows();
        WindowFactory<CAtListWnd, AtListRequest, HWND>::Override() = nullptr;
        ChatMsgControllerTest::TearDown();
    }
};

TEST_F(MentionCandidates, AGroupOffersItsMembersButTheUserAndItselfForEveryone) {
    struct Case {
        const wchar_t* typed;
        std::vector<Text> expected;  // empty: nothing shown, 0 answered
    };
    controller->SetSessionId(kLaunch);
    for (const Case& c : {Case{L"", {kChen, kDana, kLaunch}},
                          // "e" is in both members' addresses and starts "everyone".
                          Case{L"e", {kChen, kDana, kLaunch}},
                          Case{L"EV", {kLaunch}},
                          Case{L"al", {kLaunch}},
                          Case{L"da", {kDana}},
                          Case{L"ada", {}},  // the user alone matches and is never offered
                          Case{L"zz", {}}}) {
        SCOPED_TRACE(N(c.typed));
        Log().clear();
        EXPECT_EQ(controller->ShowMentionList(c.typed, kSink), static_cast<int>(c.expected.size()));
        if (c.expected.empty()) {
            EXPECT_TRUE(Log().empty());
            EXPECT_FALSE(CHVWndContainer::GetInstance().IsAtListVisible());
            continue;
        }
        ASSERT_EQ(Log().size(), 1u);
        EXPECT_EQ(Log()[0].candidates, c.expected);
        EXPECT_EQ(Log()[0].kind, 1);
        EXPECT_EQ(N(Log()[0].sessionId), N(kLaunch));
    }
}

TEST_F(MentionCandidates, NothingIsOfferedOutsideAGroupOrWithoutASink) {
    struct Case {
        const wchar_t* sessionId;
        IAtListWndSink* sink;
    };
    for (const Case& c : {Case{kBen, kSink}, Case{L"", kSink}, Case{L"nobody@chat.kovrano.test", kSink},
                          Case{kLaunch, nullptr}}) {
        SCOPED_TRACE(N(c.sessionId));
        controller->SetSessionId(c.sessionId);
        EXPECT_EQ(controller->ShowMentionList(L"", c.sink), 0);
        EXPECT_EQ(controller->ShowChannelMentionList(L"", c.sink), 0);
    }
    EXPECT_TRUE(Log().empty());
}

TEST_F(MentionCandidates, AMemberListedTwiceIsOfferedOnceAndABotNever) {
    controller->SetSessionId(kLaunch);
    ns_qumo_messager::qGroupInfo* group = M().GroupRecord(kLaunch);
    ASSERT_NE(group, nullptr);
    group->members.push_back(kDana);
    group->members.push_back(kBot);
    EXPECT_EQ(controller->ShowMentionList(L"", kSink), 3);
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].candidates, (std::vector<Text>{kChen, kDana, kLaunch}));
}

}  // namespace
