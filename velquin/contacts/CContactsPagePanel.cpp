#include "contacts/CContactsPagePanel.h"

#include "contacts/CContactsPageDataSource.h"
#include "contacts/CContactsPageEventHandler.h"
#include "contacts/ContactsCommands.h"
#include "contacts/ContactsDirectorySupport.h"
#include "controls/AccessibilityNames.h"
#include "CTabBarUI.h"
#include "strings/ResourceStrings.h"
#include "utils/EllipsisTooltip.h"
#include "utils/UIWindowUtils.h"

namespace {

constexpr int32_t kPageViewId = 6;
constexpr int kPageLayout = 343;
constexpr int kChannelsText = 20053;
constexpr int kAddAccName = 33116;
constexpr int kAddTooltip = 39013;
constexpr int kAddContactText = 2755;

// Above this width the left column keeps 360; from 651 the detail area
// keeps 370; narrower, nothing changes.
constexpr int kWideFrom = 731;
constexpr int kMediumFrom = 651;
constexpr int kWideLeftColumn = 360;
constexpr int kMediumDetail = 370;

DuiLib::CControlUI* CALLBACK FindPagePanelControl(DuiLib::CControlUI* control, LPVOID name) {
    return control->GetName() == static_cast<LPCTSTR>(name) ? control : nullptr;
}

int HorizontalPadding(DuiLib::CControlUI* control) {
    const RECT padding = control->GetPadding();
    return padding.left + padding.right;
}

}  // namespace

CContactsPagePanel::CContactsPagePanel(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback)
    : CPTUIViewBase(kPageViewId), paintManager(manager) {
    DuiLib::CDialogBuilder builder;
    builder.Create(kPageLayout, L"xml", callback, manager, this);
}

CContactsPagePanel::~CContactsPagePanel() {
    Unhook();
    NotifyDestroy();
}

void CContactsPagePanel::DoInit() {
    CContainerUI::DoInit();
    handler = dynamic_cast<CContactsPageEventHandler*>(GetEventHandler());
    source = dynamic_cast<CContactsPageDataSource*>(GetDataSource());
    NotifyInit();
}

DuiLib::CControlUI* CContactsPagePanel::Find(const wchar_t* name) const {
    // The page's own tree: the manager's name map is not complete while the
    // main window's layout is still being built.
    return const_cast<CContactsPagePanel*>(this)->FindControl(&FindPagePanelControl, const_cast<wchar_t*>(name),
                                                             UIFIND_ALL | UIFIND_ME_FIRST);
}

void CContactsPagePanel::InitControls() {
    Unhook();
    tabBar = dynamic_cast<DuiLib::CHorizontalTabBarUI*>(Find(L"tab_bar"));
    directoryTab = dynamic_cast<DuiLib::COptionUI*>(Find(L"tbtn_directory"));
    channelTab = dynamic_cast<DuiLib::COptionUI*>(Find(L"tbtn_channel"));
    tabPanel = dynamic_cast<DuiLib::CTabLayoutUI*>(Find(L"tab_panel"));
    separator = Find(L"sep_line");
    detailView = Find(L"contact_detail_panel");
    leftColumn = Find(L"ver_left");
    addButton = dynamic_cast<DuiLib::CButtonUI*>(Find(L"tbtn_add"));
    addWithTextButton = dynamic_cast<DuiLib::CButtonUI*>(Find(L"tbtn_add_with_text"));
    headerBar = Find(L"hor_bar");
    titleLabel = dynamic_cast<DuiLib::CLabelUI*>(Find(L"lb_contacts_sign"));

    const auto onButton = DuiLib::MakeDelegate(this, &CContactsPagePanel::OnButtonNotify);
    if (directoryTab) {
        directoryTab->SetText(LoadResString(contactsdir::kContactsTitleText));
        directoryTab->OnNotify += onButton;
    }
    if (channelTab) {
        channelTab->SetText(LoadResString(kChannelsText));
        channelTab->OnNotify += onButton;
    }
    if (titleLabel) {
        titleLabel->SetText(LoadResString(contactsdir::kContactsTitleText));
        titleLabel->SetVisible(false);
    }
    if (addButton) {
        SetAccDropDownButton(addButton);
        SetAccDisplayName(addButton, LoadResString(kAddAccName));
        addButton->SetToolTip(LoadResString(kAddTooltip));
        addButton->OnNotify += onButton;
    }
    if (addWithTextButton) {
        addWithTextButton->SetText(LoadResString(kAddContactText));
        addWithTextButton->OnNotify += onButton;
    }
    if (headerBar) headerBar->OnSize += DuiLib::MakeDelegate(this, &CContactsPagePanel::OnHeaderSize);
}

void CContactsPagePanel::Unhook() {
    const auto onButton = DuiLib::MakeDelegate(this, &CContactsPagePanel::OnButtonNotify);
    for (DuiLib::CControlUI* control : {static_cast<DuiLib::CControlUI*>(directoryTab),
                                        static_cast<DuiLib::CControlUI*>(channelTab),
                                        static_cast<DuiLib::CControlUI*>(addButton),
                                        static_cast<DuiLib::CControlUI*>(addWithTextButton)}) {
        if (control) control->OnNotify -= onButton;
    }
    if (headerBar) headerBar->OnSize -= DuiLib::MakeDelegate(this, &CContactsPagePanel::OnHeaderSize);
}

bool CContactsPagePanel::OnButtonNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg) return true;
    if (msg->sType == DUI_MSGTYPE_SELECTCHANGED) {
        OnTabChanged(msg->pSender);
    } else if (msg->sType == DUI_MSGTYPE_CLICK) {
        if (IsDoubleClickTooFast()) return true;
        if (msg->pSender == addButton && handler) {
            handler->OnAddButton();
        } else if (msg->pSender == addWithTextButton && handler) {
            int one = 1;
            handler->OnViewEvent(kViewEventCommand, CONTACTS_PAGE_COMMAND_ADD, reinterpret_cast<INT_PTR>(&one),
                                 nullptr);
        }
    }
    return true;
}

void CContactsPagePanel::OnTabChanged(DuiLib::CControlUI* sender) {
    if (!directoryTab || !channelTab) return;
    // The selected tab is the wider one; the gap sits on the side away from
    // its neighbour.
    if (sender == directoryTab) {
        directoryTab->SetFixedWidth(108);
        directoryTab->SetTextPadding({0, 0, 0, 0});
        channelTab->SetFixedWidth(100);
        channelTab->SetTextPadding({0, 0, 8, 0});
    } else {
        directoryTab->SetFixedWidth(100);
        directoryTab->SetTextPadding({8, 0, 0, 0});
        channelTab->SetFixedWidth(108);
        channelTab->SetTextPadding({0, 0, 0, 0});
    }
    if (!tabBar || !handler) return;
    const int index = tabBar->GetItemIndex(sender);
    if (index >= 0) handler->OnTabSelected(index);
}

bool CContactsPagePanel::OnHeaderSize(void*) {
    FitTitle();
    return true;
}

void CContactsPagePanel::FitTitle() {
    if (!headerBar || !titleLabel || !tabBar || !addButton) return;
    const int width = ToLogical(headerBar->GetWidth());
    if (width <= 0 || !titleLabel->IsVisible() || tabBar->IsVisible()) return;
    int maxWidth = width - HorizontalPadding(titleLabel);
    if (addButton->IsVisible()) maxWidth -= addButton->GetFixedWidth() + HorizontalPadding(addButton);
    titleLabel->SetMaxWidth(maxWidth);
    ApplyEllipsisTooltip(titleLabel);
}

void CContactsPagePanel::SetPos(RECT rc, bool bNeedInvalidate) {
    ApplyColumnWidths(ToLogical(rc.right - rc.left));
    CContainerUI::SetPos(rc, bNeedInvalidate);
}

void CContactsPagePanel::ApplyColumnWidths(int width) {
    if (!detailView || !detailView->IsVisible() || !leftColumn) return;
    if (width >= kWideFrom) {
        leftColumn->SetFixedWidth(kWideLeftColumn);
        detailView->SetFixedWidth(0);
    } else if (width >= kMediumFrom) {
        leftColumn->SetFixedWidth(width - kMediumDetail);
        detailView->SetFixedWidth(kMediumDetail);
    }
}

void CContactsPagePanel::SetDetailVisible(bool visible) {
    if (separator) separator->SetVisible(visible);
    if (detailView) detailView->SetVisible(visible);
    if (visible) {
        ApplyColumnWidths(ToLogical(GetWidth()));
    } else if (leftColumn) {
        leftColumn->SetFixedWidth(0);
    }
}

void CContactsPagePanel::SetTabBarVisible(bool visible) {
    if (!visible && directoryTab) directoryTab->Selected(true);
    if (tabBar) tabBar->SetVisible(visible);
    if (titleLabel) titleLabel->SetVisible(!visible);
    FitTitle();
}

int CContactsPagePanel::ToLogical(int pixels) const {
    return paintManager ? DuiLib::CHighDpi::ToLogicByFactor(pixels, paintManager->GetScaleFactor()) : pixels;
}

HWND CContactsPagePanel::GetHostWindow() const { return paintManager ? paintManager->GetPaintWindow() : nullptr; }
