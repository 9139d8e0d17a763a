// Link preview cards: the rules (canonical links, which row of a list shows
// a repeated link, content, the cut of long texts, the card's geometry) as
// tables, and cards under real rows of a list window with the host's
// crawler: cached links show at once, pending ones when their parts arrived,
// in text order, and records with empty or huge fields give a defined card.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ToolkitTestSupport.h"
#include "chat/services/ChatPayloads.h"
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/TextMsgItemPreview.h"
#include "chat/messages/list/CChatMessageListHelper.h"
#include "chat/messages/list/MessageRowBuilders.h"
#include "chat/messages/renderers/CTextMsgItemEditUI.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/messages/renderers/CTextMsgLinkPreviewUI.h"
#include "chat/messages/renderers/LinkPreviewRules.h"
#include "chat/messages/tests/MessageListWindowFixture.h"
#include "host/HostLinkCrawler.h"
#include "list/CListUIEx.h"
#include "notification/CNotificationCenter.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;
using namespace linkpreview;

std::string Str(SIZE s) { return std::to_string(s.cx) + "x" + std::to_string(s.cy); }
std::string Str(const RECT& r) { return tktest::Show(r); }

TEST(LinkPreviewRules, CanonicalLinksAndSchemes) {
    struct Case {
        const wchar_t* link;
        const wchar_t* canonical;
        const wchar_t* withScheme;
    };
    const Case cases[] = {
        {L"https://a.example/x/", L"http://a.example/x", L"https://a.example/x/"},
        {L"HTTPS://a.example", L"http://a.example", L"HTTPS://a.example"},
        {L"http://a.example//", L"http://a.example/", L"http://a.example//"},
        {L"a.example/x", L"a.example/x", L"http://a.example/x"},
        {L"", L"", L"http://"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CanonicalLinkForCompare(c.link), Text(c.canonical)) << c.link;
        EXPECT_EQ(AddHttpScheme(c.link), Text(c.withScheme)) << c.link;
    }
}

// Within an hour the earlier message keeps the card (unless the same
// message is shown again); later than an hour, the later one takes it.
TEST(LinkPreviewRules, ClaimsOfARepeatedLink) {
    struct Case {
        int64_t holder;
        const wchar_t* holderId;
        int64_t item;
        const wchar_t* itemId;
        bool takes;
    };
    const int64_t t = 1700000000;
    const Case cases[] = {
        {t, L"a", t + 30 * 60, L"b", false},    // 30 minutes later
        {t, L"a", t + 2 * 3600, L"b", true},    // two hours later
        {t, L"a", t + 3600, L"b", false},       // exactly an hour
        {t, L"a", t + 3601, L"b", true},
        {t, L"a", t - 1, L"b", false},          // earlier
        {t, L"a", t - 5 * 3600, L"A", false},   // earlier, even the same message
        {t, L"abc", t + 60, L"ABC", true},      // the same message shown again
        {t, L"a", t, L"b", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TakesClaim(c.holder, c.holderId, c.item, c.itemId), c.takes) << c.item - c.holder << " " << c.itemId;
}

TEST(LinkPreviewRules, ContentAndTheCutOfLongTexts) {
    struct Case {
        const wchar_t* description;
        const wchar_t* content;
        bool has;
    };
    const Case cases[] = {
        {L"words", L"", true}, {L"", L"", false}, {L"NULL", L"", false}, {L"", L"embedded", true}, {L"NULL", L"x", true},
    };
    for (const Case& c : cases) {
        ns_im_crawler::CrawlRecord record;
        record.description = c.description;
        record.content = c.content;
        EXPECT_EQ(HasContent(record), c.has) << c.description << "|" << c.content;
    }
    for (int length : {0, 1023, 1024, 2000, 10000}) {
        const Text text(std::wstring(length, L'd').c_str());
        EXPECT_EQ(ShownCardText(text).GetLength(), std::min(length, 1023)) << length;
    }
}

TEST(LinkPreviewRules, CardGeometryByWidthAndPicture) {
    struct Case {
        int width;
        bool picture;
        SIZE card, image, text;
    };
    const Case cases[] = {
        {600, true, {566, 180}, {252, 180}, {314, 180}},
        {600, false, {566, 180}, {0, 0}, {566, 180}},
        {0, true, {566, 180}, {252, 180}, {314, 180}},
        {599, true, {325, 355}, {325, 173}, {325, 182}},
        {599, false, {325, 182}, {0, 0}, {325, 182}},
        {1, true, {325, 355}, {325, 173}, {325, 182}},
    };
    for (const Case& c : cases) {
        const CardGeometry g = LayoutCard(c.width, c.picture);
        EXPECT_EQ(Str(g.card), Str(c.card)) << c.width << c.picture;
        EXPECT_EQ(Str(g.image), Str(c.image)) << c.width << c.picture;
        EXPECT_EQ(Str(g.text), Str(c.text)) << c.width << c.picture;
    }
    // A tall picture takes the box's height, a wide one its width, a small
    // one its own size; each centred.
    const RECT box = {1, 1, 251, 179};
    EXPECT_EQ(Str(FitPicture(SIZE{100, 356}, box)), Str(RECT{101, 1, 151, 179}));
    EXPECT_EQ(Str(FitPicture(SIZE{1000, 200}, box)), Str(RECT{1, 65, 251, 115}));
    EXPECT_EQ(Str(FitPicture(SIZE{50, 20}, box)), Str(RECT{101, 80, 151, 100}));
    EXPECT_EQ(Str(FitPicture(SIZE{0, 0}, box)), Str(RECT{126, 90, 126, 90}));
}

class LinkPreviewRows : public chattest::MessageListWindowFixture {
protected:
    void SetUp() override {
        chattest::MessageListWindowFixture::SetUp();
        helper.reset(new CChatMessageListHelper());
        helper->Attach(list, sampleids::kBen, nullptr);
        helper->SetAddMessageHandler(&handler);
        handler.menuSink = helper.get();
    }
    void TearDown() override {
        list->RemoveAll();
        helper.reset();
        chattest::MessageListWindowFixture::TearDown();
    }
    CAddMessageHandler& Handler() override { return handler; }
    HostLinkCrawler& Crawler() { return env.App().Crawler(); }

    // A site the crawler holds already (no pictures to fetch).
    void Cache(const wchar_t* url, const wchar_t* title, const wchar_t* description = L"about it") {
        ns_im_crawler::CrawlRecord record;
        record.url = url;
        record.title = title;
        record.description = description;
        record.siteName = L"Example";
        record.firstAsset = L"NULL";
        record.secondAsset = L"NULL";
        Crawler().sites[url] = record;
        Crawler().cached.insert(url);
    }
    // With `listed` the row goes in through the handler, which then finds it
    // by its id (as the list helper's events do).
    CTextMsgItemUI* Row(const wchar_t* id, const wchar_t* body, int64_t secondsAgo,
                        const wchar_t* sender = sampleids::kBen, bool listed = false) {
        ChatMessageItem record;
        record.sessionId = sampleids::kBen;
        record.messageId = id;
        record.altMessageId = Text(id) + L"-alt";
        record.body = body;
        record.senderJid = sender;
        record.isFromMe = Text(sender) == sampleids::kAda;
        record.state = 2;
        record.serverTime = Now() - secondsAgo;
        record.serverTimeMs = record.serverTime * 1000;
        auto* row = dynamic_cast<CTextMsgItemUI*>(listed ? handler.AddMessage(record, list, false)
                                                         : BuildRow(record, list, handler, false));
        Settle();
        return row;
    }
    void Settle() {
        for (int i = 0; i < 4; ++i) {
            timers.Advance(20);
            host->Layout();
            MSG msg;
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
        }
    }
    static std::vector<std::wstring> CardLinks(CTextMsgItemUI* row) {
        std::vector<std::wstring> links;
        for (CTextMsgLinkPreviewUI* card : row->GetLinkPreviews()) links.push_back(card->GetLink().GetString());
        return links;
    }

    CAddMessageHandler handler;
    std::unique_ptr<CChatMessageListHelper> helper;
};

}  // namespace

// Cached links show their cards under the bubble in the text's order; the
// row grows by them, and the hide option gives the height back.
TEST_F(LinkPreviewRows, CachedLinksShowCardsInTextOrder) {
    Cache(L"https://a.example/one", L"One");
    Cache(L"https://b.example/two", L"Two");
    CTextMsgItemUI* plain = Row(L"lp-0", L"no links", 7200);
    ASSERT_NE(plain, nullptr);
    CTextMsgItemUI* row = Row(L"lp-1", L"see https://a.example/one and https://b.example/two", 3600);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(CardLinks(row), (std::vector<std::wstring>{L"https://a.example/one", L"https://b.example/two"}));
    DuiLib::CControlUI* container = row->FindSubControl(L"win_link_preview_container");
    ASSERT_TRUE(container && container->IsVisible());
    EXPECT_TRUE(row->FindSubControl(L"btn_hide_linkpreview")->IsVisible());
    // The list is 500 wide: narrow cards, without pictures 182 high.
    CTextMsgLinkPreviewUI* card = row->GetLinkPreviews()[0];
    EXPECT_EQ(card->GetFixedWidth(), 325);
    EXPECT_EQ(card->GetFixedHeight(), 182);
    EXPECT_EQ(std::wstring(card->GetTitle()->GetText().GetData()), L"One");
    EXPECT_EQ(std::wstring(card->GetTagLine()->GetText().GetData()), L"Example");
    // Each card stands 10 pixels below what is above it.
    EXPECT_EQ(container->GetFixedHeight(), 2 * (182 + 10));
    const int withCards = row->GetFixedHeight();
    EXPECT_GT(withCards, plain->GetFixedHeight() + 2 * 182 + 16);
    // The hide option (a real click) hides the cards and shows them again.
    DuiLib::CControlUI* option = row->FindSubControl(L"btn_hide_linkpreview");
    list->EnsureItemVisible(option);
    Settle();
    EXPECT_LE(option->GetPos().bottom, row->GetPos().bottom) << "the row has room for its option";
    host->Click(Middle(option));
    Settle();
    EXPECT_FALSE(row->AreLinkPreviewsShown());
    EXPECT_FALSE(container->IsVisible());
    EXPECT_EQ(row->GetFixedHeight(), withCards - 2 * (182 + 10));
    list->EnsureItemVisible(option);
    Settle();
    host->Click(Middle(option));
    Settle();
    EXPECT_TRUE(row->AreLinkPreviewsShown());
    EXPECT_EQ(row->GetFixedHeight(), withCards);
}

// The same link 30 minutes later shows no second card; two hours later the
// later row takes it.
TEST_F(LinkPreviewRows, ARepeatedLinkShowsOncePerHour) {
    Cache(L"https://a.example/x", L"X");
    CTextMsgItemUI* first = Row(L"lp-a", L"https://a.example/x", 3 * 3600);
    CTextMsgItemUI* soon = Row(L"lp-b", L"again https://a.example/x/", 3 * 3600 - 30 * 60);
    ASSERT_TRUE(first && soon);
    EXPECT_EQ(first->GetLinkPreviews().size(), 1u);
    EXPECT_TRUE(soon->GetLinkPreviews().empty());
    CTextMsgItemUI* later = Row(L"lp-c", L"later https://a.example/x", 3600);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->GetLinkPreviews().size(), 1u);
    EXPECT_FALSE(first->ClaimLinkPreview(L"https://a.example/x")) << "the later row holds the link now";
    // A row that goes gives its claim up.
    list->Remove(later);
    Settle();
    EXPECT_TRUE(first->ClaimLinkPreview(L"https://a.example/x"));
}

// A link the crawler does not hold waits; the answer naming it with the
// other scheme and a trailing "/" is the same link.
TEST_F(LinkPreviewRows, APendingLinkMatchesTheAnswerByCanonicalForm) {
    Crawler().startAnswer = false;  // the crawl's answer is the test's
    CTextMsgItemUI* row = Row(L"lp-p", L"read https://c.example/page", 600);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->GetPendingPreviewLinks(), (std::vector<Text>{L"https://c.example/page"}));
    row->OnLinkPreviewReady(L"http://c.example/other", true);
    EXPECT_EQ(row->GetPendingPreviewLinks().size(), 1u);
    row->OnLinkPreviewReady(L"c.example/page/", false);
    EXPECT_EQ(row->GetPendingPreviewLinks().size(), 1u) << "a failed download leaves it waiting";
    // The crawl ends (its record cached): the card comes.
    Crawler().sites[L"https://c.example/page"] = ns_im_crawler::CrawlRecord();
    Crawler().sites[L"https://c.example/page"].url = L"https://c.example/page";
    Crawler().sites[L"https://c.example/page"].description = L"the page";
    Crawler().cached.insert(L"https://c.example/page");
    // The download manager's callback reaches waiting rows only.
    int stranger = 0;
    OnTextMsgItemLinkPreview(L"https://c.example/page", 0, &stranger, 1);
    OnTextMsgItemLinkPreview(L"https://c.example/page", 0, row, 0);
    EXPECT_EQ(row->GetPendingPreviewLinks().size(), 1u) << "not complete yet";
    OnTextMsgItemLinkPreview(L"c.example/page/", 0, row, 1);
    EXPECT_TRUE(row->GetPendingPreviewLinks().empty());
    EXPECT_EQ(CardLinks(row), (std::vector<std::wstring>{L"https://c.example/page"}));
}

// Empty fields give a card with nothing in its texts; 10,000-character
// fields are shown, the title and the description cut to 1,023; a picture
// file makes the card's picture part, wide at 600 and narrow at 599.
TEST_F(LinkPreviewRows, CardsOfEmptyHugeAndPictureRecords) {
    ns_im_crawler::CrawlRecord empty;
    CTextMsgLinkPreviewUI* blank = new CTextMsgLinkPreviewUI(&host->pm, nullptr);
    list->Add(blank);
    blank->Fill(empty);
    EXPECT_EQ(Str(blank->Measure(600)), Str(SIZE{566, 180}));
    EXPECT_FALSE(blank->GetSiteIcon()->IsVisible());
    EXPECT_FALSE(blank->HasImage());

    ns_im_crawler::CrawlRecord huge;
    const std::wstring many(10000, L'w');
    huge.title = many.c_str();
    huge.description = many.c_str();
    huge.siteName = many.c_str();
    huge.firstAssetPath = (vqtest::ExeDir() + L"host-data\\preview-thumb.png").c_str();
    huge.secondAssetPath = (vqtest::ExeDir() + L"host-data\\site-icon.png").c_str();
    CTextMsgLinkPreviewUI* card = new CTextMsgLinkPreviewUI(&host->pm, nullptr);
    list->Add(card);
    card->Fill(huge);
    // Not measured yet, the card has no width to fit its title to.
    EXPECT_LE(card->GetTitle()->GetFixedHeight(), 180);
    EXPECT_EQ(std::wstring(card->GetDescription()->GetText().GetData()).size(), 1023u);
    EXPECT_EQ(std::wstring(card->GetTitle()->GetText().GetData()).size(), 1023u);
    EXPECT_TRUE(card->HasImage());
    EXPECT_TRUE(card->GetSiteIcon()->IsVisible());
    EXPECT_EQ(Str(card->Measure(600)), Str(SIZE{566, 180}));
    EXPECT_EQ(card->GetImageContainer()->GetFixedWidth(), 252);
    EXPECT_EQ(card->GetTextContainer()->GetFixedWidth(), 314);
    EXPECT_EQ(Str(card->Measure(599)), Str(SIZE{325, 355}));
    EXPECT_EQ(card->GetImageContainer()->GetFixedHeight(), 173);
    host->Layout();
}

// Only the conversation info panel's starred list (helper kind 2) shows no
// cards; the other lists do.
TEST_F(LinkPreviewRows, TheInfoPanelsStarredListShowsNoCards) {
    Cache(L"https://a.example/kinds", L"Kinds");
    int n = 0;
    for (const int kind : {kListHelperNone, kListHelperStarredPage, kListHelperStarredPanel, kListHelperConversation}) {
        helper->SetListKind(kind);
        const std::wstring id = L"lp-kind-" + std::to_wstring(n++);
        // Two hours apart, so no row keeps the card from the next.
        CTextMsgItemUI* row = Row(id.c_str(), L"see https://a.example/kinds", 100000 - n * 7200);
        ASSERT_NE(row, nullptr) << kind;
        EXPECT_EQ(row->GetLinkPreviews().size(), kind == kListHelperStarredPanel ? 0u : 1u) << kind;
    }
}

// A real click on the hide option while the list follows a control (one
// brought into view): the list stops following it and stays where the user
// clicked.
TEST_F(LinkPreviewRows, TheHideOptionStopsTheListFollowingAControl) {
    Cache(L"https://a.example/follow", L"Follow");
    CTextMsgItemUI* row = Row(L"lp-f", L"https://a.example/follow", 7200);
    CTextMsgItemUI* other = Row(L"lp-g", L"no link here", 3600);
    ASSERT_TRUE(row && other);
    DuiLib::CControlUI* option = row->FindSubControl(L"btn_hide_linkpreview");
    list->EnsureItemVisible(option);
    Settle();
    ASSERT_TRUE(list->ScrollControlIntoView(other, 6, true, 0));
    ASSERT_TRUE(list->IsScrollAnchor(other));
    host->Click(Middle(option));
    Settle();
    EXPECT_FALSE(row->AreLinkPreviewsShown());
    EXPECT_FALSE(list->IsScrollAnchor(other));
}

// The edit event of a message being edited whose new text has another link:
// the editor closes and the row shows the new link's card, not the old one.
TEST_F(LinkPreviewRows, AnEditWithAnotherLinkSwapsTheCard) {
    Cache(L"https://a.example/before", L"Before");
    Cache(L"https://b.example/after", L"After");
    CTextMsgItemUI* row = Row(L"lp-e", L"see https://a.example/before", 600, sampleids::kAda, true);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(CardLinks(row), (std::vector<std::wstring>{L"https://a.example/before"}));
    ASSERT_TRUE(row->BeginInlineEdit());
    Settle();
    ChatMessageItem edited;
    edited.sessionId = sampleids::kBen;
    edited.messageId = L"lp-e";
    edited.altMessageId = L"lp-e-alt";
    edited.senderJid = sampleids::kAda;
    edited.isFromMe = 1;
    edited.state = 2;
    edited.body = L"now https://b.example/after";
    edited.editTime = Now();
    SendRecord<NotifyCode::MessageEditedItem>(edited, 1);
    Settle();
    EXPECT_FALSE(row->IsEditing());
    EXPECT_EQ(CardLinks(row), (std::vector<std::wstring>{L"https://b.example/after"}));
    EXPECT_TRUE(row->FindSubControl(L"win_link_preview_container")->IsVisible());
}

// While the user edits a message its cards make way for the editor; a
// cancel (a real click) brings them back with the bubble.
TEST_F(LinkPreviewRows, EditingHidesTheCardsAndCancelBringsThemBack) {
    Cache(L"https://a.example/mine", L"Mine");
    CTextMsgItemUI* row = Row(L"lp-own", L"my https://a.example/mine", 600, sampleids::kAda);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->GetLinkPreviews().size(), 1u);
    DuiLib::CControlUI* container = row->FindSubControl(L"win_link_preview_container");
    const int withCard = row->GetFixedHeight();
    ASSERT_TRUE(row->BeginInlineEdit());
    Settle();
    EXPECT_FALSE(container->IsVisible());
    EXPECT_FALSE(row->FindSubControl(L"win_text_msg_container")->IsVisible()) << "bubble and hide option";
    EXPECT_LT(row->GetFixedHeight(), withCard);
    host->Click(Middle(row->GetInlineEditor()->GetCancelButton()));
    Settle();
    EXPECT_FALSE(row->IsEditing());
    EXPECT_TRUE(container->IsVisible());
    EXPECT_EQ(row->GetFixedHeight(), withCard);
}
