#include "chat/conversation/info/CChatMsgInfoPanel.h"

#include <algorithm>

#include "chat/conversation/info/CChatMsgInfoMediaRows.h"
#include "chat/conversation/info/CChatMsgInfoRows.h"
#include "chat/page/CChatMsgInfoController.h"

namespace {
const int32_t kInfoPanelViewId = 10017;
}  // namespace

CChatMsgInfoPanel::CChatMsgInfoPanel(DuiLib::CPaintManagerUI* manager, void* owner)
    : CPTUIViewBase(kInfoPanelViewId), owner_(owner) {
    (void)manager;
}

CChatMsgInfoPanel::~CChatMsgInfoPanel() {
    // The view tree may destroy the panel before its controller: the
    // controller must not reach it after this.
    if (auto* controller = dynamic_cast<CChatMsgInfoController*>(GetController())) controller->OnPanelDestroyed(this);
    RemoveAllItems();
}

bool CChatMsgInfoPanel::AddItemAt(CChatMsgInfoItemBase* row, int index) {
    if (!row || index < 0 || index > GetItemCount()) return false;
    rows_.insert(rows_.begin() + index, row);
    return true;
}

CChatMsgInfoItemBase* CChatMsgInfoPanel::GetItemAt(int index) const {
    return index >= 0 && index < GetItemCount() ? rows_[static_cast<size_t>(index)] : nullptr;
}

void CChatMsgInfoPanel::RemoveSectionItems(int kind, int index) {
    if (index < 0) return;
    auto first = rows_.begin() + std::min(index, GetItemCount());
    auto last = first;
    while (last != rows_.end() && (*last)->GetSectionKind() == kind) ++last;
    for (auto it = first; it != last; ++it) delete *it;
    rows_.erase(first, last);
}

void CChatMsgInfoPanel::RemoveAllItems() {
    for (CChatMsgInfoItemBase* row : rows_) delete row;
    rows_.clear();
}

CChatMsgInfoClassifiedTagItem* CChatMsgInfoPanel::FindClassifiedTagItem(int kind, int& index) const {
    index = -1;
    for (int i = 0; i < GetItemCount(); ++i) {
        CChatMsgInfoItemBase* row = rows_[static_cast<size_t>(i)];
        // Only headers carry row type 0 besides the add-members row.
        if (row->GetRowType() != kInfoRowHeader || row->GetSectionKind() != kind) continue;
        auto* header = dynamic_cast<CChatMsgInfoClassifiedTagItem*>(row);
        if (!header) continue;
        index = i;
        return header;
    }
    return nullptr;
}

CChatMsgInfoGroupMemberItem* CChatMsgInfoPanel::FindMemberItem(const Text& memberId) const {
    for (CChatMsgInfoItemBase* row : rows_) {
        auto* member = dynamic_cast<CChatMsgInfoGroupMemberItem*>(row);
        if (member && row->GetRowType() == kInfoRowMember && member->memberId.CompareNoCase(memberId) == 0)
            return member;
    }
    return nullptr;
}

namespace {

bool ShowsFile(const CChatMsgInfoSharedMediaItem& item, const Cmm::CStringT<wchar_t>& fileId,
               const Cmm::CStringT<wchar_t>& secondId) {
    if (item.GetFileId().IsEmpty()) return false;
    return item.GetFileId().CompareNoCase(fileId) == 0 ||
           (!secondId.IsEmpty() && item.GetFileId().CompareNoCase(secondId) == 0);
}

}  // namespace

CChatMsgInfoSharedFileItem* CChatMsgInfoPanel::FindSharedFileItem(const Text& fileId, const Text& secondId) const {
    for (CChatMsgInfoItemBase* row : rows_) {
        auto* file = dynamic_cast<CChatMsgInfoSharedFileItem*>(row);
        if (file && ShowsFile(*file, fileId, secondId)) return file;
    }
    return nullptr;
}

CChatMsgInfoSharedImageItem* CChatMsgInfoPanel::FindSharedImageItem(const Text& fileId, const Text& secondId) const {
    for (CChatMsgInfoItemBase* row : rows_) {
        auto* wall = dynamic_cast<CChatMsgInfoSharedImageWall*>(row);
        if (!wall) continue;
        for (const auto& image : wall->images)
            if (ShowsFile(*image, fileId, secondId)) return image.get();
    }
    return nullptr;
}

CChatMsgInfoMoreOptionItem* CChatMsgInfoPanel::FindMoreOptionItem(int code) const {
    for (CChatMsgInfoItemBase* row : rows_) {
        auto* option = dynamic_cast<CChatMsgInfoMoreOptionItem*>(row);
        if (option && option->GetCode() == code) return option;
    }
    return nullptr;
}

int CChatMsgInfoPanel::CountSectionRows(int kind) const {
    int count = 0;
    for (CChatMsgInfoItemBase* row : rows_) {
        if (row->GetSectionKind() != kind) continue;
        if (row->GetRowType() == kInfoRowHeader && dynamic_cast<CChatMsgInfoClassifiedTagItem*>(row)) continue;
        if (row->GetRowType() == kInfoRowBottomLine) continue;
        auto* wall = dynamic_cast<CChatMsgInfoSharedImageWall*>(row);
        count += wall ? wall->GetImageCount() : 1;
    }
    return count;
}

void CChatMsgInfoPanel::SelectContactProfileItem() {
    for (int i = 0; i < GetItemCount(); ++i)
        if (rows_[static_cast<size_t>(i)]->GetRowType() == kInfoRowProfile) return FocusRow(i);
}

void CChatMsgInfoPanel::ToggleSectionAt(int index) {
    auto* header = dynamic_cast<CChatMsgInfoClassifiedTagItem*>(GetItemAt(index));
    if (header && header->tagSink) header->tagSink->OnSectionHeaderClicked(header->GetSectionKind());
}

bool CChatMsgInfoPanel::MoveFocus(int index, bool down) {
    ++focusRequests;
    const int count = GetItemCount();
    int next = index;
    for (int step = 0; step < count; ++step) {
        next += down ? 1 : -1;
        if (next < 0 || next >= count) {
            if (!wrap_) return false;
            next = next < 0 ? count - 1 : 0;
        }
        if (rows_[static_cast<size_t>(next)]->GetRowType() == kInfoRowBottomLine) continue;
        FocusRow(next);
        return true;
    }
    return false;
}

void CChatMsgInfoPanel::RefreshMemberStates(bool all, const std::set<Text>& ids) {
    for (CChatMsgInfoItemBase* row : rows_) {
        auto* member = dynamic_cast<CChatMsgInfoGroupMemberItem*>(row);
        if (member && row->GetRowType() == kInfoRowMember && (all || ids.count(member->memberId)))
            member->RefreshState();
    }
}

CChatMsgInfoItemBase* CChatMsgInfoPanel::GetSelectedItem() const {
    for (CChatMsgInfoItemBase* row : rows_)
        if (row->HasFocusInside()) return row;
    return nullptr;
}

void CChatMsgInfoPanel::FocusRow(int index) {
    for (CChatMsgInfoItemBase* row : rows_) row->DropFocus();
    if (CChatMsgInfoItemBase* row = GetItemAt(index)) row->TakeFocus();
}
