// The attachment cards of app-template messages and their header: counting
// and collapsing, what a card shows of the outside name, description and
// size, the preview's crop, the download hint, and opening through the
// module's one opener.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PictureFiles.h"
#include "TestPaths.h"
#include "chat/messages/renderers/CSessionGiphyMsgItemUI.h"
#include "chat/messages/template/CAppTemplateAttachmentItem.h"
#include "chat/messages/template/CAppTemplateAttachmentOverallItem.h"
#include "chat/messages/template/TemplateRichText.h"
#include "chat/messages/tests/TemplateActionsFixture.h"
#include "chat/page/AsyncShellRequest.h"
#include "core/tests/RecordingShell.h"
#include "strings/ResourceStrings.h"

namespace chattest {
namespace {

using ns_qumo_messager::IMessageTemplateAttachments;

std::wstring RectText(const RECT& r) {
    return std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"," + std::to_wstring(r.right) + L"," +
           std::to_wstring(r.bottom);
}

size_t Occurrences(const std::wstring& text, const wchar_t* part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Reads a label's markup as the label's parser does for what these cards
// write: "{r}...{/r}" is drawn as it is; outside, "{...}" is a tag and the
// rest is drawn. `drawn` gets the characters shown, `tags` the tags.
void SplitMarkup(const std::wstring& markup, std::wstring& drawn, std::wstring& tags) {
    size_t at = 0;
    while (at < markup.size()) {
        if (markup.compare(at, 3, L"{r}") == 0) {
            const size_t end = markup.find(L"{/r}", at + 3);
            drawn += markup.substr(at + 3, end - at - 3);
            at = end == std::wstring::npos ? markup.size() : end + 4;
        } else if (markup[at] == L'{' && markup.find(L'}', at) != std::wstring::npos) {
            const size_t end = markup.find(L'}', at);
            tags += markup.substr(at, end - at + 1);
            at = end + 1;
        } else {
            drawn += markup[at++];
        }
    }
}

// An attachment element: `fields` go in as they are (JSON members).
std::string Attachment(const std::string& fields) { return "[{\"type\":4," + fields + "}]"; }

class TemplateAttachment : public TemplateActionsFixture {
protected:
    CAppTemplateAttachmentItem* Card(const std::string& json) {
        auto* card = Make<CAppTemplateAttachmentItem>(kTemplateElementAttachment);
        card->SetAttachment(First<IMessageTemplateAttachments>(json));
        host->Layout();
        return card;
    }
    CAppTemplateAttachmentOverallItem* Header(int count) {
        auto* header = Make<CAppTemplateAttachmentOverallItem>(kTemplateElementAttachmentsHeader);
        header->SetAttachmentCount(count);
        return header;
    }
};

TEST_F(TemplateAttachment, PreviewsAreCroppedToTheBoxOrCentredUnscaled) {
    struct Case {
        int width, height;
        const wchar_t* source;
        const wchar_t* dest;
    };
    const Case cases[] = {
        // Square: its central band of height 1000 / 1.7160494.
        {1000, 1000, L"0,208,1000,791", L"0,0,278,162"},
        // Small: unscaled in the middle.
        {100, 50, L"0,0,100,50", L"89,56,189,106"},
        // Narrow and tall: a central band 162 high, centred across.
        {200, 400, L"0,119,200,281", L"39,0,239,162"},
        // Wide and low: a central part 278 wide, centred down.
        {1000, 100, L"361,0,639,100", L"0,31,278,131"},
        // Wide and tall: a central part of the box's shape.
        {2000, 500, L"570,0,1429,500", L"0,0,278,162"},
        // The box's own shape falls a hair short of the rounded ratio.
        {278, 162, L"0,0,278,161", L"0,0,278,162"},
        // No picture: nothing drawn.
        {0, 0, L"0,0,0,0", L"0,0,0,0"},
        {10, 0, L"0,0,0,0", L"0,0,0,0"},
        {-5, 40, L"0,0,0,0", L"0,0,0,0"},
    };
    for (const Case& c : cases) {
        RECT source, dest;
        FitTemplatePreview(c.width, c.height, source, dest);
        EXPECT_EQ(c.source, RectText(source)) << c.width << "x" << c.height;
        EXPECT_EQ(c.dest, RectText(dest)) << c.width << "x" << c.height;
    }
}

TEST_F(TemplateAttachment, TheHeaderCountsAndCollapsesTheCardsUpToTheNextElement) {
    CAppTemplateAttachmentOverallItem* header = Header(1);
    EXPECT_EQ(LoadResString(10894), header->GetCountText());
    header->SetAttachmentCount(3);
    Text three;
    three.Format(LoadResString(10895).c_str(), 3);
    EXPECT_EQ(three, header->GetCountText());
    EXPECT_EQ(Text(L"3 attachments"), header->GetCountText());
    const std::string card = Attachment("\"file\":{\"name\":{\"text\":\"a\"}}");
    CAppTemplateAttachmentItem* first = Card(card);
    CAppTemplateAttachmentItem* second = Card(card);
    CAppTemplateAttachmentOverallItem* next = Header(1);
    CAppTemplateAttachmentItem* other = Card(card);
    host->Layout();
    host->Click(tktest::DuiHost::Centre(header->GetCollapseButton()->GetPos()));
    EXPECT_EQ(1, header->m_collapsed);
    EXPECT_FALSE(first->IsVisible());
    EXPECT_FALSE(second->IsVisible());
    EXPECT_TRUE(next->IsVisible());
    EXPECT_TRUE(other->IsVisible());
    EXPECT_NE(std::wstring::npos, std::wstring(header->GetCollapseButton()->GetForeImage()).find(L"collapse.svg"));
    // The second click of a double click changes nothing; a later one expands.
    host->Click(tktest::DuiHost::Centre(header->GetCollapseButton()->GetPos()));
    EXPECT_EQ(1, header->m_collapsed);
    Later(600);
    host->Click(tktest::DuiHost::Centre(header->GetCollapseButton()->GetPos()));
    EXPECT_EQ(0, header->m_collapsed);
    EXPECT_TRUE(first->IsVisible());
    EXPECT_TRUE(second->IsVisible());
    Text readable;
    header->GetReadableText(readable);
    EXPECT_EQ(three + L".\r\n", readable);
}

TEST_F(TemplateAttachment, TheNameGetsItsExtensionOnceAndItsStyle) {
    struct Case {
        std::string fields;
        const wchar_t* fileName;
        const wchar_t* look;  // the markup before the raw name
        bool shown;
    };
    const Case cases[] = {
        {"\"extension\":\"pdf\",\"file\":{\"name\":{\"text\":\"report\"}}", L"report.pdf", L"{f 3}{c #232333}", true},
        {"\"extension\":\"pdf\",\"file\":{\"name\":{\"text\":\"Report.PDF\"}}", L"Report.PDF", L"{f 3}{c #232333}", true},
        {"\"file\":{\"name\":{\"text\":\"notes\"}}", L"notes", L"{f 3}{c #232333}", true},
        {"\"file\":{\"name\":{\"text\":\"n\",\"style\":{\"bold\":0,\"italic\":1}}}", L"n", L"{f 2}{i}{c #232333}",
         true},
        // A colour that is no colour is the default, whatever it carries.
        {"\"file\":{\"name\":{\"text\":\"n\",\"style\":{\"bold\":1,\"color\":\"#GGG\"}}}", L"n",
         L"{f 3}{c #232333}", true},
        {"\"file\":{\"name\":{\"text\":\"n\",\"style\":{\"bold\":1,\"color\":\"\"}}}", L"n",
         L"{f 3}{c #232333}", true},
        {"\"file\":{\"name\":{\"text\":\"n\",\"style\":{\"bold\":1,\"color\":\"#FF0000}{a http://x.test}\"}}}",
         L"n", L"{f 3}{c #232333}", true},
        // No name: the card is hidden.
        {"\"file\":{\"name\":{\"text\":\"\"}}", L"", nullptr, false},
        {"\"file\":{}", L"", nullptr, false},
        {"\"file\":{\"name\":{\"text\":\"x\",\"fail\":[\"GetText\"]}}", L"", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        CAppTemplateAttachmentItem* card = Card(Attachment(c.fields));
        EXPECT_EQ(Text(c.fileName), card->m_fileName);
        EXPECT_EQ(c.shown, card->IsVisible());
        if (!c.look) continue;
        const std::wstring markup = card->GetFileNameLabel()->GetText().GetData();
        EXPECT_EQ(0u, markup.find(c.look)) << markup;
        EXPECT_NE(std::wstring::npos, markup.find(EscapeGiphyKeyword(c.fileName).c_str())) << markup;
    }
}

TEST_F(TemplateAttachment, AColourOfTheStyleIsKeptInTheRgbForm) {
    ASSERT_TRUE(ParseTemplateColor(L"#112233", nullptr));
    struct Case {
        const char* color;
        const wchar_t* look;
    };
    const Case cases[] = {
        {"#112233", L"{f 3}{c #112233}"},
        {"#80112233", L"{f 3}{c #112233}"},
        {"#aBcDeF", L"{f 3}{c #ABCDEF}"},
    };
    for (const Case& c : cases) {
        CAppTemplateAttachmentItem* card = Card(Attachment(std::string("\"file\":{\"name\":{\"text\":\"n\",\"style\":"
                                                                       "{\"bold\":1,\"color\":\"") +
                                                           c.color + "\"}}}"));
        EXPECT_EQ(0u, std::wstring(card->GetFileNameLabel()->GetText().GetData()).find(c.look)) << c.color;
    }
}

TEST_F(TemplateAttachment, OutsideTextsShowAsTheyAreAndAddNoLinkOrColour) {
    const std::string payload = "x{/r}{a http://evil.test}y{/a}{c #FF0000}z<b>w</b>{/r";
    CAppTemplateAttachmentItem* card = Card(Attachment("\"file\":{\"name\":{\"text\":\"" + payload +
                                                       "\"},\"description\":{\"text\":\"" + payload + "\"}}"));
    const std::wstring expected(payload.begin(), payload.end());
    EXPECT_EQ(Text(expected.c_str()), card->m_fileName);
    EXPECT_EQ(Text(expected.c_str()), card->m_description);
    host->PaintOffscreen(500, 400);
    for (DuiLib::CLabelUI* label : {card->GetFileNameLabel(), card->GetDescriptionLabel()}) {
        const std::wstring markup = label->GetText().GetData();
        SCOPED_TRACE(markup);
        std::wstring drawn, tags;
        SplitMarkup(markup, drawn, tags);
        // Every character of the payload is drawn as it is...
        EXPECT_EQ(expected, drawn);
        // ...and the only tags are the card's own look: one colour, no link.
        EXPECT_EQ(1u, Occurrences(tags, L"{c "));
        EXPECT_EQ(0u, Occurrences(tags, L"{a "));
        EXPECT_EQ(0u, Occurrences(tags, L"<"));
        EXPECT_TRUE(label->GetLinkContent(0).IsEmpty());
    }
}

TEST_F(TemplateAttachment, DescriptionAndSizeShowOnlyWhenThereAreSome) {
    struct Case {
        std::string fields;
        bool description;
        bool size;
        int64_t bytes;
    };
    const Case cases[] = {
        {"\"size\":1536,\"file\":{\"name\":{\"text\":\"a\"},\"description\":{\"text\":\"d\"}}", true, true, 1536},
        {"\"size\":0,\"file\":{\"name\":{\"text\":\"a\"}}", false, true, 0},
        // A negative size is no size.
        {"\"size\":-20,\"file\":{\"name\":{\"text\":\"a\"}}", false, false, 0},
        {"\"size\":5,\"fail\":[\"GetFileSize\"],\"file\":{\"name\":{\"text\":\"a\"}}", false, false, 0},
        {"\"size\":3221225472,\"file\":{\"name\":{\"text\":\"a\"},\"description\":{\"text\":\"\"}}", false, true,
         3221225472LL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        CAppTemplateAttachmentItem* card = Card(Attachment(c.fields));
        EXPECT_EQ(c.description, card->GetDescriptionLabel()->IsVisible());
        EXPECT_EQ(c.size, card->GetFileSizeLabel()->IsVisible());
        EXPECT_EQ(c.size ? FormatTemplateFileSize(c.bytes) : Text(), card->m_sizeText);
        EXPECT_EQ(card->m_sizeText, Text(card->GetFileSizeLabel()->GetText().GetData()));
    }
}

TEST_F(TemplateAttachment, TheDownloadHintJoinsTheSizeWhileHovered) {
    const Text download = LoadResString(33157);
    CAppTemplateAttachmentItem* card = Card(Attachment("\"size\":10,\"file\":{\"name\":{\"text\":\"a\"}}"));
    card->ShowDownloadHint(true);
    EXPECT_EQ(card->m_sizeText + L" - " + download, Text(card->GetFileSizeLabel()->GetText().GetData()));
    EXPECT_TRUE(card->GetDownloadIcon()->IsVisible());
    card->ShowDownloadHint(false);
    EXPECT_EQ(card->m_sizeText, Text(card->GetFileSizeLabel()->GetText().GetData()));
    EXPECT_FALSE(card->GetDownloadIcon()->IsVisible());
    // The pointer coming onto the card and leaving it.
    host->MouseMove(tktest::DuiHost::Centre(card->GetFileNameLabel()->GetPos()));
    EXPECT_TRUE(card->GetDownloadIcon()->IsVisible());
    EXPECT_EQ(card->m_sizeText + L" - " + download, Text(card->GetFileSizeLabel()->GetText().GetData()));
    host->MouseMove(POINT{490, 390});
    EXPECT_FALSE(card->GetDownloadIcon()->IsVisible());
    card = Card(Attachment("\"file\":{\"name\":{\"text\":\"a\"}}"));
    card->EnableKeyboardAccess(true);
    EXPECT_EQ(download, Text(card->GetFileSizeLabel()->GetText().GetData()));
    EXPECT_TRUE(card->GetFileSizeLabel()->IsVisible());
    card->EnableKeyboardAccess(false);
    EXPECT_FALSE(card->GetFileSizeLabel()->IsVisible());
}

TEST_F(TemplateAttachment, APictureFileBecomesThePreviewAndAnythingElseLeavesNone) {
    const std::wstring dir = vqtest::MakeTempDir(L"tplpreview");
    const std::wstring picture = dir + L"wide.bmp";
    const std::wstring notPicture = dir + L"notes.bmp";
    ASSERT_TRUE(vqtest::WriteFileBytes(picture, vqtest::BitmapFileBytes(100, 50, '\x7F')));
    ASSERT_TRUE(vqtest::WriteFileBytes(notPicture, "not a picture"));
    CAppTemplateAttachmentItem* card = Card(Attachment("\"size\":10,\"file\":{\"name\":{\"text\":\"a\"}}"));
    EXPECT_FALSE(card->GetPreviewButton()->IsVisible());
    card->ShowPreview(picture.c_str());
    EXPECT_TRUE(card->GetPreviewButton()->IsVisible());
    EXPECT_EQ(L"file='" + picture + L"' source='0,0,100,50' dest='89,56,189,106' antialiasing='false' ",
              std::wstring(card->GetPreviewButton()->GetNormalImage()));
    EXPECT_NE(std::wstring::npos, std::wstring(card->GetBodyContainer()->GetBkImage()).find(L"source='0,35,380,70'"));
    EXPECT_EQ(162 + 66, card->EstimateSize(SIZE{500, 400}, false).cy);
    EXPECT_EQ(278, card->EstimateSize(SIZE{500, 400}, false).cx);
    for (const std::wstring& path : {notPicture, std::wstring(), dir + L"missing.png"}) {
        card->ShowPreview(path.c_str());
        EXPECT_FALSE(card->GetPreviewButton()->IsVisible());
        EXPECT_NE(std::wstring::npos, std::wstring(card->GetBodyContainer()->GetBkImage()).find(L"source='0,0,380,70'"));
    }
    EXPECT_EQ(66, card->EstimateSize(SIZE{500, 400}, false).cy);
}

// A click on the preview posts the URL to the window's shell request; the
// chat page opens it only as the module's opener allows.
TEST_F(TemplateAttachment, AClickOpensTheURLOnlyThroughTheOpenerOncePerDoubleClickSpan) {
    std::vector<Text> posted;
    host->onNotify = [&](DuiLib::TNotifyUI& msg) {
        if (msg.sType != L"asyncop_shellexecute") return;
        posted.push_back(*reinterpret_cast<Text*>(msg.wParam));
        HandleAsyncShellRequest(msg.sType, msg.wParam, msg.lParam);
    };
    const std::wstring dir = vqtest::MakeTempDir(L"tplopen");
    ASSERT_TRUE(vqtest::WriteFileBytes(dir + L"p.bmp", vqtest::BitmapFileBytes(300, 300, '\x7F')));
    struct Case {
        const char* url;
        const wchar_t* call;  // empty: nothing opened
    };
    const Case cases[] = {
        {"https://files.kovrano.test/a.pdf", L"open|https://files.kovrano.test/a.pdf|"},
        {"javascript:alert(1)", L""},
        {"file:///C:/Windows/system32/calc.exe", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        RecordingShell shell;
        posted.clear();
        CAppTemplateAttachmentItem* card =
            Card(Attachment(std::string("\"url\":\"") + c.url + "\",\"file\":{\"name\":{\"text\":\"a\"}}"));
        card->ShowPreview((dir + L"p.bmp").c_str());
        host->Layout();
        Later(600);
        host->Click(tktest::DuiHost::Centre(card->GetPreviewButton()->GetPos()));
        host->Click(tktest::DuiHost::Centre(card->GetPreviewButton()->GetPos()));
        vqtest::Pump();
        ASSERT_EQ(1u, posted.size());
        EXPECT_EQ(Text(std::wstring(c.url, c.url + strlen(c.url)).c_str()), posted[0]);
        ASSERT_EQ(*c.call ? 1u : 0u, shell.calls.size());
        if (*c.call) EXPECT_EQ(c.call, shell.calls[0]);
        // The card's body opens it too.
        Later(600);
        host->Click(tktest::DuiHost::Centre(card->GetFileNameLabel()->GetPos()));
        vqtest::Pump();
        EXPECT_EQ(2u, posted.size());
        contents->Remove(card);
    }
}

TEST_F(TemplateAttachment, ReadableTextAndIconComeFromTheFile) {
    CAppTemplateAttachmentItem* card = Card(
        Attachment("\"extension\":\"pdf\",\"size\":10,\"file\":{\"name\":{\"text\":\"plan\"},"
                   "\"description\":{\"text\":\"Q3\"}}"));
    Text readable;
    card->GetReadableText(readable);
    EXPECT_EQ(L"plan.pdf " + card->m_sizeText + L" Q3.\r\n", readable);
    EXPECT_NE(std::wstring::npos, std::wstring(card->GetFileIcon()->GetBkImage()).find(L".svg"));
    // Missing element or attachment object: nothing filled.
    card = Make<CAppTemplateAttachmentItem>(kTemplateElementAttachment);
    card->SetAttachment(nullptr);
    EXPECT_TRUE(card->m_fileName.IsEmpty());
}

}  // namespace
}  // namespace chattest
