#include "chat/page/CChatPageController.h"

#include <new>

#include "Cmm/QumoAppPropData.h"
#include "chat/page/AsyncShellRequest.h"
#include "chat/page/CChatAllFilesController.h"
#include "chat/page/CChatGlobalDirectoryController.h"
#include "chat/page/CChatListController.h"
#include "chat/page/CChatListItem.h"
#include "chat/page/CChatMsgController.h"
#include "chat/page/CChatPagePanel.h"
#include "chat/page/CChatQumoRoomController.h"
#include "chat/page/CChatStarredMsgController.h"
#include "chat/page/CChatSystemNotificationController.h"
#include "chat/page/ISessionHost.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/IPTUIChatManager.h"
#include "container/CHVWndContainer.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/MainFramePages.h"
#include "notification/CNotificationCenter.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"
#include "shell/ExternalOpener.h"

namespace {

const wchar_t kTooltipKey[] = L"first_time_user_closed_tooltip";
const wchar_t kTooltipSection[] = L"PT";
const NotifyCode kCodes[] = {
    NotifyCode::LayoutModeChanged, NotifyCode::MainPageChanged, NotifyCode::StarredMessagesChanged,
    NotifyCode::TipClosed};

}  // namespace

CChatPageController* GetChatPageController() {
    CMainFrameController* frame = GetMainFrameController();
    return frame ? dynamic_cast<CChatPageController*>(frame->FindChild(kChatPageChildId)) : nullptr;
}

CChatListController* GetChatListController() {
    CChatPageController* page = GetChatPageController();
    return page ? page->GetChatList() : nullptr;
}

CChatPageController::CChatPageController(CPTUIControllerBase* parent) : CPTUIControllerBase(parent, 3) {
    RegisterNotifications();
}

CChatPageController::~CChatPageController() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    KillTimerOf(startTimer);
    if (pageView) pageView->Bind(nullptr, nullptr, nullptr);
    for (ChatSessionEntry* entry : entries) delete entry;
    entries.clear();
}

void CChatPageController::RegisterNotifications() {
    for (NotifyCode code : kCodes) CNotificationCenter::GetInstance().Subscribe(code, this);
}

DuiLib::CControlUI* CChatPageController::CreateControlEx(LPCTSTR className, DuiLib::CMarkupNode*) {
    if (!className || wcscmp(className, L"ChatPanelList") != 0 || !paintManager) return nullptr;
    CPTUIControllerBase* list = GetOrCreateChildController(kChatListChildId);
    return list ? static_cast<DuiLib::CControlUI*>(list->CreateView(paintManager)) : nullptr;
}

CPTUIControllerBase* CChatPageController::GetOrCreateChildController(int32_t id) {
    if (CPTUIControllerBase* child = FindChild(id)) return child;
    CPTUIControllerBase* child = nullptr;
    if (id == kChatListChildId) {
        child = new (std::nothrow) CChatListController(this);
    } else if (id >= kFirstSessionChildId && id <= kLastSessionChildId) {
        child = new (std::nothrow) CChatMsgController(this, id);
    } else if (id == kStarredChildId) {
        child = new (std::nothrow) CChatStarredMsgController(this);
    } else if (id == kSystemNotificationChildId) {
        child = new (std::nothrow) CChatSystemNotificationController(this);
    } else if (id == kAllFilesChildId) {
        child = new (std::nothrow) CChatAllFilesController(this);
    } else if (id >= kFirstRoomChildId && id <= kLastRoomChildId) {
        child = new (std::nothrow) CChatQumoRoomController(this, id);
    } else if (id >= kFirstDirectoryChildId && id <= kLastDirectoryChildId) {
        child = new (std::nothrow) CChatGlobalDirectoryController(this, id);
    }
    if (!child) return nullptr;
    if (!AddChild(child)) {
        delete child;
        return nullptr;
    }
    return child;
}

void* CChatPageController::CreateView(DuiLib::CPaintManagerUI* manager) {
    if (!paintManager) paintManager = manager;
    if (!pageView) pageView = new (std::nothrow) CChatPagePanel(paintManager, this);
    if (!pageView) return nullptr;
    pageView->Bind(this, this, this);
    return static_cast<DuiLib::CControlUI*>(pageView);
}

void* CChatPageController::GetView() { return pageView ? static_cast<DuiLib::CControlUI*>(pageView) : nullptr; }

CChatListController* CChatPageController::GetChatList() {
    return dynamic_cast<CChatListController*>(FindChild(kChatListChildId));
}

CChatAllFilesController* CChatPageController::GetAllFilesController() {
    return dynamic_cast<CChatAllFilesController*>(FindChild(kAllFilesChildId));
}

void CChatPageController::OnViewEvent(int event, int32_t, INT_PTR, BOOL*) {
    if (event != 0 || !pageView) return;
    pageView->InitControls();
    pageView->SetTwoPaneMode(GetMainFrameLayoutMode() != 0);
    SetTimerOn(startTimer, 3000, this);
}

void CChatPageController::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId != startTimer || startTimer == 0) return;
    KillTimerOf(startTimer);
    tooltipClosed = 0;
    tooltipClosed = Cmm::GetQumoAppPropData()->ReadInt(kTooltipKey, 0, kTooltipSection);
    UpdateFirstUseTooltip();
    started = 1;
    CChatListController* list = GetChatList();
    if (list && list->IsChannelHintPending()) list->StartChannelHint();
}

void CChatPageController::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR) {
    switch (code) {
    case NotifyCode::TipClosed:
        // The user closed the tip: it stays closed from now on.
        if (tooltipShown) tooltipClosed = 1;
        UpdateFirstUseTooltip();
        RefreshChannelHint();
        break;
    case NotifyCode::MainPageChanged: OnMainPageChanged(static_cast<int>(data)); break;
    case NotifyCode::LayoutModeChanged:
        if (pageView) pageView->SetTwoPaneMode(data != 0);
        break;
    case NotifyCode::StarredMessagesChanged: OnStarredMessagesChanged(); break;
    default: break;
    }
}

void CChatPageController::OnMainPageChanged(int page) {
    if (page == MainFramePage::Chat) {
        CNotificationCenter::GetInstance().Send(NotifyCode::UnreadChanged, 0, 0);
        if (paintManager && GetActiveSessionHost()) AcceptDroppedFiles(true);
    } else {
        AcceptDroppedFiles(false);
        CHVWndContainer& container = CHVWndContainer::GetInstance();
        container.HideInputPopups();
        container.HideEmojiNotification();
    }
    UpdateFirstUseTooltip();
    RefreshChannelHint();
}

void CChatPageController::OnStarredMessagesChanged() {
    CChatListController* list = GetChatList();
    if (!list) return;
    const bool wanted = list->StarredEntryWanted();
    if (list->IsStarredEntryShown() && !wanted) {
        list->DropStarredEntry();
        CPTUIControllerBase* starred = FindChild(kStarredChildId);
        if (auto* view = starred ? static_cast<DuiLib::CControlUI*>(starred->GetView()) : nullptr) {
            view->SetVisible(false);
        }
    } else if (!list->IsStarredEntryShown() && wanted) {
        list->AddStarredEntry();
        CNotificationCenter::GetInstance().Send(NotifyCode::SessionListResort, 0, 0);
    }
}

void CChatPageController::AcceptDroppedFiles(bool accept) {
    HWND window = paintManager ? paintManager->GetPaintWindow() : nullptr;
    if (window && ::IsWindow(window)) ::DragAcceptFiles(window, accept ? TRUE : FALSE);
}

void CChatPageController::UpdateFirstUseTooltip() {
    CChatListController* list = GetChatList();
    auto* listView = list ? static_cast<DuiLib::CControlUI*>(list->GetView()) : nullptr;
    const bool wanted = pageView && pageView->IsShowable() && tooltipClosed == 0 && listView &&
                        listView->IsVisible() && !list->HasRowInCategory2Or3();
    if (wanted) {
        tooltipShown = 1;
        // The category-2 header's add button carries the tip; the header
        // decides by the list's look whether it shows.
        if (CChatListItem* header = list->FindCategoryHeader(2)) header->ShowAddTip(nullptr);
        return;
    }
    tooltipShown = 0;
    CHVWndContainer::GetInstance().CloseTooltipWithClose();
}

void CChatPageController::RefreshChannelHint() {
    CChatListController* list = GetChatList();
    if (!GetChatDataManager() || !GetChatSessionService() || !list || !list->GetView() ||
        !list->FindCategoryHeader(3)) {
        return;
    }
    CHVWndContainer::GetInstance().CloseAppTemplateContentEditWnd();
}

void CChatPageController::OnPageViewDestroyed() {
    for (ChatSessionEntry* entry : entries) delete entry;
    entries.clear();
    ClearMapPairs();
    pageView = nullptr;
    WideText value;
    value.Format(L"%d", tooltipClosed);
    Cmm::GetQumoAppPropData()->WriteValue(kTooltipKey, value, kTooltipSection, 0);
}

void CChatPageController::HandleAsyncShellExecute(const DuiLib::CDuiString& type, WPARAM wParam, LPARAM lParam) {
    HandleAsyncShellRequest(type, wParam, lParam);
}
