// The header's layout: the session name, its status, the buttons beside it and the info side panel's room.
#include "chat/conversation/panel/CChatMsgPanel.h"

#include "controls/CHorizontalBtnTabBarUI.h"
#include "CRenderEngine.h"
#include "CScalable.h"
#include "chat/conversation/panel/HeaderLayoutMath.h"
#include "chat/page/CChatPageController.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/IPTUIChatManager.h"
#include "chat/services/IPTUIIMPresenceManager.h"
#include "host/IQumoMessenger.h"
#include "managers/IPTUIPhoneManager.h"
#include "notification/CNotificationCenter.h"
#include "menus/CMeetingOptionDataModel.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "utils/PresenceIcon.h"

namespace {

// Room the conversation keeps beside the chat list and the info panel
// (logical pixels). The panel opens by itself, and stays, only while the
// conversation keeps the second, what its header and cards need whole; one
// the user opened stays down to the first. So at the window's first size
// the conversation is not squeezed until the user asks for the panel.
constexpr int kInfoPanelRoom = 280;
constexpr int kInfoPanelAutoRoom = 400;
// The page's chat list controller, whose view takes the left of the window.
constexpr int32_t kChatListChild = 12;
constexpr int kMeasureWidth = 9999;

bool IsDockedOut(const CChatMsgPanel::WideText& sessionId) {
    IPTUIChatManager* chat = GetChatUIManager();
    return chat && chat->IsDockedOut(sessionId);
}

bool ShownNatively(DuiLib::CControlUI* control) { return control && control->IsNativeVisible(); }

void SetTip(DuiLib::CControlUI* control, int stringId) {
    if (control) control->SetToolTip(LoadResString(stringId).c_str());
}

DuiLib::IContainerUI* AsContainer(DuiLib::CControlUI* control) {
    return control ? static_cast<DuiLib::IContainerUI*>(control->GetInterface(L"IContainer")) : nullptr;
}

bool IsItemOf(DuiLib::CControlUI* bar, DuiLib::CControlUI* control) {
    DuiLib::IContainerUI* items = AsContainer(bar);
    return items && control && items->GetItemIndex(control) >= 0;
}

// The width a label's text needs in one line, its text padding included
// (logical pixels).
int NeededTextWidth(DuiLib::CControlUI* control) {
    auto* label = control ? static_cast<DuiLib::CLabelUI*>(control->GetInterface(L"Label")) : nullptr;
    DuiLib::CPaintManagerUI* manager = label ? label->GetManager() : nullptr;
    if (!manager) return 0;
    const SIZE size = DuiLib::CRenderEngine::NewGetTextSize(manager->GetPaintDC(), manager, label->GetText(),
                                                            label->GetFont(), label->GetTextStyle(),
                                                            label->Scale(kMeasureWidth));
    const RECT padding = label->GetTextPadding();
    return label->Unscale(size.cx) + padding.left + padding.right;
}

}  // namespace

void CChatMsgPanel::SetPos(RECT rc, bool needInvalidate) {
    FitOptionsBar();
    CContainerUI::SetPos(rc, needInvalidate);
    // A docked-out session has its window to itself: its info panel stays as the user left it.
    if (sessionId.IsEmpty() || IsDockedOut(sessionId)) return;
    DuiLib::CControlUI* info = FindInfoPanelView();
    if (!info || !infoButton) return;
    const int room = RoomBesideInfoPanel();
    if (info->IsVisible()) {
        if (room > (infoPanelByUser ? kInfoPanelRoom : kInfoPanelAutoRoom)) return;
        info->SetVisible(false);
        infoPanelByUser = false;
        infoButton->SetVisible(true);
        return;
    }
    if (room <= kInfoPanelAutoRoom) return;
    if (CChatSessionService::GroupInfoTest(sessionId) && infoPanelHidden) return;
    if (DuiLib::CPaintManagerUI* manager = infoButton->GetManager())
        manager->SendNotify(infoButton, DUI_MSGTYPE_CLICK, 1, 0);
}

bool CChatMsgPanel::CanShowInfoPanel() { return RoomBesideInfoPanel() > kInfoPanelRoom; }

// The window's width less the chat list's and the info panel's (logical
// pixels); 0 without them. The list takes its fixed width, or the width it
// was laid out at where it follows the window.
int CChatMsgPanel::RoomBesideInfoPanel() {
    CChatPageController* page = GetChatPageController();
    DuiLib::CControlUI* info = FindInfoPanelView();
    HWND window = GetPaintWindow();
    if (!page || !info || !window) return 0;
    RECT client = {0, 0, 0, 0};
    ::GetClientRect(window, &client);
    const int width = Unscale(client.right - client.left);
    int listWidth = 0;
    if (CPTUIControllerBase* list = page->FindChild(kChatListChild)) {
        if (auto* view = static_cast<DuiLib::CControlUI*>(list->GetView())) {
            listWidth = view->GetFixedWidth();
            if (listWidth == 0 && view->IsVisible()) listWidth = Unscale(view->GetPos().right - view->GetPos().left);
        }
    }
    return width - listWidth - info->GetFixedWidth();
}

void CChatMsgPanel::NotifyNarrowPanel() {
    if (CanShowInfoPanel() || IsDockedOut(sessionId)) return;
    CNotificationCenter::GetInstance().Post(NotifyCode::SearchDetailShown, 0, 0);
}

void CChatMsgPanel::SyncInfoButton() {
    DuiLib::CControlUI* info = FindInfoPanelView();
    if (!info) return;
    if (infoButton) infoButton->SetVisible(!info->IsVisible());
    const int hidden = info->IsNativeVisible() ? 0 : 1;
    if (ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger()) messenger->SetInfoPanelHidden(sessionId, hidden);
    infoPanelHidden = static_cast<uint8_t>(hidden);
}

bool CChatMsgPanel::IsOwnConversation() {
    CChatSessionService* service = GetChatSessionService();
    if (!service || sessionId.IsEmpty()) return false;
    WideText me;
    service->GetMyJid(me);
    return !me.IsEmpty() && me.CompareNoCase(sessionId) == 0;
}

void CChatMsgPanel::RefreshHeaderTooltips() {
    SetTip(membersButton, 15284);
    SetTip(infoButton, 15285);
    SetTip(meetOptionButton, 15286);
    UpdateStarTooltip();
    UpdateMeetButtonTooltip();
    UpdateDockButtonTooltip();
}

void CChatMsgPanel::UpdateStarTooltip() {
    CChatSessionService* service = GetChatSessionService();
    if (!starCheckBox || !service) return;
    const bool starred = service->IsSessionOptionEnabled(sessionId);
    const bool group = service->IsGroupSession(sessionId);
    const WideText text = LoadResString(starred ? (group ? 15278 : 15280) : (group ? 15281 : 15283));
    starCheckBox->SetToolTip(text.c_str());
    if (DuiLib::CAccProxy* proxy = starCheckBox->GetAccProxyObject()) proxy->SetAccDisplayName(text.c_str());
}

void CChatMsgPanel::UpdateMeetButtonTooltip() {
    CMeetingOptionDataModel* options = GetDataModel3();
    if (!meetButton || !options) return;
    if (!meetButton->IsEnabled()) {
        meetButton->SetToolTip(L"");
        return;
    }
    const int id = (meetingState[0] == 1 || meetingState[0] == 2) ? 6510 : (options->GetStartWithVideo() ? 6165 : 6166);
    SetTip(meetButton, id);
}

void CChatMsgPanel::UpdateDockButtonTooltip() {
    if (!dockButton || !GetChatUIManager()) return;
    SetTip(dockButton, IsDockedOut(sessionId) ? 2887 : 2886);
}

void CChatMsgPanel::FitSessionNameTooltip() {
    if (!sessionNameButton || !sessionNameButton->GetManager()) return;
    const int needed = NeededTextWidth(sessionNameButton);
    if (sessionNameButton->Unscale(sessionNameButton->GetWidth()) >= needed)
        sessionNameButton->SetToolTip(L"");
    else
        sessionNameButton->SetToolTip(sessionNameButton->GetText());
}

void CChatMsgPanel::LayoutSessionName() {
    if (layoutGuard || !paintManager || !sessionHeader || !sessionNameButton || !optionsBar || !nameLeftPadding ||
        !nameRightPadding)
        return;
    layoutGuard = 1;
    sessionNameButton->SetEnabled(CanEditChannel());
    const int needed = NeededTextWidth(sessionNameButton);
    // The name sits in the options bar or, in a header that keeps it in a
    // row of its own, in that row: the items summed are the name's neighbours.
    DuiLib::CControlUI* row = IsItemOf(optionsBar, sessionNameButton) ? optionsBar : sessionNameButton->GetParent();
    DuiLib::IContainerUI* items = AsContainer(row);
    const int index = items ? items->GetItemIndex(sessionNameButton) : -1;
    if (index >= 0) {
        int left = 0, right = 0;
        for (int i = 0; i < items->GetCount(); ++i) {
            DuiLib::CControlUI* item = items->GetItemAt(i);
            if (i == index || item == nameLeftPadding || item == nameRightPadding) continue;
            if (i < index)
                left += HeaderItemWidth(item, false);
            else
                right += HeaderItemWidth(item, true);
        }
        auto* box = static_cast<DuiLib::CContainerUI*>(row->GetInterface(L"Container"));
        const RECT inset = box ? box->GetInset() : RECT{0, 0, 0, 0};
        DuiLib::CControlUI* span = row == optionsBar ? sessionHeader : row;
        const int available = span->Unscale(span->GetWidth()) - inset.left - inset.right;
        const SessionNameWidths widths = CentreSessionName(available, left, right, needed);
        if (sessionNameButton->GetFixedWidth() != widths.name || nameLeftPadding->GetFixedWidth() != widths.leftPad ||
            nameRightPadding->GetFixedWidth() != widths.rightPad) {
            sessionNameButton->SetFixedWidth(widths.name);
            nameLeftPadding->SetFixedWidth(widths.leftPad);
            nameRightPadding->SetFixedWidth(widths.rightPad);
        }
    }
    layoutGuard = 0;
}

// The options bar is as wide as the buttons it shows, so the name beside it
// has the rest of the header. The dock button's room is kept while it is
// hidden: it shows while the pointer is over the header, moving nothing.
void CChatMsgPanel::FitOptionsBar() {
    auto* bar = optionsBar ? static_cast<DuiLib::CContainerUI*>(optionsBar->GetInterface(L"Container")) : nullptr;
    if (!bar) return;
    const RECT inset = bar->GetInset();
    int width = inset.left + inset.right, shown = 0;
    for (int i = 0; i < bar->GetCount(); ++i) {
        DuiLib::CControlUI* item = bar->GetItemAt(i);
        if (!ShownNatively(item) && !(item == dockButton && dockButton)) continue;
        const RECT padding = item->GetPadding();
        width += item->GetFixedWidth() + padding.left + padding.right;
        ++shown;
    }
    if (shown > 1) width += bar->GetChildPadding() * (shown - 1);
    if (bar->GetFixedWidth() != width) bar->SetFixedWidth(width);
}

int CChatMsgPanel::HeaderItemWidth(DuiLib::CControlUI* control, bool fixedWidth) {
    if (!ShownNatively(control)) return 0;
    const RECT padding = control->GetPadding();
    const int width = fixedWidth ? control->GetFixedWidth() : control->Unscale(control->GetWidth());
    return width + padding.left + padding.right;
}

void CChatMsgPanel::UpdatePhoneButton() {
    CChatSessionService* service = GetChatSessionService();
    if (!phoneButton || !service) return;
    peerPhoneNumber.Empty();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    IHostBuddy* me = messenger ? messenger->GetMyself() : nullptr;
    const bool candidate = !service->IsGroupSession(sessionId) && !IsLimitedBroadcast() && me &&
                           me->GetJid().CompareNoCase(sessionId) != 0 && messenger->IsChatBlocked(sessionId) == 0 &&
                           !CChatSessionService::IsBuddyType1(sessionId) &&
                           CChatSessionService::IsBuddyRestricted(sessionId);
    if (candidate) {
        IHostBuddy* peer = messenger->FindBuddy(sessionId, 0, 0);
        IPTUIPhoneManager* phone = GetPhoneUIManager();
        if (peer && phone) peerPhoneNumber = phone->GetContactPhoneDisplay(peer->GetJid());
    }
    ShowPhoneButton(!peerPhoneNumber.IsEmpty());
}

void CChatMsgPanel::GetPresenceDisplay(int presence, DWORD& colour, WideText& text, WideText& tooltip,
                                       WideText& image, SIZE& imageSize) {
    colour = 0;
    text.Empty();
    tooltip.Empty();
    image.Empty();
    imageSize = SIZE{0, 0};
    IPTUIIMPresenceManager* presenceManager = GetChatSubManager1();
    if (!paintManager || !presenceManager) return;
    const int state = presenceManager->MapPresence(presence, 0);
    WideText name;
    if (GetPresenceIconName(state, false, false, name) && !name.IsEmpty()) {
        image.Format(L"res='%ls' restype='QPIMGRES' halign='left' valign='center'", name.c_str());
        if (const DuiLib::TImageInfo* info = paintManager->GetImageEx(name.c_str(), L"QPIMGRES"))
            imageSize = SIZE{info->nX, info->nY};
    }
    presenceManager->GetPresenceText(state, text);
    presenceManager->GetPresenceTextLong(state, tooltip);
    colour = presenceManager->GetPresenceColor(state);
}

void CChatMsgPanel::SetPersonalStatus(const WideText& image, DWORD colour, const WideText& text,
                                      const WideText& accessibleText, SIZE imageSize) {
    auto* label = personalStatusLabel ? static_cast<DuiLib::CLabelUI*>(personalStatusLabel->GetInterface(L"Label"))
                                      : nullptr;
    if (!label) return;
    label->SetTextColor(colour);
    label->SetText(text.c_str());
    label->SetBkImage(image.c_str());
    if (DuiLib::CAccProxy* proxy = label->GetAccProxyObject()) {
        proxy->SetAccPrefixName(LoadResString(33103).c_str());
        proxy->SetAccDisplayName(accessibleText.c_str());
    }
    RECT padding = label->GetTextPadding();
    padding.left = imageSize.cx + 8 > 16 ? imageSize.cx + 8 : 16;
    label->SetTextPadding(padding);
    if (text.IsEmpty()) {
        label->SetFixedWidth(imageSize.cx);
    } else {
        const int measured = NeededTextWidth(label) - padding.left - padding.right;
        label->SetFixedWidth(measured + padding.right + imageSize.cx + padding.left);
    }
    LayoutSessionName();
}

void CChatMsgPanel::ShowMembersButton(bool shown) {
    if (!membersButton) return;
    membersButton->SetVisible(shown);
    UpdateHeaderSeparators();
}

void CChatMsgPanel::UpdateHeaderSeparators() {
    if (!starSeparator || !membersSeparator || !meetOptionSeparator || !starCheckBox || !membersButton ||
        !phoneButton || !meetButton || !meetOptionButton)
        return;
    const bool star = ShownNatively(starCheckBox), members = ShownNatively(membersButton);
    const bool phone = ShownNatively(phoneButton), meet = ShownNatively(meetButton);
    starSeparator->SetVisible(star && (members || phone || meet));
    membersSeparator->SetVisible(members && (phone || meet));
    meetOptionSeparator->SetVisible(ShownNatively(meetOptionButton) && phone);
}

void CChatMsgPanel::SelectBarItem(DuiLib::CControlUI* control) {
    DuiLib::CControlUI* bar = IsItemOf(optionsBar, control) ? optionsBar : IsItemOf(actionBar, control) ? actionBar : nullptr;
    if (!bar) return;
    bar->SetFocus();
    auto* option = static_cast<DuiLib::COptionUI*>(control->GetInterface(L"Option"));
    if (option && !option->IsSelected()) option->Selected(true);
}

void CChatMsgPanel::UpdateDockButtonForSelection(DuiLib::CControlUI* control) {
    if (!optionsBar || !dockButton || !meetOptionButton || !infoButton || !phoneButton || !sessionNameButton ||
        !starCheckBox)
        return;
    // The name has a row of its own beside the bar; selecting it counts as
    // selecting a bar item.
    if (control != sessionNameButton && !IsItemOf(optionsBar, control)) return;
    HeaderBarItem item = HeaderBarItem::Other;
    if (control == infoButton) item = HeaderBarItem::Info;
    else if (control == dockButton) item = HeaderBarItem::Dock;
    else if (control == sessionNameButton) item = HeaderBarItem::SessionName;
    else if (control == phoneButton) item = HeaderBarItem::Phone;
    else if (control == meetOptionButton) item = HeaderBarItem::MeetOption;
    else if (control == meetButton) item = HeaderBarItem::Meet;
    else if (control == starCheckBox) item = HeaderBarItem::Star;
    HeaderBarState state;
    state.nameEnabled = sessionNameButton->IsEnabled();
    state.phoneVisible = ShownNatively(phoneButton);
    state.meetOptionVisible = ShownNatively(meetOptionButton);
    state.infoVisible = ShownNatively(infoButton);
    dockButton->SetVisible(DockShownForSelection(item, state));
}

void CChatMsgPanel::SetOptionsBarAccessibleName(const WideText& name) {
    DuiLib::CAccProxy* proxy = optionsBar ? optionsBar->GetAccProxyObject() : nullptr;
    if (!proxy) return;
    WideText text = name;
    text += L" ";
    text += LoadResString(15420);
    proxy->SetAccDisplayName(text.c_str());
}

void CChatMsgPanel::SetActionBarAccessibleName() {
    if (DuiLib::CAccProxy* proxy = actionBar ? actionBar->GetAccProxyObject() : nullptr)
        proxy->SetAccDisplayName(LoadResString(15421).c_str());
}

void CChatMsgPanel::HideInfoPanel() {
    DuiLib::CControlUI* info = FindInfoPanelView();
    if (!info || !info->IsVisible()) return;
    info->SetVisible(false);
    SyncInfoButton();
}
