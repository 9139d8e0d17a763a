#include "chat/conversation/info/CChatMsgInfoPanel.h"

#include <algorithm>

#include "chat/conversation/info/CChatMsgInfoMediaRows.h"
#include "chat/conversation/info/CChatMsgInfoRows.h"
#include "chat/page/CChatMsgInfoController.h"

namespace {
const int32_t kInfoPanelViewId = 10017;
}  // namespace

CChatMsgInfoPanel::CChatMsgInfoPanel(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback)
    : CPTUIViewBase(kInfoPanelViewId), callback_(callback) {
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
    while (last != rows_.end() && (*last)->GetSection() == kind) ++last;
    for (auto it = first; it != last; ++it) delete *it;
    rows_.erase(first, last);
}

void CChatMsgInfoPanel::RemoveAllItems() {
    for (CChatMsgInfoItemBase* row : rows_) delete row;
    rows_.clear();
}

CChatMsgInfoClassifiedTagItem* CChatMsgInfoPanel::FindClassifiedTagItem(int kind, int& index) const {
    for (int i = 0; i < GetItemCount(); ++i) {
        CChatMsgInfoItemBase* row = rows_[static_cast<size_t>(i)];
        // Only headers carry row type 0 besides the add-members row.
        if (row->GetItemKind() != kInfoRowHeader || row->GetSection() != kind) continue;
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
        if (member && row->GetItemKind() == kInfoRowMember && member->memberId.CompareNoCase(memberId) == 0)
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

CChatMsgInfoMoreOptionItem* CChatMsgInfoPanel::FindMoreOptionItem(int type, int& index) const {
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        CChatMsgInfoItemBase* row = rows_[static_cast<size_t>(i)];
        auto* option = row->GetItemKind() == kInfoRowMoreOption ? dynamic_cast<CChatMsgInfoMoreOptionItem*>(row) : nullptr;
        if (!option || option->GetCode() != type) continue;
        index = i;
        return option;
    }
    return nullptr;
}

int CChatMsgInfoPanel::GetSectionEntryCount(CChatMsgInfoClassifiedTagItem* header) const {
    if (!header) return 0;
    const int kind = header->GetSection();
    int count = 0;
    for (CChatMsgInfoItemBase* row : rows_) {
        if (row->GetSection() != kind) continue;
        if (row->GetItemKind() == kInfoRowHeader && dynamic_cast<CChatMsgInfoClassifiedTagItem*>(row)) continue;
        if (row->GetItemKind() == kInfoRowBottomLine) continue;
        auto* wall = dynamic_cast<CChatMsgInfoSharedImageWall*>(row);
        count += wall ? wall->GetImageCount() : 1;
    }
    return count;
}

void CChatMsgInfoPanel::SelectContactProfileItem(int reason) {
    if (reason != 1) return;
    for (int i = 0; i < GetItemCount(); ++i)
        if (rows_[static_cast<size_t>(i)]->GetItemKind() == kInfoRowProfile) return FocusRow(i, true);
}

void CChatMsgInfoPanel::ToggleSectionAt(int index, bool expand) {
    auto* header = dynamic_cast<CChatMsgInfoClassifiedTagItem*>(GetItemAt(index));
    if (header && header->IsCollapsed() == expand && header->tagSink) header->tagSink->OnClassifiedTagClicked(header->GetSection());
}

void CChatMsgInfoPanel::FocusItemAt(int index, bool movingDown) {
    ++focusRequests;
    CChatMsgInfoItemBase* row = GetItemAt(index);
    if (!row) return;
    if (row->GetItemKind() == kInfoRowBottomLine) {
        const int next = movingDown ? index + 1 : index - 1;
        if (GetItemAt(next)) return FocusRow(next, movingDown);
        if (!movingDown) return;
    }
    FocusRow(index, movingDown);
}

void CChatMsgInfoPanel::RefreshMemberItems(bool all, const std::vector<Text>* ids) {
    if (!all && !ids) return;
    for (CChatMsgInfoItemBase* row : rows_) {
        auto* member = dynamic_cast<CChatMsgInfoGroupMemberItem*>(row);
        if (!member || row->GetItemKind() != kInfoRowMember) continue;
        if (all || std::find(ids->begin(), ids->end(), member->memberId) != ids->end()) member->RefreshState();
    }
}

void CChatMsgInfoPanel::SetMembersSectionHighlight(int on) {
    membersHighlighted_ = on;
    ++membersHighlights;
}

void CChatMsgInfoPanel::SetContactProfileHighlight(int on) {
    profileHighlighted_ = on;
    ++profileHighlights;
}

CChatMsgInfoItemBase* CChatMsgInfoPanel::GetSelectedItem() const {
    for (CChatMsgInfoItemBase* row : rows_)
        if (row->IsItemFocused()) return row;
    return nullptr;
}

void CChatMsgInfoPanel::FocusRow(int index, bool movingDown) {
    for (CChatMsgInfoItemBase* row : rows_) row->DropFocus();
    if (CChatMsgInfoItemBase* row = GetItemAt(index)) row->FocusItem(movingDown);
}
