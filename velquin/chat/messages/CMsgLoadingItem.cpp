#include "chat/messages/CMsgLoadingItem.h"

#include "CGifAnimUI.h"

CMsgLoadingItem::CMsgLoadingItem(DuiLib::IDialogBuilderCallback* callback, DuiLib::CPaintManagerUI* manager)
    : builderManager_(manager) {
    DuiLib::CDialogBuilder builder;
    builder.Create(505, L"XML", callback, manager, this);
    // Owners set the state before the row joins a list.
    FindParts();
}

void CMsgLoadingItem::FindParts() {
    DuiLib::CPaintManagerUI* manager = GetManager() ? GetManager() : builderManager_;
    if (!manager) return;
    hintLabel_ = dynamic_cast<DuiLib::CLabelUI*>(manager->FindSubControlByName(this, L"lb_state_text"));
    waiting_ = dynamic_cast<DuiLib::CGifAnimUI*>(manager->FindSubControlByName(this, L"gif_waiting"));
}

LPVOID CMsgLoadingItem::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"AccListItemContainer") == 0) return static_cast<IAccListItemContainerImpl*>(this);
    return CListContainerElementUI::GetInterface(pstrName);
}

void CMsgLoadingItem::DoInit() {
    DuiLib::CListContainerElementUI::DoInit();
    FindParts();
}

void CMsgLoadingItem::SetLoadingState(bool showHint, bool showWaiting, int height) {
    if (hintLabel_) hintLabel_->SetVisible(showHint);
    if (waiting_) {
        waiting_->SetVisible(showWaiting);
        if (showWaiting)
            waiting_->PlayGif();
        else
            waiting_->StopGif();
    }
    SetFixedHeight(height);
}

void CMsgLoadingItem::SetHintText(const wchar_t* text) {
    if (hintLabel_) hintLabel_->SetText(text);
}

bool CMsgLoadingItem::IsHintShown() const { return hintLabel_ && hintLabel_->IsVisible(); }

bool CMsgLoadingItem::IsWaitingShown() const { return waiting_ && waiting_->IsVisible(); }

DuiLib::CDuiString CMsgLoadingItem::GetAccessibleName() {
    accText_.Empty();
    if (hintLabel_ && hintLabel_->IsVisible()) {
        accText_ = hintLabel_->GetText();
        accText_ += L"\r\n";
    }
    return accText_;
}
