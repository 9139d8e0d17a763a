// The chat list panel's looks (theme, compact look) and the presence of the
// contacts its rows show.
#include <algorithm>

#include "chat/page/CChatListItem.h"
#include "chat/services/ChatPayloads.h"
#include "chat/page/CChatListPanel.h"
#include "chat/page/ChatListPanelSupport.h"
#include "host/IQumoMessenger.h"
#include "list/CListUIEx.h"
#include "managers/IPTUIContactsManager.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"

namespace {

// A walk over visible rows stops once more than this many ids were taken.
constexpr size_t kPresenceBatchLimit = 500;

bool IsDark(int theme) { return theme == 2 || theme == 3; }

bool AvatarFollowsTheme(int kind, bool searchRow) {
    switch (kind) {
    case kChatListGroup:
    case kChatListGroupSecondSort:
    case kChatListStarredEntry:
    case kChatListAllFilesEntry:
        return true;
    case kChatListContactRequestsEntry:
        return !searchRow;
    default:
        return false;
    }
}

}  // namespace

void CChatListPanel::SetTheme(int theme) {
    theme_ = theme;
    DWORD background = 0xFFFFFFFF;
    if (compact_ && theme == 2) background = 0xFF2B2B47;
    if (compact_ && theme == 3) background = 0xFF0F0F0F;
    SetBkColor(background);
    // The pane's own layout paints over the panel: it takes the same colour,
    // so the gaps around the rows and the search area match the rows.
    if (all_) all_->SetBkColor(background);
    for (int i = 0; i < GetRowCount(); ++i) {
        CChatListItem* row = GetRowAt(i);
        if (!row) continue;
        row->SetTheme(theme);
        row->RefreshBackground();
        if (!row->IsCompact()) continue;
        if (AvatarFollowsTheme(row->GetKind(), false)) row->RefreshAvatar();
        row->RefreshButtons();
        row->RefreshNameAndSign();
        row->RefreshFocusColors();
        row->RefreshSendFailIcon();
        if (row->IsRowSelected() || row->IsRowHovered() || row->IsRowHighlighted()) row->RefreshPresence();
    }
    if (searchList_) {
        for (int i = 0; i < searchList_->GetCount(); ++i) {
            auto* row = dynamic_cast<CChatListItem*>(searchList_->GetItemAt(i));
            if (!row || !row->IsVisible()) continue;
            row->SetTheme(theme);
            row->RefreshBackground();
            if (!row->IsCompact()) continue;
            if (AvatarFollowsTheme(row->GetKind(), true)) row->RefreshAvatar();
            row->RefreshButtons();
            row->RefreshNameAndSign();
            row->RefreshFocusColors();
        }
    }
    StyleSearchBox();
    const DWORD frame = compact_ && IsDark(theme) ? 0xFFFFFFFF : 0xFF333333;
    if (chatList_) chatList_->SetFocusBorderColor(frame);
    if (searchList_) searchList_->SetFocusBorderColor(frame);
}

void CChatListPanel::SetCompactMode(bool compact) {
    compact_ = compact;
    chatlist::Show(horSep_, compact);
    // Beside a conversation the list keeps the width it was given; alone on
    // the page (the classic look of the list-only layout) it fills it.
    if (!compact && GetFixedWidth() != 0) SetFixedWidth(0);
    for (int i = 0; i < GetRowCount(); ++i) {
        CChatListItem* row = GetRowAt(i);
        if (!row) continue;
        row->SetCompact(compact);
        ApplyRowPadding(row);
        row->RefreshAll();
    }
    if (searchListBox_ && searchListBox_->IsVisible()) resultCount_ = RebuildResults();
}

void CChatListPanel::CollectPresenceIds(std::vector<Text>& ids, bool allRows) {
    ns_qumo_messager::IQumoMessenger* messenger = chatlist::Messenger();
    if (!messenger) return;
    size_t added = 0;
    auto take = [&](const Text& id) {
        if (id.IsEmpty() || std::find(ids.begin(), ids.end(), id) != ids.end()) return;
        if (!messenger->FindBuddy(id, 0, 0)) return;
        ids.push_back(id);
        ++added;
    };
    if (allRows) {
        for (int i = 0; i < GetRowCount() && added <= kPresenceBatchLimit; ++i) {
            CChatListItem* row = GetRowAt(i);
            if (row && row->IsVisible()) take(row->GetSessionId());
        }
        return;
    }
    for (size_t i = 0; i < presenceReported_.size() && added <= kPresenceBatchLimit; ++i) take(presenceReported_[i]);
    if (!presenceReported_.empty()) messenger->SubscribePresence(presenceReported_, 0);
}

void CChatListPanel::SubscribeVisiblePresence() {
    ns_qumo_messager::IQumoMessenger* messenger = chatlist::Messenger();
    if (!messenger) return;
    IPTUIContactsManager* contacts = GetContactsUIManager();
    std::vector<Text> collected;
    for (CListUIEx* list : {chatList_, searchList_}) {
        if (!list || list->GetCount() == 0 || collected.size() > kPresenceBatchLimit) continue;
        int first = 0, last = -1;
        list->GetVisibleRange(first, last);
        for (int i = first; i <= last && collected.size() <= kPresenceBatchLimit; ++i) {
            auto* row = dynamic_cast<CChatListItem*>(list->GetItemAt(i));
            if (!row || !row->IsVisible()) continue;
            const Text& id = row->GetSessionId();
            // Room systems and directory contacts the contacts side knows
            // already: their presence is its own.
            if (id.IsEmpty() || (contacts && contacts->IsRoomSystemLike(id))) continue;
            if (!messenger->FindBuddy(id, 0, 0)) continue;
            if (std::find(presenceReported_.begin(), presenceReported_.end(), id) != presenceReported_.end()) continue;
            if (std::find(collected.begin(), collected.end(), id) != collected.end()) continue;
            collected.push_back(id);
        }
    }
    if (collected.empty()) return;
    // The subscription manager hands the ids to the messenger (and asks for
    // their subscription records): one subscription for the batch.
    presenceReported_.insert(presenceReported_.end(), collected.begin(), collected.end());
    SendRecord<NotifyCode::SubscribePresence>(collected, 1);
}
