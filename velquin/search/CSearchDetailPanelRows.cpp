// The search view's file, image and contact rows and its filter lists, as
// the controller fills them.
#include <algorithm>
#include <new>

#include "UIlib.h"
#include "chat/conversation/info/CChatMsgInfoItemBase.h"
#include "chat/conversation/info/CChatMsgInfoMediaRows.h"
#include "list/CListUIEx.h"
#include "search/CFilterViewUI.h"
#include "search/CSearchContactsItem.h"
#include "search/CSearchDetailPanel.h"
#include "search/TComboListItemUI.h"
#include "strings/ResourceStrings.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

using Text = CSearchDetailPanel::Text;

constexpr int kFileTypeCaption = 20210;
constexpr int kAllFilesEntry = 20213;
constexpr int kImagesEntry = 20214;
constexpr int kFromCaption = 20211;
constexpr int kInCaption = 20212;
constexpr int kOrderCaption = 20264;
constexpr int kNewestEntry = 20265;
constexpr int kOldestEntry = 20266;
constexpr int kFilterAccPrefix = 20257;
constexpr int kRestrictedNotice = 33606;
constexpr int kThumbWidth = 163;
constexpr int kThumbHeight = 110;

bool SameRowId(const Text& a, const Text& b) { return !a.IsEmpty() && a.CompareNoCase(b.c_str()) == 0; }

}  // namespace

void CSearchDetailPanel::DressFilterViews() {
    struct Dress {
        DuiLib::CControlUI* view;
        int caption;
        std::vector<int> entries;
    };
    for (const Dress& dress : {Dress{fileTypeFilter_, kFileTypeCaption, {kAllFilesEntry, kImagesEntry}},
                               Dress{fromFilter_, kFromCaption, {}}, Dress{inFilter_, kInCaption, {}},
                               Dress{orderFilter_, kOrderCaption, {kNewestEntry, kOldestEntry}}}) {
        auto* filter = dynamic_cast<CFilterViewUI*>(dress.view);
        if (!filter) continue;
        filter->SetInfoById(dress.caption);
        filter->SetAccessibilityPrefix(LoadResString(kFilterAccPrefix));
        if (dress.entries.empty()) continue;
        std::vector<Text> strings;
        for (int id : dress.entries) strings.push_back(LoadResString(id));
        filter->SetListStrings(strings);
        filter->SelectFirst();
    }
    if (CCustomizableItemComboUI* from = ComboOf(fromFilter_)) {
        from->m_bFooterEnabled = true;
        from->SetFooterText(LoadResString(kRestrictedNotice).c_str());
        from->SetFooterVisible(false);
    }
}

DuiLib::CControlUI* CSearchDetailPanel::GetFilterView(int which) const {
    switch (which) {
    case 0: return fileTypeFilter_;
    case 1: return fromFilter_;
    case 2: return inFilter_;
    case 3: return orderFilter_;
    default: return nullptr;
    }
}

// ---- Files -----------------------------------------------------------------------------

CChatMsgInfoSharedFileItem* CSearchDetailPanel::AddFileItem(void* file, ISharePanel* owner, const Text& sessionId,
                                                            int index) {
    CListUIEx* list = GetResultList(kSearchTabFiles);
    if (!list || !file) return nullptr;
    auto* row = new (std::nothrow) CChatMsgInfoSharedFileItem(paintManager_, builderCallback_, owner, true);
    if (!row) return nullptr;
    row->SetSharePanel(owner);
    row->SetSection(kInfoFiles);
    row->SetItemKind(kInfoRowFile);
    row->SetSessionId(sessionId);
    // The tip row stays last.
    const int count = list->GetCount() - (IsTipShown(kSearchTabFiles) ? 1 : 0);
    const bool added = index < 0 || index >= count ? list->AddAt(row, count) : list->AddAt(row, index);
    if (!added) {
        delete row;
        return nullptr;
    }
    return row;
}

CChatMsgInfoSharedImageItem* CSearchDetailPanel::AddImageItem(void* file, ISharePanel* owner, const Text& sessionId,
                                                              int index) {
    if (!imageWall_ || !file) return nullptr;
    auto* image = new (std::nothrow) CChatMsgInfoSharedImageItem(paintManager_, builderCallback_, owner);
    if (!image) return nullptr;
    image->SetSharePanel(owner);
    image->SetSessionId(sessionId);
    image->SetThumbnailSize(kThumbWidth, kThumbHeight);
    image->SetFixedWidth(kThumbWidth);
    image->SetFixedHeight(kThumbHeight);
    image->SetScrollParent(imageWall_);
    const int count = imageWall_->GetImageCount();
    if (!imageWall_->AddImageItem(image, index < 0 || index > count ? count : index)) {
        delete image;
        return nullptr;
    }
    return image;
}

CChatMsgInfoSharedFileItem* CSearchDetailPanel::GetFileItemAt(int index) const {
    CListUIEx* list = GetResultList(kSearchTabFiles);
    return list ? dynamic_cast<CChatMsgInfoSharedFileItem*>(list->GetItemAt(index)) : nullptr;
}

CChatMsgInfoSharedFileItem* CSearchDetailPanel::FindFileItem(const Text& fileId) const {
    CListUIEx* list = GetResultList(kSearchTabFiles);
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CChatMsgInfoSharedFileItem* row = GetFileItemAt(i);
        if (row && SameRowId(row->GetFileId(), fileId)) return row;
    }
    return nullptr;
}

CChatMsgInfoSharedImageItem* CSearchDetailPanel::FindImageItem(const Text& fileId) const {
    for (int i = 0; imageWall_ && i < imageWall_->GetImageCount(); ++i) {
        CChatMsgInfoSharedImageItem* image = imageWall_->GetImageItemAt(i);
        if (image && SameRowId(image->GetFileId(), fileId)) return image;
    }
    return nullptr;
}

bool CSearchDetailPanel::RemoveFileItem(const Text& fileId) {
    CChatMsgInfoSharedFileItem* row = FindFileItem(fileId);
    CListUIEx* list = GetResultList(kSearchTabFiles);
    return row && list && list->Remove(row);
}

bool CSearchDetailPanel::RemoveImageItem(const Text& fileId) {
    CChatMsgInfoSharedImageItem* image = FindImageItem(fileId);
    DuiLib::CContainerUI* images = imageWall_ ? imageWall_->GetImagesLayout() : nullptr;
    return image && images && images->Remove(image);
}

// ---- Contacts -------------------------------------------------------------------------------

CSearchContactsItem* CSearchDetailPanel::AddContactItem(int kind, CSearchContactsItemEventHandler* handler) {
    CListUIEx* list = GetResultList(kSearchTabContacts);
    if (!list) return nullptr;
    auto* row = new (std::nothrow) CSearchContactsItem(paintManager_, kind, handler);
    if (!row) return nullptr;
    const int count = list->GetCount() - (IsTipShown(kSearchTabContacts) ? 1 : 0);
    if (!list->AddAt(row, count)) {
        delete row;
        return nullptr;
    }
    return row;
}

CSearchContactsItem* CSearchDetailPanel::GetContactItemAt(int index) const {
    CListUIEx* list = GetResultList(kSearchTabContacts);
    return list ? dynamic_cast<CSearchContactsItem*>(list->GetItemAt(index)) : nullptr;
}

int CSearchDetailPanel::IndexOfContactItem(const Text& id) const {
    CListUIEx* list = GetResultList(kSearchTabContacts);
    if (id.IsEmpty() || !list) return -1;
    for (int i = 0; i < list->GetCount(); ++i) {
        CSearchContactsItem* row = GetContactItemAt(i);
        if (row && row->GetSearchItemId() == id) return i;
    }
    return -1;
}

CSearchContactsItem* CSearchDetailPanel::FindContactItemById(const Text& id) const {
    return GetContactItemAt(IndexOfContactItem(id));
}

void CSearchDetailPanel::RefreshContactAlertBells(bool all, const std::set<Text>& ids) {
    CListUIEx* list = GetResultList(kSearchTabContacts);
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CSearchContactsItem* row = GetContactItemAt(i);
        if (row && (all || ids.count(row->GetSearchItemId()))) row->UpdateAlertBell();
    }
}

Text CSearchDetailPanel::GetSelectedContactId() const {
    CListUIEx* list = GetResultList(kSearchTabContacts);
    CSearchContactsItem* row = list ? GetContactItemAt(list->GetCurSel()) : nullptr;
    return row ? row->GetSearchItemId() : Text();
}

void CSearchDetailPanel::SelectContactById(const Text& id) {
    CListUIEx* list = GetResultList(kSearchTabContacts);
    for (int i = 0; list && !id.IsEmpty() && i < list->GetCount(); ++i) {
        CSearchContactsItem* row = GetContactItemAt(i);
        if (row && SameRowId(row->GetSearchItemId(), id)) {
            list->SelectItemQuiet(i, false, true);
            return;
        }
    }
}

std::vector<CSearchContactsItem*> CSearchDetailPanel::GetVisibleContactItems() const {
    std::vector<CSearchContactsItem*> rows;
    CListUIEx* list = GetResultList(kSearchTabContacts);
    if (!list) return rows;
    int first = -1;
    int last = -1;
    list->GetVisibleRange(first, last);
    for (int i = std::max(first, 0); first >= 0 && i <= last && i < list->GetCount(); ++i) {
        if (CSearchContactsItem* row = GetContactItemAt(i)) rows.push_back(row);
    }
    return rows;
}

// ---- Filter lists ---------------------------------------------------------------------------

void CSearchDetailPanel::SetFromFilterItems(const std::vector<Text>& names, const std::vector<Text>& keys,
                                            bool showNotice) {
    auto* filter = dynamic_cast<CFilterViewUI*>(fromFilter_);
    if (!filter) return;
    filter->SetItems(names, keys);
    CCustomizableItemComboUI* combo = filter->GetCombo();
    if (!combo) return;
    combo->SetFooterVisible(showNotice);
    if (combo->IsDropDownOpen() && showNotice) AnnounceText(LoadResString(kRestrictedNotice).c_str());
}

void CSearchDetailPanel::SetInFilterItems(const std::vector<Text>& names, const std::vector<Text>& keys) {
    if (auto* filter = dynamic_cast<CFilterViewUI*>(inFilter_)) filter->SetItems(names, keys);
}

namespace {

// Selects the entry of `key` without report (the first entry for none).
void SelectFilterKey(DuiLib::CControlUI* view, const Text& key) {
    auto* filter = dynamic_cast<CFilterViewUI*>(view);
    CCustomizableItemComboUI* combo = filter ? filter->GetCombo() : nullptr;
    if (!combo) return;
    int index = 0;
    for (int i = 0; !key.IsEmpty() && i < combo->GetCount(); ++i) {
        if (key == combo->GetItemAt(i)->GetUserData().GetData()) {
            index = i;
            break;
        }
    }
    if (combo->GetCount() > 0) combo->SelectItemAndMark(index);
}

void FocusFilterCombo(DuiLib::CControlUI* view) {
    auto* filter = dynamic_cast<CFilterViewUI*>(view);
    if (CCustomizableItemComboUI* combo = filter ? filter->GetCombo() : nullptr) combo->SetFocus();
}

}  // namespace

void CSearchDetailPanel::SelectFromFilterKey(const Text& key) { SelectFilterKey(fromFilter_, key); }

void CSearchDetailPanel::SelectInFilterKey(const Text& key) { SelectFilterKey(inFilter_, key); }

void CSearchDetailPanel::AddInFilterEntry(const Text& name, const Text& key) {
    auto* filter = dynamic_cast<CFilterViewUI*>(inFilter_);
    CCustomizableItemComboUI* combo = filter ? filter->GetCombo() : nullptr;
    if (!combo || key.IsEmpty()) return;
    for (int i = 0; i < combo->GetCount(); ++i) {
        if (key == combo->GetItemAt(i)->GetUserData().GetData()) return;
    }
    auto* entry = new (std::nothrow) TComboListItemUI(paintManager_, name.c_str());
    if (!entry) return;
    entry->SetUserData(key.c_str());
    if (!combo->Add(entry)) delete entry;
}

void CSearchDetailPanel::FocusInFilter() { FocusFilterCombo(inFilter_); }

void CSearchDetailPanel::FocusFromFilter() { FocusFilterCombo(fromFilter_); }

void CSearchDetailPanel::ShowLimitChannelRow(bool show) {
    if (limitRow_) limitRow_->SetVisible(show);
}

void CSearchDetailPanel::CheckLimitChannel(bool checked) {
    if (limitBox_) limitBox_->Selected(checked, false);
}
