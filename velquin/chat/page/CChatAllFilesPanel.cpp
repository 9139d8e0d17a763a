#include "chat/page/CChatAllFilesPanel.h"

#include <algorithm>
#include <new>

#include "ListScrollCode.h"
#include "chat/conversation/info/CChatMsgInfoMediaRows.h"
#include "chat/conversation/info/CChatMsgInfoRows.h"
#include "chat/messages/CMsgLoadingItem.h"
#include "chat/page/CChatAllFilesController.h"
#include "chat/services/ChatFileHelpers.h"
#include "list/CListUIEx.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

namespace {

constexpr int32_t kAllFilesViewId = 10016;
constexpr int kAllFilesLayout = 445;
constexpr int kStatusRowHeight = 25;
constexpr int kLoadMoreText = 10584;
constexpr int kTabExtraWidth = 40;

const wchar_t* const kWholes[] = {L"chat_my_files_whole", L"chat_all_files_whole", L"chat_search_files_whole"};
const wchar_t* const kLists[] = {L"chat_my_files_msg_list", L"chat_all_files_msg_list", L"chat_search_files_msg_list"};
const wchar_t* const kInfoLabels[] = {L"label_my_files_info", L"label_all_files_info", L"label_search_files_info"};
const int kListNames[] = {15013, 15014, 11505};

}  // namespace

CChatAllFilesPanel::CChatAllFilesPanel(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback)
    : CPTUIViewBase(kAllFilesViewId), paintManager(manager), builderCallback(callback) {
    DuiLib::CDialogBuilder dialog;
    dialog.Create(kAllFilesLayout, L"xml", callback, manager, this);
    if (paintManager) paintManager->AddMessageFilter(this);
}

CChatAllFilesPanel::~CChatAllFilesPanel() {
    Hook(false);
    NotifyDestroy();
    if (paintManager) paintManager->RemoveMessageFilter(this);
}

void CChatAllFilesPanel::Detach() { Bind(nullptr, nullptr, nullptr); }

CChatAllFilesEventHandler* CChatAllFilesPanel::Handler() const {
    return dynamic_cast<CChatAllFilesEventHandler*>(GetEventHandler());
}

void CChatAllFilesPanel::DoInit() {
    CContainerUI::DoInit();
    NotifyInit();
}

void CChatAllFilesPanel::Init() {
    Hook(false);
    tabBar = FindSubControl(L"tab_bar");
    buttons[0] = dynamic_cast<DuiLib::COptionUI*>(FindSubControl(L"tbtn_my_files"));
    buttons[1] = dynamic_cast<DuiLib::COptionUI*>(FindSubControl(L"tbtn_all_files"));
    searchBox = dynamic_cast<DuiLib::CEditUI*>(FindSubControl(L"edit_search_filter"));
    for (int tab = 0; tab < kTabCount; ++tab) {
        wholes[tab] = FindSubControl(kWholes[tab]);
        lists[tab] = dynamic_cast<CListUIEx*>(FindSubControl(kLists[tab]));
        infoLabels[tab] = dynamic_cast<DuiLib::CLabelUI*>(FindSubControl(kInfoLabels[tab]));
        DuiLib::CAccProxy* acc = lists[tab] ? lists[tab]->GetAccProxyObject() : nullptr;
        if (acc) acc->SetAccDisplayName(LoadResString(kListNames[tab]).c_str());
    }
    infos[0] = FindSubControl(L"vlayout_my_files_info");
    infos[1] = FindSubControl(L"vlayout_all_files_info");
    if (buttons[0]) buttons[0]->SetText(LoadResString(11500));
    if (buttons[1]) buttons[1]->SetText(LoadResString(11501));
    if (infoLabels[0]) infoLabels[0]->SetText(LoadResString(11502));
    if (infoLabels[1]) infoLabels[1]->SetText(LoadResString(11503));
    if (searchBox) {
        searchBox->SetPromptText(LoadResString(11504));
        searchBox->SetBkImage(L"res='input_box.svg' restype='QPIMGRES' corner='10,10,10,10'");
    }
    // Both tabs as wide as the wider text, the bar twice that.
    int width = 0;
    for (DuiLib::COptionUI* button : buttons) {
        if (!button) continue;
        RECT box = {0, 0, 9999, 9999};
        int insets = 0;
        if (DuiLib::CPaintManagerUI* pm = button->GetManager()) {
            DuiLib::CRenderEngine::DrawText(pm->GetPaintDC(), pm, box, button->GetText(), 0, button->GetFont(),
                                            button->GetTextStyle() | DT_CALCRECT);
            const RECT padding = button->GetTextPadding();
            insets = padding.left + padding.right;
        } else {
            box.right = 0;
        }
        width = std::max(width, static_cast<int>(box.right - box.left) + insets);
    }
    for (DuiLib::COptionUI* button : buttons)
        if (button) button->SetFixedWidth(width + kTabExtraWidth);
    if (tabBar) tabBar->SetFixedWidth(2 * (width + kTabExtraWidth));
    Hook(true);
}

void CChatAllFilesPanel::Hook(bool on) {
    if (on == hooked) return;
    hooked = on;
    auto notify = DuiLib::MakeDelegate(this, &CChatAllFilesPanel::OnNotify);
    auto search = DuiLib::MakeDelegate(this, &CChatAllFilesPanel::OnSearchNotify);
    auto hook = [&](DuiLib::CControlUI* control, const DuiLib::CDelegateBase& d) {
        if (!control) return;
        if (on) control->OnNotify += d;
        else control->OnNotify -= d;
    };
    hook(searchBox, search);
    for (DuiLib::COptionUI* button : buttons) hook(button, notify);
    for (CListUIEx* list : lists) {
        hook(list, notify);
        if (list) hook(list->GetVerticalScrollBar(), notify);
    }
    for (auto& rows : status) hook(rows[kLoadMoreRow - 1], notify);
}

Cmm::CStringT<wchar_t> CChatAllFilesPanel::FileKey(const Text& fileId) {
    Text key = fileId;
    key.MakeLower();
    return key;
}

void CChatAllFilesPanel::ShowTab(int tab) {
    if (!wholes[0] || !wholes[1] || !wholes[2]) return;
    for (int i = 0; i < kTabCount; ++i) wholes[i]->SetVisible(i == tab);
}

void CChatAllFilesPanel::ShowTabList(int tab, bool hasItems) {
    if (tab < 0 || tab > 1) return;
    if (lists[tab]) lists[tab]->SetVisible(hasItems);
    if (infos[tab]) infos[tab]->SetVisible(!hasItems);
    if (buttons[tab] && buttons[tab]->IsSelected() && searchBox) searchBox->SetVisible(hasItems);
}

int CChatAllFilesPanel::GetFileRowCount(int tab) const {
    return tab >= 0 && tab < kTabCount ? static_cast<int>(rowsByFile[tab].size()) : 0;
}

bool CChatAllFilesPanel::InsertFileRow(CChatMsgInfoSharedFileItem* row, int tab, int index) {
    CListUIEx* list = GetTabList(tab);
    if (!list || !row) return false;
    // File rows come first, the status rows after them.
    index = std::max(0, std::min(index, GetFileRowCount(tab)));
    if (!list->AddAt(row, index)) return false;
    rowsByFile[tab][FileKey(row->GetFileId())] = row;
    return true;
}

void CChatAllFilesPanel::RemoveFileRow(int tab, CChatMsgInfoSharedFileItem* row) {
    CListUIEx* list = GetTabList(tab);
    if (!list || !row) return;
    auto known = rowsByFile[tab].find(FileKey(row->GetFileId()));
    if (known != rowsByFile[tab].end() && known->second == row) rowsByFile[tab].erase(known);
    list->Remove(row);
}

void CChatAllFilesPanel::ClearTab(int tab) {
    CListUIEx* list = GetTabList(tab);
    if (!list) return;
    for (int kind = kLoadingRow; kind <= kOlderFilesTip; ++kind) RemoveStatusRow(tab, kind);
    if (tab == 2) searchStatus = nullptr;
    rowsByFile[tab].clear();
    list->RemoveAll();
}

CChatMsgInfoSharedFileItem* CChatAllFilesPanel::FindFileRow(int tab, const Text& fileId, const Text& key2) const {
    if (tab < 0 || tab >= kTabCount) return nullptr;
    if (!fileId.IsEmpty()) {
        auto known = rowsByFile[tab].find(FileKey(fileId));
        if (known != rowsByFile[tab].end()) return known->second;
    }
    if (key2.IsEmpty()) return nullptr;
    for (const auto& entry : rowsByFile[tab])
        if (entry.second->sessionId.CompareNoCase(key2) == 0 || entry.second->GetFileId().CompareNoCase(key2) == 0)
            return entry.second;
    return nullptr;
}

DuiLib::CControlUI* CChatAllFilesPanel::GetStatusRow(int tab, int kind) const {
    if (tab < 0 || tab >= kTabCount || kind < kLoadingRow || kind > kOlderFilesTip) return nullptr;
    return status[tab][kind - 1];
}

bool CChatAllFilesPanel::HasStatusRow(int tab, int kind) const { return GetStatusRow(tab, kind) != nullptr; }

void CChatAllFilesPanel::AddStatusRow(int tab, int kind) {
    CListUIEx* list = GetTabList(tab);
    if (!list || kind < kLoadingRow || kind > kOlderFilesTip) return;
    DuiLib::CControlUI*& slot = status[tab][kind - 1];
    if (slot && kind != kOlderFilesTip) return;
    DuiLib::CControlUI* row = nullptr;
    if (kind == kOlderFilesTip) {
        auto* tip = new (std::nothrow) CChatMsgInfoOutdatedTipsItem(paintManager, builderCallback);
        if (tip) {
            tip->SetSection(kInfoFiles);
            tip->SetItemKind(kInfoRowOlderFiles);
        }
        row = tip;
    } else {
        auto* loading = new (std::nothrow) CMsgLoadingItem(nullptr, paintManager);
        if (loading) {
            const bool link = kind == kLoadMoreRow;
            // A short list lets the link take its own height.
            loading->SetLoadingState(link, !link, link && list->GetCount() < 2 ? 0 : kStatusRowHeight);
            if (link) loading->SetHintText(LoadResString(kLoadMoreText).c_str());
        }
        row = loading;
    }
    if (!row) return;
    if (!list->Add(row)) {
        delete row;
        return;
    }
    if (auto* tip = dynamic_cast<CChatMsgInfoOutdatedTipsItem*>(row)) tip->UpdateText();
    slot = row;
    if (kind == kLoadMoreRow) {
        // The link is the hint label's markup: the label notifies.
        auto* loading = dynamic_cast<CMsgLoadingItem*>(row);
        DuiLib::CControlUI* source = loading && loading->GetHintLabel() ? loading->GetHintLabel() : row;
        source->OnNotify += DuiLib::MakeDelegate(this, &CChatAllFilesPanel::OnNotify);
    }
}

void CChatAllFilesPanel::RemoveStatusRow(int tab, int kind) {
    DuiLib::CControlUI* row = GetStatusRow(tab, kind);
    if (!row) return;
    status[tab][kind - 1] = nullptr;
    if (CListUIEx* list = GetTabList(tab)) list->Remove(row);
}

void CChatAllFilesPanel::ShowSearchStatus(bool loading, const Text& text) {
    CListUIEx* list = lists[2];
    if (!list) return;
    if (list->GetCount() > 0) ClearTab(2);
    if (!loading && text.IsEmpty()) return;
    auto* row = new (std::nothrow) CMsgLoadingItem(nullptr, paintManager);
    if (!row) return;
    row->SetLoadingState(!loading, loading, 0);
    if (!text.IsEmpty()) row->SetHintText(text.GetString());
    if (list->Add(row))
        searchStatus = row;
    else
        delete row;
}

void CChatAllFilesPanel::RefreshSenderLines(int tab) {
    if (tab != 1 && tab != 2) return;
    for (const auto& entry : rowsByFile[tab]) {
        CChatMsgInfoSharedFileItem* row = entry.second;
        if (!row->senderName.IsEmpty()) continue;
        void* file = GetHostFileObjectById(row->GetFileId());
        if (file && !GetFileOwnerName(file).IsEmpty()) row->SetFileMessage(file);
        ReleaseHostFileObject(file);
    }
}

void CChatAllFilesPanel::CollectMovedFiles(int tab, std::set<std::pair<Text, Text>>& out) {
    if (tab != 1 && tab != 2) return;
    for (const auto& entry : rowsByFile[tab]) {
        CChatMsgInfoSharedFileItem* row = entry.second;
        void* file = GetHostFileObjectById(row->GetFileId());
        if (file && GetFileShareTime(file, Text()) != row->GetShareTime())
            out.insert(std::make_pair(row->GetFileId(), row->sessionId));
        ReleaseHostFileObject(file);
    }
}

void CChatAllFilesPanel::ScrollToTop(int tab) {
    if (CListUIEx* list = GetTabList(tab)) list->SetScrollPos(SIZE{0, 0});
}

int CChatAllFilesPanel::TabOfList(DuiLib::CControlUI* control) const {
    for (int tab = 0; tab < kTabCount; ++tab)
        if (lists[tab] && (control == lists[tab] || control == lists[tab]->GetVerticalScrollBar())) return tab;
    return -1;
}

bool CChatAllFilesPanel::OnNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    CChatAllFilesEventHandler* handler = Handler();
    if (!msg || !handler) return true;
    if (msg->sType == L"selectchanged") {
        if (msg->pSender == buttons[0]) handler->OnViewEvent(kViewEventValueChanged, 0, 0, nullptr);
        else if (msg->pSender == buttons[1]) handler->OnViewEvent(kViewEventValueChanged, 1, 0, nullptr);
    } else if (msg->sType == L"link") {
        for (int tab = 0; tab < kTabCount; ++tab) {
            DuiLib::CControlUI* row = status[tab][kLoadMoreRow - 1];
            auto* loading = dynamic_cast<CMsgLoadingItem*>(row);
            const bool fromRow = row && (msg->pSender == row || (loading && msg->pSender == loading->GetHintLabel()));
            if (!msg->pSender || !fromRow) continue;
            handler->OnViewEvent(kViewEventLink, tab, 0, nullptr);
            break;
        }
    } else if (msg->sType == L"listscroll" && lists[0] && lists[1] && lists[2] &&
               msg->wParam == DuiLib::kListScrolledToEnd) {
        const int tab = TabOfList(msg->pSender);
        if (tab >= 0) handler->OnViewEvent(kViewEventScrolledToEnd, tab, 0, nullptr);
    }
    return true;
}

bool CChatAllFilesPanel::OnSearchNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    CChatAllFilesEventHandler* handler = Handler();
    if (!msg || !handler || msg->pSender != searchBox) return true;
    if (msg->sType != L"textchanged" && msg->sType != L"return") return true;
    searchBox->NotifyGotAccFocus();
    handler->OnSearchTextChanged(Text(searchBox->GetText()));
    return true;
}

CListUIEx* CChatAllFilesPanel::ArrowTarget(bool& keepFocus) const {
    DuiLib::CControlUI* focus = paintManager ? paintManager->GetFocus() : nullptr;
    const bool inSearch = focus && focus == searchBox;
    for (int tab = 0; tab < kTabCount; ++tab) {
        CListUIEx* list = lists[tab];
        if (inSearch && wholes[tab]->IsVisible()) {
            keepFocus = true;
            return list;
        }
        DuiLib::CControlUI* selected = list->GetItemAt(list->GetCurSel());
        if (focus && (focus == list || (selected && focus == selected))) {
            keepFocus = false;
            return list;
        }
    }
    return nullptr;
}

void CChatAllFilesPanel::MoveListSelection(CListUIEx* list, bool down, bool takeFocus) {
    const int count = list->GetCount();
    if (count == 0) return;
    int next = list->GetCurSel() + (down ? 1 : -1);
    if (list->IsWrapSelect()) next = next >= count ? 0 : next < 0 ? count - 1 : next;
    next = list->FindSelectable(next, down);
    if (next < 0) return;
    if (takeFocus) list->SetFocus();
    if (auto* row = dynamic_cast<CChatMsgInfoSharedFileItem*>(list->GetItemAt(next))) {
        row->NotifyGotAccFocus();
        list->SelectItem(next, false, true);
    }
}

LRESULT CChatAllFilesPanel::MessageHandler(UINT message, WPARAM wParam, LPARAM, bool& handled) {
    if (message != WM_KEYDOWN || (wParam != VK_UP && wParam != VK_DOWN) || !searchBox) return 0;
    for (int tab = 0; tab < kTabCount; ++tab)
        if (!wholes[tab] || !lists[tab]) return 0;
    bool keepFocus = false;
    CListUIEx* list = ArrowTarget(keepFocus);
    if (!list) return 0;
    MoveListSelection(list, wParam == VK_DOWN, !keepFocus);
    handled = true;
    return 0;
}
