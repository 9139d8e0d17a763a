#include "contacts/CContactsChannelPanel.h"

#include <new>

#include "contacts/ContactsRowLook.h"
#include "contacts/CContactsChannelCategoryItem.h"
#include "contacts/CContactsChannelDataSource.h"
#include "contacts/CContactsChannelEventHandler.h"
#include "contacts/CContactsChannelItem.h"
#include "controls/AccessibilityNames.h"
#include "list/CCustomizeHoverListUI.h"
#include "strings/ResourceStrings.h"

using Text = Cmm::CStringT<wchar_t>;

CContactsChannelPanel::CContactsChannelPanel(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback)
    : CPTUIViewBase(kViewId), manager_(manager) {
    DuiLib::CDialogBuilder builder;
    builder.Create(static_cast<UINT_PTR>(kLayout), L"xml", callback, manager, this);
}

CContactsChannelPanel::~CContactsChannelPanel() {
    if (list_) {
        list_->OnNotify -= DuiLib::MakeDelegate(this, &CContactsChannelPanel::OnListNotify);
        list_->OnEvent -= DuiLib::MakeDelegate(this, &CContactsChannelPanel::OnListEvent);
        if (auto* bar = list_->GetVerticalScrollBar())
            bar->OnNotify -= DuiLib::MakeDelegate(this, &CContactsChannelPanel::OnListNotify);
    }
    NotifyDestroy();
}

void CContactsChannelPanel::DoInit() {
    CVerticalLayoutUI::DoInit();
    handler_ = dynamic_cast<CContactsChannelEventHandler*>(GetEventHandler());
    source_ = dynamic_cast<CContactsChannelDataSource*>(GetDataSource());
    list_ = dynamic_cast<CCustomizeHoverListUI*>(FindSubControl(L"list_channel"));
    if (list_) {
        list_->OnNotify += DuiLib::MakeDelegate(this, &CContactsChannelPanel::OnListNotify);
        list_->OnEvent += DuiLib::MakeDelegate(this, &CContactsChannelPanel::OnListEvent);
        if (auto* bar = list_->GetVerticalScrollBar())
            bar->OnNotify += DuiLib::MakeDelegate(this, &CContactsChannelPanel::OnListNotify);
        SetAccDisplayName(list_, LoadResString(20053));
    }
    tab_ = dynamic_cast<DuiLib::CTabLayoutUI*>(FindSubControl(L"tab_channel"));
    noChannels_ = dynamic_cast<DuiLib::CLabelUI*>(FindSubControl(L"lb_no_channels"));
    tip_ = dynamic_cast<DuiLib::CLabelUI*>(FindSubControl(L"lb_add_channels_tip"));
    if (noChannels_) noChannels_->SetText(LoadResString(20112).GetString());
    if (tip_) tip_->SetText(LoadResString(20113).GetString());
    NotifyInit();
}

bool CContactsChannelPanel::OnListNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || !handler_ || !list_) return true;
    if (msg->sType == L"listscroll" && msg->pSender == list_->GetVerticalScrollBar()) {
        handler_->CloseChannelMenu();
    } else if (msg->sType == DUI_MSGTYPE_ITEMSELECT && msg->pSender == list_ && list_->IsLatestSelectByKeyboard()) {
        handler_->OnKeyboardSelect(static_cast<int>(msg->wParam));
    }
    return true;
}

// Shift+F10 opens the selected channel's menu.
bool CContactsChannelPanel::OnListEvent(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    if (!event || !handler_ || !list_ || event->Type != DuiLib::UIEVENT_SYSKEY) return true;
    if (event->wParam != VK_F10 || !(::GetKeyState(VK_SHIFT) & 0x8000) || !list_->IsFocused()) return true;
    const int index = list_->GetCurSel();
    CContactsChannelItem* row = GetChannelItemAt(index);
    if (!row || row->GetChannelId().IsEmpty()) return true;
    handler_->OnChannelMenu(index, row->GetChannelId(), 1, 0);
    return false;
}

CContactsChannelItem* CContactsChannelPanel::AddChannelItem(int index) {
    if (!list_) return nullptr;
    auto* row = new (std::nothrow) CContactsChannelItem(manager_, handler_, source_);
    if (!row) return nullptr;
    const bool added = index < 0 || index >= list_->GetCount() ? list_->Add(row) : list_->AddAt(row, index);
    if (!added) {
        delete row;
        return nullptr;
    }
    return row;
}

CContactsChannelCategoryItem* CContactsChannelPanel::AddCategoryItem(int key) {
    if (!list_) return nullptr;
    auto* row = new (std::nothrow) CContactsChannelCategoryItem(manager_, key);
    if (!row) return nullptr;
    if (!list_->Add(row)) {
        delete row;
        return nullptr;
    }
    row->SetEnabled(false);
    return row;
}

CContactsChannelItem* CContactsChannelPanel::FindChannelItem(const Text& id) {
    if (!list_) return nullptr;
    for (int i = 0; i < list_->GetCount(); ++i) {
        auto* row = dynamic_cast<CContactsChannelItem*>(list_->GetItemAt(i));
        if (row && row->GetChannelId() == id) return row;
    }
    return nullptr;
}

CContactsChannelCategoryItem* CContactsChannelPanel::FindCategoryItem(int key) {
    if (!list_) return nullptr;
    for (int i = 0; i < list_->GetCount(); ++i) {
        auto* row = dynamic_cast<CContactsChannelCategoryItem*>(list_->GetItemAt(i));
        if (row && row->GetKey() == key) return row;
    }
    return nullptr;
}

CContactsChannelItem* CContactsChannelPanel::GetChannelItemAt(int index) {
    if (!list_ || index < 0 || index >= list_->GetCount()) return nullptr;
    return dynamic_cast<CContactsChannelItem*>(list_->GetItemAt(index));
}

int CContactsChannelPanel::GetCount() { return list_ ? list_->GetCount() : 0; }
int CContactsChannelPanel::GetCurSel() { return list_ ? list_->GetCurSel() : -1; }
int CContactsChannelPanel::GetItemIndex(DuiLib::CControlUI* row) { return list_ && row ? list_->GetItemIndex(row) : -1; }

bool CContactsChannelPanel::MoveItem(int newIndex, int oldIndex) {
    if (!list_ || oldIndex < 0 || oldIndex >= list_->GetCount() || newIndex < 0) return false;
    DuiLib::CControlUI* row = list_->GetItemAt(oldIndex);
    return row && list_->SetItemIndex(row, std::min(newIndex, list_->GetCount() - 1));
}

void CContactsChannelPanel::RemoveChannelItem(const Text& id) {
    if (CContactsChannelItem* row = FindChannelItem(id)) list_->Remove(row);
}

void CContactsChannelPanel::RemoveAllItems() {
    if (list_) list_->RemoveAll();
}

void CContactsChannelPanel::SelectPage(bool empty) {
    if (tab_) tab_->SelectItem(empty ? 1 : 0);
}

int CContactsChannelPanel::GetPage() { return tab_ ? tab_->GetCurSel() : -1; }

void CContactsChannelPanel::SetItemHoverLook(int index, bool on) {
    if (CContactsChannelItem* row = GetChannelItemAt(index)) row->SetHoverLook(on);
}
void CContactsChannelPanel::SetChatButton(int index, bool visible, bool enabled) {
    if (CContactsChannelItem* row = GetChannelItemAt(index)) row->SetChatButton(visible, enabled);
}
void CContactsChannelPanel::SetMeetButton(int index, bool visible, bool enabled, bool withVideo) {
    if (CContactsChannelItem* row = GetChannelItemAt(index)) row->SetMeetButton(visible, enabled, withVideo);
}
void CContactsChannelPanel::SetMeetTooltip(int index, const Text& text) {
    if (CContactsChannelItem* row = GetChannelItemAt(index)) row->SetMeetTooltip(text);
}
void CContactsChannelPanel::SetMoreButton(int index, bool visible) {
    if (CContactsChannelItem* row = GetChannelItemAt(index)) row->SetMoreButton(visible);
}

void CContactsChannelPanel::OnSysColorChanged() {
    DuiLib::CVerticalLayoutUI::OnSysColorChanged();
    contactsrow::ApplyColourModeLook(list_ ? GetChannelItemAt(list_->GetHoveredIndex()) : nullptr,
                                     DuiLib::CHighContrastStateProvider::IsHighContrastOn());
}
