// Bold, italic, strikethrough and bullets in the compose box: the rich
// edit shows them, the input handler keeps them as ranges.
#include <richedit.h>

#include <algorithm>
#include <cstdlib>

#include "chat/conversation/compose/CChatInputBoxHelper.h"
#include "container/CHVWndContainer.h"

namespace {

CHARFORMAT2W EmptyCharFormat() {
    CHARFORMAT2W cf = {};
    cf.cbSize = sizeof(cf);
    return cf;
}

PARAFORMAT2 EmptyParaFormat() {
    PARAFORMAT2 pf = {};
    pf.cbSize = sizeof(pf);
    return pf;
}

// The bulleted paragraph; `numbering` 0 turns the bullet off.
PARAFORMAT2 BulletParaFormat(WORD numbering) {
    PARAFORMAT2 pf = EmptyParaFormat();
    pf.dwMask = PFM_NUMBERINGTAB | PFM_NUMBERINGSTYLE | PFM_NUMBERING | PFM_OFFSET;
    pf.wNumbering = numbering;
    pf.dxOffset = 160;
    pf.wNumberingStyle = 0x200;
    pf.wNumberingTab = 160;
    return pf;
}

// The character effect of a style kind (1-3); 0 for the others.
DWORD EffectOfKind(int32_t kind) {
    switch (kind) {
    case kChatFontBold: return CFE_BOLD;
    case kChatFontItalic: return CFE_ITALIC;
    case kChatFontStrikeout: return CFE_STRIKEOUT;
    default: return 0;
    }
}

void ShowStylesOnBar(const FontStyleStates& s) {
    CHVWndContainer::GetInstance().UpdateFontStyleButtons(s.bold, s.italic, s.strikeout, s.bulletList);
}

}  // namespace

// Toggles one character style over the selection and tells the handler.
static void ToggleCharStyle(CChatInputBoxHelper& helper, int32_t kind, bool holdReadOnly) {
    DuiLib::CRichEditUI* edit = helper.GetEdit();
    if (!edit) return;
    const DWORD bit = EffectOfKind(kind);
    CHARFORMAT2W cf = EmptyCharFormat();
    edit->GetSelectionCharFormat(cf);
    const bool on = !((cf.dwMask & bit) && (cf.dwEffects & bit));
    // Only the style's own bit: with the weight read back beside it, the
    // box would keep drawing the old weight.
    cf = EmptyCharFormat();
    cf.dwMask = bit;
    cf.dwEffects = on ? bit : 0;
    // Ctrl+I also types a tab: the box refuses input until the key is gone.
    if (holdReadOnly) edit->SetReadOnly(true);
    long start = 0, end = 0;
    edit->GetSel(start, end);
    edit->SetSelectionCharFormat(cf);
    if (ISessionEditInputHandler* handler = helper.GetInputHandler()) {
        StyleChange change;
        change.style = kind;
        change.start = start;
        change.end = end != start ? end - 1 : start;
        change.on = on ? 1 : 0;
        handler->ApplyFontStyle(change);
    }
    ShowStylesOnBar(helper.GetSelectionStyles());
}

void CChatInputBoxHelper::ToggleBold() { ToggleCharStyle(*this, kChatFontBold, false); }

void CChatInputBoxHelper::ToggleItalic() {
    ToggleCharStyle(*this, kChatFontItalic, true);
    if (edit_) HoldReadOnly();
}

void CChatInputBoxHelper::ToggleStrikeout() { ToggleCharStyle(*this, kChatFontStrikeout, false); }

void CChatInputBoxHelper::ToggleBulletList() {
    if (!edit_) return;
    PARAFORMAT2 current = EmptyParaFormat();
    edit_->GetParaFormat(current);
    const bool on = (current.wNumbering & PFN_BULLET) == 0;
    PARAFORMAT2 pf = BulletParaFormat(on ? static_cast<WORD>(current.wNumbering | PFN_BULLET)
                                         : static_cast<WORD>(current.wNumbering & ~PFN_BULLET));
    long selStart = 0, selEnd = 0;
    edit_->GetSel(selStart, selEnd);
    std::vector<long> lineStarts;
    const int lines = edit_->GetLineCount();
    for (int line = 0; line <= lines; ++line) {
        const long index = edit_->LineIndex(line);
        if (index < 0) break;
        lineStarts.push_back(index);
    }
    std::sort(lineStarts.begin(), lineStarts.end());
    auto next = std::upper_bound(lineStarts.begin(), lineStarts.end(), selEnd);
    long nextStart = 0;
    if (next != lineStarts.end()) {
        nextStart = *next;
    } else {
        // The selection ends in the last line: the text's end closes it.
        long allStart = 0;
        edit_->SetSelAll();
        edit_->GetSel(allStart, nextStart);
        edit_->SetSel(selStart, selEnd);
    }
    long rangeStart = 0;
    for (long s : lineStarts)
        if (s <= selStart) rangeStart = s;
    long rangeEnd = nextStart == 1 ? 0 : nextStart - 1;
    if (nextStart == 1) rangeStart = 0;
    if (rangeEnd < rangeStart) rangeStart = rangeEnd;
    edit_->SetParaFormat(pf);
    if (inputHandler_) {
        StyleChange change;
        change.style = kChatFontBullet;
        change.start = rangeStart;
        change.end = rangeEnd;
        change.on = on ? 1 : 0;
        inputHandler_->ApplyFontStyle(change);
    }
    ShowStylesOnBar(GetSelectionStyles());
}

FontStyleStates CChatInputBoxHelper::GetSelectionStyles() {
    FontStyleStates states;
    if (!edit_) return states;
    CHARFORMAT2W cf = EmptyCharFormat();
    edit_->GetSelectionCharFormat(cf);
    auto has = [&cf](DWORD bit) { return (cf.dwMask & bit) && (cf.dwEffects & bit); };
    states.bold = has(CFE_BOLD);
    states.italic = has(CFE_ITALIC);
    states.strikeout = has(CFE_STRIKEOUT);
    PARAFORMAT2 pf = EmptyParaFormat();
    edit_->GetParaFormat(pf);
    states.bulletList = (pf.wNumbering & PFN_BULLET) && (pf.dwMask & PFM_NUMBERING);
    return states;
}

void CChatInputBoxHelper::ApplyStyleRangesToEdit(const TextStyleMap& styles, bool store) {
    if (!edit_) return;
    long selStart = 0, selEnd = 0;
    edit_->GetSel(selStart, selEnd);
    // Ranges from outside the box may lie past its text or be negative: a
    // negative bound would select nothing and format the caret's paragraph.
    const Text text = edit_->GetText().GetData();
    TextStyleMap shown = styles;
    ClipTextStyleRanges(text, shown);
    ExtendStyleRangeEnds(shown, static_cast<int32_t>(text.GetLength()));
    for (int32_t kind = kChatFontBold; kind <= kChatFontBullet; ++kind) {
        auto found = shown.find(kind);
        if (found == shown.end()) continue;
        for (const StyleRange& r : found->second) {
            edit_->SetSel(r.start, r.end);
            if (kind == kChatFontBullet) {
                PARAFORMAT2 pf = BulletParaFormat(PFN_BULLET);
                edit_->SetParaFormat(pf);
            } else {
                CHARFORMAT2W cf = EmptyCharFormat();
                cf.dwMask = cf.dwEffects = EffectOfKind(kind);
                edit_->SetSelectionCharFormat(cf);
            }
            edit_->SetSel(-1, -1);
        }
    }
    edit_->SetSel(selStart, selEnd);
    if (store && inputHandler_) inputHandler_->SetFontStyles(styles);
}

void CChatInputBoxHelper::AddTextStyles(const TextStyleMap& styles) {
    if (!inputHandler_) return;
    TextStyleMap merged;
    inputHandler_->GetFontStyles(merged);
    for (const auto& kind : styles) {
        auto found = merged.find(kind.first);
        if (found == merged.end()) {
            merged.insert(kind);
            continue;
        }
        for (const StyleRange& r : kind.second) UpdateRangeList(found->second, r.start, r.end, 1);
    }
    inputHandler_->SetFontStyles(merged);
    ApplyStyleRangesToEdit(merged, false);
}

void CChatInputBoxHelper::ApplyFontStyles(const FontStyleMap& styles) { AddTextStyles(styles); }

void CChatInputBoxHelper::ResetCharFormat() {
    DuiLib::CPaintManagerUI* manager = edit_ ? edit_->GetManager() : nullptr;
    if (!manager) return;
    edit_->SetSelAll();
    CHARFORMAT2W cf = EmptyCharFormat();
    edit_->GetSelectionCharFormat(cf);
    cf.dwMask |= CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_UNDERLINETYPE;
    cf.dwEffects &= ~static_cast<DWORD>(CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT);
    cf.bUnderlineType = 0;
    // The edit's own font: its character height (cell less internal
    // leading, as the edit sizes its text) in twips of the paint DC.
    if (DuiLib::TFontInfo* info = manager->GetFontInfo(edit_->GetFont())) {
        LONG pixels = info->tm.tmHeight - info->tm.tmInternalLeading;
        LOGFONTW font = {};
        if (pixels <= 0 && info->hFont && ::GetObjectW(info->hFont, sizeof(font), &font)) pixels = std::abs(font.lfHeight);
        int dpi = manager->GetPaintDC() ? ::GetDeviceCaps(manager->GetPaintDC(), LOGPIXELSY) : 0;
        if (dpi == 0) dpi = 96;
        if (pixels > 0) {
            cf.dwMask |= CFM_SIZE;
            cf.yHeight = MulDiv(pixels, 1440, dpi);
        }
    }
    edit_->SetSelectionCharFormat(cf);
    // Every paragraph loses its bullet, not only the caret's.
    PARAFORMAT2 pf = EmptyParaFormat();
    pf.dwMask = PFM_NUMBERINGSTYLE | PFM_NUMBERING;
    pf.wNumbering = 0;
    pf.wNumberingStyle = 0x200;
    edit_->SetParaFormat(pf);
    edit_->SetSelNone();
}
