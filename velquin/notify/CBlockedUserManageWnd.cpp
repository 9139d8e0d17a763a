#include "notify/CBlockedUserManageWnd.h"

#include <algorithm>
#include <array>
#include <cwchar>
#include <string>
#include <unordered_set>

#include "chat/page/FindNamedControl.h"
#include "chat/services/CChatSessionService.h"
#include "contacts/CContactsItemBase.h"
#include "controls/AccessibilityNames.h"
#include "host/IHostChat.h"
#include "host/IQumoMessenger.h"
#include "notification/CNotificationCenter.h"
#include "notification/NotifyPayload.h"
#include "notification/SinkPayloads.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

namespace {

using Text = CBlockedUserManageWnd::Text;

constexpr DWORD kBlockedTextColor = 0xFF232333;
constexpr DWORD kBlockedTickedTextColor = 0xFFFFFFFF;
constexpr int kBlockedFont = 6;
constexpr int kBlockedTickedFont = 7;
// After this many ticked names the unblock button's name says "and others".
constexpr int kBlockedNamedRows = 3;

// Copies `text` into a screen reader's request buffer (capacity in wParam).
void AnswerAccName(const DuiLib::TNotifyUI& msg, const Text& text) {
    auto* buffer = reinterpret_cast<wchar_t*>(msg.lParam);
    const size_t capacity = static_cast<size_t>(msg.wParam);
    if (!buffer || capacity == 0) return;
    wcsncpy(buffer, text.GetString(), capacity - 1);
    buffer[capacity - 1] = L'\0';
}

}  // namespace

// ---- a row -------------------------------------------------------------------------------

CBlockUserItem::CBlockUserItem(DuiLib::CPaintManagerUI* manager, const Text& externalText) {
    // One parse of the row layout serves every row.
    static DuiLib::CDialogBuilder layout;
    BuildRowLayout(layout, kLayout, nullptr, manager, this);
    SetFixedHeight(kRowHeight);
    FindRowControl(this, background_, L"item_blockuser");
    FindRowControl(this, name_, L"lb_username");
    FindRowControl(this, external_, L"lb_external_sign");
    if (external_) external_->SetText(externalText.GetString());
    OnNotify += DuiLib::MakeDelegate(this, &CBlockUserItem::OnRowNotify);
}

CBlockUserItem::~CBlockUserItem() { OnNotify -= DuiLib::MakeDelegate(this, &CBlockUserItem::OnRowNotify); }

void CBlockUserItem::SetUserName(const Text& name) {
    if (name_) name_->SetText(name.GetString());
}

void CBlockUserItem::SetExternal(bool external) {
    if (external_) external_->SetVisible(external);
}

Text CBlockUserItem::GetAccessibleName() const {
    Text name = name_ ? Text(name_->GetText().GetData()) : Text();
    if (external_ && external_->IsVisible()) name += L" " + LoadResString(20199);
    return name;
}

bool CBlockUserItem::OnRowNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->pSender != this) return true;
    if (msg->sType == DUI_MSGTYPE_ITEMCLICK) Activate();
    else if (msg->sType == L"query_acc_name") AnswerAccName(*msg, GetAccessibleName());
    return true;
}

bool CBlockUserItem::Activate() {
    if (!IsVisible() || !IsEnabled()) return false;
    CListContainerElementUI::Activate();
    ticked_ = !ticked_;
    UpdateLook(IsHot() || IsSelected(), ticked_);
    return true;
}

bool CBlockUserItem::Select(bool select, bool triggerEvent) {
    if (!IsEnabled()) return false;
    const bool done = CListContainerElementUI::Select(select, triggerEvent);
    UpdateLook(IsHot() || IsSelected(), ticked_);
    return done;
}

void CBlockUserItem::HoverItem(bool hover) {
    CListContainerElementUI::HoverItem(hover);
    UpdateLook(IsHot() || IsSelected(), ticked_);
}

void CBlockUserItem::Untick() {
    const bool changed = ticked_ || IsHot();
    if (IsHot()) CListContainerElementUI::HoverItem(false);
    ticked_ = false;
    if (changed) UpdateLook(IsSelected(), false);
}

void CBlockUserItem::UpdateLook(bool highlighted, bool ticked) {
    if (!background_ || !name_ || !external_) return;
    const wchar_t* image = L"";
    if (ticked && highlighted) {
        image = L"res='list_item_selected.svg|:#FF0C68D5' restype='QPIMGRES' corner='12,12,12,12'";
    } else if (ticked) {
        image = L"res='list_item_selected.svg' restype='QPIMGRES' corner='12,12,12,12'";
    } else if (highlighted) {
        image = L"res='list_item_hover.svg' restype='QPIMGRES' corner='12,12,12,12'";
    }
    background_->SetBkImage(image);
    for (DuiLib::CLabelUI* label : {name_, external_}) {
        label->SetTextColor(ticked ? kBlockedTickedTextColor : kBlockedTextColor);
        label->SetFont(ticked ? kBlockedTickedFont : kBlockedFont);
    }
}

// ---- the window --------------------------------------------------------------------------

CBlockedUserManageWnd::~CBlockedUserManageWnd() { CNotificationCenter::GetInstance().Unsubscribe(this); }

void CBlockedUserManageWnd::RegisterNotifications() {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    // 209 also tells that the block list changed.
    centre.Subscribe(NotifyCode::SessionsChanged, this);
    centre.Subscribe(NotifyCode::SignedOut, this);
}

void CBlockedUserManageWnd::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    if (!IsWindow()) return;
    if (code == NotifyCode::SignedOut) PostMessage(WM_CLOSE);
    else if (code == NotifyCode::SessionsChanged &&
             BlockListMayHaveChanged(ReadRecord<NotifyCode::SessionsChanged>(data, value)))
        LoadList();
}

bool CBlockedUserManageWnd::BlockListMayHaveChanged(const std::vector<Text>* ids) const {
    // Without a list anything may have changed.
    if (!ids) return true;
    // With one (conversations added or removed), only an id that has a row
    // or is blocked now changes what the list shows.
    std::vector<Text> blocked;
    if (ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI())
        messenger->GetBlockedBuddyJids(blocked);
    std::unordered_set<std::wstring> touched;
    for (const Text& id : blocked) touched.insert(id.GetString());
    for (int i = 0; i < RowCount(); ++i)
        if (CBlockUserItem* row = RowAt(i)) touched.insert(row->GetId().GetString());
    for (const Text& id : *ids)
        if (touched.count(id.GetString())) return true;
    return false;
}

DuiLib::CControlUI* CBlockedUserManageWnd::CreateControl(LPCTSTR className) {
    if (GetPaintManager())
        if (DuiLib::CControlUI* control = DuiLib::CPaintManagerUI::CreateControl(className)) return control;
    return CQUIWindowBaseImpl::CreateControl(className);
}

void CBlockedUserManageWnd::InitControls() {
    const std::array<NamedControlSlot, 7> slots = {{{title_, L"lb_title"},
                                                    {list_, L"list"},
                                                    {tip_, L"containerui_tip"},
                                                    {tipText_, L"lb_tip"},
                                                    {cancel_, L"btn_cancel"},
                                                    {unblock_, L"btn_unblock"},
                                                    {description_, L"lb_desc"}}};
    FindNamedControls(this, slots);
    if (title_) title_->SetText(LoadResString(10680).GetString());
    if (list_) SetAccPrefixName(list_, LoadResString(10680));
    if (tipText_) tipText_->SetText(LoadResString(11004).GetString());
    if (cancel_) cancel_->SetText(LoadResString(6017).GetString());
    if (unblock_) {
        unblock_->SetText(LoadResString(10689).GetString());
        unblock_->OnNotify += DuiLib::MakeDelegate(this, &CBlockedUserManageWnd::OnUnblockNotify);
        unblockDelegate_ = true;
    }
    if (description_) description_->SetText(LoadResString(10688).GetString());
}

LRESULT CBlockedUserManageWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        const LRESULT result = CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
        RegisterNotifications();
        return result;
    }
    if (message == WM_DESTROY) {
        if (unblock_ && unblockDelegate_)
            unblock_->OnNotify -= DuiLib::MakeDelegate(this, &CBlockedUserManageWnd::OnUnblockNotify);
        unblockDelegate_ = false;
        const LRESULT result = CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
        title_ = nullptr, list_ = nullptr, tip_ = nullptr, tipText_ = nullptr;
        cancel_ = nullptr, unblock_ = nullptr, description_ = nullptr;
        return result;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}

void CBlockedUserManageWnd::ShowNearSettings() {
    if (!IsWindow()) return;
    const HWND settings = ::FindWindowW(L"QPSettingWndClass", LoadResString(6012).GetString());
    CenterWindow(settings);
    ShowWindowCmd(SW_SHOW);
    ForceForegroundWindow(GetHWND(), true);
    LoadList();
}

void CBlockedUserManageWnd::LoadList() {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    CChatSessionService* sessions = GetChatSessionService();
    if (!list_ || !messenger || !sessions || !GetPaintManager()) return;
    // The rows the list has are filled again in place and only the missing
    // ones are made: a reload of thousands of contacts makes and frees none.
    // A reloaded list has nothing selected, hovered or ticked, as new rows.
    list_->SelectItem(-1, false, false);
    list_->OnHoverItemChanged(-1);
    std::vector<Text> ids;
    messenger->GetBlockedBuddyJids(ids);
    const Text externalText = LoadResString(20199);
    int used = 0;
    for (const Text& id : ids) {
        IHostBuddy* buddy = messenger->FindBuddy(id, 0, 0);
        if (!buddy) continue;
        CBlockUserItem* row = used < RowCount() ? RowAt(used) : nullptr;
        if (row) {
            row->Untick();
        } else {
            row = new CBlockUserItem(GetPaintManager(), externalText);
            if (!list_->Add(row)) {
                delete row;
                continue;
            }
        }
        ++used;
        row->SetUserName(buddy->GetDisplayName());
        row->SetExternal(sessions->IsExternalBuddy(id) != 0);
        row->SetId(id);
    }
    while (RowCount() > used) list_->RemoveAt(RowCount() - 1);
    if (ids.empty()) return;
    if (tip_) tip_->SetVisible(false);
    list_->SetVisible(true);
    if (unblock_) unblock_->SetEnabled(true);
}

void CBlockedUserManageWnd::UnblockChecked() {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    if (!messenger || !list_) return;
    std::vector<Text> ids;
    for (int i = 0; i < RowCount(); ++i) {
        CBlockUserItem* row = RowAt(i);
        if (row && row->IsTicked()) ids.push_back(row->GetId());
    }
    if (!ids.empty() && messenger->UnblockContacts(ids) != 0) {
        // The messenger may have rebuilt the list meanwhile (209): the rows
        // of the unblocked ids are looked up again, by id.
        for (int i = RowCount(); i-- > 0;) {
            CBlockUserItem* row = RowAt(i);
            if (row && std::find(ids.begin(), ids.end(), row->GetId()) != ids.end()) list_->RemoveAt(i);
        }
    }
    if (list_->GetCount() == 0) ShowEmpty();
}

void CBlockedUserManageWnd::ShowEmpty() {
    if (list_) list_->SetVisible(false);
    if (tip_) tip_->SetVisible(true);
    if (unblock_) unblock_->SetEnabled(false);
}

int CBlockedUserManageWnd::RowCount() const { return list_ ? list_->GetCount() : 0; }

CBlockUserItem* CBlockedUserManageWnd::RowAt(int index) const {
    return list_ ? dynamic_cast<CBlockUserItem*>(list_->GetItemAt(index)) : nullptr;
}

Text CBlockedUserManageWnd::GetUnblockAccessibleName() const {
    Text name = unblock_ ? Text(unblock_->GetText().GetData()) : Text();
    int named = 0;
    for (int i = 0; i < RowCount(); ++i) {
        CBlockUserItem* row = RowAt(i);
        if (!row || !row->IsTicked()) continue;
        if (named == kBlockedNamedRows) {
            name += L", " + LoadResString(5503);
            break;
        }
        name += L", " + row->GetAccessibleName();
        ++named;
    }
    return name;
}

bool CBlockedUserManageWnd::OnUnblockNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (msg && msg->sType == L"query_acc_name" && msg->pSender == unblock_)
        AnswerAccName(*msg, GetUnblockAccessibleName());
    return true;
}

void CBlockedUserManageWnd::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType != DUI_MSGTYPE_CLICK) return;
    if (msg.pSender == unblock_ && unblock_) UnblockChecked();
    else if (msg.pSender == cancel_ && cancel_) PostMessage(WM_CLOSE);
}
