// A text row's body rich edit: lent by its list's pool while the row is
// near the visible part (or while a selection, a menu or a highlight needs
// it), given back when the row moves away. Whatever the row answers about
// its body (size, selected text, accessible text) comes from what its last
// rendering showed, so it answers the same without an edit.
#include <algorithm>

#include "chat/messages/list/CMessageRichEditPool.h"
#include "chat/messages/renderers/CBodyEditSlotUI.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/messages/renderers/TextBodyLimit.h"
#include "richedit/CTextLinkUIRichEdit.h"

using Text = Cmm::CStringT<wchar_t>;

Text CTextMsgItemUI::WithEmojiCodes(const std::wstring& shown, long from, const std::map<long, Text>& codes) {
    if (codes.empty()) return Text(shown);
    std::wstring out;
    out.reserve(shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        auto code = codes.find(from + static_cast<long>(i));
        if (code != codes.end()) {
            out += code->second.c_str();
        } else {
            out += shown[i];
        }
    }
    return Text(out);
}

DuiLib::CRichEditUI* CTextMsgItemUI::TextEdit() const { return lentEdit_ ? lentEdit_ : HeldBodyEdit(); }

DuiLib::CControlUI* CTextMsgItemUI::BodyBox() const {
    if (DuiLib::CRichEditUI* edit = HeldBodyEdit()) return edit;
    return editSlot_;
}

// A row of the list waits until the list settles (see the pool), and is
// laid out again with the edit it takes then. A comment, laid out with its
// thread row, takes or gives at once.
void CTextMsgItemUI::OnNearViewportChanged(bool nearNow) {
    std::shared_ptr<CMessageRichEditPool> pool = CMessageRichEditPool::ForList(GetMainList());
    if (!pool || pool->IsKeepAll() || GetTopLevelItem() != this) {
        if (nearNow) AcquireBodyEdit();
        else ReleaseBodyEdit();
        return;
    }
    if (nearNow) pool->ExpectTake();
    pool->Defer(GetLifeToken(), [this](bool give) {
        if (give) {
            if (!IsNearViewport()) ReleaseBodyEdit();
            return;
        }
        if (!IsNearViewport() || HeldBodyEdit()) return;
        // Out of view of a page not painted yet: taken right after the paint.
        std::shared_ptr<CMessageRichEditPool> owner = CMessageRichEditPool::ForList(GetMainList());
        if (owner && !IsInListViewport() &&
            owner->DeferMeasure(GetManager(), GetLifeToken(), [this] { TakeNearEdit(); },
                                [this] { return IsInListViewport(); }))
            return;
        TakeNearEdit();
    });
}

void CTextMsgItemUI::TakeNearEdit() {
    if (!IsNearViewport() || HeldBodyEdit()) return;
    WholeInPlace();  // a light row moved near by code
    AcquireBodyEdit(true);
    const RECT at = GetPos();
    if (!HeldBodyEdit() || ::IsRectEmpty(&at)) return;
    SetNeedsFullLayout();
    // Rows of a page just opened took their heights: the list lays them
    // out again before its first paint (or once the rows waiting for it are
    // done), which places this row once.
    std::shared_ptr<CMessageRichEditPool> owner = editPool_.lock();
    if (owner && owner->IsBeforeFirstPaint()) {
        NeedParentUpdate();
        return;
    }
    SetPos(at, false);
}

// Outside any list a row keeps an edit of its own.
DuiLib::CRichEditUI* CTextMsgItemUI::ProvideBodyEdit() {
    if (GetMainList()) return nullptr;
    AcquireBodyEdit();
    return HeldBodyEdit();
}

void CTextMsgItemUI::PinBodyEdit(unsigned pin, bool keep) {
    if (keep) {
        editPins_ |= pin;
        return;
    }
    if (!(editPins_ & pin)) return;
    editPins_ &= ~pin;
    if (!editPins_ && !IsNearViewport()) ReleaseBodyEdit();
}

bool CTextMsgItemUI::IsKeepAllEdits() {
    std::shared_ptr<CMessageRichEditPool> pool = CMessageRichEditPool::ForList(GetMainList());
    return pool && pool->IsKeepAll();
}

DuiLib::CRichEditUI* CTextMsgItemUI::MakeBodyEdit() {
    auto* edit = new CTextLinkUIRichEdit();
    if (editSlot_) editSlot_->ApplyAttributesTo(edit);
    return edit;
}

void CTextMsgItemUI::AcquireBodyEdit(bool layoutFollows) {
    if (HeldBodyEdit() || !editSlot_ || !editSlot_->GetParent()) return;
    std::shared_ptr<CMessageRichEditPool> pool = CMessageRichEditPool::ForList(GetMainList());
    DuiLib::CRichEditUI* edit = pool ? pool->TakeRendered(GetLifeToken(), renderStamp_) : nullptr;
    const bool rendered = edit != nullptr;
    if (!edit) edit = pool ? pool->Take([this] { return MakeBodyEdit(); }) : MakeBodyEdit();
    if (!edit) return;
    editPool_ = pool;
    // An edit rendered for the row is placed by the layout that follows:
    // placed first where the slot was, it would wrap its text again there.
    SwapBodyBox(editSlot_, edit, !(rendered && layoutFollows));
    BindBodyEdit(edit);
    AttachBodyEdit(edit, rendered);
}

void CTextMsgItemUI::ReleaseBodyEdit() {
    DuiLib::CRichEditUI* edit = HeldBodyEdit();
    if (!edit || editPins_ || edit->IsFocused()) return;
    std::shared_ptr<CMessageRichEditPool> pool = editPool_.lock();
    if (pool && pool->IsKeepAll()) return;
    edit->GetSel(selStart_, selEnd_);
    DetachBodyEdit(edit);
    SwapBodyBox(edit, editSlot_);
    BindBodyEdit(nullptr);
    editPool_.reset();
    if (pool) pool->Give(edit);
    else delete edit;
}

// The edit renders what the row showed last, with the kept selection.
void CTextMsgItemUI::AttachBodyEdit(DuiLib::CRichEditUI* edit, bool rendered) {
    edit->SetEventMask(edit->GetEventMask() | ENM_LINK);
    edit->SetAutoURLDetect(false);
    edit->SetTag(reinterpret_cast<UINT_PTR>(this));
    edit->OnNotify += DuiLib::MakeDelegate(this, &CTextMsgItemUI::OnBodyNotify);
    edit->SetMessageFilterHook(this);
    if (rendered) {
        edit->Invalidate();
    } else if (hasShownInput_) {
        RenderInto(edit, shownInput_, shownInputRecorded_);
    } else {
        RefreshTextColor(edit);
        KeepShownText(edit);
    }
    if (selEnd_ > selStart_) edit->SetSel(selStart_, selEnd_ >= static_cast<long>(shownChars_.size()) ? -1 : selEnd_);
    else edit->SetSelNone();
}

void CTextMsgItemUI::DetachBodyEdit(DuiLib::CRichEditUI* edit) {
    edit->OnNotify -= DuiLib::MakeDelegate(this, &CTextMsgItemUI::OnBodyNotify);
    edit->SetMessageFilterHook(nullptr);
    edit->SetTag(0);
}

// The new box takes the old one's place and size at once: an edit renders
// into the rectangle it has, and one without width wraps its text at every
// word, which makes filling and formatting it several times dearer.
void CTextMsgItemUI::SwapBodyBox(DuiLib::CControlUI* from, DuiLib::CControlUI* to, bool place) {
    auto* parent = dynamic_cast<DuiLib::CContainerUI*>(from->GetParent());
    const int index = parent ? parent->GetItemIndex(from) : -1;
    if (index < 0) return;
    to->SetFixedHeight(from->GetFixedHeight());
    to->SetMaxWidth(from->GetMaxWidth());
    to->SetInternVisible(parent->IsVisible());
    parent->RemoveAt(index, true);
    parent->AddAt(to, index);
    const RECT at = from->GetPos();
    if (place && !::IsRectEmpty(&at)) to->SetPos(at, false);
}

bool CTextMsgItemUI::WithRenderedEdit(const std::function<void(DuiLib::CRichEditUI*)>& work) {
    if (DuiLib::CRichEditUI* edit = TextEdit()) {
        if (!shownValid_) KeepShownText(edit);
        work(edit);
        return true;
    }
    std::shared_ptr<CMessageRichEditPool> pool = CMessageRichEditPool::ForList(GetMainList());
    // An edit this row's content was rendered into a moment ago (measured
    // while inserted, measured again at its first layout) serves as it is.
    DuiLib::CRichEditUI* edit = pool ? pool->TakeRendered(GetLifeToken(), renderStamp_) : nullptr;
    const bool rendered = edit != nullptr;
    if (!edit) edit = pool ? pool->Take([this] { return MakeBodyEdit(); }) : MakeBodyEdit();
    if (!edit) return false;
    edit->SetManager(GetManager(), nullptr, false);
    // Lent for the call, it draws nothing (its changes invalidate no part
    // of the window) and stands where the body does, at its width.
    edit->SetInternVisible(false);
    const RECT at = BodyBox() ? BodyBox()->GetPos() : RECT{};
    if (!::IsRectEmpty(&at)) edit->SetPos(at, false);
    lentEdit_ = edit;
    if (rendered) {
        if (!shownValid_) KeepShownText(edit);
    } else if (hasShownInput_) {
        RenderInto(edit, shownInput_, shownInputRecorded_);
    } else {
        edit->SetText(L"");
        KeepShownText(edit);
    }
    work(edit);
    lentEdit_ = nullptr;
    // A row not laid out yet (just inserted) is measured again, and takes
    // its own edit, at its first layout: the pool holds the edit for that.
    const RECT placed = GetPos();
    if (pool) pool->GiveRendered(edit, GetLifeToken(), renderStamp_, ::IsRectEmpty(&placed) && GetTopLevelItem() == this);
    else delete edit;
    return true;
}

void CTextMsgItemUI::KeepShownText(DuiLib::CRichEditUI* edit) {
    shownChars_ = edit->GetTextRange(0, edit->GetTextLength()).GetData();
    shownPlain_ = Text(edit->GetText().GetData());
    shownCodes_ = PictureCodes(edit);
    shownValid_ = true;
}

bool CTextMsgItemUI::EnsureShownText() {
    return shownValid_ || WithRenderedEdit([](DuiLib::CRichEditUI*) {});
}

Text CTextMsgItemUI::GetShownText(long from, long to) {
    if (from < 0) from = 0;
    if (from >= to || !EnsureShownText()) return Text();
    to = std::min<long>(to, static_cast<long>(shownChars_.size()));
    if (from >= to) return Text();
    // The ellipsis ending a long body's beginning stands for the rest of it.
    const int cut = hasShownInput_ ? textbody::ShownLength(shownInput_.body) : 0;
    const long ellipsis = static_cast<long>(shownChars_.size()) - 1;
    if (hasShownInput_ && cut < shownInput_.body.GetLength() && to > ellipsis && shownChars_[ellipsis] == textbody::kEllipsis[0])
        return WithEmojiCodes(shownChars_.substr(from, std::max(0L, ellipsis - from)), from, shownCodes_) +
               shownInput_.body.Mid(cut);
    return WithEmojiCodes(shownChars_.substr(from, to - from), from, shownCodes_);
}

std::map<long, Text> CTextMsgItemUI::PictureCodes(DuiLib::CRichEditUI* edit) const {
    std::map<long, Text> codes;
    if (emojiObjects_.empty()) return codes;
    for (const auto& [position, id] : edit->GetObjectIds()) {
        auto code = emojiObjects_.find(id);
        if (code != emojiObjects_.end()) codes[position] = code->second;
    }
    return codes;
}
