// Writing the back-end's formatted runs of a template text into its rich
// edit: the text first, then one format per collected range.
#include <richedit.h>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "UIlib.h"
#include "chat/messages/renderers/TextBodyLimit.h"
#include "chat/messages/template/TemplateRichText.h"
#include "chat/messages/template/TemplateShownText.h"
#include "chat/services/LinkDetection.h"
#include "data/ModuleLoadTimeData.h"
#include "richedit/CMarkdownUIRichEdit.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

using Range = std::pair<int, int>;

const int kCodeFontPixels = 13;
const int kQuoteIndentTwips = 240;
const wchar_t kCodeFace[] = L"Consolas";

// What the walk over the runs collects.
struct RunLayout {
    std::map<int, std::vector<TemplateLinkRange>> links;  // closed links by kind
    std::map<int, TemplateLinkRange> open;                // the open link of each kind
    std::vector<Range> bold, italic, strike, code, quotes;
    bool lineOpen = false;
    int lineStart = 0;
    int lineEnd = 0;
    int lineQuote = 0;
    int lastQuoteEnd = 0;
    bool quoteSeen = false;  // a quote line has ended
};

void CloseOpenLink(RunLayout& layout, int kind) {
    auto it = layout.open.find(kind);
    if (it == layout.open.end()) return;
    if (!it->second.data.IsEmpty()) layout.links[kind].push_back(it->second);
    layout.open.erase(it);
}

void FormatRange(CMarkdownUIRichEdit* edit, const Range& range, CHARFORMAT2W& format) {
    edit->SetSel(range.first, range.second);
    edit->SetSelectionCharFormat(format);
    edit->SetSel(-1, -1);
}

void ApplyEffectRanges(CMarkdownUIRichEdit* edit, const std::vector<Range>& ranges, DWORD mask) {
    CHARFORMAT2W format = {};
    format.cbSize = sizeof(format);
    format.dwMask = mask;
    format.dwEffects = mask;  // bold, italic and strikeout share their bits
    for (const Range& range : ranges) FormatRange(edit, range, format);
}

void ApplyCodeRanges(CMarkdownUIRichEdit* edit, const std::vector<Range>& ranges) {
    if (ranges.empty()) return;
    DuiLib::CPaintManagerUI* manager = edit->GetManager();
    const int scale = manager && manager->GetScaleFactor() ? static_cast<int>(manager->GetScaleFactor()) : 100;
    const int pixels = kCodeFontPixels * scale / 100;
    HDC screen = ::GetDC(nullptr);
    const int perInch = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ::ReleaseDC(nullptr, screen);
    CHARFORMAT2W format = {};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_FACE | CFM_SIZE;
    format.yHeight = pixels * 1440 / (perInch > 0 ? perInch : 96);
    lstrcpynW(format.szFaceName, kCodeFace, LF_FACESIZE);
    for (const Range& range : ranges) FormatRange(edit, range, format);
}

void ApplyQuoteIndent(CMarkdownUIRichEdit* edit, const std::vector<Range>& ranges) {
    PARAFORMAT2 para = {};
    para.cbSize = sizeof(para);
    para.dwMask = PFM_ALIGNMENT | PFM_STARTINDENT;
    para.wAlignment = PFA_LEFT;
    para.dxStartIndent = kQuoteIndentTwips;
    for (const Range& range : ranges) {
        edit->SetSel(range.first, range.second);
        edit->SetParaFormat(para);
        edit->SetSel(-1, -1);
    }
}

void ApplyLinkRanges(CMarkdownUIRichEdit* edit, const std::vector<TemplateLinkRange>& links) {
    const COLORREF linkColour = ParseColorRef(ModuleTexts::kLinkColour);
    const COLORREF white = ParseColorRef(ModuleTexts::kWhite);
    const COLORREF blue = ParseColorRef(ModuleTexts::kBrandBlue);
    for (const TemplateLinkRange& link : links) {
        CHARFORMAT2W format = {};
        format.cbSize = sizeof(format);
        format.dwMask = CFM_COLOR | CFM_LINK | CFM_UNDERLINETYPE;
        format.dwEffects = CFE_LINK;
        format.crTextColor = linkColour;
        format.bUnderlineType = 2;
        const bool mention = link.kind == kLinkMention, user = link.kind == kLinkUser;
        if (mention || user) {
            format.dwMask |= CFM_BOLD;
            format.dwEffects |= CFE_BOLD;
        }
        TemplateLinkRange registered = link;
        if (user || (mention && IsSignedInUserId(Text(link.data.GetData())))) {
            format.dwMask |= CFM_BACKCOLOR;
            format.crBackColor = blue;
            format.crTextColor = white;
            // White on blue keeps its own look: the rich edit would paint a
            // run with the link effect in its one link look (blue and
            // underlined under Wine's). The edit finds it under the pointer.
            format.dwEffects &= ~CFE_LINK;
            registered.ownLook = true;
        }
        FormatRange(edit, {link.start, link.end}, format);
        edit->AddLinkRange(registered);
    }
}

// Found links and numbers that overlap no registered link become kind-1
// links whose text is their target.
void MarkFoundLinks(CMarkdownUIRichEdit* edit, const Text& text, const std::vector<Range>& found) {
    std::vector<TemplateLinkRange> links(1);
    TemplateLinkRange& link = links[0];
    link.kind = kLinkUrl;
    // Filled only when there is something to mark: ending a fill lays the
    // whole text out again.
    std::unique_ptr<TemplateEditFill> fill;
    for (const Range& range : found) {
        if (range.first < 0 || range.second > text.GetLength() || range.first >= range.second) continue;
        if (!edit->IsRangeFree(range.first, range.second - 1)) continue;
        if (!fill) fill.reset(new TemplateEditFill(edit));
        link.start = range.first;
        link.end = range.second;
        link.text = text.Mid(range.first, range.second - range.first).c_str();
        link.data = link.text;
        ApplyLinkRanges(edit, links);
    }
}

// Step 3: quote blocks are set off by an empty line before and after.
bool NeedsLineBreak(const RunLayout& layout, const TemplateTextRun& run, int start) {
    if (layout.lineOpen) return false;
    if (!run.quote) return layout.quoteSeen && start == layout.lastQuoteEnd + 1;
    return start > 0 && start > layout.lastQuoteEnd + 1;
}

// Step 4: the run's link role (its kind, 0 for none); a mention or user
// gets an "@" at `start` (`end` moves).
int TakeLinkRole(RunLayout& layout, CMarkdownUIRichEdit* edit, Text& shown, const TemplateTextRun& run, int start,
                 int& end, std::vector<TemplateLinkRange>* images) {
    TemplateLinkRange link;
    link.text = run.text.c_str();
    bool at = false;
    if (!run.url.IsEmpty()) {
        link.kind = kLinkUrl;
        link.data = run.url.c_str();
    } else if (!run.phone.IsEmpty()) {
        link.kind = kLinkPhone;
        link.data = run.phone.c_str();
    } else if (!run.email.IsEmpty()) {
        link.kind = kLinkEmail;
        link.data = run.email.c_str();
    } else if (!run.mentionId.IsEmpty() || run.atAll) {
        link.kind = kLinkMention;
        link.data = run.mentionId.IsEmpty() ? ModuleTexts::kAll.c_str() : run.mentionId.c_str();
        at = true;
    } else if (!run.userId.IsEmpty()) {
        link.kind = kLinkUser;
        link.data = run.userId.c_str();
        link.text = (ModuleTexts::kAt + run.text).c_str();
        at = true;
    } else if (!run.imageUrl.IsEmpty()) {
        link.kind = kLinkImage;
        link.start = start;
        link.end = end;
        link.data = run.imageUrl.c_str();
        link.text = run.imageText.c_str();
        if (images) images->push_back(link);
        return kLinkImage;
    } else {
        return 0;
    }
    auto open = layout.open.find(link.kind);
    if (run.continuation && open != layout.open.end()) {
        open->second.end = end;
        open->second.text += run.text.c_str();
        return link.kind;
    }
    if (at) {
        edit->SetSel(start, start);
        edit->ReplaceSel(ModuleTexts::kAt.c_str(), false);
        shown.str().insert(static_cast<size_t>(start), ModuleTexts::kAt.c_str());
        ++end;
    }
    CloseOpenLink(layout, link.kind);
    link.start = start;
    link.end = end;
    layout.open[link.kind] = link;
    return link.kind;
}

// Step 6: lines, and the quote lines among them.
void TrackLine(RunLayout& layout, const TemplateTextRun& run, int start, int end) {
    if (run.text.CompareNoCase(L"\n") != 0) {
        if (!layout.lineOpen) {
            layout.lineOpen = true;
            layout.lineStart = start;
            layout.lineQuote = run.quote;
        }
        layout.lineEnd = end;
        return;
    }
    if (layout.lineOpen && layout.lineQuote > 0) {
        layout.quotes.push_back({layout.lineStart, layout.lineEnd});
        layout.lastQuoteEnd = layout.lineEnd;
        layout.quoteSeen = true;
    }
    layout.lineOpen = false;
}

// What a run past the cut adds to the plain text: what it would have shown,
// a picture as its text.
Text PlainTextOf(const TemplateTextRun& run) {
    if (run.text.IsEmpty()) return run.imageUrl.IsEmpty() ? Text() : run.imageText + ModuleTexts::kSpace;
    Text plain(DuiLib::CRichEditUI::StoredText(run.text.c_str()).GetData());
    const bool at = !run.mentionId.IsEmpty() || run.atAll || !run.userId.IsEmpty();
    return at && !run.continuation ? ModuleTexts::kAt + plain : plain;
}

// How much of `stored` (a run's text as the edit keeps it) still shows after
// `shown`: the text rows' cut applies to the whole of a template text.
int RoomFor(const Text& shown, const Text& stored) {
    const int total = shown.GetLength() + stored.GetLength();
    if (total <= textbody::kMaxShownChars) return stored.GetLength();
    const int keep = textbody::ShownLength(shown.GetLength() < textbody::kMaxShownChars ? shown + stored : shown);
    return std::max(0, std::min(stored.GetLength(), keep - shown.GetLength()));
}

void ApplyLayout(RunLayout& layout, CMarkdownUIRichEdit* edit) {
    ApplyEffectRanges(edit, layout.bold, CFM_BOLD);
    ApplyEffectRanges(edit, layout.italic, CFM_ITALIC);
    ApplyEffectRanges(edit, layout.strike, CFM_STRIKEOUT);
    ApplyCodeRanges(edit, layout.code);
    for (int kind : {kLinkUrl, kLinkPhone, kLinkEmail, kLinkMention, kLinkUser}) ApplyLinkRanges(edit, layout.links[kind]);
    ApplyQuoteIndent(edit, layout.quotes);
}

// Steps 2-7 for one run whose shown text is `visible` (as the edit keeps
// it).
void AppendRun(RunLayout& layout, CMarkdownUIRichEdit* edit, Text& shown, const TemplateTextRun& run,
               const Text& visible, std::vector<TemplateLinkRange>* images, Text& plain) {
    int start = shown.GetLength();
    edit->AppendText(visible.c_str(), false);
    shown += visible;
    int end = shown.GetLength();
    if (NeedsLineBreak(layout, run, start)) {
        edit->SetSel(start, start);
        edit->ReplaceSel(L"\n", false);
        shown.str().insert(static_cast<size_t>(start), L"\r");
        ++start;
        ++end;
    }
    const int kind = TakeLinkRole(layout, edit, shown, run, start, end, images);
    const Range range = {start, end};
    if (run.bold) layout.bold.push_back(range);
    if (run.italic) layout.italic.push_back(range);
    if (run.strikethrough) layout.strike.push_back(range);
    if (run.code) layout.code.push_back(range);
    TrackLine(layout, run, start, end);
    if (kind == kLinkImage) plain += shown.Mid(start, end - 1 - start) + run.imageText + ModuleTexts::kSpace;
    else plain += shown.Mid(start, end - start);
}

}  // namespace

void RenderTemplateTextRuns(CTextMsgEmojiParser* /*parser*/, std::vector<TemplateLinkRange>* images,
                            CMarkdownUIRichEdit* edit, const std::vector<TemplateTextRun>& runs, Text* plainText) {
    if (!edit) return;
    if (images) images->clear();
    std::vector<TemplateLinkRange> ownImages;
    std::vector<TemplateLinkRange>* imageList = images ? images : &ownImages;
    // What the edit holds is kept here as it is stored, so nothing is read
    // back from the edit while it fills.
    Text shown(edit->GetText().GetData());
    Text plain;
    {
        TemplateEditFill fill(edit);
        RunLayout layout;
        // Past the cut the runs are only read (plain text), not shown.
        bool cut = false;
        for (const TemplateTextRun& run : runs) {
            const bool image = run.text.IsEmpty() && !run.imageUrl.IsEmpty();
            if (run.text.IsEmpty() && !image) continue;
            if (cut) {
                plain += PlainTextOf(run);
                continue;
            }
            const Text stored(DuiLib::CRichEditUI::StoredText(image ? ModuleTexts::kSpace.c_str() : run.text.c_str())
                                  .GetData());
            const int room = RoomFor(shown, stored);
            cut = room < stored.GetLength();
            if (room == 0) {
                plain += PlainTextOf(run);
            } else {
                const Text visible = cut ? stored.Left(room) : stored;
                AppendRun(layout, edit, shown, run, visible, imageList, plain);
                if (cut) plain += stored.Mid(room);
            }
            if (cut) {
                edit->AppendText(textbody::kEllipsis, false);
                shown += textbody::kEllipsis;
            }
        }
        for (int kind : {kLinkUrl, kLinkPhone, kLinkEmail, kLinkMention, kLinkUser}) CloseOpenLink(layout, kind);
        if (layout.lineOpen && layout.lineQuote > 0) layout.quotes.push_back({layout.lineStart, layout.lineEnd});
        ApplyLayout(layout, edit);
        InsertImagePlaceholders(edit, *imageList);
        MarkFoundLinks(edit, shown, FindLinkRanges(shown + ModuleTexts::kSpace));
        MarkFoundLinks(edit, shown, TemplatePhoneRanges(shown));
    }
    if (plainText) *plainText = plain;
}

std::vector<std::pair<int, int>> TemplatePhoneRanges(const Text& text) { return FindPhoneRanges(text, false, false); }

void DetectWebLinks(CTextMsgEmojiParser* /*parser*/, CMarkdownUIRichEdit* edit) {
    if (!edit) return;
    // The chat's one set of link rules; the appended blank ends a link at
    // the end of the text as any blank does.
    const Text text = Text(edit->GetText().GetData());
    MarkFoundLinks(edit, text, FindLinkRanges(text + ModuleTexts::kSpace));
}

void DetectPhoneNumbers(CMarkdownUIRichEdit* edit) {
    if (!edit) return;
    const Text text = Text(edit->GetText().GetData());
    MarkFoundLinks(edit, text, TemplatePhoneRanges(text));
}
