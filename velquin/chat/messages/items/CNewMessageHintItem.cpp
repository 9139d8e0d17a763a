#include "chat/messages/items/CNewMessageHintItem.h"

#include <algorithm>

#include "CHighContrastStateProvider.h"
#include "chat/messages/items/MessageItemKind.h"
#include "strings/ResourceStrings.h"

namespace {

const int kStringNewMessages = 15307;
const int kStringAccName = 15329;
const DWORD kLineColor = 0xFFF6BFBF;
const int kHighContrastLineRole = 5;

}  // namespace

CNewMessageHintItem::CNewMessageHintItem(DuiLib::IDialogBuilderCallback* callback, DuiLib::CPaintManagerUI* manager) {
    DuiLib::CDialogBuilder builder;
    builder.Create(15306, L"XML", callback, manager, this);
    // The label sits in the middle of the line's height.
    SetChildVAlign(DT_VCENTER);
}

CNewMessageHintItem::~CNewMessageHintItem() {
    if (label_) label_->OnSize -= DuiLib::MakeDelegate(this, &CNewMessageHintItem::FitLabelToText);
}

void CNewMessageHintItem::DoInit() {
    CMessageItemBase::DoInit();
    if (!label_) {
        label_ = dynamic_cast<DuiLib::CLabelUI*>(FindNamed(this, L"lb_new_message"));
        if (label_) label_->OnSize += DuiLib::MakeDelegate(this, &CNewMessageHintItem::FitLabelToText);
    }
    if (label_) {
        label_->SetBkColor(0xFFFFFFFF);
        Cmm::CStringT<wchar_t> text;
        text.Format(L"<f 4>%s</f>", LoadResString(kStringNewMessages).c_str());
        label_->SetText(text.c_str());
    }
    SetFixedHeight(40);
    SetPadding(RECT{15, 5, 15, 0});
}

bool CNewMessageHintItem::FitLabelToText(void*) {
    if (!label_ || !GetManager()) return true;
    const SIZE size = label_->GetFitContentSize(GetMaxWidth(true));
    const int width = Unscale(size.cx);
    const int height = std::min(Unscale(size.cy), GetFixedHeight());
    if (label_->GetFixedWidth() != width) label_->SetFixedWidth(width);
    if (label_->GetFixedHeight() != height) label_->SetFixedHeight(height);
    return true;
}

void CNewMessageHintItem::PaintBkImage(HDC hDC) {
    CMessageItemBase::PaintBkImage(hDC);
    const RECT& rc = GetPos();
    const int middle = (rc.top + rc.bottom) / 2;
    const DWORD color = DuiLib::HighContrastIsUsing() ? DuiLib::HighContrastGetColor(kHighContrastLineRole) : kLineColor;
    DuiLib::CRenderEngine::DrawLine(hDC, RECT{rc.left, middle, rc.right, middle}, 1, color);
}

int CNewMessageHintItem::GetItemKind() { return kMessageItemNewMessagesDivider; }

DuiLib::CDuiString CNewMessageHintItem::GetAccDisplayName() {
    accText_ = LoadResString(kStringAccName);
    return accText_.c_str();
}
