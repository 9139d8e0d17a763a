// Spelling suggestions for the word at the caret, and the context menu.
#include "chat/services/CSessionEditInputHandler.h"

#include <richedit.h>
#include <windowsx.h>

using Text = ISessionEditInputHandler::Text;

namespace {

constexpr size_t kMaxSuggestions = 5;

}  // namespace

ISpellCheckService* CSessionEditInputHandler::SpellService() {
    return spellService_ ? spellService_ : &GetSystemSpellCheckService();
}

bool CSessionEditInputHandler::WordAtCaret(int32_t& start, int32_t& end) const {
    if (!edit_ || edit_->GetTextLength() == 0) return false;
    long selStart = 0, selEnd = 0;
    edit_->GetSel(selStart, selEnd);
    const int32_t p = selStart;
    if (selStart != selEnd || p < 0) return false;
    LRESULT s = 0, e = 0, k = 0;
    edit_->TxSendMessage(EM_FINDWORDBREAK, WB_MOVEWORDLEFT, p, &s);
    edit_->TxSendMessage(EM_FINDWORDBREAK, WB_MOVEWORDRIGHT, p, &e);
    edit_->TxSendMessage(EM_FINDWORDBREAK, WB_CLASSIFY, p, &k);
    for (int32_t i = p - 1; i >= s; --i) {
        LRESULT kind = 0;
        edit_->TxSendMessage(EM_FINDWORDBREAK, WB_CLASSIFY, i, &kind);
        if ((kind & 0xF) != (k & 0xF)) {
            s = i + 1;
            break;
        }
    }
    for (int32_t i = p + 1; i < e; ++i) {
        LRESULT kind = 0;
        edit_->TxSendMessage(EM_FINDWORDBREAK, WB_CLASSIFY, i, &kind);
        if ((kind & 0xF) != (k & 0xF)) {
            e = i;
            break;
        }
    }
    if (s >= e) {
        start = p;
        end = p + 1;
    } else {
        start = static_cast<int32_t>(s);
        end = static_cast<int32_t>(e);
    }
    return true;
}

std::vector<Text> CSessionEditInputHandler::SpellingSuggestions() {
    int32_t start = 0, end = 0;
    if (!WordAtCaret(start, end)) return {};
    spellWord_ = Text(edit_->GetTextRange(start, end).GetData());
    spellWord_.Trim();
    if (spellWord_.IsEmpty()) return {};
    ISpellCheckService* service = SpellService();
    if (!service->IsAvailable()) return {};
    return service->Suggest(spellWord_, kMaxSuggestions);
}

void CSessionEditInputHandler::ReplaceWithSuggestion(const Text& text) {
    int32_t start = 0, end = 0;
    if (text.IsEmpty() || !WordAtCaret(start, end)) return;
    edit_->SetSel(start, end);
    edit_->ReplaceSel(text.c_str(), true);
}

void CSessionEditInputHandler::IgnoreWord() {
    int32_t start = 0, end = 0;
    ISpellCheckService* service = SpellService();
    if (!edit_ || !service->IsAvailable() || !WordAtCaret(start, end)) return;
    edit_->SetSel(start, end);
    const Text word(edit_->GetSelText().GetData());
    if (!service->Ignore(word)) {
        edit_->SetSelNone();
        return;
    }
    // The same text again, so that the edit checks the word anew.
    edit_->ReplaceSel(word.c_str(), true);
}

EditContextMenuInfo CSessionEditInputHandler::BuildContextMenuInfo() {
    EditContextMenuInfo info;
    info.pictureSelected = IsPictureSelected();
    info.suggestions = SpellingSuggestions();
    return info;
}

void CSessionEditInputHandler::OnContextMenu(LPARAM lParam) {
    if (!edit_) return;
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (paintWindow_) ::ScreenToClient(paintWindow_, &point);
    long start = 0, end = 0;
    edit_->GetSel(start, end);
    const auto objects = edit_->GetObjectIds();
    if (objects.empty() && start == end) {
        const int at = edit_->CharFromPos(point);
        edit_->SetSel(at, at);
    }
    if (!objects.empty()) {
        bool onObject = false;
        IRichEditOle* ole = edit_->GetRichEditOle();
        for (LONG i = 0, n = ole ? ole->GetObjectCount() : 0; i < n && !onObject; ++i) {
            REOBJECT reo = {};
            reo.cbStruct = sizeof(reo);
            if (FAILED(ole->GetObject(i, &reo, REO_GETOBJ_POLEOBJ))) continue;
            SIZE size = {0, 0};
            IDataObject* data = nullptr;
            if (reo.poleobj && SUCCEEDED(reo.poleobj->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&data)))) {
                FORMATETC format = {CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI};
                STGMEDIUM medium = {};
                if (SUCCEEDED(data->GetData(&format, &medium))) {
                    BITMAP bm = {};
                    ::GetObjectW(medium.hBitmap, sizeof(bm), &bm);
                    size = {bm.bmWidth, bm.bmHeight};
                    ::ReleaseStgMedium(&medium);
                }
                data->Release();
            }
            if (reo.poleobj) reo.poleobj->Release();
            const POINT at = edit_->GetCharPos(reo.cp);
            const RECT box = {at.x, at.y, at.x + size.cx, at.y + size.cy};
            const bool selectedHere = start == reo.cp && end == reo.cp + 1;
            if (::PtInRect(&box, point) && (start == end || (selectedHere && IsPictureSelected()))) {
                edit_->SetSel(reo.cp, reo.cp + 1);
                onObject = true;
            }
        }
        if (ole) ole->Release();
        if (!onObject && start == end) {
            const int at = edit_->CharFromPos(point);
            edit_->SetSel(at, at);
        }
    }
    if (delegate_) delegate_->ShowContextMenu(BuildContextMenuInfo());
}
