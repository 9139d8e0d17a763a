// The body rendering of a text message: plain text, base format, font
// styles, mentions, web links and telephone numbers. Each formatted range is
// claimed; a range that meets a claimed one stays as it is.
#include <richedit.h>

#include <algorithm>

#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CTextMsgEmojiParser.h"
#include "chat/services/LinkDetection.h"
#include "richedit/CTextLinkUIRichEdit.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

const COLORREF kMentionOfMeText = 0x00FFFFFF;
const COLORREF kMentionOfMeBack = 0x00EB710E;
const COLORREF kAutomatic = CLR_INVALID;
// Links and telephone numbers are underlined by word.
const int kLinkUnderline = 2;

enum LinkType { kLinkPlain = 0, kLinkUser = 1, kLinkChannel = 2, kLinkEverybody = 3 };

}  // namespace

bool CTextMsgItemUI::Claim(Claims& claims, int first, int last) {
    for (const auto& claim : claims) {
        if (first <= claim.second && claim.first <= last) return false;
    }
    claims.push_back({first, last});
    return true;
}

void CTextMsgItemUI::SetContent(const Text& messageId, const Text& body, const std::vector<Text>& mentionNames,
                                const std::vector<Text>& mentionedIds, const FontStyleMap& fontStyles,
                                const std::vector<ChatEmojiRange>& emojiRanges,
                                const std::vector<ChatMention>& atMentions, bool noRecord,
                                const Text& selfMentionText) {
    TextMsgRenderInput input{messageId, body, mentionNames, mentionedIds, fontStyles, emojiRanges, atMentions,
                             selfMentionText};
    if (!noRecord || renderInputs_.empty()) {
        renderInputs_.clear();
        renderInputs_.push_back(input);
    }
    DuiLib::CRichEditUI* edit = GetBodyEdit();
    if (!edit) return;
    if (CTextLinkUIRichEdit* links = GetBodyLinkEdit()) links->ClearTextLinks();
    hasLinks_ = false;
    hasFontStyles_ = false;
    hasFormattedRuns_ = false;
    edit->SetText(body.c_str());
    ApplyBaseFormat(edit);
    const bool rich = IsRichFormattingAllowed();
    if (!fontStyles.empty()) {
        hasFontStyles_ = true;
        if (rich) ApplyFontStyles(edit, fontStyles);
    }
    if (rich) {
        Claims claims;
        FormatMentions(edit, input, claims);
        FormatLinks(edit, claims);
        FormatPhoneNumbers(edit, claims);
    }
    UpdateBodyMaxWidth();
    edit->SetSelNone();
    edit->NeedUpdate();
    RecalcHeight();
}

void CTextMsgItemUI::UpdateSelfMention() {
    if (renderInputs_.empty()) return;
    const TextMsgRenderInput input = renderInputs_.back();
    SetContent(input.messageId, input.body, input.mentionNames, input.mentionedIds, input.fontStyles,
               input.emojiRanges, input.atMentions, true, input.selfMentionText);
}

void CTextMsgItemUI::ApplyBaseFormat(DuiLib::CRichEditUI* edit) {
    edit->SetSelAll();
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

void CTextMsgItemUI::FormatRange(DuiLib::CRichEditUI* edit, int start, int end, COLORREF color, COLORREF back,
                                 bool bold, int underline) {
    edit->SetSel(start, end);
    CHARFORMAT2W format = {};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_COLOR | CFM_LINK | CFM_BACKCOLOR | CFM_UNDERLINETYPE | (bold ? CFM_BOLD : 0);
    format.dwEffects = CFE_LINK | (bold ? CFE_BOLD : 0) | (back == kAutomatic ? CFE_AUTOBACKCOLOR : 0);
    format.crTextColor = color;
    format.crBackColor = back == kAutomatic ? 0 : back;
    format.bUnderlineType = static_cast<BYTE>(underline);
    edit->SetSelectionCharFormat(format);
    edit->SetSel(-1, -1);
    hasFormattedRuns_ = true;
}

void CTextMsgItemUI::AddLink(int kind, int start, int end, const Text& text, const Text& data) {
    CTextLinkUIRichEdit* links = GetBodyLinkEdit();
    if (!links) return;
    TextLinkInfo link;
    link.kind = kind;
    link.start = start;
    link.end = end;
    link.text = text.c_str();
    link.data = data.c_str();
    links->AddTextLink(link);
}

// Mentions with positions (the records' form): the user's own and everybody
// white on blue, others in the link colour, channels only when known.
void CTextMsgItemUI::FormatMentions(DuiLib::CRichEditUI* edit, const TextMsgRenderInput& input, Claims& claims) {
    CChatSessionService* service = GetChatSessionService();
    if (!service || input.atMentions.empty()) return;
    Text me;
    service->GetMyJid(me);
    if (input.atMentions.front().mentionKind == 0) {
        FormatMentionsByName(edit, input, me, claims);
        return;
    }
    const Text shown(edit->GetText().GetData());
    for (const ChatMention& mention : input.atMentions) {
        const int start = mention.start;
        const int last = mention.end;
        if (start < 0 || last < start || last >= shown.GetLength()) continue;
        if (!Claim(claims, start, last + 1)) continue;
        int type = kLinkUser;
        COLORREF color = linkColor_;
        COLORREF back = kAutomatic;
        if (mention.mentionKind == 2) {
            type = kLinkEverybody;
            color = kMentionOfMeText;
            back = kMentionOfMeBack;
        } else if (mention.mentionKind == 3) {
            if (!service->GetGroupById(mention.jid)) continue;
            type = kLinkChannel;
        } else if (!me.IsEmpty() && mention.jid == me) {
            color = kMentionOfMeText;
            back = kMentionOfMeBack;
        }
        FormatRange(edit, start, last + 1, color, back, true, CFU_UNDERLINENONE);
        AddLink(type, start, last + 1, shown.Mid(start, last + 1 - start), mention.jid);
    }
}

// Records written without kinds name their users only: the "@Name" runs of
// the text are matched to the records' users by display name.
void CTextMsgItemUI::FormatMentionsByName(DuiLib::CRichEditUI* edit, const TextMsgRenderInput& input,
                                          const Text& me, Claims& claims) {
    CChatSessionService* service = GetChatSessionService();
    const Text shown(edit->GetText().GetData());
    std::vector<EmojiRange> runs;
    if (!input.mentionNames.empty()) emojiParser_->FindWordsAll(shown, input.mentionNames, runs);
    std::sort(runs.begin(), runs.end(), [](const EmojiRange& a, const EmojiRange& b) { return a.start < b.start; });
    for (const EmojiRange& run : runs) {
        if (run.start < 0 || run.start >= run.end || run.end > shown.GetLength()) continue;
        if (!Claim(claims, run.start, run.end)) continue;
        const Text text = shown.Mid(run.start, run.end - run.start);
        Text id;
        int type = kLinkUser;
        COLORREF color = linkColor_;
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
        FormatRange(edit, run.start, run.end, color, back, true, CFU_UNDERLINENONE);
        AddLink(type, run.start, run.end, text, id);
    }
}

void CTextMsgItemUI::FormatLinks(DuiLib::CRichEditUI* edit, Claims& claims) {
    const Text shown(edit->GetText().GetData());
    for (const auto& [start, end] : FindLinkRanges(shown)) {
        if (start >= end || !Claim(claims, start, end - 1)) continue;
        FormatRange(edit, start, end, linkColor_, kAutomatic, false, kLinkUnderline);
        AddLink(kLinkPlain, start, end, shown.Mid(start, end - start), Text());
        hasLinks_ = true;
    }
}

void CTextMsgItemUI::FormatPhoneNumbers(DuiLib::CRichEditUI* edit, Claims& claims) {
    const Text shown(edit->GetText().GetData());
    for (const auto& [start, end] : FindPhoneRanges(shown)) {
        if (start >= end || end > shown.GetLength() || !Claim(claims, start, end)) continue;
        FormatRange(edit, start, end, linkColor_, kAutomatic, false, kLinkUnderline);
        AddLink(kLinkPlain, start, end, shown.Mid(start, end - start), Text());
    }
}
