#include "windows/CShareFileWnd.h"

#include <algorithm>

#include "chat/page/CBuddySelectBoxSingleElementUI.h"
#include "chat/popups/CBuddySelectBoxSearchWndItem.h"
#include "chat/services/ChatEventRecords.h"
#include "notification/SinkPayloads.h"
#include "controls/CBuddySelectBoxElementUI.h"
#include "controls/CBuddySelectBoxUI.h"
#include "controls/CNewAvatarUI.h"
#include "controls/CSmallLayoutControls.h"
#include "host/IQumoMessenger.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "sinks/MessengerRecords.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

using WideText = Cmm::CStringT<wchar_t>;
using SingleElement = CBuddySelectBoxSingleElementUI<CBuddySelectBoxSearchWndItem>;

namespace {

constexpr NotifyCode kSubscribed[] = {
    NotifyCode::BuddyDetailsChanged, NotifyCode::DirectoryResults, NotifyCode::BuddyChanged,
    NotifyCode::CollectVisibleContacts};

template <class T>
T* Named(DuiLib::CPaintManagerUI* pm, const wchar_t* name) {
    return pm ? static_cast<T*>(pm->FindControl(name)) : nullptr;
}

}  // namespace

CShareFileWnd::CShareFileWnd() {
    for (NotifyCode code : kSubscribed) CNotificationCenter::GetInstance().Subscribe(code, this);
}

CShareFileWnd::~CShareFileWnd() { CNotificationCenter::GetInstance().Unsubscribe(this); }

DuiLib::CControlUI* CShareFileWnd::CreateControl(LPCTSTR className) {
    if (!className) return nullptr;
    if (wcscmp(className, L"BuddySelectBox") == 0) return new CBuddySelectBoxUI();
    if (wcscmp(className, L"BuddySelectBoxElement") == 0) return new CBuddySelectBoxElementUI();
    if (wcscmp(className, L"TunedText") == 0) return new CTunedTextUI();
    if (wcscmp(className, L"NewAvatarUI") == 0) return new CNewAvatarUI();
    return nullptr;
}

void CShareFileWnd::InitControls() {
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    title_ = Named<DuiLib::CLabelUI>(pm, L"title");
    fileList_ = Named<DuiLib::CListUI>(pm, L"sharefileslist");
    messagePanel_ = Named<DuiLib::CControlUI>(pm, L"share_msg");
    avatar_ = Named<CNewAvatarUI>(pm, L"avatar");
    senderName_ = Named<DuiLib::CLabelUI>(pm, L"lb_sendername");
    messageTime_ = Named<DuiLib::CLabelUI>(pm, L"lb_msgtime");
    messageText_ = Named<DuiLib::CLabelUI>(pm, L"lb_msg");
    shareInLabel_ = Named<DuiLib::CLabelUI>(pm, L"lb_share_in");
    box_ = pm ? dynamic_cast<CBuddySelectBoxUI*>(pm->FindControl(L"edit_share_in")) : nullptr;
    someRestrictedLabel_ = Named<DuiLib::CLabelUI>(pm, L"lable_some_restricted_error");
    someRestrictedLine_ = Named<DuiLib::CControlUI>(pm, L"line_some_restricted_error");
    results_ = pm ? dynamic_cast<DuiLib::CListUI*>(pm->FindControl(L"list_buddy_and_groups")) : nullptr;
    ibRestrictedLabel_ = Named<DuiLib::CLabelUI>(pm, L"lable_ib_restricted_error");
    share_ = Named<DuiLib::CControlUI>(pm, L"btn_share");
    cancel_ = Named<DuiLib::CControlUI>(pm, L"btn_cancel");

    if (title_) title_->SetText(LoadResString(IsFileMode() ? 20354 : 2944).GetString());
    if (shareInLabel_) shareInLabel_->SetText(LoadResString(10672).GetString());
    if (box_) {
        box_->SetHintText(LoadResString(10524));
        if (DuiLib::CAccProxy* proxy = box_->GetInput() ? box_->GetInput()->GetAccProxyObject() : nullptr) {
            const WideText prefix = (shareInLabel_ ? WideText(shareInLabel_->GetText().GetData()) : WideText()) + L": ";
            proxy->SetAccPrefixName(prefix.GetString());
        }
    }
    if (someRestrictedLabel_) someRestrictedLabel_->SetText(LoadResString(33606).GetString());
    if (ibRestrictedLabel_) ibRestrictedLabel_->SetText(LoadResString(33606).GetString());
    if (share_) share_->SetText(LoadResString(10503).GetString());
    if (cancel_) cancel_->SetText(LoadResString(6017).GetString());
    if (results_) {
        results_->OnEvent += DuiLib::MakeDelegate(this, &CShareFileWnd::OnResultsEvent);
        results_->SetTextCallback(nullptr);
    }
    if (fileList_) fileList_->SetTextCallback(this);
    MakeLayered();
    MarkInvisibleLayeredWindow(m_hWnd);
    UpdateShareButton();
}

void CShareFileWnd::ClearControls() {
    if (results_) results_->OnEvent -= DuiLib::MakeDelegate(this, &CShareFileWnd::OnResultsEvent);
    title_ = nullptr, fileList_ = nullptr, messagePanel_ = nullptr, avatar_ = nullptr;
    senderName_ = messageTime_ = messageText_ = shareInLabel_ = nullptr;
    box_ = nullptr, someRestrictedLabel_ = nullptr, someRestrictedLine_ = nullptr, results_ = nullptr;
    ibRestrictedLabel_ = nullptr, share_ = cancel_ = nullptr;
}

bool CShareFileWnd::OnResultsEvent(void*) {
    RestartTimer(kPresenceTimer, 500);
    return true;
}

LPCTSTR CShareFileWnd::GetItemText(DuiLib::CControlUI*, int, int) { return L""; }

LPCTSTR CShareFileWnd::GetItemAccText(DuiLib::CControlUI* item) {
    itemText_.Empty();
    auto* container = item ? static_cast<DuiLib::CContainerUI*>(item->GetInterface(L"Container")) : nullptr;
    if (!container) return itemText_.GetString();
    for (int i = 0; i < container->GetCount(); ++i) {
        DuiLib::CControlUI* child = container->GetItemAt(i);
        if (!child || !child->IsVisible() || child->GetText().IsEmpty()) continue;
        if (!itemText_.IsEmpty()) itemText_ += L"\r\n";
        itemText_ += child->GetText().GetData();
    }
    return itemText_.GetString();
}

// ---- window messages -----------------------------------------------------------------

LRESULT CShareFileWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETFOCUS:
        RestartTimer(kFocusTimer, 500);
        return 0;
    case WM_TIMER:
        if (wParam == kFocusTimer || wParam == kSearchTimer || wParam == kPresenceTimer) {
            OnTimer(wParam);
            return 0;
        }
        break;
    case WM_KEYDOWN:
        if (IsWindow() && IsWindowVisible() && HandleKey(static_cast<UINT>(wParam))) return 0;
        break;
    case WM_DESTROY: {
        const LRESULT result = CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
        ClearControls();
        return result;
    }
    default: break;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}

void CShareFileWnd::RestartTimer(UINT_PTR id, UINT ms) {
    if (!IsWindow()) return;
    KillTimer(id);
    SetTimer(id, ms);
}

void CShareFileWnd::OnTimer(UINT_PTR id) {
    KillTimer(id);
    if (id == kFocusTimer) {
        // Taking the focus away and back runs the edit's focus notice.
        DuiLib::CPaintManagerUI* pm = GetPaintManager();
        DuiLib::CControlUI* input = box_ ? box_->GetInput() : nullptr;
        if (pm && input) {
            pm->SetFocus(nullptr);
            input->SetFocus();
        }
    } else if (id == kSearchTimer) {
        SearchTypedText();
    } else {
        RequestVisiblePresence();
    }
}

void CShareFileWnd::OnNotify(DuiLib::TNotifyUI& msg) {
    if (!GetPaintManager() || !msg.pSender) return;
    DuiLib::CControlUI* input = box_ ? box_->GetInput() : nullptr;
    if (msg.sType == L"click") {
        if (msg.pSender == share_) {
            if (IsFileMode()) ShareFiles();
            else ShareMessage();
        } else if (msg.pSender == cancel_) {
            PostMessage(WM_CLOSE);
        }
    } else if (msg.sType == L"valuechanged" && msg.pSender == box_) {
        UpdateShareButton();
    } else if ((msg.sType == L"setfocus" || msg.sType == L"textchanged") && input && msg.pSender == input) {
        RestartTimer(kSearchTimer, 300);
    } else if (msg.sType == L"listscroll" && results_ && msg.pSender == results_->GetVerticalScrollBar()) {
        RestartTimer(kPresenceTimer, 500);
    }
}

void CShareFileWnd::UpdateShareButton() {
    if (!share_ || !box_) return;
    std::set<WideText> ids;
    box_->GetSelectedIds(ids);
    share_->SetEnabled(!ids.empty());
}

// ---- keys ------------------------------------------------------------------------------

bool CShareFileWnd::IsEditFocused() const {
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    return pm && box_ && box_->GetInput() && pm->GetFocus() == box_->GetInput();
}

bool CShareFileWnd::HandleKey(UINT key) {
    if (key == VK_ESCAPE) {
        PostMessage(WM_CLOSE);
        return true;
    }
    const bool inEdit = IsEditFocused();
    if ((key == VK_UP || key == VK_DOWN) && inEdit) {
        MoveHighlight(key == VK_DOWN);
        return true;
    }
    if (key != VK_RETURN) return false;
    if (inEdit) {
        CBuddySelectBoxSearchWndItem* row = results_ && results_->IsVisible() ? ResultRow(results_->GetCurSel()) : nullptr;
        if (!row) return false;
        OnItemChosen(row->GetKey());
        return true;
    }
    if (!CanShareOnEnter()) return false;
    if (IsFileMode()) ShareFiles();
    else ShareMessage();
    return true;
}

void CShareFileWnd::MoveHighlight(bool down) {
    if (!results_ || rowsUsed_ == 0) return;
    const int count = results_->GetCount();
    int target = results_->GetCurSel() + (down ? 1 : -1);
    if (target >= count) target = 0;
    if (target < 0) target = count - 1;
    int found = results_->FindSelectable(target, down);
    // Past the last row comes the first, before the first the last.
    if (found < 0) found = results_->FindSelectable(down ? 0 : count - 1, down);
    if (found >= 0) results_->SelectItem(found, false);
}

bool CShareFileWnd::CanShareOnEnter() {
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    if (!pm || !share_ || !box_ || !share_->IsEnabled() || !share_->IsVisible()) return false;
    if (cancel_ && pm->GetFocus() == cancel_) return false;
    auto* single = box_->GetCount() == 2 ? dynamic_cast<SingleElement*>(box_->GetItemAt(1)) : nullptr;
    if (!single) return false;
    DuiLib::CControlUI* close = single->GetRow() ? single->GetRow()->GetExtraIcon() : nullptr;
    if (close && pm->GetFocus() == close) return false;
    CBuddySelectBoxSearchWndItem* highlighted = results_ ? ResultRow(results_->GetCurSel()) : nullptr;
    return !highlighted || !highlighted->IsVisible() || highlighted->GetKey().CompareNoCase(single->GetId()) == 0;
}

// ---- notifications ---------------------------------------------------------------------

void CShareFileWnd::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    switch (code) {
    case NotifyCode::BuddyDetailsChanged:
        if (const auto* record = ReadRecord<NotifyCode::BuddyDetailsChanged>(data, value)) RefillRow(record->first);
        break;
    case NotifyCode::BuddyChanged:
        if (const WideText* id = ReadRecord<NotifyCode::BuddyChanged>(data, value)) RefillRow(*id);
        break;
    case NotifyCode::DirectoryResults:
        if (data == 0)
            if (const auto* record = ReadRecord<NotifyCode::DirectoryResults>(data, value)) AddDirectoryAnswer(record->third);
        break;
    case NotifyCode::CollectVisibleContacts:
        if (auto* list = ReadRecordToFill<NotifyCode::CollectVisibleContacts>(data)) {
            for (const WideText& id : requested_)
                if (std::find(list->begin(), list->end(), id) == list->end()) list->push_back(id);
            if (IHostMessenger* messenger = GetHostMessengerFromUI()) messenger->SubscribePresence(requested_, 0);
        }
        break;
    default: break;
    }
}

void CShareFileWnd::RefillRow(const WideText& key) {
    if (key.IsEmpty() || !results_) return;
    for (int i = 0; i < results_->GetCount(); ++i) {
        CBuddySelectBoxSearchWndItem* row = ResultRow(i);
        if (row && row->GetKey() == key) {
            row->UpdateContent();
            return;
        }
    }
}

CBuddySelectBoxSearchWndItem* CShareFileWnd::ResultRow(int index) const {
    if (!results_ || index < 0 || index >= results_->GetCount()) return nullptr;
    DuiLib::CControlUI* item = results_->GetItemAt(index);
    return item ? static_cast<CBuddySelectBoxSearchWndItem*>(item->GetInterface(L"BuddySelectBoxSearchWndItem"))
                : nullptr;
}
