#include "chat/page/CChatSystemNotificationPanel.h"

#include <new>

#include "chat/page/CChatSystemNotificationController.h"
#include "chat/page/CChatSystemNotificationItem.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatSessionIds.h"
#include "controls/CNewAvatarUI.h"
#include "list/CListUIEx.h"
#include "strings/ResourceStrings.h"

namespace {
constexpr int32_t kSystemNotificationViewId = 10015;
constexpr int kPageLayout = 441;
constexpr int kTipText = 33178;
constexpr int kHeaderText = 2763;
constexpr int kStarTip = 20427;
constexpr int kUnstarTip = 20428;
}  // namespace

CChatSystemNotificationPanel::CChatSystemNotificationPanel(DuiLib::CPaintManagerUI* manager,
                                                           CChatSystemNotificationController* owner)
    : CPTUIViewBase(kSystemNotificationViewId), paintManager(manager), controller(owner) {
    DuiLib::CDialogBuilder dialog;
    dialog.Create(kPageLayout, L"xml", owner, manager, this);
    if (paintManager) paintManager->AddMessageFilter(this);
}

CChatSystemNotificationPanel::~CChatSystemNotificationPanel() {
    Hook(false);
    NotifyDestroy();
    if (paintManager) paintManager->RemoveMessageFilter(this);
}

void CChatSystemNotificationPanel::Detach() {
    controller = nullptr;
    Bind(nullptr, nullptr, nullptr);
    for (int i = 0, n = GetItemCount(); i < n; ++i)
        if (CChatSystemNotificationItem* row = ItemAt(i)) row->Detach();
}

void CChatSystemNotificationPanel::DoInit() {
    CContainerUI::DoInit();
    Hook(false);
    list = dynamic_cast<CListUIEx*>(FindSubControl(L"notification_list"));
    emptyState = FindSubControl(L"ver_no_notification");
    tipLabel = dynamic_cast<DuiLib::CLabelUI*>(FindSubControl(L"lb_tip"));
    headerLabel = dynamic_cast<DuiLib::CLabelUI*>(FindSubControl(L"lb_header_name"));
    starCheck = dynamic_cast<DuiLib::CCheckBoxUI*>(FindSubControl(L"chkbox_star"));
    if (tipLabel) tipLabel->SetText(LoadResString(kTipText));
    if (headerLabel) headerLabel->SetText(LoadResString(kHeaderText));
    RefreshStarCheck();
    Hook(true);
}

void CChatSystemNotificationPanel::Hook(bool on) {
    if (on == hooked) return;
    hooked = on;
    auto star = DuiLib::MakeDelegate(this, &CChatSystemNotificationPanel::OnStarNotify);
    auto rows = DuiLib::MakeDelegate(this, &CChatSystemNotificationPanel::OnListNotify);
    if (starCheck) {
        if (on) starCheck->OnNotify += star;
        else starCheck->OnNotify -= star;
    }
    if (list) {
        if (on) list->OnNotify += rows;
        else list->OnNotify -= rows;
    }
}

void CChatSystemNotificationPanel::ShowRequestList(bool show) {
    if (list) list->SetVisible(show);
    if (emptyState) emptyState->SetVisible(!show);
}

int CChatSystemNotificationPanel::GetItemCount() const { return list ? list->GetCount() : 0; }

CChatSystemNotificationItem* CChatSystemNotificationPanel::ItemAt(int index) const {
    return list ? dynamic_cast<CChatSystemNotificationItem*>(list->GetItemAt(index)) : nullptr;
}

CChatSystemNotificationItem* CChatSystemNotificationPanel::AppendItem() {
    if (!list || !controller) return nullptr;
    auto* row = new (std::nothrow) CChatSystemNotificationItem(paintManager, controller, controller);
    if (!row) return nullptr;
    if (!list->Add(row)) {
        delete row;
        return nullptr;
    }
    return row;
}

void CChatSystemNotificationPanel::RemoveItemAt(int index) {
    if (list) list->RemoveAt(index);
}

void CChatSystemNotificationPanel::RefreshStarCheck() {
    CChatSessionService* service = GetChatSessionService();
    if (!starCheck || !service) return;
    refreshingStar = true;
    starCheck->SetCheck(service->IsSessionOptionEnabled(GetContactRequestSessionId()), false);
    refreshingStar = false;
    UpdateStarTooltip();
}

void CChatSystemNotificationPanel::UpdateStarTooltip() {
    if (starCheck) starCheck->SetToolTip(LoadResString(starCheck->GetCheck() ? kUnstarTip : kStarTip));
}

bool CChatSystemNotificationPanel::OnStarNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    CChatSessionService* service = GetChatSessionService();
    if (!msg || msg->sType != L"selectchanged" || msg->pSender != starCheck || refreshingStar || !service) return true;
    // The session service tells everyone (277); the check follows then.
    const Cmm::CStringT<wchar_t> id = GetContactRequestSessionId();
    const bool changed =
        service->IsSessionOptionEnabled(id) ? service->DisableSessionOption(id, 0) : service->EnableSessionOption(id);
    // A change the messenger refused leaves the star as it was: so does the box.
    if (!changed) RefreshStarCheck();
    return true;
}

void CChatSystemNotificationPanel::ScrollToEndLater() {
    scrollToEndPending = 1;
    if (list) list->NeedUpdate();
}

bool CChatSystemNotificationPanel::OnListNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || !list || msg->pSender != list || msg->sType != L"listupdated" || !scrollToEndPending) return true;
    list->EndDown();
    list->NeedUpdate();
    scrollToEndPending = 0;
    list->EndDown();
    return true;
}

int CChatSystemNotificationPanel::CurrentRow() const {
    DuiLib::CControlUI* focus = paintManager ? paintManager->GetFocus() : nullptr;
    if (!list || !focus) return -1;
    if (focus == list) return list->GetCurSel();
    for (int i = 0, n = GetItemCount(); i < n; ++i) {
        CChatSystemNotificationItem* row = ItemAt(i);
        if (!row || !row->IsEnabled() || !row->IsVisible()) continue;
        for (DuiLib::CControlUI* part : {static_cast<DuiLib::CControlUI*>(row), static_cast<DuiLib::CControlUI*>(row->avatar),
                                         static_cast<DuiLib::CControlUI*>(row->acceptButton),
                                         static_cast<DuiLib::CControlUI*>(row->declineButton),
                                         static_cast<DuiLib::CControlUI*>(row->openChatButton),
                                         static_cast<DuiLib::CControlUI*>(row->deleteButton)})
            if (part && part == focus) return i;
    }
    return -1;
}

LRESULT CChatSystemNotificationPanel::MessageHandler(UINT message, WPARAM wParam, LPARAM, bool& handled) {
    if (message != WM_KEYDOWN || (wParam != VK_UP && wParam != VK_DOWN) || !list || !IsVisible()) return 0;
    const int current = CurrentRow();
    if (current < 0) return 0;
    const bool down = wParam == VK_DOWN;
    const int count = GetItemCount();
    int next = current + (down ? 1 : -1);
    if (list->IsWrapSelect()) next = (next + count) % count;
    next = list->FindSelectable(next, down);
    while (next >= 0 && next != list->GetCurSel() && !list->SelectItem(next, true, true)) {
        const int after = list->FindSelectable(next + (down ? 1 : -1), down);
        if (after == next) break;
        next = after;
    }
    if (next >= 0 && next == list->GetCurSel())
        if (CChatSystemNotificationItem* row = ItemAt(next)) row->SetFocus();
    handled = true;
    return 0;
}
