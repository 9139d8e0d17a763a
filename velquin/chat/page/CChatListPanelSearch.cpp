// The chat list panel's search: the box, the debounced local search, the
// server search from three characters and the result rows.
#include <algorithm>

#include "chat/page/CChatListItem.h"
#include "chat/page/CChatListPanel.h"
#include "chat/page/CChatPageController.h"
#include "chat/page/ChatListPanelSupport.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/IPTUIChatManager.h"
#include "container/CHVWndContainer.h"
#include "controls/AccessibilityNames.h"
#include "host/HostServices.h"
#include "host/IQumoMessenger.h"
#include "list/CListUIEx.h"
#include "chat/messages/CMsgLoadingItem.h"
#include "notification/CNotificationCenter.h"
#include "managers/IPTUISearchManager.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

using chatlist::Show;
using chatlist::Trimmed;

namespace {

constexpr wchar_t kContactRequestSession[] = L"ContactRequestSessionID";
// Where the contact-requests entry goes among the results (the 7th place).
constexpr size_t kContactRequestPlace = 6;

struct BoxLook {
    const wchar_t* normal;
    const wchar_t* hot;
    DWORD text;
    DWORD prompt;
};

const BoxLook kCompactDark = {
    L"res='CHAT_LIST_SEARCHBOX_NORMAL_DARK.SVG' restype='QPIMGRES' corner='8,8,8,8'",
    L"res='CHAT_LIST_SEARCHBOX_HOVER_DARK.SVG' restype='QPIMGRES' corner='8,8,8,8'", 0xFFFFFFFF, 0xFFBABACC};
const BoxLook kCompactLight = {L"res='CHAT_LIST_SEARCHBOX_NORMAL.SVG' restype='QPIMGRES' corner='8,8,8,8'",
                               L"res='CHAT_LIST_SEARCHBOX_HOVER.SVG' restype='QPIMGRES' corner='8,8,8,8'", 0xFF000000,
                               0xFF747487};
const BoxLook kClassic = {L"res='CHAT_LIST_SEARCHBOX_NORMAL_PORTRAIT.SVG' restype='QPIMGRES' corner='8,8,8,8'",
                          L"res='CHAT_LIST_SEARCHBOX_NORMAL_PORTRAIT.SVG' restype='QPIMGRES' corner='8,8,8,8'",
                          0xFF000000, 0xFF747487};

bool IsDarkTheme(int theme) { return theme == 2 || theme == 3; }

}  // namespace

CChatListPanel::Text CChatListPanel::ReadBoxText() {
    return searchBox_ ? Trimmed(Text(searchBox_->GetText().GetData())) : Text();
}

void CChatListPanel::SetSearchShortcutPrefix(const Text& shortcut) {
    if (!searchBox_) return;
    Text prefix;
    prefix.Format(LoadResString(61260).c_str(), shortcut.c_str());
    SetAccPrefixName(searchBox_, prefix + L": ");
}

void CChatListPanel::SetSearchShortcutText(const Text& text) {
    if (ctrlTLabel_) ctrlTLabel_->SetText(text.c_str());
    SetSearchShortcutPrefix(text);
}

void CChatListPanel::StyleSearchBox() {
    if (!searchBox_) return;
    searchBox_->SetPromptText(searchBox_->IsFocused() ? L"" : LoadResString(10585).c_str());
    searchBox_->SetAttribute(L"promptalign", L"left");
    const BoxLook& look = !compact_ ? kClassic : (IsDarkTheme(theme_) ? kCompactDark : kCompactLight);
    searchBox_->SetAttribute(L"normalimage", look.normal);
    searchBox_->SetAttribute(L"hotimage", look.hot);
    searchBox_->SetTextColor(look.text);
    searchBox_->SetPromptColor(look.prompt);
    Show(ctrlTLabel_, false);
}

bool CChatListPanel::OnSearchBoxNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg) return true;
    if (msg->sType == DUI_MSGTYPE_TEXTCHANGED) {
        StartTimer(kSearchDebounceTimer, 300);
    } else if (msg->sType == DUI_MSGTYPE_SETFOCUS) {
        StyleSearchBox();
        StartTimer(kSearchDebounceTimer, 300);
    } else if (msg->sType == DUI_MSGTYPE_KILLFOCUS) {
        StyleSearchBox();
    }
    return true;
}

bool CChatListPanel::OnSearchBoxEvent(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    if (!event || !searchBox_) return true;
    if (event->Type == DuiLib::UIEVENT_MOUSEENTER && !searchBox_->IsFocused() && ctrlTLabel_) {
        ctrlTLabel_->SetTextColor(compact_ && IsDarkTheme(theme_) ? 0xFFBABACC : 0xFF747487);
        ctrlTLabel_->SetVisible(true);
    } else if (event->Type == DuiLib::UIEVENT_MOUSELEAVE) {
        Show(ctrlTLabel_, false);
    }
    return true;
}

void CChatListPanel::RunSearch() {
    const Text text = ReadBoxText();
    IPTUISearchManager* search = GetSearchUIManager();
    if (!text.IsEmpty() && search)
        search->StartDirectorySearch(requestId_, text, 1, 1);
    else
        ApplySearchText();
}

void CChatListPanel::ApplySearchText() {
    if (!searchBox_ || !cancelSearch_) return;
    deferredIds_.clear();
    const Text text = ReadBoxText();
    const bool changed = text != searchText_;
    searchText_ = text;
    searchActive_ = !text.IsEmpty();
    RemoveLoadingRow();
    ResetResultRows();
    if (text.IsEmpty()) {
        if (changed && searchBox_->GetTextLength() == 0) ClearResults();
        cancelSearch_->SetVisible(false);
        searchBox_->SetInset({10, 4, 10, 0});
        StopDuiTimer(kServerSearchTimer);
        ShowSearchList(false);
        return;
    }
    cancelSearch_->SetVisible(true);
    searchBox_->SetInset({10, 4, 24, 0});
    const bool serverSearch = text.GetLength() >= kServerSearchMinChars;
    if (serverSearch) {
        StartDuiTimer(kServerSearchTimer, 500);
        SetNoResultVisible(false);
    } else {
        serverResult_ = nullptr;
    }
    resultIds_.clear();
    if (IPTUISearchManager* search = GetSearchUIManager()) {
        // The host's answer is kept under the request id it was given.
        IPTUISearchManager::IdList ids;
        search->AppendCachedResults(requestId_, text, ids, 1, 0);
        resultIds_.insert(ids.begin(), ids.end());
    }
    const int count = RebuildResults();
    if (!serverSearch) {
        SetNoResultVisible(count == 0);
        AnnounceResultCount(count);
    } else {
        Show(noResultPanel_, false);
        if (count == 0) ShowLoadingRow();
    }
    resultCount_ = count;
    ShowSearchList(searchActive_);
    ResetResultRows();
    if (searchList_) {
        searchList_->SelectItemQuiet(-1, false, false);
        if (count > 0) searchList_->SelectItemEx(0, false, false, true);
    }
    StartDuiTimer(kPromptsTimer, 1000);
}

void CChatListPanel::ResetResultRows() {
    if (!searchList_) return;
    for (int i = 0; i < searchList_->GetCount(); ++i) {
        auto* row = dynamic_cast<CChatListItem*>(searchList_->GetItemAt(i));
        if (!row || !row->IsVisible()) continue;
        switch (row->GetKind()) {
        case kChatListPerson:
        case kChatListGroup:
        case kChatListGroupSecondSort:
        case kChatListRoomSystem:
        case kChatListMyself:
        case kChatListDirectoryContact:
            // Only rows that are selected or hovered have anything to reset;
            // the others would repaint for nothing.
            if (row->IsRowSelected()) row->Select(false, false);
            if (row->IsRowHovered()) row->HoverItem(false);
            break;
        default:
            break;
        }
    }
}

void CChatListPanel::OnServerSearchTimer() {
    StopDuiTimer(kServerSearchTimer);
    if (!IsVisible()) return;
    const Text text = ReadBoxText();
    if (text.GetLength() <= 2) return;
    if (ns_qumo_messager::IQumoMessenger* messenger = chatlist::Messenger()) messenger->StartServerSearch(text);
}

void CChatListPanel::ClearResults() {
    if (!ReadBoxText().IsEmpty()) return;
    RemoveLoadingRow();
    SetNoResultVisible(false);
    if (searchList_) searchList_->RemoveAll();
    CNotificationCenter::GetInstance().Post(NotifyCode::SessionListChanged, 0, 0);
}

int CChatListPanel::RebuildResults() {
    knownBuddyResults_ = groupResults_ = 0;
    if (!searchList_) return 0;
    std::vector<Text> ordered;
    if (chatlist::Messenger())
        if (IHVSearchService* service = GetHostSearchService())
            service->SortContactIds(std::vector<Text>(resultIds_.begin(), resultIds_.end()), ordered);
    auto request = std::find_if(ordered.begin(), ordered.end(), [](const Text& id) {
        return id.CompareNoCase(kContactRequestSession) == 0;
    });
    if (request != ordered.end()) {
        const Text id = *request;
        ordered.erase(request);
        ordered.insert(ordered.begin() + std::min(kContactRequestPlace, ordered.size()), id);
    }
    int built = 0;
    for (const Text& id : ordered) {
        if (built >= kMaxResultRows) break;
        ClassifyAndBuild(id, built);
    }
    const Text position = LoadResString(61170);
    for (int i = 0; i < built; ++i)
        if (auto* row = dynamic_cast<CChatListItem*>(searchList_->GetItemAt(i)))
            row->SetPositionText(chatlist::FillPosition(position, i + 1, built));
    for (int i = built; i < searchList_->GetCount(); ++i) searchList_->GetItemAt(i)->SetVisible(false);
    return built;
}

void CChatListPanel::ClassifyAndBuild(const Text& id, int& built) {
    ISessionService* service = chatlist::Service();
    if (!service) return;
    if (service->IsBuddyMarkedB(id)) return;  // kept out of the results
    if (service->IsBuddyMarkedC(id)) {        // held back
        deferredIds_.push_back(id);
        return;
    }
    int kind = kChatListPerson;
    Text myId;
    service->GetMyJid(myId);
    if (!myId.IsEmpty() && myId.CompareNoCase(id.c_str()) == 0)
        kind = kChatListMyself;
    else if (service->IsChannel(id))
        kind = kChatListGroup;
    else if (service->GetGroupVariantFlag(id))
        kind = kChatListGroupSecondSort;
    else if (service->IsBuddyMarkedA(id))
        kind = kChatListRoomSystem;
    else if (service->IsRoomBuddy(id))
        kind = kChatListDirectoryContact;
    else if (service->IsContactRequestSession(id))
        kind = kChatListContactRequestsEntry;

    auto* row = dynamic_cast<CChatListItem*>(searchList_->GetItemAt(built));
    if (row) {
        row->ResetRow();
    } else {
        row = CreateRow(kind);
        if (!row) return;
        if (!searchList_->Add(row)) return;
    }
    row->SetKind(kind);
    row->SetCompact(compact_);
    ApplyRowPadding(row);
    row->SetSearchRow(true);
    if (kind == kChatListContactRequestsEntry) {
        row->SetSessionId(Text());
        row->SetTitle(LoadResString(2763));
    } else {
        row->SetSessionId(id);
        Text name;
        row->RefreshNames(&name);
        if (name.IsEmpty())
            if (ns_qumo_messager::IQumoMessenger* messenger = chatlist::Messenger()) messenger->FetchBuddyData(id, 1);
    }
    row->SetPublic(service->GetGroupMembership(id) != 0);
    row->SetTheme(theme_);
    row->RefreshBackground();
    row->SetEventHandler(GetEventHandler());
    row->RefreshAll();
    row->SetVisible(true);
    ++built;
    if (service->IsKnownBuddy(id)) ++knownBuddyResults_;
    if (kind == kChatListGroup || kind == kChatListGroupSecondSort) ++groupResults_;
}

void CChatListPanel::OnServerSearchResult(const Text& keyword, bool fromCache) {
    if (!IsVisible() || !searchList_) return;
    const bool searching = (searchListBox_ && searchListBox_->IsVisible()) ||
                           (sessionListBox_ && !sessionListBox_->IsVisible());
    if (!searching) return;
    const Text text = ReadBoxText();
    bool changed = false;
    ns_qumo_messager::IQumoMessenger* messenger = chatlist::Messenger();
    if (!text.IsEmpty() && !keyword.IsEmpty() && !fromCache && messenger) {
        serverResult_ = messenger->GetServerSearchResult();
        if (serverResult_ && serverResult_->GetKeyword().CompareNoCase(text.c_str()) == 0) {
            const Text myId = chatlist::MyId();
            IPTUIChatManager* manager = chatlist::ChatManager();
            const bool knownCounts = manager && manager->GetAccountChatSetting() != 0;
            for (int i = 0; i < serverResult_->GetCount(); ++i) {
                IHostBuddy* entry = serverResult_->GetEntryAt(i);
                const Text id = entry ? entry->GetJid() : Text();
                if (id.IsEmpty() || id == myId) continue;
                if (resultIds_.insert(id).second || knownCounts) changed = true;
            }
        }
    }
    if (changed) {
        auto* selected = dynamic_cast<CChatListItem*>(searchList_->GetItemAt(searchList_->GetCurSel()));
        const Text selectedId = selected ? selected->GetSessionId() : Text();
        resultCount_ = RebuildResults();
        int index = 0;
        for (int i = 0; i < searchList_->GetCount() && !selectedId.IsEmpty(); ++i) {
            auto* row = dynamic_cast<CChatListItem*>(searchList_->GetItemAt(i));
            if (row && row->IsVisible() && row->GetSessionId().CompareNoCase(selectedId.c_str()) == 0) {
                index = i;
                break;
            }
        }
        if (resultCount_ > 0) searchList_->SelectItemEx(index, false, false, true);
    }
    bool anyVisible = false;
    for (int i = 0; i < searchList_->GetCount() && !anyVisible; ++i)
        anyVisible = searchList_->GetItemAt(i)->IsVisible();
    SetNoResultVisible(!anyVisible);
    if (text == keyword) AnnounceResultCount(resultCount_);
    RemoveLoadingRow();
}

void CChatListPanel::OnSearchDataChanged() {
    const Text text = searchText_;
    if (serverResult_ && serverResult_->GetKeyword().CompareNoCase(text.c_str()) == 0) {
        if (searchList_) SearchAgain(text);
    } else if (text.GetLength() >= kServerSearchMinChars) {
        StartDuiTimer(kServerSearchTimer, 500);
    } else if (searchList_) {
        SearchAgain(text);
    }
}

void CChatListPanel::SearchAgain(const Text& text) {
    resultIds_.clear();
    if (!text.IsEmpty()) {
        if (text.GetLength() >= kServerSearchMinChars)
            if (ns_qumo_messager::IQumoMessenger* messenger = chatlist::Messenger()) messenger->StartServerSearch(text);
        if (IPTUISearchManager* search = GetSearchUIManager()) {
            IPTUISearchManager::IdList ids;
            search->SearchContacts(text, ids, 1, 0);
            resultIds_.insert(ids.begin(), ids.end());
        }
    }
    resultCount_ = RebuildResults();
}

void CChatListPanel::ClearSearch() {
    if (!searchBox_) return;
    searchBox_->SetText(L"");
    searchText_.Empty();
    knownBuddyResults_ = groupResults_ = 0;
    searchBox_->SetFocus();
    StopTimer(kSearchDebounceTimer);
    ApplySearchText();
}

void CChatListPanel::ShowSearchList(bool show) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (show) {
        Show(sessionListBox_, false);
        Show(searchListBox_, true);
        if (container.IsTooltipWithCloseVisible()) container.CloseTooltipWithClose();
        if (container.IsAppTemplateContentEditWndVisible()) container.CloseAppTemplateContentEditWnd();
        return;
    }
    Show(sessionListBox_, true);
    Show(searchListBox_, false);
    if (m_pManager && m_pManager->GetPaintWindow()) ::UpdateWindow(m_pManager->GetPaintWindow());
    RefreshUnreadPrompts();
    if (CChatPageController* page = GetChatPageController()) page->UpdateFirstUseTooltip();
}

void CChatListPanel::SelectSearchRow(CChatListItem* row) {
    if (!searchList_ || !row) return;
    const int index = searchList_->GetItemIndex(row);
    if (index >= 0) searchList_->SelectItemQuiet(index, false, false);
}

void CChatListPanel::OnBuddyUpdated(const Text& id) {
    if (!searchList_ || !searchList_->IsVisible()) return;
    ns_qumo_messager::IQumoMessenger* messenger = chatlist::Messenger();
    IHostBuddy* buddy = messenger ? messenger->FindBuddy(id, 0, 0) : nullptr;
    const Text name = buddy ? buddy->GetDisplayName() : Text();
    for (int i = 0; i < searchList_->GetCount(); ++i) {
        auto* row = dynamic_cast<CChatListItem*>(searchList_->GetItemAt(i));
        if (!row || row->GetSessionId() != id) continue;
        row->SetTitle(name);
        row->RefreshNameAndSign();
        if (name.IsEmpty()) {
            if (!timers_[kSearchResultsTimer]) StartTimer(kSearchResultsTimer, 100);
        } else {
            row->RefreshAvatar();
            row->RefreshBell();
        }
    }
}

void CChatListPanel::SetNoResultVisible(bool show) {
    if (!noResultPanel_ || !noResultLabel_ || !lineItem_) return;
    if (show) RemoveLoadingRow();
    noResultLabel_->SetText(LoadResString(2707).c_str());
    lineItem_->SetVisible(false);
    noResultPanel_->SetVisible(show);
    if (!deferredIds_.empty() && !searchText_.IsEmpty() && knownBuddyResults_ == 0) {
        noResultPanel_->SetVisible(true);
        noResultLabel_->SetText(LoadResString(33606).c_str());
        lineItem_->SetVisible(groupResults_ > 0);
    }
}

void CChatListPanel::AnnounceResultCount(int count) {
    Text text;
    if (count == 0)
        text = LoadResString(61167);
    else if (count == 1)
        text = LoadResString(61168);
    else
        text.Format(LoadResString(61169).c_str(), count);
    if (!deferredIds_.empty() && !searchText_.IsEmpty() && knownBuddyResults_ == 0)
        text += Text(L"\n") + LoadResString(33606);
    chatlist::Announce(text);
}

void CChatListPanel::ShowLoadingRow() {
    if (!loadingBox_) return;
    if (!loadingRow_) {
        loadingRow_ = new CMsgLoadingItem(nullptr, m_pManager);
        if (!loadingBox_->Add(loadingRow_)) {
            delete loadingRow_;
            loadingRow_ = nullptr;
            return;
        }
    }
    const int height = compact_ ? 32 : 40;
    loadingBox_->SetFixedHeight(height);
    loadingRow_->SetLoadingState(false, true, height);
    loadingRow_->SetVisible(true);
    loadingBox_->SetVisible(true);
}

void CChatListPanel::RemoveLoadingRow() {
    if (!loadingBox_ || !loadingRow_) return;
    loadingBox_->Remove(loadingRow_);
    loadingRow_ = nullptr;
    loadingBox_->SetVisible(false);
}
