#include "chat/popups/CChatJoinChannelWnd.h"

#include <new>
#include <vector>

#include "chat/page/FindNamedControl.h"
#include "chat/services/IPTUIChatDataManager.h"
#include "chat/services/IPTUIChatManager.h"
#include "container/CHVWndContainer.h"
#include "host/IHostChat.h"
#include "Cmm/CmmConvert.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "list/CListUIEx.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

using WideText = Cmm::CStringT<wchar_t>;
using ns_qumo_messager::IQumoPublicRoomSearch;
using ns_qumo_messager::qPublicRoomInfo;

namespace {

const wchar_t kJoinSearchFrame[] = L"res='input_box.svg' restype='QPIMGRES' corner='10,10,10,10'";
const wchar_t kJoinSearchFocusFrame[] = L"res='input_box.svg?focus' restype='QPIMGRES' corner='10,10,10,10'";
// The failure of a join that the window reports (the channel refuses it).
constexpr int32_t kJoinRefused = 1;
// The flag the chat data manager keeps for a channel joined from here.
constexpr int kJoinedSessionFlag = 1;

IQumoPublicRoomSearch* PublicRoomSearch() {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    return messenger ? messenger->GetPublicRoomSearch() : nullptr;
}

}  // namespace

CChatJoinChannelWnd::CChatJoinChannelWnd() = default;

CChatJoinChannelWnd::~CChatJoinChannelWnd() {
    // The search object is the messenger's: it must not call a window that
    // is gone.
    if (IQumoPublicRoomSearch* search = PublicRoomSearch()) {
        search->CancelSearch();
        search->SetSink(nullptr);
    }
    if (IsWindow()) UnmarkInvisibleLayeredWindow(m_hWnd);
}

DuiLib::CControlUI* CChatJoinChannelWnd::CreateControl(LPCTSTR className) {
    if (className && wcscmp(className, L"ListEx") == 0) return new (std::nothrow) CListUIEx();
    return nullptr;
}

CChatJoinChannelPublicItem* CChatJoinChannelWnd::MakePublicChannelRow(DuiLib::CPaintManagerUI* manager,
                                                                      IChatJoinChannelRowOwner* owner,
                                                                      const PublicChannelRowData& channel) {
    if (!manager) return nullptr;
    auto* row = new (std::nothrow) CChatJoinChannelPublicItem(manager, owner);
    if (!row) return nullptr;
    row->SetFixedHeight(CChatJoinChannelPublicItem::kHeight);
    row->SetFixedWidth(CChatJoinChannelPublicItem::kWidth);
    row->SetAttribute(L"padding", L"0, 2, 4, 0");
    row->channelId = channel.channelId;
    row->displayName = channel.name;
    row->channelName = channel.name;
    row->ownerName = channel.ownerName;
    row->memberCount = channel.memberCount;
    row->isMember = channel.isMember ? 1 : 0;
    return row;
}

// ---- opening ------------------------------------------------------------------------------

void CChatJoinChannelWnd::Open(HWND parent) {
    if (IsWindow()) DestroyWindow();
    if (IsWindow()) return;
    if (!Create(parent, LoadResString(8011).GetString(), kStyle, 0, 0, 0, 0, 0) || !IsWindow()) return;
    CenterWindow(parent);
    ShowWindowCmd(SW_SHOWNORMAL);
    if (searchEdit_) searchEdit_->SetFocus();
}

void CChatJoinChannelWnd::InitControls() {
    FindControls();
    MakeLayered();
    MarkInvisibleLayeredWindow(m_hWnd);
}

void CChatJoinChannelWnd::FindControls() {
    FindNamedControl(this, title_, L"label_join_channel_title");
    FindNamedControl(this, searchEdit_, L"edit_search_filter");
    FindNamedControl(this, closeButton_, L"button_close");
    FindNamedControl(this, channelList_, L"list_public_channel");
    FindNamedControl(this, joinResult_, L"label_join_result");
    FindNamedControl(this, emptyLabel_, L"label_no_public_channel");
    if (title_) title_->SetText(LoadResString(20100).GetString());
    if (searchEdit_) {
        searchEdit_->SetPromptText(LoadResString(33170).GetString());
        searchEdit_->SetEventMask(searchEdit_->GetEventMask() | ENM_CHANGE);
        searchEdit_->SetAttribute(L"normalimage", kJoinSearchFrame);
    }
    if (closeButton_) closeButton_->SetText(LoadResString(6029).GetString());
    if (emptyLabel_) emptyLabel_->SetText(LoadResString(20129).GetString());
    if (joinResult_) joinResult_->SetText(L"");
    if (emptyLabel_) emptyLabel_->SetVisible(false);
    StartSearch();
}

void CChatJoinChannelWnd::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType == L"click" && msg.pSender && msg.pSender == closeButton_) {
        PostMessage(WM_CLOSE);
        return;
    }
    if (!searchEdit_ || msg.pSender != searchEdit_) return;
    if (msg.sType == L"textchanged") {
        StartSearch();
    } else if (msg.sType == L"setfocus" || msg.sType == L"buttondown") {
        if (searchEdit_->IsFocused()) searchEdit_->SetAttribute(L"normalimage", kJoinSearchFocusFrame);
    } else if (msg.sType == L"killfocus") {
        if (!searchEdit_->IsFocused()) searchEdit_->SetAttribute(L"normalimage", kJoinSearchFrame);
    }
}

// ---- searching ----------------------------------------------------------------------------

WideText CChatJoinChannelWnd::TrimmedFilter() const {
    if (!searchEdit_) return WideText();
    WideText filter(searchEdit_->GetText().GetData());
    filter.Trim();
    return filter;
}

void CChatJoinChannelWnd::StartSearch() {
    if (!searchEdit_) return;
    if (joinResult_) joinResult_->SetText(L"");
    if (emptyLabel_) emptyLabel_->SetVisible(false);
    IQumoPublicRoomSearch* search = PublicRoomSearch();
    if (!search) return;
    const WideText filter = TrimmedFilter();
    if (search->IsSearching()) {
        search->CancelSearch();
        search->SetSink(nullptr);
    }
    search->SetSink(this);
    search->StartSearch(Cmm::W2UTF8(filter), kSearchCount);
}

void CChatJoinChannelWnd::CancelSearch() {
    IQumoPublicRoomSearch* search = PublicRoomSearch();
    if (!search) return;
    search->CancelSearch();
    search->SetSink(nullptr);
}

void CChatJoinChannelWnd::OnPublicRoomSearchResult(int32_t code, INT_PTR, INT_PTR more) {
    if (!IsWindow() || !searchEdit_) return;
    IQumoPublicRoomSearch* search = PublicRoomSearch();
    if (!search) return;
    // An answer for an older text, or an error, ends the search; the list
    // keeps what it shows.
    const WideText keyword = Cmm::UTF82W(search->GetSearchText());
    if (keyword.CompareNoCase(TrimmedFilter().GetString()) != 0 || code != 0) {
        CancelSearch();
        return;
    }
    RefreshList();
    if (more != 0 && search->HasMoreResults()) search->SearchNextPage();
}

void CChatJoinChannelWnd::RefreshList() {
    if (!channelList_) return;
    channelList_->RemoveAll();
    IQumoPublicRoomSearch* search = PublicRoomSearch();
    std::vector<qPublicRoomInfo> rooms;
    for (int i = 0, n = search ? search->GetResultCount() : 0; i < n; ++i) {
        qPublicRoomInfo room;
        if (search->GetResult(i, room)) rooms.push_back(room);
    }
    if (rooms.empty()) {
        if (emptyLabel_) emptyLabel_->SetVisible(true);
        channelList_->SetVisible(false);
        return;
    }
    for (const qPublicRoomInfo& room : rooms) AddChannelRow(room);
    channelList_->SetVisible(true);
}

bool CChatJoinChannelWnd::IsMemberOf(const WideText& channelId) {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    IHostChatSession* session = messenger ? messenger->GetSession(channelId) : nullptr;
    if (!session || !session->IsGroupSession()) return false;
    IHostGroup* group = messenger->GetGroup(channelId);
    return group && group->GetMembership() != 0;
}

void CChatJoinChannelWnd::AddChannelRow(const qPublicRoomInfo& room) {
    PublicChannelRowData data;
    data.channelId = room.key;
    data.name = room.name;
    data.ownerName = room.owner;
    data.memberCount = room.memberCount;
    data.isMember = IsMemberOf(room.key);
    CChatJoinChannelPublicItem* row = MakePublicChannelRow(GetPaintManager(), this, data);
    if (row && !channelList_->Add(row)) delete row;
}

// ---- joining ------------------------------------------------------------------------------

bool CChatJoinChannelWnd::OnJoinChannel(CChatJoinChannelPublicItem* row) {
    IQumoPublicRoomSearch* search = PublicRoomSearch();
    if (!row || !search) return false;
    search->CancelSearch();
    search->SetSink(this);
    // At most one join is pending: a second click forgets the first.
    pendingJoins_.clear();
    PendingJoin join;
    join.sent = search->JoinByKey(row->channelId);
    pendingJoins_[row->channelId] = join;
    // A join the messenger did not send has no answer to wait for.
    if (!join.sent) ShowJoinResult();
    return true;
}

void CChatJoinChannelWnd::OnPublicRoomSearchState(const WideText& jid, int32_t code) {
    auto it = pendingJoins_.find(jid);
    if (it != pendingJoins_.end()) {
        it->second.finished = 1;
        if (code == 0) {
            it->second.succeeded = 1;
            if (IPTUIChatManager* chat = GetChatUIManager()) chat->OpenSession(jid, 1);
            CNotificationCenter::GetInstance().Post(NotifyCode::SessionListChanged, 0, 0);
        }
    }
    IPTUIChatManager* chat = GetChatUIManager();
    if (IPTUIChatDataManager* data = chat ? chat->GetDataManager() : nullptr) data->SetSessionFlag(jid, kJoinedSessionFlag);
    // The answer of a join that is no longer pending (sent before the
    // window closed or before another click) changes nothing here.
    if (it != pendingJoins_.end() && AllJoinsFinished()) FinishJoins();
}

bool CChatJoinChannelWnd::AllJoinsFinished() const {
    for (const auto& entry : pendingJoins_)
        if (entry.second.sent && !entry.second.finished) return false;
    return true;
}

void CChatJoinChannelWnd::FinishJoins() {
    int done = 0, others = 0;
    for (const auto& entry : pendingJoins_) {
        const PendingJoin& join = entry.second;
        if (join.sent && join.finished && join.succeeded) ++done;
        else ++others;
    }
    if (done == 1 && others == 0) {
        if (IsWindow()) PostMessage(WM_CLOSE);
        return;
    }
    ShowJoinResult();
}

void CChatJoinChannelWnd::ShowJoinResult() {
    if (!IsWindow()) return;
    if (joinResult_) joinResult_->SetText(LoadResString(20128).GetString());
    if (channelList_) channelList_->SetVisible(false);
}

void CChatJoinChannelWnd::OnPublicRoomSearchPair(ns_qumo_messager::PublicRoomSearchPair pair) {
    if (pair.first != kJoinRefused) return;
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke<WideText, int>(&container, &CHVWndContainer::ShowDeferredMessage,
                                                                          LoadResString(33610), 0));
}

// ---- window messages ----------------------------------------------------------------------

LRESULT CChatJoinChannelWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        ResetControls();
        UnmarkInvisibleLayeredWindow(m_hWnd);
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}

void CChatJoinChannelWnd::ResetControls() {
    title_ = joinResult_ = emptyLabel_ = nullptr;
    searchEdit_ = nullptr;
    closeButton_ = nullptr;
    channelList_ = nullptr;
}
