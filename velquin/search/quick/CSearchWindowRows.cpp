#include "search/quick/CSearchWindow.h"

#include "chat/services/ISessionService.h"
#include "custom/CustomizationHooks.h"
#include "host/IQumoMessenger.h"
#include "list/CListUIEx.h"
#include "registry/PTUIAccessors.h"
#include "search/CSearchWindowController.h"
#include "search/quick/CRecentSearchItem.h"
#include "search/quick/CSearchFunctionItem.h"
#include "search/quick/CSearchMoreItem.h"
#include "search/quick/CSearchSessionItem.h"
#include "search/quick/QuickSearchLook.h"
#include "strings/ResourceStrings.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

DuiLib::CControlUI* CALLBACK ReapKeptRowControl(DuiLib::CControlUI* control, LPVOID manager) {
    static_cast<DuiLib::CPaintManagerUI*>(manager)->ReapObjects(control);
    return nullptr;
}

Cmm::CStringT<wchar_t> HistoryAccessibleName(const QuickSearchHistoryEntry& entry) {
    return quicksearch::FormatResText(entry.kind == 2 ? 20203 : 20201, entry.text) + L", " + LoadResString(20259);
}

}  // namespace

bool CSearchWindow::IsFixedRow(DuiLib::CControlUI* row) const {
    return row && (row == separator_ || row == historyTitle_ || row == barrierSeparator_ || row == barrierRow_);
}

int CSearchWindow::SeparatorIndex() const { return list_ && separator_ ? list_->GetItemIndex(separator_) : -1; }

void CSearchWindow::ClearResultRows(bool keepSessionRows) {
    if (!list_) return;
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    for (int i = list_->GetCount() - 1; i >= 0; --i) {
        DuiLib::CControlUI* control = list_->GetItemAt(i);
        if (IsFixedRow(control)) continue;
        auto* row = keepSessionRows ? dynamic_cast<CSearchSessionItem*>(control) : nullptr;
        if (!row || !list_->RemoveAt(i, true)) {
            list_->RemoveAt(i);
            continue;
        }
        // Out of the list as a deleted row would be: not hovered, and
        // neither it nor its parts hold the manager's hover, focus or tip.
        if (row->IsHot()) row->HoverItem(false);
        if (pm) row->FindControl(ReapKeptRowControl, pm, UIFIND_ALL);
        spareRows_.insert(spareRows_.begin(), row);
    }
    more_ = nullptr;
    messages_ = files_ = nullptr;
}

void CSearchWindow::DropSpareRows() {
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    for (CSearchSessionItem* row : spareRows_) {
        if (pm && list_ && list_->IsDelayedDestroy()) pm->AddDelayedCleanup(row);
        else delete row;
    }
    spareRows_.clear();
}

CSearchSessionItem* CSearchWindow::TakeSpareRow(const QuickSearchResult& result) {
    auto pick = spareRows_.end();
    for (auto it = spareRows_.begin(); it != spareRows_.end(); ++it) {
        if ((*it)->GetKind() != result.kind) continue;
        if ((*it)->GetId() == result.id) {
            pick = it;
            break;
        }
        if (pick == spareRows_.end()) pick = it;
    }
    if (pick == spareRows_.end()) return nullptr;
    CSearchSessionItem* row = *pick;
    spareRows_.erase(pick);
    // What a fresh row has before its first layout: no name tooltip.
    if (DuiLib::CLabelUI* name = row->GetNameLabel()) name->SetToolTip(L"");
    return row;
}

void CSearchWindow::SetHistoryTitleVisible(bool visible) {
    if (historyTitle_) historyTitle_->SetVisible(visible);
}

void CSearchWindow::SetSeparatorVisible(bool visible) {
    if (separator_) separator_->SetVisible(visible);
}

bool CSearchWindow::IsSeparatorVisible() const { return separator_ && separator_->IsVisible(); }

void CSearchWindow::SetBarrierRows(bool show, bool withSeparator) {
    if (barrierRow_) barrierRow_->SetVisible(show);
    if (barrierSeparator_) barrierSeparator_->SetVisible(show && withSeparator);
    if (show) Announce(33606);
}

CSearchSessionItem* CSearchWindow::AddSessionRow(const QuickSearchResult& result, int position, bool canChat) {
    ISessionService* sessions = GetChatSubManager2();
    if (!list_ || !sessions) return nullptr;
    CSearchSessionItem* row = TakeSpareRow(result);
    if (!row) row = new CSearchSessionItem(GetPaintManager(), this, itemSource_);
    const bool added = position < 0 ? list_->Add(row) : list_->AddAt(row, position);
    if (!added) {
        delete row;
        return nullptr;
    }
    row->SetCanChat(canChat);
    row->SetResult(result);
    row->SetExternal(sessions->IsExternalBuddy(result.id) != 0);
    row->RefreshAvatar();
    row->RefreshColors();
    row->RefreshAccessibleName();
    return row;
}

void CSearchWindow::AddFunctionRows(bool messages, bool files) {
    if (!separator_ || !itemSource_ || !list_ || !messages) return;
    bool restricted = false;
    RunHook(Hooks::FeatureRestricted, &restricted);
    if (restricted) return;
    const Text& text = GetCurrentText();
    messages_ = new CSearchFunctionItem(GetPaintManager(), this);
    messages_->SetKind(1);
    messages_->SetKey(kMessagesKey);
    messages_->SetSearchText(text, quicksearch::FormatResText(20204, text));
    messages_->SetAccessibleText(quicksearch::FormatResText(20201, text));
    if (!list_->AddAt(messages_, 0)) {
        delete messages_;
        messages_ = nullptr;
        return;
    }
    if (!files) return;
    files_ = new CSearchFunctionItem(GetPaintManager(), this);
    files_->SetKind(2);
    files_->SetKey(kFilesKey);
    files_->SetSearchText(text, quicksearch::FormatResText(20205, text));
    files_->SetAccessibleText(quicksearch::FormatResText(20203, text));
    if (!list_->AddAt(files_, SeparatorIndex() + 1)) {
        delete files_;
        files_ = nullptr;
    }
}

void CSearchWindow::AddMoreRow(int count) {
    if (!list_ || !separator_) return;
    more_ = new CSearchMoreItem(this, count);
    more_->SetKey(kMoreKey);
    if (!list_->AddAt(more_, SeparatorIndex())) {
        delete more_;
        more_ = nullptr;
    }
}

bool CSearchWindow::ShowsRows(const std::vector<Text>& ids, bool messages, bool files) const {
    if (!list_ || (messages_ != nullptr) != messages || (files_ != nullptr) != (messages && files)) return false;
    size_t shown = 0;
    for (int i = 0; i < list_->GetCount(); ++i) {
        auto* row = dynamic_cast<CSearchSessionItem*>(list_->GetItemAt(i));
        if (!row) continue;
        if (shown >= ids.size() || row->GetId() != ids[shown]) return false;
        ++shown;
    }
    return shown == ids.size();
}

void CSearchWindow::SetMoreCount(int count) {
    if (more_ && more_->GetMoreCount() == count) return;
    if (more_ && list_) list_->Remove(more_);
    more_ = nullptr;
    if (count > 0) AddMoreRow(count);
}

void CSearchWindow::ShowHistoryRows(const std::vector<QuickSearchHistoryEntry>& entries) {
    if (!list_) return;
    std::vector<CRecentSearchItem*> rows;
    for (int i = 0; i < list_->GetCount(); ++i)
        if (auto* row = dynamic_cast<CRecentSearchItem*>(list_->GetItemAt(i))) rows.push_back(row);
    size_t used = 0;
    for (const QuickSearchHistoryEntry& entry : entries) {
        CRecentSearchItem* row = used < rows.size() ? rows[used] : nullptr;
        ++used;
        if (!row) {
            row = new CRecentSearchItem(GetPaintManager(), this);
            if (!list_->AddAt(row, SeparatorIndex())) {
                delete row;
                continue;
            }
        }
        row->SetKind(entry.kind);
        row->SetSearchText(entry.text, entry.text);
        row->SetKey(Text());
        row->SetAccessibleText(HistoryAccessibleName(entry));
        row->RefreshColors();
    }
    for (size_t i = used; i < rows.size(); ++i) list_->Remove(rows[i]);
}

CSearchWindow::Text CSearchWindow::GetSelectedRowKey() {
    const int index = list_ ? list_->GetCurSel() : -1;
    auto* row = index >= 0 ? dynamic_cast<CSearchListItemBase*>(list_->GetItemAt(index)) : nullptr;
    if (!row || dynamic_cast<CRecentSearchItem*>(row)) return Text();
    return row->GetKey();
}

void CSearchWindow::SelectRowByKey(const Text& key) {
    if (!list_ || key.IsEmpty()) return;
    for (int i = 0; i < list_->GetCount(); ++i) {
        auto* row = dynamic_cast<CSearchListItemBase*>(list_->GetItemAt(i));
        if (!row || dynamic_cast<CRecentSearchItem*>(row) || row->GetKey().CompareNoCase(key.GetString()) != 0) continue;
        list_->SelectItem(i, false, false);
        return;
    }
}

void CSearchWindow::RemoveHistoryRow(int index) {
    auto* row = list_ ? dynamic_cast<CRecentSearchItem*>(list_->GetItemAt(index)) : nullptr;
    if (!row || !controller_) return;
    const Text text = row->GetSearchText();
    const int kind = row->GetKind();
    if ((kind == 1 || kind == 2) && controller_->RemoveSearchHistory(text, kind)) Announce(20260);
    controller_->ReloadSearchHistory();
}

void CSearchWindow::OnHistoryRowRemove(int index, int fromCode) {
    if (list_ && index >= 0 && index < list_->GetCount() && fromCode == 0) RemoveHistoryRow(index);
}

CSearchSessionItem* CSearchWindow::FindSessionRow(const Text& id) {
    for (int i = 0; list_ && i < list_->GetCount(); ++i) {
        auto* row = dynamic_cast<CSearchSessionItem*>(list_->GetItemAt(i));
        if (row && row->GetId() == id) return row;
    }
    return nullptr;
}

void CSearchWindow::RefreshSessionItem(const Text& id) {
    IHostMessenger* messenger = GetHostMessenger();
    IHostBuddy* buddy = messenger ? messenger->FindBuddy(id, 0, 0) : nullptr;
    ISessionService* sessions = GetChatSubManager2();
    if (!buddy || !list_) return;
    for (int i = list_->GetCount() - 1; i >= 0; --i) {
        auto* row = dynamic_cast<CSearchSessionItem*>(list_->GetItemAt(i));
        if (!row || row->GetId().CompareNoCase(id.GetString()) != 0) continue;
        row->SetRowName(buddy->GetDisplayName());
        if (sessions) row->SetExternal(sessions->IsExternalBuddy(id) != 0);
        row->RefreshAvatar();
        return;
    }
}

void CSearchWindow::RefreshAllSessionItems() {
    for (int i = list_ ? list_->GetCount() - 1 : -1; i >= 0; --i)
        if (auto* row = dynamic_cast<CSearchSessionItem*>(list_->GetItemAt(i))) row->RefreshAvatar();
}

void CSearchWindow::RefreshAlertBells(bool all, const std::set<Text>& ids) {
    for (int i = 0; list_ && i < list_->GetCount(); ++i) {
        auto* row = dynamic_cast<CSearchSessionItem*>(list_->GetItemAt(i));
        if (row && (all || ids.count(row->GetId()))) row->RefreshAlertBell();
    }
}

void CSearchWindow::UpdateNameTooltip(CSearchSessionItem* row) {
    if (row && row->GetManager()) row->SetPos(row->GetPos(), false);
}

std::vector<CSearchWindow::Text> CSearchWindow::GetVisibleContactIds() {
    std::vector<Text> ids;
    if (!list_ || list_->GetCount() == 0) return ids;
    int first = 0, last = -1;
    list_->GetVisibleRange(first, last);
    for (int i = first; i <= last && i < list_->GetCount(); ++i) {
        auto* row = dynamic_cast<CSearchSessionItem*>(list_->GetItemAt(i));
        if (row && row->IsVisible() && row->GetKind() == QuickSearchResult::kContact && !row->GetId().IsEmpty())
            ids.push_back(row->GetId());
    }
    return ids;
}

std::vector<CSearchWindow::Text> CSearchWindow::DescribeRows() {
    std::vector<Text> rows;
    for (int i = 0; list_ && i < list_->GetCount(); ++i) {
        DuiLib::CControlUI* row = list_->GetItemAt(i);
        if (!row || !row->IsVisible()) continue;
        if (auto* session = dynamic_cast<CSearchSessionItem*>(row)) rows.push_back(session->GetRowName());
        else if (auto* function = dynamic_cast<CSearchFunctionItem*>(row)) rows.push_back(function->GetLabelText());
        else if (auto* more = dynamic_cast<CSearchMoreItem*>(row)) rows.push_back(more->GetLabel()->GetText().GetData());
        else if (row == separator_ || row == barrierSeparator_) rows.push_back(L"---");
        else if (row == historyTitle_ && historyLabel_) rows.push_back(L"# " + Text(historyLabel_->GetText().GetData()));
        else if (row == barrierRow_ && barrierLabel_) rows.push_back(L"! " + Text(barrierLabel_->GetText().GetData()));
    }
    return rows;
}
