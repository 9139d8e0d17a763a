#include "chat/messages/items/CSystemMsgItemUI.h"

#include <algorithm>

namespace {

const DWORD kSelectedLabelColor = 0xFFCCE4F7;

}  // namespace

CSystemMsgItemUI::~CSystemMsgItemUI() {
    if (sizeHooked_) OnSize -= DuiLib::MakeDelegate(this, &CSystemMsgItemUI::OnRowSize);
}

void CSystemMsgItemUI::FindParts() {
    static const wchar_t* const kNames[] = {L"win_topmargin", L"lb_systemMsg", L"win_bottommargin"};
    DuiLib::CControlUI* found[3] = {};
    FindNamed(this, kNames, found, 3);
    topMargin_ = found[0];
    label_ = dynamic_cast<DuiLib::CLabelUI*>(found[1]);
    bottomMargin_ = found[2];
}

void CSystemMsgItemUI::DoInit() {
    CMessageItemBase::DoInit();
    FindParts();
    if (label_ && !text_.IsEmpty()) label_->SetText(text_.c_str());
    if (!sizeHooked_) {
        OnSize += DuiLib::MakeDelegate(this, &CSystemMsgItemUI::OnRowSize);
        sizeHooked_ = true;
    }
    SetFixedHeight(28);
}

void CSystemMsgItemUI::SetText(const Text& text) {
    text_ = text;
    if (!label_) FindParts();
    if (!label_) return;
    label_->SetText(text.c_str());
    // The size event comes only with a new size.
    if (!::IsRectEmpty(&GetPos())) OnRowSize(nullptr);
}

void CSystemMsgItemUI::ClearLabelBackground() {
    if (label_) label_->SetBkImage(L"");
}

void CSystemMsgItemUI::RecalcHeight() {
    SetFixedWidth(0);
    SetFixedHeight(28);
    if (label_) label_->SetFixedWidth(0);
}

SIZE CSystemMsgItemUI::MeasureText(int width, int) {
    if (!label_ || !label_->GetManager()) return SIZE{0, 0};
    const RECT pad = label_->GetTextPadding(true);
    int textWidth = width - Scale(48) - pad.left - pad.right;
    if (textWidth < 2) textWidth = 1;
    if (label_->GetText().IsEmpty()) return SIZE{textWidth, Scale(16)};
    // The measure adds the label's text padding to the text's size.
    return label_->GetFitContentSize(textWidth);
}

bool CSystemMsgItemUI::OnRowSize(void*) {
    const RECT& rc = GetPos();
    SIZE size = MeasureText(rc.right - rc.left, rc.bottom - rc.top);
    if (!label_) return true;
    int height = std::max<int>(size.cy, Scale(24));
    if (systemKind_ == kDateDivider) height = Scale(20);
    label_->SetFixedWidth(Unscale(size.cx));
    int fixed = Unscale(height);
    if (topMargin_ && topMargin_->IsVisible()) fixed += topMargin_->GetFixedHeight();
    if (bottomMargin_ && bottomMargin_->IsVisible()) fixed += bottomMargin_->GetFixedHeight();
    if (GetFixedHeight() != fixed) SetFixedHeight(fixed);
    return true;
}

CSystemMsgItemUI::Text CSystemMsgItemUI::GetAccessibleText() {
    if (!label_) return Text();
    accText_ = label_->GetText().GetData();
    accText_ += L"\r\n";
    return accText_;
}

void CSystemMsgItemUI::SetLabelSelected(bool selected) {
    if (!label_ || labelSelected_ == selected) return;
    labelSelected_ = selected;
    label_->SetBkColor(selected ? kSelectedLabelColor : 0);
}

void CSystemMsgItemUI::SelectContent(const DuiLib::tagContentSelect& select) {
    if (!label_) return;
    if (select.bClear) {
        SetLabelSelected(false);
        return;
    }
    if (select.bWhole) {
        SetLabelSelected(true);
        return;
    }
    const LONG top = std::min(select.ptStart.y, select.ptEnd.y);
    const LONG bottom = std::max(select.ptStart.y, select.ptEnd.y);
    const RECT& at = label_->GetPos();
    const bool crossesTop = top <= at.top && at.top <= bottom;
    const bool crossesBottom = top <= at.bottom && at.bottom <= bottom;
    SetLabelSelected(crossesTop || crossesBottom);
}

void CSystemMsgItemUI::GetSelectedContent(DuiLib::tagSelectedContent& content) {
    if (!label_ || !label_->IsVisible() || !labelSelected_) return;
    if (!content.sText.IsEmpty()) content.sText += L"\r\n";
    content.sText += label_->GetText();
}
