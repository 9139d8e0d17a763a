// The body rendering of a text message: emoji pictures, base format, font
// styles, mentions, web links and telephone numbers. Each formatted range is
// claimed; a range that meets a claimed one stays as it is.
#include <richedit.h>

#include <algorithm>

#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/messages/renderers/TextBodyLimit.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CEmojiHelper.h"
#include "chat/services/CEmojiItem.h"
#include "chat/services/EmojiPictures.h"
#include "chat/services/CTextMsgEmojiParser.h"
#include "chat/services/LinkDetection.h"
#include "images/TPictureData.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "richedit/CTextLinkUIRichEdit.h"
#include "services/MainUIServices.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

const COLORREF kMentionOfMeText = 0x00FFFFFF;
const COLORREF kMentionOfMeBack = 0x00EB710E;
const COLORREF kAutomatic = CLR_INVALID;
// Links and telephone numbers are underlined by word.
const int kLinkUnderline = 2;

// Emoji pictures: alone in a message they are bigger; inside text they get
// room below to sit on the line.
const int kEmojiOnlySize = 32;
const int kEmojiInTextSize = 20;
const int kEmojiInTextExtraHeight = 3;
// Stands in for an emoji whose picture cannot be loaded.
const wchar_t kMissingEmoji[] = L"\x2BF0";
// Previews are asked only for messages with a few links.
const size_t kMaxPreviewLinks = 4;
const int kHighContrastLinkRole = 8;

// The service's web address, whose meeting links get no preview.
Text ServiceWebAddress() {
    IHVPTAppAPI* api = GetHostAppAPIFromUI();
    IHVWebAddressProvider* provider = api ? api->GetWebAddressProvider() : nullptr;
    return provider ? provider->GetWebAddress(0) : Text();
}

enum LinkType { kLinkPlain = 0, kLinkUser = 1, kLinkChannel = 2, kLinkEverybody = 3 };

}  // namespace

bool CTextMsgItemUI::Claim(Claims& claims, int first, int last) {
    for (const auto& claim : claims) {
        if (first <= claim.second && claim.first <= last) return false;
    }
    claims.push_back({first, last});
    return true;
}

// The row renders at once when it holds an edit; otherwise the inputs wait
// for an edit (or one lent to measure the row).
void CTextMsgItemUI::SetContent(const Text& messageId, const Text& body, const std::vector<Text>& mentionNames,
                                const std::vector<Text>& mentionedIds, const FontStyleMap& fontStyles,
                                const std::vector<ChatEmojiRange>& emojiRanges,
                                const std::vector<ChatMention>& atMentions, bool noRecord,
                                const Text& selfMentionText) {
    ++renderStamp_;
    TextMsgRenderInput input{messageId, body, mentionNames, mentionedIds, fontStyles, emojiRanges, atMentions,
                             selfMentionText};
    const bool record = !noRecord || renderInputs_.empty();
    const bool newId = record && messageId != GetMessageId();
    if (record) {
        renderInputs_.clear();
        renderInputs_.push_back(input);
    }
    // The header was set up before the row knew its message.
    if (newId && GetHeaderMode() != 2 && GetHeaderMode() != 3) UpdateAppVisibilityLabel();
    shownInput_ = input;
    hasShownInput_ = true;
    shownInputRecorded_ = record;
    shownValid_ = false;
    measuredWidth_ = -1;
    maxWidthValid_ = false;
    selStart_ = selEnd_ = 0;
    wholeSelected_ = false;
    DuiLib::CRichEditUI* edit = HeldBodyEdit();
    if (!edit && IsKeepAllEdits()) {
        AcquireBodyEdit();  // renders what it takes
    } else if (edit) {
        RenderInto(edit, input, record);
    }
    if ((edit = HeldBodyEdit()) != nullptr) {
        UpdateBodyMaxWidth();
        edit->SetSelNone();
        edit->NeedUpdate();
    }
    RecalcHeight();
}

COLORREF CTextMsgItemUI::GetLinkColor() const {
    if (DuiLib::HighContrastIsUsing()) return DuiLib::CHighContrast::RgbFromAbgr(DuiLib::HighContrastGetColor(kHighContrastLinkRole));
    return linkColor_;
}

// Links of encrypted messages and of thread comments get no preview.
void CTextMsgItemUI::CollectPreviewLink(const Text& link) {
    if (GetE2EState() != 0 || IsComment()) return;
    const Text preview = PreviewLinkOf(link);
    if (IsMeetingLink(preview, ServiceWebAddress())) return;
    if (std::find(previewLinks_.begin(), previewLinks_.end(), preview) == previewLinks_.end())
        previewLinks_.push_back(preview);
}

namespace {

// Keeps a shown edit from drawing while it is rendered, and has it drawn
// once at the end: each text and format change would otherwise invalidate
// the window (a call to the window server, under Wine an expensive one).
// A focused edit is left as it is (hiding it takes the focus away).
class QuietRendering {
public:
    explicit QuietRendering(DuiLib::CRichEditUI* edit) : edit_(edit->IsVisible() && !edit->IsFocused() ? edit : nullptr) {
        if (edit_) edit_->SetInternVisible(false);
    }
    ~QuietRendering() {
        if (!edit_) return;
        edit_->SetInternVisible(true);
        edit_->Invalidate();
    }
    QuietRendering(const QuietRendering&) = delete;
    QuietRendering& operator=(const QuietRendering&) = delete;

private:
    DuiLib::CRichEditUI* edit_;
};

// Fills the edit in bulk (see CRichEditUI::BeginFill): each change below
// would otherwise lay the whole body out again at the edit's width, a narrow
// or empty one (a pooled edit's last place) breaking it at every word. The
// fill ends laid out unwrapped, which is what the row measures first. A
// filling edit is masked, and a rich edit may answer a masked edit's reads
// with the mask: the rendering knows what it put in, and what is shown is
// read back for copying and accessibility only after the fill.
class BulkFill {
public:
    BulkFill(DuiLib::CRichEditUI* edit, int width) : edit_(edit) { edit_->BeginFill(width); }
    ~BulkFill() { End(); }
    void End() {
        if (edit_) edit_->EndFill();
        edit_ = nullptr;
    }
    BulkFill(const BulkFill&) = delete;
    BulkFill& operator=(const BulkFill&) = delete;

private:
    DuiLib::CRichEditUI* edit_;
};

}  // namespace

TextMsgRenderInput AsStoredInEdit(const TextMsgRenderInput& input) {
    const std::vector<long> at = DuiLib::CRichEditUI::StoredPositions(input.body.c_str());
    const long length = static_cast<long>(at.size()) - 1;
    // Positions past the body keep their distance from its end.
    auto stored = [&](int32_t& position) {
        if (position < 0) return;
        position = static_cast<int32_t>(position < length ? at[position] : at.back() + (position - length));
    };
    TextMsgRenderInput kept = input;
    kept.body = DuiLib::CRichEditUI::StoredText(input.body.c_str()).Str();
    for (ChatMention& m : kept.atMentions) {
        stored(m.start);
        stored(m.end);
    }
    for (ChatEmojiRange& e : kept.emojiRanges) {
        stored(e.start);
        stored(e.end);
    }
    for (auto& kind : kept.fontStyles)
        for (StyleRange& range : kind.second) {
            stored(range.start);
            stored(range.end);
        }
    return kept;
}

void CTextMsgItemUI::RenderInto(DuiLib::CRichEditUI* edit, TextMsgRenderInput input, bool record) {
    input = AsStoredInEdit(input);
    const QuietRendering quiet(edit);
    BulkFill fill(edit, kUnwrappedWidth);
    // Pictures and mixed scripts keep the UI font rather than a substituted one.
    LRESULT languageOptions = 0;
    edit->TxSendMessage(EM_GETLANGOPTIONS, 0, 0, &languageOptions);
    edit->TxSendMessage(EM_SETLANGOPTIONS, 0, languageOptions | IMF_UIFONTS, nullptr);
    // A split body is filled again in the same fill.
    while (FillBody(edit, input, record)) {
    }
    edit->TxSendMessage(EM_SETLANGOPTIONS, 0, languageOptions, nullptr);
    if (highlightTimer_) ApplyHighlight(edit);
    fill.End();
    KeepShownText(edit);
    // Renderings of the same inputs (the row taking an edit again) ask for
    // nothing new.
    if (previewLinks_ != requestedPreviewLinks_) {
        ReleaseLinkPreviews();
        requestedPreviewLinks_ = previewLinks_;
        if (previewLinks_.size() <= kMaxPreviewLinks)
            for (const Text& link : previewLinks_) RequestLinkPreview(link);
    }
}

bool CTextMsgItemUI::FillBody(DuiLib::CRichEditUI* edit, TextMsgRenderInput& input, bool record) {
    if (auto* links = dynamic_cast<CTextLinkUIRichEdit*>(edit)) links->ClearTextLinks();
    linkRanges_.clear();
    previewLinks_.clear();
    mentionPositions_.clear();
    hasLinks_ = false;
    hasFontStyles_ = false;
    hasFormattedRuns_ = false;
    RefreshTextColor(edit);
    emojiObjects_.clear();
    customEmoji_.clear();
    const TextMsgRenderInput asGiven = input;
    // A long body shows its beginning (ranges past the cut are clipped as
    // any range past the text).
    const int shownLength = textbody::ShownLength(input.body);
    const bool cut = shownLength < input.body.GetLength();
    if (cut) input.body = input.body.Left(shownLength) + textbody::kEllipsis;
    const Text& body = input.body;
    std::vector<EmojiRun> runs;
    Text plain;
    emojiParser_->ParseForDisplay(body, runs, plain);
    renderedWithImages_ = emojiParser_->RunsArePoints(runs);
    CEmojiHelper* emoji = GetEmojiHelper();
    hasUnloadedCustomEmoji_ = emoji && !emoji->IsEmojiSetLoaded() &&
                              std::any_of(runs.begin(), runs.end(), [](const EmojiRun& run) { return run.type == CEmojiItem::kUnicode; });
    ShownBody shown;
    if (renderedWithImages_) {
        shown = InsertEmojiImages(edit, plain, runs);
    } else {
        shown.chars = DuiLib::CRichEditUI::StoredText(body.c_str()).Str();
        edit->SetText(shown.chars.c_str());
    }
    const Text shownText(shown.chars);
    ApplyBaseFormat(edit);
    // Positions of the record count an emoji as all its characters; the
    // body shows each as one picture.
    if (renderedWithImages_) {
        std::vector<int32_t> positions;
        for (const ChatMention& m : input.atMentions) {
            positions.push_back(m.start);
            positions.push_back(m.end);
        }
        emojiParser_->ConvertPositions(body, false, positions, 0);
        for (size_t i = 0; i < input.atMentions.size(); ++i) {
            input.atMentions[i].start = positions[2 * i];
            input.atMentions[i].end = positions[2 * i + 1];
        }
    }
    const bool rich = IsRichFormattingAllowed();
    if (!input.fontStyles.empty()) {
        hasFontStyles_ = true;
        FontStyleMap styles = input.fontStyles;
        if (renderedWithImages_) emojiParser_->ConvertStyleRanges(body, 0, styles, false);
        if (rich) ApplyFontStyles(edit, styles);
    }
    if (!rich) return false;
    Claims claims;
    FormatMentions(edit, shownText, input, claims);
    const bool byName = !input.atMentions.empty() && input.atMentions.front().mentionKind == 0;
    const int split = FormatLinks(edit, shownText, claims, byName);
    // A cut body is rendered once: a second rendering would take the shown
    // beginning for the whole body.
    if (split >= 0 && !cut) {
        // A link written against a mention: render again with a blank
        // before the mention, so each is a run of its own. Pictures go back
        // to their emoji's text, and styles after the blank move with their
        // characters.
        TextMsgRenderInput next = asGiven;
        const long at = std::min<long>(split, static_cast<long>(shown.chars.size()));
        const Text before = WithEmojiCodes(shown.chars.substr(0, at), 0, shown.codes);
        const Text after = WithEmojiCodes(shown.chars.substr(at), at, shown.codes);
        const int point = before.GetLength();
        for (auto& [kind, ranges] : next.fontStyles) {
            for (StyleRange& range : ranges) {
                if (range.start >= point) ++range.start;
                if (range.end >= point) ++range.end;
            }
        }
        next.body = before + L" " + after;
        if (record && !renderInputs_.empty()) renderInputs_.back() = next;
        shownInput_ = next;
        input = next;
        return true;
    }
    FormatPhoneNumbers(edit, shownText, claims);
    return false;
}

CTextMsgItemUI::ShownBody CTextMsgItemUI::InsertEmojiImages(DuiLib::CRichEditUI* edit, const Text& plain,
                                                             const std::vector<EmojiRun>& runs) {
    Text trimmed = plain;
    trimmed.Trim();
    const bool alone = trimmed.IsEmpty();
    const int cap = alone ? kEmojiOnlySize : kEmojiInTextSize;
    const int extra = alone ? 0 : kEmojiInTextExtraHeight;
    const COLORREF background = ownMessage_ ? RGB(0xE6, 0xF1, 0xF8) : RGB(0xF2, 0xF2, 0xF2);
    ShownBody shown;
    shown.chars = DuiLib::CRichEditUI::StoredText(plain.c_str()).Str();
    edit->SetText(shown.chars.c_str());
    CEmojiHelper* helper = GetEmojiHelper();
    // Each emoji is loaded and drawn once for the body, and its pictures all
    // show that one bitmap: not `loaded`, it has no picture; loaded without
    // a bitmap, its picture could not be drawn.
    struct Drawn {
        bool loaded = false;
        DuiLib::CRichEditUI::SharedBitmap bitmap;
    };
    std::map<IEmojiItem*, Drawn> drawn;
    int shift = 0;
    for (const EmojiRun& run : runs) {
        if (run.start != run.end || run.start < 0) continue;
        IEmojiItem* item = nullptr;
        Text code;
        if (run.type == CEmojiItem::kLegacy && helper) {
            item = helper->GetEmojiBySetAndId(0, static_cast<int>(run.ref));
            helper->GetLegacyEmojiText(static_cast<int>(run.ref), code);
        } else if (run.type == CEmojiItem::kUnicode) {
            item = reinterpret_cast<IEmojiItem*>(run.ref);
            if (item) code = item->GetEmojiText();
        }
        // The edit puts a point past its text at its end.
        const long at = std::min<long>(run.start + shift, static_cast<long>(shown.chars.size()));
        edit->SetSel(at, at);
        auto picture = item ? drawn.find(item) : drawn.end();
        if (item && picture == drawn.end()) {
            Drawn made;
            TPictureData image;
            if ((made.loaded = LoadEmojiPicture(item, image))) {
                const int width = Scale(std::min(image.GetWidth(), cap));
                const int height = Scale(std::min(image.GetHeight(), cap));
                made.bitmap = DuiLib::CRichEditUI::ShareBitmap(
                    DrawEmojiOnBackground(image, width, height, height + Scale(extra), background));
            }
            picture = drawn.emplace(item, made).first;
        }
        if (item && picture->second.loaded) {
            const uint32_t id = ++emojiObjectCounter_;
            if (picture->second.bitmap && edit->InsertSharedBitmapWithID(picture->second.bitmap, id)) {
                emojiObjects_[id] = code;
                if (run.type == CEmojiItem::kLegacy) customEmoji_[code] = item;
                shown.chars.insert(static_cast<size_t>(at), 1, L'\xFFFC');
                shown.codes[at] = code;
                ++shift;
                continue;
            }
        }
        edit->SetSel(at, at);
        edit->ReplaceSel(kMissingEmoji, false);
        shown.chars.insert(static_cast<size_t>(at), kMissingEmoji);
        shift += static_cast<int>(wcslen(kMissingEmoji));
    }
    return shown;
}

void CTextMsgItemUI::UpdateSelfMention() {
    if (renderInputs_.empty()) return;
    const TextMsgRenderInput input = renderInputs_.back();
    SetContent(input.messageId, input.body, input.mentionNames, input.mentionedIds, input.fontStyles,
               input.emojiRanges, input.atMentions, true, input.selfMentionText);
}

// Text set into an edit that showed the same base format already has it
// (a pooled edit takes the format its last text ended with): reading the
// whole text's format costs little, setting it wraps the text again.
void CTextMsgItemUI::ApplyBaseFormat(DuiLib::CRichEditUI* edit) {
    edit->SetSelAll();
    CHARFORMAT2W shown = {};
    shown.cbSize = sizeof(shown);
    const DWORD base = CFM_COLOR | CFM_BOLD | CFM_LINK | CFM_BACKCOLOR | CFM_UNDERLINETYPE;
    if (edit->GetTextLength() > 0 && (edit->GetSelectionCharFormat(shown) & base) == base &&
        shown.crTextColor == textColor_ && (shown.dwEffects & (CFE_BOLD | CFE_LINK | CFE_AUTOBACKCOLOR)) == CFE_AUTOBACKCOLOR &&
        shown.bUnderlineType == CFU_UNDERLINENONE) {
        edit->SetSel(-1, -1);
        return;
    }
    CHARFORMAT2W format = {};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_COLOR | CFM_BOLD | CFM_LINK | CFM_BACKCOLOR | CFM_UNDERLINETYPE;
    format.crTextColor = textColor_;
    format.dwEffects = CFE_AUTOBACKCOLOR;
    format.bUnderlineType = CFU_UNDERLINENONE;
    edit->SetSelectionCharFormat(format);
    edit->SetSel(-1, -1);
}

// Unreadable or unsent encrypted states show their text as it is.
bool CTextMsgItemUI::IsRichFormattingAllowed() {
    const int state = GetMessageState();
    return !(state >= 2 && state <= 6) && state != 12 && !(state >= 14 && state <= 16);
}

void CTextMsgItemUI::ApplyFontStyles(DuiLib::CRichEditUI* edit, const FontStyleMap& styles) {
    const int length = edit->GetTextLength();
    for (const auto& [kind, ranges] : styles) {
        DWORD mask = 0;
        if (kind == 1) mask = CFM_BOLD;
        else if (kind == 2) mask = CFM_ITALIC;
        else if (kind == 3) mask = CFM_STRIKEOUT;
        for (const StyleRange& range : ranges) {
            // Ranges are inclusive; clipped to the text, reversed ones dropped.
            const int start = std::max(0, range.start);
            const int end = std::min(length, range.end + 1);
            if (start >= end) continue;
            edit->SetSel(start, end);
            if (kind == 4) {
                PARAFORMAT2 para = {};
                para.cbSize = sizeof(para);
                para.dwMask = PFM_NUMBERING | PFM_NUMBERINGSTYLE | PFM_OFFSET | PFM_NUMBERINGTAB;
                para.wNumbering = PFN_BULLET;
                para.wNumberingStyle = 0x200;
                para.dxOffset = 160;
                para.wNumberingTab = 160;
                edit->SetParaFormat(para);
            } else if (mask) {
                CHARFORMAT2W format = {};
                format.cbSize = sizeof(format);
                format.dwMask = mask;
                format.dwEffects = mask;  // the effect bits equal the mask bits for these three
                edit->SetSelectionCharFormat(format);
            }
            edit->SetSel(-1, -1);
        }
    }
}

bool CTextMsgItemUI::FormatRange(DuiLib::CRichEditUI* edit, int start, int end, COLORREF color, COLORREF back,
                                 bool bold, int underline) {
    edit->SetSel(start, end);
    CHARFORMAT2W format = {};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_COLOR | CFM_LINK | CFM_BACKCOLOR | CFM_UNDERLINETYPE | (bold ? CFM_BOLD : 0);
    // In high contrast the system's background stays behind every run.
    if (DuiLib::HighContrastIsUsing()) back = kAutomatic;
    // A run on a background of its own (a mention of the user or of
    // everybody) keeps its colours: a rich edit paints every run with the
    // link effect in its one link look (blue and underlined under Wine's),
    // unreadable on that background. The edit finds such a link itself.
    const bool ownLook = back != kAutomatic;
    format.dwEffects = (ownLook ? 0 : CFE_LINK) | (bold ? CFE_BOLD : 0) | (back == kAutomatic ? CFE_AUTOBACKCOLOR : 0);
    format.crTextColor = color;
    format.crBackColor = back == kAutomatic ? 0 : back;
    format.bUnderlineType = static_cast<BYTE>(underline);
    edit->SetSelectionCharFormat(format);
    edit->SetSel(-1, -1);
    hasFormattedRuns_ = true;
    return ownLook;
}

void CTextMsgItemUI::AddLink(int kind, int start, int end, const Text& text, const Text& data, bool ownLook) {
    auto* links = dynamic_cast<CTextLinkUIRichEdit*>(TextEdit());
    if (!links) return;
    TextLinkInfo link;
    link.kind = kind;
    link.start = start;
    link.end = end;
    link.text = text.c_str();
    link.data = data.c_str();
    link.ownLook = ownLook;
    links->AddTextLink(link);
    linkRanges_.push_back({start, end});
}

// Mentions with positions (the records' form): the user's own and everybody
// white on blue, others in the link colour, channels only when known.
void CTextMsgItemUI::FormatMentions(DuiLib::CRichEditUI* edit, const Text& shown, const TextMsgRenderInput& input,
                                    Claims& claims) {
    CChatSessionService* service = GetChatSessionService();
    if (!service || input.atMentions.empty()) return;
    Text me;
    service->GetMyJid(me);
    if (input.atMentions.front().mentionKind == 0) {
        FormatMentionsByName(edit, shown, input, me, claims);
        return;
    }
    for (const ChatMention& mention : input.atMentions) {
        const int start = mention.start;
        const int last = mention.end;
        if (start < 0 || last < start || last >= shown.GetLength()) continue;
        if (!Claim(claims, start, last + 1)) continue;
        int type = kLinkUser;
        COLORREF color = GetLinkColor();
        COLORREF back = kAutomatic;
        if (mention.mentionKind == 3) {
            if (!service->GetGroupById(mention.jid)) continue;
            type = kLinkChannel;
        } else if (!me.IsEmpty() && mention.jid == me) {
            color = kMentionOfMeText;
            back = kMentionOfMeBack;
        } else if (mention.mentionKind == 2) {
            type = kLinkEverybody;
            color = kMentionOfMeText;
            back = kMentionOfMeBack;
        }
        const bool ownLook = FormatRange(edit, start, last + 1, color, back, true, CFU_UNDERLINENONE);
        AddLink(type, start, last + 1, shown.Mid(start, last + 1 - start), mention.jid, ownLook);
    }
}

// Records written without kinds name their users only: the "@Name" runs of
// the text are matched to the records' users by display name.
void CTextMsgItemUI::FormatMentionsByName(DuiLib::CRichEditUI* edit, const Text& shown,
                                          const TextMsgRenderInput& input, const Text& me, Claims& claims) {
    CChatSessionService* service = GetChatSessionService();
    std::vector<EmojiRange> runs;
    if (!input.mentionNames.empty()) emojiParser_->FindWordsAll(shown, input.mentionNames, runs);
    std::sort(runs.begin(), runs.end(), [](const EmojiRange& a, const EmojiRange& b) { return a.start < b.start; });
    for (const EmojiRange& run : runs) {
        if (run.start < 0 || run.start >= run.end || run.end > shown.GetLength()) continue;
        if (!Claim(claims, run.start, run.end)) continue;
        const Text text = shown.Mid(run.start, run.end - run.start);
        Text id;
        int type = kLinkUser;
        COLORREF color = GetLinkColor();
        COLORREF back = kAutomatic;
        if (!input.selfMentionText.IsEmpty() && text == input.selfMentionText) {
            id = me;
            color = kMentionOfMeText;
            back = kMentionOfMeBack;
        } else {
            const Text name = text.Mid(1);
            for (const ChatMention& record : input.atMentions) {
                Text display;
                if (service) service->GetDisplayName(display, record.jid, 0);
                if (!display.IsEmpty() && display == name) {
                    id = record.jid;
                    break;
                }
                if (name == L"all" && record.jid.CompareNoCase(sessionId_ + L".atall") == 0) {
                    id = sessionId_;
                    break;
                }
            }
            if (!id.IsEmpty() && id == sessionId_) {
                type = kLinkEverybody;
                id = sessionId_ + L".atall";
                color = kMentionOfMeText;
                back = kMentionOfMeBack;
            }
        }
        const bool ownLook = FormatRange(edit, run.start, run.end, color, back, true, CFU_UNDERLINENONE);
        AddLink(type, run.start, run.end, text, id, ownLook);
        mentionPositions_.push_back({run.start, run.end});
    }
}

int CTextMsgItemUI::FormatLinks(DuiLib::CRichEditUI* edit, const Text& shown, Claims& claims, bool mentionsByName) {
    std::vector<std::pair<int, int>> mentions;
    mentions.swap(mentionPositions_);
    std::sort(mentions.begin(), mentions.end());
    // A piece whose first link is taken (by a mention) offers no other.
    for (const auto& [start, end] : FindLinkRanges(shown, true)) {
        if (mentionsByName) {
            // Mentions found by name end the link before them.
            const int from = start;
            auto next = std::find_if(mentions.begin(), mentions.end(),
                                     [from](const std::pair<int, int>& m) { return m.first >= from; });
            if (next != mentions.end() && next->first == start) continue;
            if (next != mentions.end() && next->first < end) return next->first;
        }
        if (start >= end || !Claim(claims, start, end - 1)) continue;
        FormatRange(edit, start, end, GetLinkColor(), kAutomatic, false, kLinkUnderline);
        AddLink(kLinkPlain, start, end, shown.Mid(start, end - start), Text());
        CollectPreviewLink(shown.Mid(start, end - start));
        hasLinks_ = true;
    }
    return -1;
}

void CTextMsgItemUI::FormatPhoneNumbers(DuiLib::CRichEditUI* edit, const Text& shown, Claims& claims) {
    for (const auto& [start, end] : FindPhoneRanges(shown)) {
        if (start >= end || end > shown.GetLength() || !Claim(claims, start, end)) continue;
        FormatRange(edit, start, end, GetLinkColor(), kAutomatic, false, kLinkUnderline);
        AddLink(kLinkPlain, start, end, shown.Mid(start, end - start), Text());
    }
}
