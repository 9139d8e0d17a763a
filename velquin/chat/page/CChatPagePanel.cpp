#include "chat/page/CChatPagePanel.h"

#include <algorithm>

#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/page/CChatPageController.h"
#include "container/CHVWndContainer.h"
#include "host/IHVPTAppAPI.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

DuiLib::CControlUI* CALLBACK FindByName(DuiLib::CControlUI* control, LPVOID name) {
    return control->GetName() == static_cast<LPCTSTR>(name) ? control : nullptr;
}

// The host's page on information barriers (its text 24).
WideText InformationBarriersAddress() {
    IHVPTAppAPI* app = GetHostAppAPIFromUI();
    return app ? app->GetInformationBarriersAddress() : WideText();
}

void Show(DuiLib::CControlUI* control, bool show) {
    if (control) control->SetVisible(show);
}

}  // namespace

CChatPagePanel::CChatPagePanel(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback)
    : CPTUIViewBase(3), paintManager(manager) {
    DuiLib::CDialogBuilder builder;
    builder.Create(340, L"xml", callback, manager, this);
    if (paintManager) paintManager->AddMessageFilter(this);
}

CChatPagePanel::~CChatPagePanel() {
    if (auto* controller = dynamic_cast<CChatPageController*>(GetController())) controller->OnPageViewDestroyed();
    HookControls(false);
    if (paintManager) {
        paintManager->KillTimer(this);
        if (notifier) paintManager->RemoveNotifier(this);
        paintManager->RemoveMessageFilter(this);
    }
    for (WideText* request : pendingRequests) delete request;
}

void CChatPagePanel::DoInit() {
    CContainerUI::DoInit();
    NotifyInit();
    if (paintManager && !notifier) notifier = paintManager->AddNotifier(this);
}

DuiLib::CControlUI* CChatPagePanel::Find(const wchar_t* name) const {
    // The page's own tree, walked: the manager's name map is not complete
    // while the main window's layout is still being built.
    return const_cast<CChatPagePanel*>(this)->FindControl(&FindByName, const_cast<wchar_t*>(name),
                                                         UIFIND_ALL | UIFIND_ME_FIRST);
}

void CChatPagePanel::InitControls() {
    HookControls(false);
    listPane = Find(L"chat_panel_list");
    conversationArea = dynamic_cast<DuiLib::CContainerUI*>(Find(L"containerui_chat_panel_msg"));
    // Of the thousands of views the area may keep, one or two show.
    if (conversationArea) conversationArea->SetSparseChildren(true);
    placeholder = Find(L"vertical_start_chat");
    placeholderPicture = Find(L"pic_indicate_start_chat");
    placeholderLabel = dynamic_cast<DuiLib::CLabelUI*>(Find(L"lb_indicate_start_chat"));
    bannerStrip = Find(L"warning_panel");
    bannerIcon = Find(L"warning_panel_icon_warning");
    bannerText = dynamic_cast<DuiLib::CLabelUI*>(Find(L"warning_panel_message"));
    bannerClose = Find(L"warning_panel_btn_close");
    if (placeholderLabel) placeholderLabel->SetText(LoadResString(33117).c_str());
    HookControls(true);
    CloseBanner(0, false);
}

void CChatPagePanel::HookControls(bool hook) {
    if (hook == hooked) return;
    hooked = hook;
    auto layout = DuiLib::MakeDelegate(this, &CChatPagePanel::OnPaneLayoutChanged);
    auto banner = DuiLib::MakeDelegate(this, &CChatPagePanel::OnBannerNotify);
    for (DuiLib::CControlUI* pane : {listPane, static_cast<DuiLib::CControlUI*>(conversationArea)}) {
        if (!pane) continue;
        if (hook) pane->OnSize += layout;
        else pane->OnSize -= layout;
    }
    for (DuiLib::CControlUI* source :
         {static_cast<DuiLib::CControlUI*>(bannerText), bannerClose, static_cast<DuiLib::CControlUI*>(this)}) {
        if (!source) continue;
        if (hook) source->OnNotify += banner;
        else source->OnNotify -= banner;
    }
}

void CChatPagePanel::SetTwoPaneMode(bool on) {
    twoPane = on;
    RefreshBanner();
    if (listPane) {
        if (on) {
            listPane->SetFixedWidth(240);
            listPane->SetAttribute(L"sepwidth", L"3");
            listPane->SetAttribute(L"sepimm", L"true");
            listPane->SetAttribute(L"maxwidth", L"560");
        } else {
            // Alone, the list takes the whole page, however wide.
            listPane->SetAttribute(L"width", L"0");
            listPane->SetAttribute(L"sepwidth", L"0");
            listPane->SetAttribute(L"sepimm", L"false");
            listPane->SetAttribute(L"maxwidth", L"9999");
        }
    }
    Show(conversationArea, on);
}

void CChatPagePanel::AddConversationView(DuiLib::CControlUI* view, bool add) {
    if (!conversationArea || !view) return;
    if (auto* conversation = dynamic_cast<CChatMsgPanel*>(view)) conversation->SetHost(this);
    // Added or attached (a view coming back from its own window), the view
    // lives in the area's tree from now on, until it is detached again.
    (void)add;
    if (conversationArea->GetItemIndex(view) < 0) conversationArea->Add(view);
    ShowPlaceholder(false);
}

void CChatPagePanel::RemoveConversationView(DuiLib::CControlUI* view, bool remove) {
    if (!conversationArea || !view) return;
    conversationArea->SetDelayedDestroy(false);
    if (auto* conversation = dynamic_cast<CChatMsgPanel*>(view)) {
        if (!remove) conversation->SetHost(nullptr);
    }
    conversationArea->Remove(view, !remove);
    const int left = conversationArea->GetCount();
    if (left == 0 || (left == 1 && conversationArea->GetItemAt(0) == placeholder)) ShowPlaceholder(true);
}

std::vector<DuiLib::CControlUI*> CChatPagePanel::ShownConversationViews() const {
    std::vector<DuiLib::CControlUI*> views;
    if (!conversationArea) return views;
    views = conversationArea->ChildrenToVisit();
    views.erase(std::remove_if(views.begin(), views.end(),
                               [this](DuiLib::CControlUI* view) { return view == placeholder || !view->IsOwnVisible(); }),
                views.end());
    return views;
}

void CChatPagePanel::ShowConversationView(DuiLib::CControlUI* view) {
    if (conversationArea && view) view->SetVisible(true);
}

void CChatPagePanel::HideAllConversationViews() {
    for (DuiLib::CControlUI* view : ShownConversationViews()) view->SetVisible(false);
}

void CChatPagePanel::ShowPlaceholder(bool show) {
    Show(placeholder, show);
    Show(placeholderPicture, show);
    Show(placeholderLabel, show);
}

bool CChatPagePanel::IsShowable() const {
    HWND window = paintManager ? paintManager->GetPaintWindow() : nullptr;
    return window && ::IsWindow(window) && !windowHidden && !::IsIconic(window);
}

void CChatPagePanel::Notify(DuiLib::TNotifyUI& msg) {
    if (wcsncmp(msg.sType.GetData(), L"asyncop_", 8) != 0) return;
    auto* request = reinterpret_cast<WideText*>(msg.wParam);
    pendingRequests.erase(request);
    auto* controller = dynamic_cast<CChatPageController*>(GetController());
    if (controller) controller->HandleAsyncShellExecute(msg.sType, msg.wParam, msg.lParam);
    // Only the shell request carries a string this panel made; other
    // "asyncop_" notices carry their sender's own objects.
    else if (msg.sType == L"asyncop_shellexecute") delete request;
}

void CChatPagePanel::PostShellRequest(const WideText& target, bool explorer) {
    if (!paintManager) return;
    auto* request = new (std::nothrow) WideText(target);
    if (!request) return;
    pendingRequests.insert(request);
    paintManager->SendNotify(this, L"asyncop_shellexecute", reinterpret_cast<WPARAM>(request), explorer ? 1 : 0,
                             true);
}

LRESULT CChatPagePanel::MessageHandler(UINT message, WPARAM wParam, LPARAM, bool&) {
    if (message == WM_MOVE) {
        LayoutBanner();
        RefreshPageHints();
    } else if (message == WM_SHOWWINDOW) {
        windowHidden = wParam == FALSE;
        if (wParam) {
            RefreshPageHints();
        } else {
            CHVWndContainer& container = CHVWndContainer::GetInstance();
            container.CloseTooltipWithClose();
            container.CloseAppTemplateContentEditWnd();
        }
    }
    return 0;
}

void CChatPagePanel::RefreshPageHints() {
    if (auto* controller = dynamic_cast<CChatPageController*>(GetController())) {
        controller->UpdateFirstUseTooltip();
        controller->RefreshChannelHint();
    }
}

bool CChatPagePanel::OnPaneLayoutChanged(void*) {
    LayoutBanner();
    RefreshPageHints();
    return true;
}

bool CChatPagePanel::OnBannerNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg) return true;
    if (msg->sType == L"click" && msg->pSender == bannerClose && bannerClose) {
        CloseBanner(0, true);
    } else if (msg->sType == L"timer" && msg->pSender == this && msg->wParam == kBannerTimer) {
        CloseBanner(0, false);
    } else if (msg->sType == L"link" && msg->pSender == bannerText && bannerText) {
        const WideText link = bannerText->GetLinkContent(static_cast<int>(msg->wParam)).GetData();
        if (link.CompareNoCase(L"Information Barriers") != 0) return true;
        const WideText address = InformationBarriersAddress();
        if (!address.IsEmpty()) PostShellRequest(address, false);
    }
    return true;
}
