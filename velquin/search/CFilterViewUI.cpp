#include "search/CFilterViewUI.h"

#include <cwchar>
#include <string>

#include "controls/AccessibilityNames.h"
#include "search/CCustomizableItemComboUI.h"
#include "search/TComboListItemUI.h"
#include "contacts/CContactsItemBase.h"
#include "strings/ResourceStrings.h"

CFilterViewUI::CFilterViewUI(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback) {
    static DuiLib::CDialogBuilder layout;
    BuildRowLayout(layout, kLayout, callback, manager, this);
    FindControls();
}

LPVOID CFilterViewUI::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"FilterView") == 0) return this;
    return CContainerUI::GetInterface(pstrName);
}

void CFilterViewUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
    if (pstrName && pstrValue) {
        if (wcscmp(pstrName, L"info") == 0) SetInfo(pstrValue);
        else if (wcscmp(pstrName, L"firstitemisEdit") == 0) firstItemIsEdit_ = wcscmp(pstrValue, L"true") == 0;
        else if (wcscmp(pstrName, L"lastitemisFooter") == 0) lastItemIsFooter_ = wcscmp(pstrValue, L"true") == 0;
    }
    CContainerUI::SetAttribute(pstrName, pstrValue);
}

void CFilterViewUI::FindControls() {
    main_ = FindRowControlByName(this, L"hl_main");
    caption_ = dynamic_cast<DuiLib::CLabelUI*>(FindRowControlByName(this, L"lb_info"));
    combo_ = dynamic_cast<CCustomizableItemComboUI*>(FindRowControlByName(this, L"cb_list"));
}

void CFilterViewUI::DoInit() {
    CContainerUI::DoInit();
    FindControls();
    if (caption_) caption_->SetText(info_.IsEmpty() ? nullptr : info_.c_str());
    if (!combo_) return;
    combo_->RemoveAll();
    combo_->SetAttribute(L"popupedit", firstItemIsEdit_ ? L"true" : L"false");
    combo_->m_bFooterEnabled = lastItemIsFooter_;
    for (const Text& text : listStrings_) AddEntry(text, Text());
    ApplyPrefix();
}

void CFilterViewUI::SetPos(RECT rc, bool bNeedInvalidate) {
    CContainerUI::SetPos(rc, bNeedInvalidate);
    auto* row = dynamic_cast<DuiLib::CContainerUI*>(main_);
    if (!combo_ || !row) return;
    const int offset = row->GetPos().left - combo_->GetPos().left - row->GetInset(true).left;
    combo_->SetAttribute(L"xoffset", std::to_wstring(offset).c_str());
}

void CFilterViewUI::SetEnabled(bool bEnable) {
    CContainerUI::SetEnabled(bEnable);
    if (combo_) combo_->SetEnabled(bEnable);
    if (caption_) caption_->SetEnabled(bEnable);
}

void CFilterViewUI::ApplyPrefix() {
    if (combo_) SetAccPrefixName(combo_, accessibilityPrefix_ + info_);
}

void CFilterViewUI::SetInfo(const Text& text) {
    info_ = text;
    if (caption_) caption_->SetText(info_.IsEmpty() ? nullptr : info_.c_str());
    ApplyPrefix();
}

void CFilterViewUI::SetInfoById(int stringId) { SetInfo(LoadResString(stringId)); }

void CFilterViewUI::SetAccessibilityPrefix(const Text& text) {
    accessibilityPrefix_ = text;
    ApplyPrefix();
}

void CFilterViewUI::AddEntry(const Text& text, const Text& key) {
    auto* entry = new TComboListItemUI(GetManager(), text.c_str());
    entry->SetUserData(key.c_str());
    combo_->Add(entry);
}

void CFilterViewUI::SetListStrings(const std::vector<Text>& strings) {
    if (strings.empty() || !combo_) return;
    combo_->RemoveAll();
    listStrings_ = strings;
    for (const Text& text : listStrings_) AddEntry(text, Text());
}

void CFilterViewUI::SetItems(const std::vector<Text>& names, const std::vector<Text>& keys) {
    if (!combo_ || names.size() != keys.size()) return;
    combo_->SetComboVisible(false);
    combo_->RemoveAll();
    for (size_t i = 0; i < names.size(); ++i) AddEntry(names[i], keys[i]);
    combo_->SelectItemAndMark(0);
    combo_->SetComboVisible(true);
}

int CFilterViewUI::GetSelectedIndex() const { return combo_ ? combo_->GetCurSel() : -1; }

TComboListItemUI* CFilterViewUI::GetSelectedItem() const {
    if (!combo_ || combo_->GetCurSel() < 0) return nullptr;
    return dynamic_cast<TComboListItemUI*>(combo_->GetItemAt(combo_->GetCurSel()));
}

CFilterViewUI::Text CFilterViewUI::GetSelectedKey() const {
    TComboListItemUI* entry = GetSelectedItem();
    return entry ? Text(entry->GetUserData().GetData()) : Text();
}

void CFilterViewUI::ClearEditItem() {
    if (combo_) combo_->ClearFilterText();
}

void CFilterViewUI::SelectFirst() { SelectIndex(0); }

void CFilterViewUI::SelectByKey(const Text& key) {
    if (!combo_) return;
    for (int i = 0; i < combo_->GetCount(); ++i)
        if (key == combo_->GetItemAt(i)->GetUserData().GetData()) {
            combo_->SelectItemFromKeyboard(i);
            return;
        }
}

void CFilterViewUI::SelectIndex(int index) {
    if (combo_) combo_->SelectItemAndMark(index);
}

bool CFilterViewUI::IsDroppedDown() const { return combo_ && combo_->IsDropDownOpen(); }
