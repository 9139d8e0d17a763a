// Mention tokens of the compose box.
#include "chat/services/CSessionEditInputHandler.h"

using Text = ISessionEditInputHandler::Text;

void CSessionEditInputHandler::GetMentions(std::vector<ComposeMention>& out) {
    out.clear();
    SortMentionTokens(mentions_);
    for (const MentionToken& token : mentions_) out.push_back({token.id, token.start, token.end - 1, token.type});
}

void CSessionEditInputHandler::SetMentions(const std::vector<ComposeMention>& mentions) {
    mentions_.clear();
    for (const ComposeMention& m : mentions) mentions_.push_back({m.id, Text(), m.start, m.last + 1, m.type});
}

bool CSessionEditInputHandler::GetMentionAtPoint(int x, int y, Text& id) {
    id.Empty();
    if (!edit_) return false;
    for (const MentionToken& token : mentions_) {
        const POINT p = edit_->GetCharPos(token.start);
        const POINT q = edit_->GetCharPos(token.end);
        if (p.x <= x && x <= q.x && p.y <= y && y <= p.y + 6) {
            id = token.id;
            return true;
        }
    }
    return false;
}

void CSessionEditInputHandler::ColourRange(int32_t from, int32_t to) {
    edit_->SetSel(from, to);
    CHARFORMAT2W format = {};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_COLOR;
    format.dwEffects = 0;  // CFE_AUTOCOLOR cleared
    format.crTextColor = defaultTextColor_;
    edit_->SetSelectionCharFormat(format);
}

void CSessionEditInputHandler::InsertChosenMention(const InputHandlerEvent& event) {
    const bool channel = event.mentionType == 3;
    const Text trigger = channel ? Text(L"#") : Text(L"@");
    const Text& word = channel ? channelWord_ : mentionWord_;
    const Text& name = event.displayName;
    const int32_t w = word.GetLength();
    const int32_t caret = CaretEnd();
    previousSelEnd_ = caret;
    Text model;
    int32_t s = 0;
    if (caret >= 0 && caret <= currentText_.GetLength()) {
        if (event.triggerAbsent) {
            model = currentText_.Left(caret) + trigger + name + Text(L" ") + currentText_.Mid(caret);
            s = caret;
        } else {
            model = currentText_.Left(caret - w) + name + Text(L" ") + currentText_.Mid(caret);
            s = caret - w - 1;
        }
    }
    MentionToken token{event.id, trigger + name, s, s + name.GetLength() + 1, event.mentionType};
    currentSelEnd_ = s + name.GetLength() + 2;
    if (mentionTriggerEnabled_ || channelTriggerEnabled_)
        ShiftMentionTokens(mentions_, currentSelEnd_ - previousSelEnd_, previousSelEnd_);
    mentions_.push_back(token);
    // The edit: the typed word becomes the name and a space. Without the
    // trigger in the box it is put there too, so the token's positions hold.
    const Text inserted = (event.triggerAbsent ? trigger : Text()) + name + Text(L" ");
    edit_->SetSel(caret - w, caret);
    edit_->ReplaceSel(inserted.c_str(), false);
    const int32_t after = caret - w + inserted.GetLength();
    ColourRange(event.triggerAbsent ? caret - w : caret - w - 1, after);
    edit_->SetSel(after, after);
    currentText_ = Text(edit_->GetText().GetData());
    edit_->SetFocus();
}

void CSessionEditInputHandler::InsertGivenMention(const InputHandlerEvent& event) {
    const Text& d = event.displayText;
    CloseList();
    if (!edit_->IsFocused()) edit_->SetSel(-1, -1);
    const int32_t caret = CaretEnd();
    previousSelEnd_ = caret;
    const int32_t s = caret;
    MentionToken token{event.id, d, s, s + d.GetLength(), event.mentionType};
    currentSelEnd_ = s + d.GetLength() + 1;
    ShiftMentionTokens(mentions_, currentSelEnd_ - previousSelEnd_, previousSelEnd_);
    mentions_.push_back(token);
    const Text inserted = d + Text(L" ");
    edit_->SetSel(caret, caret);
    edit_->ReplaceSel(inserted.c_str(), false);
    ColourRange(caret, caret + inserted.GetLength());
    edit_->SetSel(caret + inserted.GetLength(), caret + inserted.GetLength());
    currentText_ = Text(edit_->GetText().GetData());
    edit_->SetFocus();
}

void CSessionEditInputHandler::DeleteTouchedMentions() {
    const int32_t b = previousSelEnd_, c = currentSelEnd_;
    MentionTokenList touched = TakeTouchedMentions(mentions_, b, c);
    if (touched.empty() || !edit_) return;
    const MentionToken& first = touched.front();
    const MentionToken& last = touched.back();
    const int32_t x = std::min(c, first.start);
    // The token's own end: a token restored from a draft has no display
    // text, and its rest would stay behind as plain text.
    const int32_t g = std::max(std::max(last.start + last.displayText.GetLength(), last.end), b);
    edit_->SetSel(x, c + g - b);
    edit_->Clear();
    edit_->SetFocus();
    edit_->SetSel(x, x);
    currentText_ = previousText_.Left(x) + previousText_.Mid(g);
    currentSelEnd_ = x;
    previousSelEnd_ = g;
}
