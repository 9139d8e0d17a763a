// Font-style ranges of the compose box: the owner's requests, following
// edits, undo and redo, the check before sending, copy and paste.
#include "chat/services/CSessionEditInputHandler.h"

#include <algorithm>

#include "chat/services/CChatDataManager.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"

using DuiLib::CRichEditUI;
using Text = ISessionEditInputHandler::Text;

namespace {

// The four style states of the selection (index: kind 1-4).
StyleCarry ReadSelectionStyles(CRichEditUI* edit) {
    StyleCarry states;
    CHARFORMAT2W cf = {};
    cf.cbSize = sizeof(cf);
    edit->GetSelectionCharFormat(cf);
    states.kind[kChatFontBold] = (cf.dwMask & CFM_BOLD) && (cf.dwEffects & CFE_BOLD);
    states.kind[kChatFontItalic] = (cf.dwMask & CFM_ITALIC) && (cf.dwEffects & CFE_ITALIC);
    states.kind[kChatFontStrikeout] = (cf.dwMask & CFM_STRIKEOUT) && (cf.dwEffects & CFE_STRIKEOUT);
    PARAFORMAT2 pf = {};
    pf.cbSize = sizeof(pf);
    edit->GetParaFormat(pf);
    states.kind[kChatFontBullet] = (pf.dwMask & PFM_NUMBERING) && pf.wNumbering == PFN_BULLET;
    return states;
}

void AddOrRemove(FontStyleMap& styles, int32_t kind, int32_t s, int32_t e, bool on) {
    auto it = styles.find(kind);
    if (it == styles.end()) {
        if (on) styles[kind].push_back({s, e});
        return;
    }
    UpdateRangeList(it->second, s, e, on ? 1 : 0);
}

// Sorted starts of the edit's lines.
std::vector<int32_t> LineStarts(CRichEditUI* edit) {
    std::vector<int32_t> starts;
    for (int line = 0, n = edit->GetLineCount(); line < n; ++line) {
        const int index = edit->LineIndex(line);
        if (index < 0) break;
        starts.push_back(index);
    }
    std::sort(starts.begin(), starts.end());
    return starts;
}

}  // namespace

void CSessionEditInputHandler::ApplyFontStyle(StyleChange change) {
    if (!edit_) return;
    if (change.start != change.end) {
        if (change.start < 0) return;
        const int32_t length = edit_->GetTextLength();
        if (change.end >= length) change.end = length - 1;
    }
    AddOrRemove(fontStyles_, change.style, change.start, change.end, change.on != 0);
}

StyleCarry CSessionEditInputHandler::ReadCarriedStyles(int32_t from, int32_t to) const {
    long start = 0, end = 0;
    edit_->GetSel(start, end);
    // The selection moves only to be read: the box's owners are not told
    // (each report restarts their timers and reads the whole text).
    const DWORD mask = edit_->GetEventMask();
    if (mask & ENM_SELCHANGE) edit_->SetEventMask(mask & ~ENM_SELCHANGE);
    edit_->SetSel(from, to);
    StyleCarry carries = ReadSelectionStyles(edit_);
    edit_->SetSel(start, end);
    if (mask & ENM_SELCHANGE) edit_->SetEventMask(mask);
    return carries;
}

void CSessionEditInputHandler::ShiftStylesForChange(EditChangeKind kind) {
    if (!edit_) return;
    const int32_t a = previousSelStart_, b = previousSelEnd_, c = currentSelEnd_;
    if (kind == kEditDeleted || kind == kEditInserted || kind == kEditObjectInserted) {
        styleShiftPending_ = false;
        ShiftStylesForMove(fontStyles_, b, c, false, ReadCarriedStyles(std::min(b, c), std::max(b, c)),
                           styleShiftPending_);
    } else if (kind == kEditReplaced) {
        ShiftStylesForMove(fontStyles_, b, a, true, ReadCarriedStyles(std::min(a, b), std::max(a, b)),
                           styleShiftPending_);
        ShiftStylesForMove(fontStyles_, a, c, false, ReadCarriedStyles(std::min(a, c), std::max(a, c)),
                           styleShiftPending_);
        styleShiftPending_ = false;
    }
}

void CSessionEditInputHandler::OnUndoRedo(bool undo) {
    if (!edit_) return;
    {
        SelfEdit scope(selfEdit_);
        FollowFormatUndo(undo);
    }
    SyncFromEdit();
}

void CSessionEditInputHandler::FollowFormatUndo(bool undo) {
    const Text before(edit_->GetText().GetData());
    long x = 0, y = 0;
    edit_->GetSel(x, y);
    const StyleCarry was = ReadSelectionStyles(edit_);
    if (undo) edit_->Redo();
    else edit_->Undo();
    if (Text(edit_->GetText().GetData()) == before) {
        // Only a format changed: find which, and follow it in the map.
        edit_->SetSel(x, y);
        const StyleCarry now = ReadSelectionStyles(edit_);
        for (int32_t kind = kChatFontBold; kind <= kChatFontBullet; ++kind) {
            if (was.kind[kind] == now.kind[kind]) continue;
            int32_t s = x, e = x == y ? x : y - 1;
            if (kind == kChatFontBullet) {
                const std::vector<int32_t> starts = LineStarts(edit_);
                s = 0;
                e = edit_->GetTextLength();
                for (int32_t start : starts)
                    if (start <= x) s = start;
                for (int32_t start : starts)
                    if (start > y) {
                        e = start - 1;
                        break;
                    }
            }
            AddOrRemove(fontStyles_, kind, s, e, was.kind[kind]);
            break;
        }
    }
    if (undo) edit_->Undo();
    else edit_->Redo();
    edit_->SetSel(x, y);
}

void CSessionEditInputHandler::ValidateFontStyles(FontStyleMap& styles) {
    if (!edit_) return;
    {
        SelfEdit scope(selfEdit_);
        RepairStyles(styles);
    }
    SyncFromEdit();
    fontStyles_ = styles;
}

void CSessionEditInputHandler::RepairStyles(FontStyleMap& styles) {
    edit_->SetSel(-1, -1);
    for (int32_t kind = kChatFontBold; kind <= kChatFontStrikeout; ++kind) {
        auto it = styles.find(kind);
        if (it == styles.end()) continue;
        const StyleRangeList ranges = it->second;
        std::vector<int32_t> lacking;
        for (const StyleRange& r : ranges) {
            for (int32_t i = std::max(r.start, 0); i <= r.end; ++i) {
                edit_->SetSel(i, i + 1);
                if (!ReadSelectionStyles(edit_).kind[kind]) lacking.push_back(i);
            }
        }
        if (ranges.size() == 1 && ranges[0].start == ranges[0].end && !lacking.empty()) {
            styles.erase(it);
            continue;
        }
        for (int32_t i : lacking) UpdateRangeList(it->second, i, i, 0);
    }
    for (auto it = styles.begin(); it != styles.end();) it = it->second.empty() ? styles.erase(it) : std::next(it);
    auto bullets = styles.find(kChatFontBullet);
    if (bullets != styles.end()) {
        const std::vector<int32_t> starts = LineStarts(edit_);
        const int32_t length = edit_->GetTextLength();
        const StyleRangeList ranges = bullets->second;
        for (const StyleRange& r : ranges) {
            for (int32_t i = std::max(r.start, 0); i <= r.end;) {
                edit_->SetSel(i, i);
                if (ReadSelectionStyles(edit_).kind[kChatFontBullet]) {
                    ++i;
                    continue;
                }
                int32_t lineStart = 0, next = length;
                for (int32_t start : starts) {
                    if (start <= i) lineStart = start;
                    else {
                        next = start;
                        break;
                    }
                }
                const int32_t lineEnd = next == length ? length : next - 1;
                UpdateRangeList(bullets->second, lineStart, lineEnd, 0);
                i = lineEnd + 1;
            }
        }
    }
    edit_->SetSelNone();
}

void CSessionEditInputHandler::RememberCopiedStyles() {
    if (!edit_ || fontStyles_.empty()) return;
    long x = 0, y = 0;
    edit_->GetSel(x, y);
    if (x >= y) return;
    CChatDataManager* data = GetChatDataManager();
    if (!data) return;
    FontStyleMap copied = fontStyles_;
    CropStyleRanges(x, y, copied);
    // The text the copy writes (emoji as their text), so that pasting it
    // elsewhere finds the styles again.
    Text selected;
    Copy(&selected, true, true, false);
    data->SetCopiedText(selected, copied);
}

void CSessionEditInputHandler::DeliverPastedStyles(FontStyleMap styles) {
    if (delegate_) delegate_->ApplyFontStyles(styles);
}

void CSessionEditInputHandler::RestorePastedStyles(int32_t pastePosition, const Text& pasted) {
    CChatDataManager* data = GetChatDataManager();
    if (!data || data->GetCopiedText().IsEmpty()) return;
    Text remembered = data->GetCopiedText();
    remembered.Trim();
    FontStyleMap styles = data->GetCopiedStyles();
    ShiftStyleRanges(0, pastePosition, styles);
    if (remembered == pasted) {
        PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke(this, &CSessionEditInputHandler::DeliverPastedStyles, styles));
    } else {
        data->ClearCopiedText();
    }
}
