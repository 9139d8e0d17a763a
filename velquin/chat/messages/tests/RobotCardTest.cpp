// Robot rows in a real list window: the card's sections, its buttons (two
// inline, the rest behind "..."), what their actions do, its links, icon and
// width, and the messages that cannot be shown as a card.
#include <gtest/gtest.h>
#include <gdiplus.h>

#include <string>
#include <vector>

#include "chat/messages/robot/CRobotMsgItemUI.h"
#include "chat/messages/robot/CRobotMsgSubItem.h"
#include "chat/messages/robot/CRobotMsgSubItemTemplates.h"
#include "chat/messages/robot/RobotOverflowMenu.h"
#include "chat/messages/tests/MessageMenuFixture.h"
#include "MenuPicture.h"
#include "chat/services/CChatFileTransferManager.h"
#include "core/tests/RecordingShell.h"
#include "host/HostRobot.h"
#include "chat/messages/items/IMessageContextMenuSink.h"
#include "chat/messages/items/MessageItemKind.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "menu/CDrawMenuItem.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;
using sampleids::kBen;
using sampleids::kBot;

// A conversation host that records what the card's actions ask of it.
class RecordingHost : public chatui::ScriptedHost {
public:
    explicit RecordingHost(const Text& id) : ScriptedHost(id) {}
    void SendTextMessage(const Text& text, INT_PTR) override { calls.push_back("send " + chatui::N(text)); }
    void SetComposeText(const Text& text) override { calls.push_back("compose " + chatui::N(text)); }
    void FocusComposeBoxLater() override { calls.push_back("focus later"); }
    void SetTextSendMode(int mode) override { calls.push_back("mode " + std::to_string(mode)); }
};

// What a robot row asks of its list's sink.
class RecordingMenuSink : public IMessageContextMenuSink {
public:
    bool PrepareContextMenu() override { return prepare; }
    int ShowContextMenu(const Text& sessionId, const Text& messageId, int itemKind, DuiLib::CControlUI* item,
                        const Text& extra, int menuKind, DuiLib::CControlUI* sameItem, int reserved) override {
        calls.push_back("show " + chatui::N(sessionId) + " " + chatui::N(messageId) + " " + std::to_string(itemKind) +
                        " " + std::to_string(menuKind) + (item == sameItem ? " same" : " other") + " [" +
                        chatui::N(extra) + "] " + std::to_string(reserved));
        return 1;
    }
    int CountContextMenuItems(const Text& sessionId, const Text& messageId, int itemKind, DuiLib::CControlUI*,
                              const Text&, int menuKind) override {
        calls.push_back("count " + chatui::N(sessionId) + " " + chatui::N(messageId) + " " + std::to_string(itemKind) +
                        " " + std::to_string(menuKind));
        return 4;
    }
    void OnItemHoverEnter(DuiLib::CControlUI*) override { calls.push_back("enter"); }
    void OnItemHoverLeave(DuiLib::CControlUI*) override { calls.push_back("leave"); }
    bool prepare = true;
    std::vector<std::string> calls;
};

const char kTwoButtons[] =
    "<title><img src=\"https://bots.kovrano.test/icon.png\"/><label style=\"color:Navy;\">Poll</label></title>"
    "<summary>Where do we eat?</summary>"
    "<body><label>Vote below.</label><footer><label>poll #7</label></footer></body>"
    "<actions><button onclick=\"sendMsg('2', '/poll new')\">New poll</button>"
    "<button onclick=\"copyMsg(1, Pizza)\">Suggest</button></actions>";

std::string Buttons(int n) {
    std::string xml = "<summary>Pick</summary><actions>";
    for (int i = 1; i <= n; ++i)
        xml += "<button onclick=\"sendMsg(2, '/vote " + std::to_string(i) + "')\">Option " + std::to_string(i) +
               "</button>";
    return xml + "</actions>";
}

class RobotCard : public chattest::MessageMenuFixture {
protected:
    void TearDown() override {
        page->otherHosts.clear();
        MessageMenuFixture::TearDown();
    }
    CMessageItemBase* AddRobot(const wchar_t* id, const std::string& payload) {
        ChatMessageItem record = Held(id, HostRobotEnvelope(payload).c_str(), kBot, 2, 0, 11);
        CMessageItemBase* row = handler.AddMessage(record, list, false);
        host->Layout();
        return row;
    }
    CRobotMsgSubItem* Card(const wchar_t* id, const std::string& payload) {
        auto* row = dynamic_cast<CRobotMsgItemUI*>(AddRobot(id, payload));
        return row ? row->GetCard() : nullptr;
    }
    std::vector<DuiLib::CControlUI*> ActionControls(CRobotMsgSubItem* card) {
        std::vector<DuiLib::CControlUI*> controls;
        for (int i = 0; card->GetActionArea() && i < card->GetActionArea()->GetCount(); ++i)
            controls.push_back(card->GetActionArea()->GetItemAt(i));
        return controls;
    }
    // A picture file of `width` x `height` in the temporary folder.
    std::wstring Picture(int width, int height) {
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        const std::wstring path = std::wstring(temp) + L"vq-robot-icon-" + std::to_wstring(width) + L"x" +
                                  std::to_wstring(height) + L".png";
        TPictureData picture;
        picture.bitmap = new Gdiplus::Bitmap(width, height, PixelFormat32bppARGB);
        EXPECT_TRUE(picture.SaveAsPng(path.c_str()));
        pictures.push_back(path);
        return path;
    }
    ~RobotCard() override {
        for (const std::wstring& path : pictures) ::DeleteFileW(path.c_str());
    }
    std::vector<std::wstring> pictures;
};

// A card shows its title (in markup: the title label's colour), summary,
// body with its footer and two inline buttons; a robot row offers neither
// replies nor reactions.
TEST_F(RobotCard, ShowsItsParts) {
    auto* row = dynamic_cast<CRobotMsgItemUI*>(AddRobot(L"r1", kTwoButtons));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetItemKind(), kMessageItemRobot);
    EXPECT_EQ(row->GetMessageId(), Text(L"r1"));
    EXPECT_FALSE(row->CanReplyInThread());
    EXPECT_FALSE(row->CanReact());
    CRobotMsgSubItem* card = row->GetCard();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->GetTitleLabel()->IsVisible());
    EXPECT_TRUE(card->GetTitleLabel()->IsShowHtml());
    EXPECT_EQ(Text(card->GetTitleLabel()->GetText().GetData()), Text(L"{f 2}{f 2}{c #000080}{r}Poll{/r}{/c}{/f}{/f}"));
    EXPECT_FALSE(card->GetSummaryLabel()->IsShowHtml());
    EXPECT_EQ(Text(card->GetSummaryLabel()->GetText().GetData()), Text(L"Where do we eat?"));
    EXPECT_EQ(Text(card->GetDescLabel()->GetText().GetData()), Text(L"Vote below."));
    EXPECT_EQ(Text(card->GetTagsLabel()->GetText().GetData()), Text(L"poll #7"));
    EXPECT_EQ(card->GetPendingIconUrl(), Text(L"https://bots.kovrano.test/icon.png"));

    const std::vector<DuiLib::CControlUI*> buttons = ActionControls(card);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(Text(buttons[0]->GetText().GetData()), Text(L"New poll"));
    EXPECT_EQ(Text(buttons[1]->GetText().GetData()), Text(L"Suggest"));
    EXPECT_TRUE(buttons[1]->IsVisible());
    EXPECT_TRUE(card->GetOverflowEntries().empty());
    EXPECT_FALSE(card->HoldsOverflowMenu());
    EXPECT_EQ(row->GetAccessibleText().Find(L"Vote below.\r\npoll #7\r\n") != nullptr, true);
    // The row is as tall as its header and card.
    EXPECT_GE(row->GetHeight(), card->GetHeight());
    EXPECT_GT(card->GetHeight(), 0);
}

// A real click on the sendMsg(2) button sends the robot command in the
// row's session on behalf of the robot.
TEST_F(RobotCard, SendMsgTwoButtonSendsTheRobotCommand) {
    CRobotMsgSubItem* card = Card(L"r2", kTwoButtons);
    ASSERT_NE(card, nullptr);
    env.Log().Clear();
    host->Click(Middle(ActionControls(card)[0]));
    EXPECT_EQ(env.Log().ArgsOf("Session.SendCommand"), std::wstring(kBen) + L",/poll new," + kBot);
}

// Five buttons: one inline, then "..."; the menu lists the other four under
// ids 0-3 in document order and runs the chosen one's action. The last card
// going destroys the shared menu.
CDrawMenu* g_robotMenu = nullptr;
DuiLib::CListUI* g_robotList = nullptr;
std::vector<std::wstring> g_robotMenuItems;

// Looks again on the next tick while the menu is not shown yet.
void CALLBACK ChooseSecondEntry(HWND, UINT, UINT_PTR id, DWORD) {
    if (g_robotMenu && !g_robotMenu->IsVisible()) return;
    ::KillTimer(nullptr, id);
    if (!g_robotMenu) return;
    for (CDrawMenuItem* item : g_robotMenu->Items())
        g_robotMenuItems.push_back(std::to_wstring(item->id) + L":" + item->text.c_str());
    g_robotMenu->ActivateItem(1);
}

TEST_F(RobotCard, MoreButtonOpensTheOverflowMenu) {
    CRobotMsgSubItem* card = Card(L"r5", Buttons(5));
    ASSERT_NE(card, nullptr);
    const std::vector<DuiLib::CControlUI*> buttons = ActionControls(card);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(Text(buttons[0]->GetText().GetData()), Text(L"Option 1"));
    EXPECT_EQ(Text(buttons[1]->GetText().GetData()), Text(L"..."));
    EXPECT_EQ(card->GetButtonActions().size(), 1u);
    ASSERT_EQ(card->GetOverflowEntries().size(), 4u);
    EXPECT_EQ(card->GetOverflowEntries().at(3).first, Text(L"Option 5"));
    EXPECT_TRUE(card->HoldsOverflowMenu());
    ASSERT_NE(GetRobotOverflowMenu(), nullptr);

    env.Log().Clear();
    g_robotMenu = GetRobotOverflowMenu();
    g_robotMenuItems.clear();
    host->Click(Middle(buttons[1]));
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, ChooseSecondEntry);
    vqtest::PumpUntil([&] { return !env.Log().ArgsOf("Session.SendCommand").empty(); });
    vqtest::PumpFor(50);
    ::KillTimer(nullptr, timer);
    g_robotMenu = nullptr;
    EXPECT_EQ(g_robotMenuItems,
              (std::vector<std::wstring>{L"0:Option 2", L"1:Option 3", L"2:Option 4", L"3:Option 5"}));
    EXPECT_EQ(env.Log().ArgsOf("Session.SendCommand"), std::wstring(kBen) + L",/vote 3," + kBot);
    tktest::ExpectMenuShowsEveryItem(*GetRobotOverflowMenu(), host->GetHWND(), 6);

    list->RemoveAll();
    vqtest::Pump();
    EXPECT_EQ(GetRobotOverflowMenu(), nullptr);
}

// Each action in the row's session: the user's own message, the compose
// box (send mode, focus later), the messenger's GET and POST (then the
// focus); an address that is not http or https requests nothing.
TEST_F(RobotCard, ActionsRunInTheRowsSession) {
    CRobotMsgSubItem* card = Card(L"r3", kTwoButtons);
    ASSERT_NE(card, nullptr);
    RecordingHost session(kBen);
    page->otherHosts[kBen] = &session;
    struct Case {
        const wchar_t* action;
        std::vector<std::string> calls;
        const char* request;
        const wchar_t* args;
    };
    const Case cases[] = {
        {L"sendMsg(1, 'hello all')", {"send hello all"}, nullptr, nullptr},
        {L"copyMsg(2, /poll close)", {"compose /poll close", "focus later", "mode 2"}, nullptr, nullptr},
        {L"sendHttpMsg(get, https://bots.kovrano.test/ping)", {"focus later"}, "Messenger.HttpGet",
         L"https://bots.kovrano.test/ping"},
        {L"sendHttpMsg(post, 'https://bots.kovrano.test/v?a=1&b=x%20y&a=3')", {"focus later"}, "Messenger.HttpPost",
         L"https://bots.kovrano.test/v,a=1,b=x y"},
        {L"sendHttpMsg(get, ftp://bots.kovrano.test/)", {}, nullptr, nullptr},
        {L"sendMsg(3, nothing)", {}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(chatui::N(c.action));
        session.calls.clear();
        env.Log().Clear();
        card->ExecuteAction(c.action);
        EXPECT_EQ(session.calls, c.calls);
        if (c.request) EXPECT_EQ(env.Log().ArgsOf(c.request), std::wstring(c.args));
        EXPECT_FALSE(env.Log().WasCalled("Session.SendCommand"));
        if (!c.request) {
            EXPECT_FALSE(env.Log().WasCalled("Messenger.HttpGet"));
            EXPECT_FALSE(env.Log().WasCalled("Messenger.HttpPost"));
        }
    }
}

// A real click on a card's link opens it through the module's one opener:
// a web address opens, a script address is refused.
TEST_F(RobotCard, LinksOpenOnlyThroughTheOpener) {
    RecordingShell shell;
    const struct {
        const char* href;
        std::vector<std::wstring> calls;
    } cases[] = {
        {"https://bots.kovrano.test/poll/7", {L"open|https://bots.kovrano.test/poll/7|"}},
        {"javascript:alert(1)", {}},
        {"file:///c:/windows/notepad.exe", {}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.href);
        shell.calls.clear();
        const std::wstring id = L"rl" + std::to_wstring(++n);
        CRobotMsgSubItem* card =
            Card(id.c_str(), std::string("<summary><a href=\"") + c.href + "\">open the poll</a></summary>");
        ASSERT_NE(card, nullptr);
        host->PaintOffscreen(500, 400);
        DuiLib::CLabelUI* label = card->GetSummaryLabel();
        const RECT rc = label->GetPos();
        POINT link = {-1, -1};
        for (int y = rc.top; y < rc.bottom && link.x < 0; y += 2)
            for (int x = rc.left; x < rc.right && link.x < 0; x += 2)
                if (label->HitTestLink(POINT{x, y}) >= 0) link = POINT{x, y};
        ASSERT_GE(link.x, 0);
        host->Click(link);
        EXPECT_EQ(shell.calls, c.calls);
        list->RemoveAll();
    }
}

// The icon is at most 23 high with its aspect kept.
TEST_F(RobotCard, IconIsAtMost23High) {
    CRobotMsgSubItem* card = Card(L"ri", "<title>Icon</title>");
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->GetIconControl()->IsVisible());
    const struct {
        int width, height, shownWidth, shownHeight;
    } cases[] = {{100, 46, 50, 23}, {20, 10, 20, 10}, {10, 46, 5, 23}, {1, 100, 1, 23}};
    for (const auto& c : cases) {
        ASSERT_TRUE(card->SetIconImage(Picture(c.width, c.height).c_str()));
        EXPECT_EQ(card->GetIconControl()->GetFixedWidth(), c.shownWidth);
        EXPECT_EQ(card->GetIconControl()->GetFixedHeight(), c.shownHeight);
        EXPECT_EQ(card->GetIconPicture().GetWidth(), card->GetIconControl()->GetFixedWidth(true));
        EXPECT_TRUE(card->GetIconControl()->IsVisible());
    }
    EXPECT_FALSE(card->SetIconImage(L"C:\\no\\such\\icon.png"));
}

// The card is 345 to 575 wide; its texts wrap 75 inside the body's inset.
TEST_F(RobotCard, WidthStaysBetween345And575) {
    CRobotMsgSubItem* card = Card(L"rw", "<summary>Some words to wrap</summary><body>More</body>");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetMinWidth(), 345);
    EXPECT_EQ(card->GetMaxWidth(), 575);
    const RECT inset = dynamic_cast<DuiLib::CContainerUI*>(card->GetDescLabel()->GetParent())->GetInset(true);
    const struct {
        int available, cardWidth;
    } cases[] = {{100, 345}, {345, 345}, {400, 400}, {575, 575}, {2000, 575}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.available);
        const SIZE size = card->EstimateSize(SIZE{card->Scale(c.available), 0}, true);
        EXPECT_EQ(size.cx, 0);
        EXPECT_GT(size.cy, 0);
        const int textWidth = card->Scale(c.cardWidth) - inset.left - inset.right - card->Scale(75);
        EXPECT_EQ(card->GetSummaryLabel()->GetFixedWidth(true), textWidth);
        EXPECT_EQ(card->GetDescLabel()->GetFixedWidth(true), textWidth);
    }
}

// Every card's frame gets the whole height the card measured: its last
// part (the buttons) ends inside the card, and the card inside its row.
TEST_F(RobotCard, EachTemplatesCardFitsInItsRow) {
    const char* templates[] = {"", "{EAC0B34E-7E15-45BB-9A52-B02FBDBAA6CB}", "{95548273-4B75-497A-A05D-CCF6D1975EFF}",
                               "{8C8C662B-6EF5-4FAC-8253-90E71920C43A}"};
    int n = 0;
    for (const char* id : templates) {
        SCOPED_TRACE(id);
        auto* row = dynamic_cast<CRobotMsgItemUI*>(AddRobot(
            (L"fit" + std::to_wstring(++n)).c_str(),
            std::string("<templateId>") + id + "</templateId><title>T</title><summary>Sum</summary>" +
                "<body>Body<footer>foot</footer></body><actions><button onclick='sendMsg(1,a)'>A</button></actions>"));
        ASSERT_NE(row, nullptr);
        CRobotMsgSubItem* card = row->GetCard();
        ASSERT_NE(card, nullptr);
        host->Layout();
        const RECT cardRect = card->GetPos();
        const RECT rowRect = row->GetPos();
        const RECT actions = card->GetActionArea()->GetPos();
        EXPECT_EQ(cardRect.bottom - cardRect.top, card->EstimateSize(SIZE{cardRect.right - cardRect.left, 0}, true).cy);
        EXPECT_LE(actions.bottom, cardRect.bottom);
        EXPECT_LE(cardRect.bottom, rowRect.bottom);
        // The texts and the body's inset end above the buttons: nothing
        // squeezed them.
        const RECT inset = dynamic_cast<DuiLib::CContainerUI*>(card->GetTagsLabel()->GetParent())->GetInset(true);
        EXPECT_LE(card->GetTagsLabel()->GetPos().bottom + inset.bottom, actions.top);
        list->RemoveAll();
    }
}

// A message that cannot be a card is shown once, as a text row: a
// `message` payload with its text, a malformed one with the wrapped
// document; a template id in any case picks its card, an unknown one the
// generic card.
TEST_F(RobotCard, WhatCannotBeACardIsOneTextRow) {
    const struct {
        const wchar_t* id;
        std::string payload;
        const wchar_t* text;
    } texts[] = {
        {L"t1", "<message>hello</message>", L"hello"},
        {L"t2", "<title>open", L"<robot><title>open</robot>"},
    };
    for (const auto& c : texts) {
        SCOPED_TRACE(chatui::N(c.id));
        const int before = list->GetCount();
        auto* row = dynamic_cast<CTextMsgItemUI*>(AddRobot(c.id, c.payload));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetItemKind(), kMessageItemText);
        EXPECT_NE(row->GetAccessibleText().Find(c.text), nullptr) << chatui::N(row->GetAccessibleText());
        EXPECT_EQ(helper.FindMessageItem(c.id), row);
        EXPECT_LE(list->GetCount(), before + 2);  // the row and perhaps its date
    }
    const struct {
        const wchar_t* id;
        const char* templateId;
        UINT expectedLayout;
    } cards[] = {
        {L"c1", "{eac0b34e-7e15-45bb-9a52-b02fbdbaa6cb}", 752},
        {L"c2", "{95548273-4B75-497A-A05D-CCF6D1975EFF}", 753},
        {L"c3", "{8C8C662B-6EF5-4FAC-8253-90E71920C43A}", 754},
        {L"c4", "{00000000-0000-0000-0000-000000000000}", 751},
    };
    for (const auto& c : cards) {
        CRobotMsgSubItem* card =
            Card(c.id, std::string("<templateId>") + c.templateId + "</templateId><summary>s</summary>");
        ASSERT_NE(card, nullptr);
        const bool jira = dynamic_cast<CRobotMsgSubItem_Jira*>(card) != nullptr;
        const bool github = dynamic_cast<CRobotMsgSubItem_Github*>(card) != nullptr;
        const bool gitlab = dynamic_cast<CRobotMsgSubItem_Gitlab*>(card) != nullptr;
        EXPECT_EQ(jira, c.expectedLayout == 752);
        EXPECT_EQ(github, c.expectedLayout == 753);
        EXPECT_EQ(gitlab, c.expectedLayout == 754);
    }
    // A row takes one card only.
    auto* row = dynamic_cast<CRobotMsgItemUI*>(helper.FindMessageItem(L"c4"));
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->SetRobotXml(L"c4-again", L"<robot><summary>x</summary></robot>"));
    EXPECT_EQ(row->GetMessageId(), Text(L"c4-again"));
}

// The row's menu is its list's, asked for kind 7 with the row's ids; the
// pointer coming onto the row and leaving it is told to the sink.
TEST_F(RobotCard, MenuAndHoverGoToTheListsSink) {
    auto* row = dynamic_cast<CRobotMsgItemUI*>(AddRobot(L"rm", kTwoButtons));
    ASSERT_NE(row, nullptr);
    RecordingMenuSink sink;
    row->SetMenuSink(&sink);
    row->ShowContextMenu(0);
    EXPECT_EQ(row->GetContextMenuItemCount(2), 4);
    sink.prepare = false;
    row->ShowContextMenu(0);
    const std::string ids = chatui::N(kBen) + " rm 7 ";
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"show " + ids + "0 same [] 0", "count " + ids + "2"}));
    sink.calls.clear();
    host->MouseMove(Middle(row->GetCard()));
    const RECT rc = row->GetPos();
    host->MouseMove(POINT{(rc.left + rc.right) / 2, rc.bottom + 300});
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"enter", "leave"}));
    row->SetMenuSink(nullptr);
}

// The last card going closes and destroys the shared menu while it is open.
void CALLBACK RemoveRowsWhileOpen(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    g_robotMenuItems.push_back(g_robotMenu && g_robotMenu->IsVisible() ? L"open" : L"closed");
    if (g_robotList) g_robotList->RemoveAll();
}

TEST_F(RobotCard, LastCardGoingDestroysTheOpenMenu) {
    CRobotMsgSubItem* card = Card(L"r6", Buttons(3));
    ASSERT_NE(card, nullptr);
    g_robotMenu = GetRobotOverflowMenu();
    g_robotList = list;
    g_robotMenuItems.clear();
    host->Click(Middle(ActionControls(card)[1]));
    ::SetTimer(nullptr, 0, 50, RemoveRowsWhileOpen);
    vqtest::PumpFor(600);
    g_robotMenu = nullptr;
    g_robotList = nullptr;
    EXPECT_EQ(g_robotMenuItems, std::vector<std::wstring>{L"open"});
    vqtest::Pump();
    EXPECT_EQ(GetRobotOverflowMenu(), nullptr);
}

// How the sections fill their labels: footers join the footer line, a
// section may sit in a leading `p`, a repeated section overwrites, an empty
// one leaves its label alone.
TEST_F(RobotCard, SectionsFillTheirLabels) {
    const struct {
        const char* name;
        std::string payload;
        const wchar_t* summary;  // null: hidden
        const wchar_t* desc;
        const wchar_t* tags;
        const wchar_t* icon;
        int buttons;
    } cases[] = {
        {"plain footers", "<body>b<footer>one</footer><footer>two</footer></body>", nullptr, L"b", L"one\ntwo", L"", 0},
        // Once a footer needs markup the line is markup; text a payload
        // wrote stays text, in either order.
        {"plain footer, then markup",
         "<body>b<footer>{a https://x.test/}one{/a}</footer><footer><label style='color:Red;'>two</label></footer></body>",
         nullptr, L"b", L"{f 1}{r}{a https://x.test/}one{/a}{/r}{/f}{n}{f 1}{f 1}{c #FF0000}{r}two{/r}{/c}{/f}{/f}", L"",
         0},
        {"markup footer, then plain",
         "<body>b<footer><label style='font-weight:bold'>one</label></footer><footer>{b}two</footer></body>", nullptr,
         L"b", L"{f 1}{f 1}{b}{r}one{/r}{/b}{/f}{/f}{n}{f 1}{f 1}{r}{b}two{/r}{/f}{/f}", L"", 0},
        {"leading paragraphs", "<title><p><img src=''/><img src='https://i.test/a.png'/><img src='https://i.test/b.png'/>"
         "<label>t</label></p></title><body><p><label>b</label><footer>f</footer></p></body>"
         "<actions><p><button onclick='sendMsg(1,x)'>x</button></p></actions>",
         nullptr, L"b", L"f", L"https://i.test/a.png", 1},
        {"repeated summary", "<summary>first</summary><summary>second</summary>", L"second", nullptr, nullptr, L"", 0},
        {"empty summary", "<summary></summary><summary><label></label></summary>", nullptr, nullptr, nullptr, L"", 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CRobotMsgSubItem* card = Card((L"rs" + std::to_wstring(++n)).c_str(), c.payload);
        ASSERT_NE(card, nullptr);
        const std::pair<DuiLib::CLabelUI*, const wchar_t*> labels[] = {
            {card->GetSummaryLabel(), c.summary}, {card->GetDescLabel(), c.desc}, {card->GetTagsLabel(), c.tags}};
        for (const auto& label : labels) {
            EXPECT_EQ(label.first->IsVisible(), label.second != nullptr);
            if (label.second) EXPECT_EQ(Text(label.first->GetText().GetData()), Text(label.second));
        }
        // The footer line is in markup mode exactly when it holds markup.
        if (c.tags) EXPECT_EQ(card->GetTagsLabel()->IsShowHtml(), c.tags[0] == L'{');
        EXPECT_EQ(card->GetPendingIconUrl(), Text(c.icon));
        EXPECT_EQ(ActionControls(card).size(), static_cast<size_t>(c.buttons));
        EXPECT_EQ(card->GetActionArea()->IsVisible(), c.buttons > 0);
    }
}

// The accessible text reads the words of the body and its footers, never
// the markup that styles them.
TEST_F(RobotCard, AccessibleTextHoldsTheWordsWithoutMarkup) {
    auto* row = dynamic_cast<CRobotMsgItemUI*>(
        AddRobot(L"ra", "<summary>not read</summary><body><label style='font-weight:bold'>Build </label>"
                        "<a href='https://x.test/'>log</a><footer><label style='color:Green;'>checks passed</label>"
                        "</footer><footer>2 min</footer></body>"));
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->GetCard(), nullptr);
    ASSERT_TRUE(row->GetCard()->GetDescLabel()->IsShowHtml());
    EXPECT_EQ(row->GetCard()->GetPlainText(), Text(L"Build log\r\nchecks passed\n2 min\r\n"));
    const std::wstring accessible = row->GetAccessibleText().c_str();
    EXPECT_NE(accessible.find(L"Build log\r\nchecks passed\n2 min\r\n\r\n"), std::wstring::npos) << accessible;
    EXPECT_EQ(accessible.find(L"{"), std::wstring::npos) << accessible;
}

// The icon comes through the download manager: shown when its file
// arrives, left as it was when the download fails.
TEST_F(RobotCard, IconArrivesThroughTheDownloadManager) {
    const wchar_t kUrl[] = L"https://bots.kovrano.test/icons/arrives.png";
    M().chat.webFiles[kUrl] = Picture(100, 46);
    CRobotMsgSubItem* card = Card(L"rd1", "<title><img src='https://bots.kovrano.test/icons/arrives.png'/>Build</title>");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetPendingIconUrl(), Text(kUrl));
    EXPECT_FALSE(card->GetIconControl()->IsVisible());
    timers.Advance(100);
    vqtest::Pump();
    EXPECT_TRUE(card->GetPendingIconUrl().IsEmpty());
    EXPECT_TRUE(card->GetIconControl()->IsVisible());
    EXPECT_EQ(card->GetIconControl()->GetFixedWidth(), 50);

    CRobotMsgSubItem* failed = Card(L"rd2", "<title><img src='https://bots.kovrano.test/icons/gone.png'/>Build</title>");
    ASSERT_NE(failed, nullptr);
    timers.Advance(100);
    vqtest::Pump();
    EXPECT_TRUE(failed->GetPendingIconUrl().IsEmpty());
    EXPECT_FALSE(failed->GetIconControl()->IsVisible());
    if (CChatFileTransferManager* files = GetChatFileTransferManager()) files->downloads.ClearAll();
}

}  // namespace
