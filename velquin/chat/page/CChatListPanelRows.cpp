// The chat list panel's rows: categories, the row map, sorting, sums and
// opening a row's session.
#include <algorithm>
#include <ctime>
#include <vector>

#include "Cmm/CmmTime.h"
#include "chat/page/CChatListController.h"
#include "chat/page/CChatListItem.h"
#include "chat/page/CChatListPanel.h"
#include "chat/page/ChatListPanelSupport.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/IPTUIChatManager.h"
#include "host/IQumoMessenger.h"
#include "list/CListUIEx.h"
#include "notification/CNotificationCenter.h"

namespace {

constexpr wchar_t kSubstituteSuffix[] = L"_substitute";
constexpr wchar_t kSystemNotificationSession[] = L"special_session_system_notification";

bool IsHeader(CChatListItem* row) { return row && row->GetKind() == kChatListCategoryHeader; }

int CompareNoCase(const Cmm::CStringT<wchar_t>& a, const Cmm::CStringT<wchar_t>& b) {
    const int r = a.CompareNoCase(b.c_str());
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// Fixed entries outside category 2 sort by this rank first.
int KindRank(int kind) {
    switch (kind) {
    case kChatListStarredEntry:
        return 1;
    case kChatListContactRequestsEntry:
        return 2;
    case kChatListAllFilesEntry:
        return 3;
    case kChatListMyself:
        return 4;
    default:
        return 5;
    }
}

}  // namespace

int CChatListPanel::CategoryFirst(int category) const {
    int before = 0;
    for (const auto& entry : categoryRows_)
        if (entry.first < category) before += entry.second;
    return before + 1;
}

int CChatListPanel::CategoryEnd(int category) const {
    int end = 0;
    for (const auto& entry : categoryRows_)
        if (entry.first <= category) end += entry.second;
    return end;
}

int CChatListPanel::GetCategoryRowCount(int category) const {
    auto it = categoryRows_.find(category);
    return it == categoryRows_.end() ? 0 : it->second;
}

int CChatListPanel::GetCategorySum(int which, int category) const {
    if (which < 0 || which > 2) return 0;
    auto it = sums_[which].find(category);
    return it == sums_[which].end() ? 0 : it->second;
}

CChatListItem* CChatListPanel::CreateRow(int kind) {
    if (!m_pManager) return nullptr;
    auto* row = new CChatListItem(m_pManager);
    row->SetKind(kind < 1 || kind > 11 ? kChatListPerson : kind);
    row->DropHeaderPieces();
    row->SetCompact(compact_);
    ApplyRowPadding(row);
    return row;
}

void CChatListPanel::ApplyRowPadding(CChatListItem* row) {
    if (!row) return;
    if (IsHeader(row) && row->GetCategory() == kChatListStarred) {
        row->SetPadding({12, 0, 12, 0});
    } else if (compact_) {
        row->SetFixedHeight(32);
        row->SetPadding({12, 2, 12, 0});
    } else {
        row->SetFixedHeight(40);
        row->SetPadding({12, 4, 12, 0});
    }
}

void CChatListPanel::AddRow(CChatListItem* row) {
    if (!row || !chatList_) return;
    const int category = row->GetCategory();
    if (categoryRows_.emplace(category, 0).second) ++categoryCount_;
    ApplyRowPadding(row);
    const bool known = category >= 1 && category <= 3;
    const int at = CategoryEnd(category);
    if (IsHeader(row)) {
        if (known) row->SetExpanded(categoryExpanded_[category - 1]);
        if (!chatList_->AddAt(row, at)) return;
        chatList_->AddDockItem(row);
    } else {
        row->SetVisible(!known || categoryExpanded_[category - 1]);
        if (!chatList_->AddAt(row, at)) return;
        // A new row has no place yet: the next sort places it.
        row->SetSortKeyOwner(this);
        row->MarkSortKeyStale();
        staleKeys_.insert(row);
        Text key = row->GetSessionId();
        if (!key.IsEmpty()) {
            if (row->IsSubstitute()) key += kSubstituteSuffix;
            rowMap_.emplace(key, row);  // a key already present keeps its row
        }
    }
    ++categoryRows_[category];
}

void CChatListPanel::RemoveRow(CChatListItem* row) {
    if (!row || !chatList_) return;
    Text key = row->GetSessionId();
    if (row->IsSubstitute()) key += kSubstituteSuffix;
    const int category = row->GetCategory();
    const bool header = IsHeader(row);
    if (header) chatList_->RemoveDockItem(row);
    ForgetSortKey(row);
    row->SetSortKeyOwner(nullptr);
    if (!chatList_->Remove(row)) return;  // the row is gone from here on
    auto it = rowMap_.find(key);
    if (it != rowMap_.end() && it->second == row) rowMap_.erase(it);
    auto count = categoryRows_.find(category);
    if (count != categoryRows_.end() && count->second > 0) --count->second;
}

CChatListItem* CChatListPanel::FindSessionItem(const Text& id, bool substitute) {
    Text key = id;
    if (substitute) key += kSubstituteSuffix;
    auto it = rowMap_.find(key);
    if (it != rowMap_.end() && it->second) return it->second;
    ISessionService* service = chatlist::Service();
    if (service && service->IsContactRequestSession(id)) return FindRowByKind(kChatListContactRequestsEntry);
    return nullptr;
}

int CChatListPanel::GetRowCount() { return chatList_ ? chatList_->GetCount() : 0; }

CChatListItem* CChatListPanel::GetRowAt(int index) {
    if (!chatList_ || index < 0 || index >= chatList_->GetCount()) return nullptr;
    return dynamic_cast<CChatListItem*>(chatList_->GetItemAt(index));
}

int CChatListPanel::GetRowIndex(CChatListItem* row) {
    if (!chatList_ || !row) return -1;
    return chatList_->GetItemIndex(row);
}

CChatListItem* CChatListPanel::GetSelectedRow() { return chatList_ ? GetRowAt(chatList_->GetCurSel()) : nullptr; }

CChatListItem* CChatListPanel::FindRowByKind(int kind) {
    for (int i = 0; i < GetRowCount(); ++i)
        if (CChatListItem* row = GetRowAt(i))
            if (row->GetKind() == kind) return row;
    return nullptr;
}

CChatListItem* CChatListPanel::FindSessionRowNear(int index) {
    const int count = GetRowCount();
    for (int i = std::max(index, 0); i < count; ++i)
        if (CChatListItem* row = GetRowAt(i))
            if (!IsHeader(row)) return row;
    for (int i = std::min(index, count) - 1; i >= 0; --i)
        if (CChatListItem* row = GetRowAt(i))
            if (!IsHeader(row)) return row;
    return nullptr;
}

CChatListItem* CChatListPanel::CategoryHeader(int category) {
    // A header leads its category's rows.
    CChatListItem* first = GetRowAt(CategoryFirst(category) - 1);
    if (IsHeader(first) && first->GetCategory() == category) return first;
    for (int i = 0; i < GetRowCount(); ++i) {
        CChatListItem* row = GetRowAt(i);
        if (IsHeader(row) && row->GetCategory() == category) return row;
    }
    return nullptr;
}

void CChatListPanel::ExpandCategoryOf(CChatListItem* row) {
    if (!row || !listController_) return;
    const int category = row->GetCategory();
    CChatListItem* header = CategoryHeader(category);
    if (header && !header->IsCategoryExpanded()) listController_->ExpandCategory(category);
}

int CChatListPanel::SelectRow(CChatListItem* row, bool expandCategory) {
    if (!chatList_ || !row) return -1;
    if (expandCategory) ExpandCategoryOf(row);
    const int index = GetRowIndex(row);
    if (index < 0) return -1;
    chatList_->SelectItemEx(index, false, false, false);
    return index;
}

void CChatListPanel::SetListSelection(bool programmatic, int index) {
    if (!chatList_) return;
    chatList_->programmaticSelection = programmatic;
    chatList_->SelectItemQuiet(index, false, false);
}

int64_t CChatListPanel::GetRowSortTime(CChatListItem* row) { return row ? row->GetSortTime() : 0; }

int CChatListPanel::CompareRows(CChatListItem* a, CChatListItem* b) {
    const int category = a->GetCategory();
    return CompareSortKeys(category, ReadSortKey(a, category), ReadSortKey(b, category));
}

CChatListItem::SortKey CChatListPanel::ReadSortValues(CChatListItem* row, int category) {
    CChatListItem::SortKey values;
    values.category = category;
    if (category == kChatListOrdinary) {
        values.mention = row->GetMentionCount() > 0;
        row->SetHasMention(0, values.mention);
        row->SetHasMention(1, values.mention);
        values.unread = row->GetTotalCount() >= 1;
        values.time = GetRowSortTime(row);
    }
    return values;
}

CChatListPanel::RowSortKey CChatListPanel::MakeSortKey(CChatListItem* row, const CChatListItem::SortKey& values) {
    RowSortKey key;
    key.row = row;
    key.kind = row->GetKind();
    key.mention = values.mention;
    key.unread = values.unread;
    key.time = values.time;
    if (values.category >= kChatListStarred && values.category <= kChatListKeptApart) {
        if (!row->GetTitle().IsEmpty()) key.title = &row->GetTitle();
        else key.ownName = row->GetDisplayName();
    }
    return key;
}

int CChatListPanel::CompareSortKeys(int category, const RowSortKey& a, const RowSortKey& b) const {
    // 1. The new-chat row leads the ordinary sessions.
    if (category == kChatListOrdinary) {
        const bool aNew = a.kind == kChatListNewChatEntry, bNew = b.kind == kChatListNewChatEntry;
        if (aNew != bNew) return aNew ? -1 : 1;
    } else {
        // 2. Fixed entries first, in their rank.
        const int ra = KindRank(a.kind), rb = KindRank(b.kind);
        if (ra != rb) return ra < rb ? -1 : 1;
    }
    if (category == kChatListStarred || category == kChatListKeptApart) {
        if (int byName = CompareNoCase(a.Name(), b.Name())) return byName;
    } else if (category == kChatListOrdinary) {
        if (a.mention != b.mention) return a.mention ? -1 : 1;
        if (unreadFirst_ && a.unread != b.unread) return a.unread ? -1 : 1;
        if (a.time != b.time) return a.time > b.time ? -1 : 1;
        if (int byName = CompareNoCase(a.Name(), b.Name())) return byName;
    }
    return -CompareNoCase(a.row->GetSessionId(), b.row->GetSessionId());
}

void CChatListPanel::SortCategory(int category) {
    if (!chatList_) return;
    if (keyedCategories_.count(category) && PlaceStaleRows(category)) return;
    SortAllRows(category);
}

void CChatListPanel::OnSortKeyStale(CChatListItem* row) {
    if (row) staleKeys_.insert(row);
}

void CChatListPanel::ForgetSortKey(CChatListItem* row) { staleKeys_.erase(row); }

void CChatListPanel::SortAllRows(int category) {
    const int first = CategoryFirst(category), end = CategoryEnd(category);
    std::vector<RowSortKey> keys;
    keys.reserve(static_cast<size_t>(std::max(0, end - first)));
    for (int i = first; i < end; ++i)
        if (CChatListItem* row = GetRowAt(i)) {
            const CChatListItem::SortKey values = ReadSortValues(row, category);
            row->StoreSortKey(values);
            keys.push_back(MakeSortKey(row, values));
        }
    for (auto it = staleKeys_.begin(); it != staleKeys_.end();) {
        if ((*it)->IsSortKeyStale()) ++it;
        else it = staleKeys_.erase(it);
    }
    keyedCategories_.insert(category);
    if (keys.size() < 2) return;
    size_t outOfOrder = 0, at = 0;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        if (CompareSortKeys(category, keys[i], keys[i + 1]) > 0) ++outOfOrder, at = i;
    }
    if (outOfOrder == 0) return;
    // A new message moves one row: it goes to its place alone.
    if (outOfOrder == 1 && MoveDisplacedRow(first, category, keys, at)) return;
    std::vector<const RowSortKey*> order;
    order.reserve(keys.size());
    for (const RowSortKey& key : keys) order.push_back(&key);
    std::stable_sort(order.begin(), order.end(), [this, category](const RowSortKey* a, const RowSortKey* b) {
        return CompareSortKeys(category, *a, *b) < 0;
    });
    std::vector<DuiLib::CControlUI*> sorted;
    sorted.reserve(order.size());
    for (const RowSortKey* key : order) sorted.push_back(key->row);
    if (chatList_->ReorderItems(first, sorted)) return;
    // Something other than a row sits among the rows: they close up around it.
    for (size_t i = 0; i < sorted.size(); ++i) chatList_->SetItemIndex(sorted[i], first + static_cast<int>(i));
}

bool CChatListPanel::PlaceStaleRows(int category) {
    // More rows than this are sorted whole: each placed row costs a search
    // of the list for its index.
    constexpr size_t kMostPlaced = 64;
    struct Placed {
        CChatListItem* row;
        int index;                      // where it stands now
        CChatListItem::SortKey values;  // read now
        size_t before = 0;              // the other rows that sort before it
    };
    std::vector<Placed> placed;
    for (CChatListItem* row : staleKeys_) {
        if (row->GetCategory() != category) continue;
        if (placed.size() == kMostPlaced) return false;
        placed.push_back({row, -1, {}, 0});
    }
    if (placed.empty()) return true;
    const int first = CategoryFirst(category), end = CategoryEnd(category);
    for (Placed& p : placed) {
        p.index = chatList_->GetItemIndex(p.row);
        if (p.index < first || p.index >= end) return false;
    }
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.index < b.index; });
    // The other rows, in their order: the j-th of them and its kept key.
    const size_t others = static_cast<size_t>(end - first) - placed.size();
    auto otherIndex = [&](size_t j) {
        int index = first + static_cast<int>(j);
        for (const Placed& p : placed)
            if (p.index <= index) ++index;
        return index;
    };
    auto otherKey = [&](size_t j, RowSortKey& key) {
        CChatListItem* row = GetRowAt(otherIndex(j));
        if (!row || row->IsSortKeyStale() || row->GetSortKey().category != category) return false;
        key = MakeSortKey(row, row->GetSortKey());
        return true;
    };
    bool moves = false;
    for (size_t i = 0; i < placed.size(); ++i) {
        Placed& p = placed[i];
        p.values = ReadSortValues(p.row, category);
        const RowSortKey key = MakeSortKey(p.row, p.values);
        // After each that sorts before it, and after an equal one that
        // stood before it (as a stable sort leaves them).
        size_t low = 0, high = others;
        while (low < high) {
            const size_t middle = low + (high - low) / 2;
            RowSortKey other;
            if (!otherKey(middle, other)) return false;
            const int order = CompareSortKeys(category, other, key);
            if (order < 0 || (order == 0 && otherIndex(middle) < p.index)) low = middle + 1;
            else high = middle;
        }
        p.before = low;
    }
    // Placed rows among themselves: by their place, then by the comparator.
    std::vector<size_t> order(placed.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (placed[a].before != placed[b].before) return placed[a].before < placed[b].before;
        return CompareSortKeys(category, MakeSortKey(placed[a].row, placed[a].values),
                               MakeSortKey(placed[b].row, placed[b].values)) < 0;
    });
    for (size_t n = 0; n < order.size(); ++n)
        if (first + static_cast<int>(placed[order[n]].before + n) != placed[order[n]].index) moves = true;
    if (moves && placed.size() == 1) {
        chatList_->SetItemIndex(placed[0].row, first + static_cast<int>(placed[0].before));
    } else if (moves) {
        std::vector<DuiLib::CControlUI*> sorted;
        sorted.reserve(static_cast<size_t>(end - first));
        size_t next = 0, j = 0;
        for (int i = first; i < end; ++i) {
            if (next < placed.size() && placed[next].index == i) {
                ++next;
                continue;
            }
            for (; j < order.size() && placed[order[j]].before == sorted.size() - j; ++j)
                sorted.push_back(placed[order[j]].row);
            sorted.push_back(chatList_->GetItemAt(i));
        }
        for (; j < order.size(); ++j) sorted.push_back(placed[order[j]].row);
        if (!chatList_->ReorderItems(first, sorted))
            for (size_t i = 0; i < sorted.size(); ++i) chatList_->SetItemIndex(sorted[i], first + static_cast<int>(i));
    }
    for (Placed& p : placed) {
        p.row->StoreSortKey(p.values);
        staleKeys_.erase(p.row);
    }
    return true;
}

bool CChatListPanel::MoveDisplacedRow(int first, int category, const std::vector<RowSortKey>& keys, size_t at) {
    if (keys.size() != static_cast<size_t>(CategoryEnd(category) - first)) return false;
    auto inOrder = [&](size_t a, size_t b) { return CompareSortKeys(category, keys[a], keys[b]) <= 0; };
    size_t moving;
    if (at + 2 >= keys.size() || inOrder(at, at + 2)) moving = at + 1;  // it came up
    else if (at == 0 || inOrder(at - 1, at + 1)) moving = at;           // it went down
    else return false;
    // Its place among the others: after each that sorts before it, and after
    // an equal one that stood before it (as a stable sort leaves them).
    const RowSortKey& row = keys[moving];
    auto other = [&](size_t i) -> const RowSortKey& { return keys[i < moving ? i : i + 1]; };
    size_t low = 0, high = keys.size() - 1;
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        const int order = CompareSortKeys(category, other(middle), row);
        const bool before = order < 0 || (order == 0 && middle < moving);
        if (before) low = middle + 1;
        else high = middle;
    }
    if (low != moving) chatList_->SetItemIndex(row.row, first + static_cast<int>(low));
    return true;
}

void CChatListPanel::StoreCategoryExpanded(CChatListItem* header) {
    if (!header) return;
    const int category = header->GetCategory();
    if (category >= 1 && category <= 3) categoryExpanded_[category - 1] = header->IsCategoryExpanded();
}

bool CChatListPanel::IsCategoryExpanded(CChatListItem* row) {
    const int category = row ? row->GetCategory() : 0;
    return category >= 1 && category <= 3 && categoryExpanded_[category - 1];
}

void CChatListPanel::ToggleCategoryRows(int category) {
    for (int i = 0; i < GetRowCount(); ++i) {
        CChatListItem* row = GetRowAt(i);
        if (row && !IsHeader(row) && row->GetCategory() == category) row->SetVisible(!row->IsVisible());
    }
}

int CChatListPanel::CountRowsInCategory(int category) {
    if (category < 1 || category > 3) return -1;
    int headerIndex = -1;
    for (int i = 0; i < GetRowCount() && headerIndex < 0; ++i) {
        CChatListItem* row = GetRowAt(i);
        if (IsHeader(row) && row->GetCategory() == category) headerIndex = i;
    }
    if (headerIndex < 0) return -1;
    int count = 0;
    for (int i = headerIndex + 1; i < GetRowCount() && !IsHeader(GetRowAt(i)); ++i) ++count;
    return count;
}

void CChatListPanel::RecomputeCategorySums() {
    // Totals, unread and mentions of categories 1 to 3, in one pass.
    int sums[3][4] = {};
    auto add = [&](CChatListItem* row) {
        const int category = row->GetCategory();
        if (category < 1 || category > 3) return;
        sums[0][category] += row->GetTotalCount();
        sums[1][category] += row->GetUnreadCount();
        sums[2][category] += row->GetMentionCount();
    };
    for (const auto& entry : rowMap_)
        if (entry.second) add(entry.second);
    // The contact-requests row has no id and so no place in the map.
    CChatListItem* requests = FindRowByKind(kChatListContactRequestsEntry);
    if (requests && requests->GetSessionId().IsEmpty()) add(requests);
    for (int which = 0; which < 3; ++which)
        for (int category = 1; category <= 3; ++category) sums_[which][category] = sums[which][category];
}

void CChatListPanel::RefreshCategoryHeaders() {
    CChatListItem::UnsentSessions unsent;
    bool read = false;
    for (int category = 1; category <= 3; ++category) {
        CChatListItem* header = CategoryHeader(category);
        if (!header) continue;
        header->SetCategorySums(sums_[1][category], sums_[0][category], sums_[2][category]);
        header->RefreshHeaderPieces();
        if (!read) unsent = CChatListItem::ReadUnsentSessions(), read = true;
        header->RecomputeSendFailure(&unsent);
        header->RefreshBadge();
        header->RefreshDot();
        header->RefreshSendFailIcon();
    }
}

void CChatListPanel::RefreshUnreadCounts(const Text& id) {
    if (id.IsEmpty()) {
        RefreshAllUnreadCounts();
        RefreshUnreadPrompts();
    } else if (CChatListItem* row = FindSessionItem(id)) {
        row->ComputeCounters();
        row->RecomputeSendFailure();
        row->RefreshBadge();
        row->RefreshDot();
        RecomputeCategorySums();
        RefreshCategoryHeaders();
    }
    CNotificationCenter::GetInstance().Post(NotifyCode::UnreadChanged, 0, 0);
}

void CChatListPanel::RefreshAllUnreadCounts() {
    bool any = false;
    CChatListItem::UnsentSessions unsent;
    for (const auto& entry : rowMap_) {
        CChatListItem* row = entry.second;
        if (!row || row->GetSessionId().IsEmpty() || row->GetTotalCount() < 1) continue;
        row->ComputeCounters();
        if (!any) unsent = CChatListItem::ReadUnsentSessions();
        row->RecomputeSendFailure(&unsent);
        row->RefreshBadge();
        row->RefreshDot();
        any = true;
    }
    if (!any) return;
    RecomputeCategorySums();
    RefreshCategoryHeaders();
}

void CChatListPanel::RefreshChangedUnreadCounts() {
    bool any = false;
    CChatListItem::UnsentSessions unsent;
    for (const auto& entry : rowMap_) {
        CChatListItem* row = entry.second;
        if (!row) continue;
        const int before = row->GetTotalCount();
        row->ComputeCounters();
        if (row->GetTotalCount() == before) continue;
        if (!any) unsent = CChatListItem::ReadUnsentSessions();
        row->RefreshAll(&unsent);
        any = true;
    }
    if (!any) return;
    RefreshUnreadPrompts();
    RecomputeCategorySums();
    RefreshCategoryHeaders();
}

void CChatListPanel::RefreshRowNames(std::set<Text>& changedIds) {
    for (const auto& entry : rowMap_) {
        CChatListItem* row = entry.second;
        if (!row) continue;
        const Text before = row->GetDisplayName();
        Text name;
        row->RefreshNames(&name);
        if (name == before || name.IsEmpty()) continue;
        row->RefreshAll();
        changedIds.insert(row->GetSessionId());
    }
}

void CChatListPanel::RefreshPreviews(const std::set<Text>& ids) {
    if (compact_ || ids.empty()) return;
    ns_qumo_messager::IQumoMessenger* messenger = chatlist::Messenger();
    if (!messenger) return;
    for (int i = 0; i < GetRowCount(); ++i) {
        CChatListItem* row = GetRowAt(i);
        if (!row) continue;
        const int kind = row->GetKind();
        Text sender;
        if (kind == kChatListGroup || kind == kChatListGroupSecondSort) {
            IHostChatSession* session = messenger->FindSession(row->GetSessionId());
            IHostMessage* last = session ? session->GetLastMessage() : nullptr;
            if (last) sender = last->GetSenderJid();
        } else if (kind == kChatListContactRequestsEntry) {
            IHostContactRequest* request = messenger->GetContactRequestCount() ? messenger->GetContactRequestAt(0) : nullptr;
            if (request) sender = request->GetPartyId();
        } else {
            continue;
        }
        if (!sender.IsEmpty() && ids.count(sender)) row->RefreshPreview();
    }
}

void CChatListPanel::SetRowHighlighted(CChatListItem* row) {
    if (row) row->SetRowHighlighted(true);
}

void CChatListPanel::ClearHighlight() {
    for (int i = 0; i < GetRowCount(); ++i) {
        CChatListItem* row = GetRowAt(i);
        if (row && row->IsRowHighlighted()) {
            row->SetRowHighlighted(false);
            return;
        }
    }
}

void CChatListPanel::SetKeepAtTop(CChatListItem* row, bool keep) {
    if (!row) return;
    const Text& id = row->GetSessionId();
    if (keep) {
        auto it = keepAtTop_.find(id);
        if (it == keepAtTop_.end()) it = keepAtTop_.emplace(id, Cmm::Time::Now().ToTimeT()).first;
        row->SetKeepAtTop(true, static_cast<int32_t>(it->second));
    } else {
        row->SetKeepAtTop(false, 0);
        keepAtTop_.erase(id);
    }
}

bool CChatListPanel::HasKeepAtTop(CChatListItem* row) { return row && keepAtTop_.count(row->GetSessionId()) != 0; }

void CChatListPanel::ClearKeepAtTopAll() {
    for (int i = 0; i < GetRowCount(); ++i) {
        CChatListItem* row = GetRowAt(i);
        if (!row) continue;
        row->SetKeepAtTop(false, 0);
        const bool mention = row->GetMentionCount() > 0;
        row->SetHasMention(0, mention);
        row->SetHasMention(1, mention);
    }
}

void CChatListPanel::OpenRow(CChatListItem* row) {
    if (!row) return;
    CNotificationCenter::GetInstance().Send(NotifyCode::SearchCleared, 0, 0);
    IPTUIChatManager* manager = chatlist::ChatManager();
    const Text current = manager ? manager->GetCurrentSessionId() : Text();
    if (row->GetKind() == kChatListContactRequestsEntry) {
        if (current != kSystemNotificationSession) SetListSelection(true, -1);
        pendingOpenId_ = kSystemNotificationSession;
    } else {
        const Text id = row->GetSessionId();
        if (id.IsEmpty()) return;
        if (current.CompareNoCase(id.c_str()) != 0) SetListSelection(true, -1);
        pendingOpenId_ = id;
        row->MarkSortKeyStale();  // the query may move the session's own time
        if (ISessionService* service = chatlist::Service()) service->QuerySessionAtServerNow(id);
    }
    StartTimer(kOpenTimer, 50);
}

void CChatListPanel::OnOpenTimer() {
    IPTUIChatManager* manager = chatlist::ChatManager();
    if (!manager) return;
    const Text pending = pendingOpenId_;
    const Text current = manager->GetCurrentSessionId();
    if (!current.IsEmpty() && current.CompareNoCase(pending.c_str()) == 0) {
        if (listController_) {
            const bool requests = pending == kSystemNotificationSession;
            listController_->SelectSession(requests ? Text(L"ContactRequestSessionID") : pending, false);
            if (!compact_) {
                CChatListItem* row = requests ? FindRowByKind(kChatListContactRequestsEntry) : FindSessionItem(pending);
                if (row) listController_->ActivateRow(row);
            }
        }
    } else if (pending == kSystemNotificationSession) {
        manager->OpenSession(pending, 1);
    } else if (!pending.IsEmpty() && !chatlist::MyId().IsEmpty()) {
        manager->OpenSession(pending, 1);
    }
    if (!chatList_) return;
    CChatListItem* row = pending == kSystemNotificationSession ? FindRowByKind(kChatListContactRequestsEntry)
                                                               : FindSessionItem(pending);
    if (row && !IsHeader(row)) {
        CChatListItem* header = CategoryHeader(row->GetCategory());
        if (header && !header->IsCategoryExpanded() && listController_)
            listController_->ExpandCategory(row->GetCategory());
    }
    if (chatList_->GetCurSel() >= 0) chatList_->ScrollItemIntoView(chatList_->GetCurSel(), 7, false, 0);
}

void CChatListPanel::RefreshSendFailStates() {
    ns_qumo_messager::IQumoMessenger* messenger = chatlist::Messenger();
    if (!messenger) return;
    CChatListItem::UnsentSessions unsent;
    unsent.known = messenger->GetUnsentSessions(unsent.counts);
    if (!unsent.known) {
        if (!timers_[kSendFailRetryTimer]) StartTimer(kSendFailRetryTimer, 2000);
        return;
    }
    for (int i = 0; i < GetRowCount(); ++i)
        if (CChatListItem* row = GetRowAt(i)) {
            row->RecomputeSendFailure(&unsent);
            row->RefreshSendFailIcon();
        }
}

void CChatListPanel::RefreshSendFailOfId(const Text& id) {
    for (int i = 0; i < GetRowCount(); ++i) {
        CChatListItem* row = GetRowAt(i);
        if (!row || row->GetSessionId().CompareNoCase(id.c_str()) != 0) continue;
        row->RecomputeSendFailure();
        row->RefreshSendFailIcon();
        if (row->GetCategory() == kChatListStarred)
            if (CChatListItem* header = CategoryHeader(kChatListStarred)) {
                header->RecomputeSendFailure();
                header->RefreshSendFailIcon();
            }
        return;
    }
}

void CChatListPanel::RefreshPresenceOfVisibleRows() {
    if (!chatList_ || GetRowCount() == 0) return;
    int first = 0, last = -1;
    chatList_->GetVisibleRange(first, last);
    for (int i = first; i <= last; ++i)
        if (CChatListItem* row = GetRowAt(i))
            if (row->IsVisible()) row->RefreshPresence();
}

void CChatListPanel::RefreshPresenceOfId(const Text& id) {
    for (CListUIEx* list : {chatList_, searchList_}) {
        if (!list) continue;
        for (int i = 0; i < list->GetCount(); ++i) {
            auto* row = dynamic_cast<CChatListItem*>(list->GetItemAt(i));
            if (row && row->GetSessionId() == id) {
                row->RefreshPresence();
                break;
            }
        }
    }
}

int CChatListPanel::GetSeparatorWidth() { return horSep_ ? horSep_->GetFixedWidth() : 0; }

bool CChatListPanel::IsRowIndexVisible(int index) {
    if (!chatList_) return true;
    int first = 0, last = -1;
    chatList_->GetVisibleRange(first, last);
    return index >= first && index <= last;
}

void CChatListPanel::MarkCategoriesInView(std::map<int, int>& inView) {
    if (!chatList_ || GetRowCount() == 0) return;
    int first = 0, last = -1;
    chatList_->GetVisibleRange(first, last);
    for (int i = first; i <= last; ++i) {
        CChatListItem* row = GetRowAt(i);
        if (row && !IsHeader(row) && IsCategoryExpanded(row)) inView[row->GetCategory()] = 1;
    }
}

void CChatListPanel::ScrollBelowRow(CChatListItem* above, CChatListItem* below) {
    if (!chatList_ || !above || !below) return;
    const RECT a = above->GetPos(), b = below->GetPos();
    const RECT pa = above->GetPadding(), pb = below->GetPadding();
    const int delta = (b.top - pb.top) - (a.bottom + pa.bottom);
    SIZE pos = chatList_->GetScrollPos();
    pos.cy += delta;
    chatList_->SetScrollPos(pos);
}

void CChatListPanel::ScrollRowUnderHeaders(int index) {
    CChatListItem* target = GetRowAt(index);
    if (!chatList_ || !target) return;
    int headers = 0;
    for (int i = 0; i < index; ++i) {
        CChatListItem* row = GetRowAt(i);
        if (!IsHeader(row)) continue;
        const RECT p = row->GetPadding();
        headers += row->GetPos().bottom - row->GetPos().top + p.top + p.bottom;
    }
    const RECT body = chatList_->GetPos();
    const int wanted = body.top + headers;
    SIZE pos = chatList_->GetScrollPos();
    pos.cy += target->GetPos().top - target->GetPadding().top - wanted;
    if (pos.cy < 0) pos.cy = 0;
    chatList_->SetScrollPos(pos);
}
