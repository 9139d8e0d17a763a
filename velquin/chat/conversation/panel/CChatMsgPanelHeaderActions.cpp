// What the header's and the toolbar's buttons start: meetings, screenshots, uploads, the star and the info side panel.
#include "chat/conversation/panel/CChatMsgPanel.h"

#include <set>

#include "CHighDpi.h"
#include "bases/CPTUIControllerBase.h"
#include "chat/conversation/info/CChatMsgInfoPanel.h"
#include "chat/conversation/info/CChatMsgInfoRows.h"
#include "chat/conversation/panel/PanelMenus.h"
#include "chat/page/CChatMsgController.h"
#include "chat/services/CChatSessionService.h"
#include "container/CHVWndContainer.h"
#include "host/IQumoMessenger.h"
#include "menu/CSafeDrawMenu.h"
#include "menus/CMeetingOptionDataModel.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

namespace {

constexpr int32_t kInfoPanelChild = 10017;
constexpr int kMembersSection = 4;
// The row of the conversation's layout that takes the info side panel, and
// the panel's width (logical pixels).
constexpr wchar_t kInfoPanelRow[] = L"chat_msg_panel_with_info";
constexpr int kInfoPanelWidth = 300;

bool MeetingRuns(int state) { return state == 1 || state == 2; }

// The panels whose meeting state was stored at least once (forgotten at
// the panel's release, see ForgetMeetingState).
std::set<const CChatMsgPanel*>& PanelsWithMeetingState() {
    static std::set<const CChatMsgPanel*> panels;
    return panels;
}

// A running meeting gets the conversation's members; otherwise one starts.
void StartOrJoinMeeting(CChatMsgPanel* panel, bool withVideo) {
    if (MeetingRuns(panel->meetingState[0]))
        panel->InviteMembersToMeeting();
    else if (withVideo)
        panel->StartMeetingWithVideo();
    else
        panel->StartMeetingWithoutVideo();
}

// Opens `menu` at a client point of the panel's window (logical pixels),
// owned by that window and reporting to `sink`.
void OpenMenuAt(CSafeDrawMenu* menu, HWND window, POINT point, IDrawMenuSink* sink) {
    if (!menu || !::IsWindow(window)) return;
    DuiLib::CHighDpi::ClientToScreenHdpi(window, &point, nullptr);
    menu->sink = sink;
    menu->Show(window, point, false, false, 0, false, false, nullptr);
}

// The info side panel is filled once per conversation, the first time it
// is shown.
void LoadInfoContentOnce(CChatMsgPanel* panel) {
    if (CChatMsgController* controller = panel->GetMsgController()) controller->EnsureInfoContentLoaded();
}

// The keyboard goes to the info panel's list, where its rows take the arrows.
// The panel's own list: with several conversations open, the window holds
// one list of that name per panel.
void FocusInfoList(DuiLib::CControlUI* info) {
    auto* panel = dynamic_cast<CChatMsgInfoPanel*>(info);
    if (DuiLib::CListUI* list = panel ? panel->GetList() : nullptr) list->SetFocus();
}

// The info side panel is made the first time its conversation asks for it
// (a conversation laid out, a button pressed), hidden, beside the
// conversation column: conversations that are only opened never build one.
DuiLib::CControlUI* PlaceInfoPanel(CChatMsgPanel& panel) {
    auto* controller = dynamic_cast<CChatMsgController*>(panel.GetController());
    auto* row = dynamic_cast<DuiLib::CContainerUI*>(panel.FindSubControl(kInfoPanelRow));
    DuiLib::CControlUI* view = controller && row ? controller->CreateControlEx(L"ChatPanelMsginfo") : nullptr;
    if (!view || view->GetParent()) return view;
    view->SetFixedWidth(kInfoPanelWidth);
    view->SetVisible(false);
    row->Add(view);
    return view;
}

}  // namespace

void CChatMsgPanel::ShowUploadMenu(DuiLib::CControlUI* anchor, const WideText& threadId) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    if (!messenger) return;
    uploadThreadId = threadId;
    std::vector<int32_t> kinds;
    messenger->GetCloudStorageKinds(kinds);
    if (kinds.empty() || IsNewChatMode()) {
        UploadFromComputer();
        return;
    }
    CSafeDrawMenu* menu = GetUploadMenu();
    if (!menu || menu->IsVisible()) return;
    const int height = FillUploadMenu(menu, kinds);
    if (!anchor) return;
    const RECT at = ToLogicalRect(anchor, anchor->GetPos());
    OpenMenuAt(menu, GetPaintWindow(), POINT{at.left - 10, at.top - height}, this);
}

void CChatMsgPanel::ShowMeetingOptionsMenu() {
    CSafeDrawMenu* menu = GetMeetOptionsMenu();
    if (!menu || !meetOptionButton || menu->IsVisible()) return;
    const RECT at = ToLogicalRect(meetOptionButton, meetOptionButton->GetPos());
    if (CMeetingOptionDataModel* options = GetDataModel3()) {
        const bool withVideo = options->GetStartWithVideo() != 0;
        menu->SetItemIcon(91, withVideo ? L"g_checkbox_checked.svg" : L"g_checkbox_unchecked.svg", 0, 0);
        menu->SetItemChecked(91, withVideo);
    }
    OpenMenuAt(menu, GetPaintWindow(), POINT{at.left - 9, at.bottom - 5}, this);
}

void CChatMsgPanel::ShowScreenshotOptionsMenu() {
    CSafeDrawMenu* menu = GetScreenshotOptionsMenu();
    if (!menu || !screenshotOptionButton || menu->IsVisible()) return;
    const RECT at = ToLogicalRect(screenshotOptionButton, screenshotOptionButton->GetPos());
    OpenMenuAt(menu, GetPaintWindow(), POINT{at.left - 9, at.bottom - 5}, this);
}

void CChatMsgPanel::StartMeeting(int withVideoDefault) {
    videoFlag = withVideoDefault;
    if (sessionKind == 1) {
        CHVWndContainer& container = CHVWndContainer::GetInstance();
        container.HideGroupMeetingConfirm(nullptr);
        container.ShowGroupMeetingConfirm(GetPaintWindow(), static_cast<IGroupMeetingConfirmSink*>(this),
                                          0, withVideoDefault ? 1 : 0);
        return;
    }
    StartOrJoinMeeting(this, withVideoDefault != 0);
}

void CChatMsgPanel::StartMeetingWithVideo() {
    CChatSessionService* service = GetChatSessionService();
    if (sessionId.IsEmpty() || !service) return;
    if (service->StartMeetingFromSession(sessionId) == 0) UpdateMeetingState(1, meetingState[1], meetingState[2]);
}

void CChatMsgPanel::StartMeetingWithoutVideo() {
    videoFlag = 0;
    CChatSessionService* service = GetChatSessionService();
    if (sessionId.IsEmpty() || !service) return;
    if (service->StartMeetingFromSessionB(sessionId) == 0) UpdateMeetingState(1, meetingState[1], meetingState[2]);
}

void CChatMsgPanel::InviteMembersToMeeting() {
    CChatSessionService* service = GetChatSessionService();
    if (sessionId.IsEmpty() || !service) return;
    std::vector<WideText> invitees;
    if (service->GetGroupById(sessionId))
        invitees.push_back(sessionId);
    else
        service->CollectSessionMembers(sessionId, invitees, WideText(), 0);
    if (!invitees.empty()) service->InviteToMeeting(invitees);
}

void ForgetMeetingState(const CChatMsgPanel* panel) { PanelsWithMeetingState().erase(panel); }

int CChatMsgPanel::UpdateMeetingState(int state, int a, int b) {
    if (!GetChatSessionService()) return 0;
    const bool stored = PanelsWithMeetingState().count(this) != 0;
    if (state == -1 && a == meetingState[1] && b == meetingState[2] && stored) return 0;
    meetingState[0] = state;
    meetingState[1] = a;
    meetingState[2] = b;
    PanelsWithMeetingState().insert(this);
    UpdateMeetButton();
    UpdateMeetOptionButton(state);
    return 1;
}

void CChatMsgPanel::UpdateMeetButtonAccessibility(int state) {
    DuiLib::CAccProxy* proxy = meetButton ? meetButton->GetAccProxyObject() : nullptr;
    if (!proxy) return;
    proxy->SetAccDisplayName(LoadResString(MeetingRuns(state) ? 6008 : 6164).c_str());
    meetButton->SetText(L"");
}

void CChatMsgPanel::UpdateMeetOptionButton(int state) {
    if (!meetOptionButton || !meetButton || !meetButton->IsNativeVisible()) return;
    meetOptionButton->SetVisible(!MeetingRuns(state));
}

void CChatMsgPanel::ToggleStar() {
    CChatSessionService* service = GetChatSessionService();
    if (!service || sessionId.IsEmpty()) return;
    if (service->IsSessionOptionEnabled(sessionId))
        service->DisableSessionOption(sessionId, 0);
    else
        service->EnableSessionOption(sessionId);
}

DuiLib::CControlUI* CChatMsgPanel::FindInfoPanelView() {
    CPTUIControllerBase* controller = GetController();
    CPTUIControllerBase* info = controller ? controller->FindChild(kInfoPanelChild) : nullptr;
    auto* view = info ? static_cast<DuiLib::CControlUI*>(info->GetView()) : nullptr;
    return view ? view : PlaceInfoPanel(*this);
}

void CChatMsgPanel::ToggleMembersSection() {
    auto* info = dynamic_cast<CChatMsgInfoPanel*>(FindInfoPanelView());
    if (!info) return;
    const bool wasHidden = !info->IsVisible();
    int index = -1;
    CChatMsgInfoClassifiedTagItem* header = info->FindClassifiedTagItem(kMembersSection, index);
    if (wasHidden || (header && header->IsCollapsed()))
        info->ShowMembersSection();
    else
        info->SetVisible(false);
    if (wasHidden && info->IsVisible()) {
        infoPanelByUser = true;
        NotifyNarrowPanel();
    }
    SyncInfoButton();
}

void CChatMsgPanel::ToggleInfoPanel(bool keyboard) {
    DuiLib::CControlUI* info = FindInfoPanelView();
    if (!info) return;
    if (info->IsVisible()) {
        info->SetVisible(false);
        infoPanelByUser = false;
        SelectBarItem(infoButton);
    } else {
        if (!keyboard && !CanShowInfoPanel()) return;
        LoadInfoContentOnce(this);
        // Shown again by the width after the user opened it, it stays theirs.
        infoPanelByUser = infoPanelByUser || keyboard;
        info->SetVisible(true);
        if (::GetForegroundWindow() == GetPaintWindow()) FocusInfoList(info);
        if (keyboard) NotifyNarrowPanel();
    }
    if (infoButton) infoButton->SetVisible(!info->IsVisible());
    SyncInfoButton();
}

void CChatMsgPanel::OnAcceptGroupMeeting(int /*withVideo*/) {
    StartOrJoinMeeting(this, videoFlag != 0);
    CHVWndContainer::GetInstance().HideGroupMeetingConfirm(static_cast<IGroupMeetingConfirmSink*>(this));
}

void CChatMsgPanel::OnDeclineGroupMeeting() {
    CHVWndContainer::GetInstance().HideGroupMeetingConfirm(static_cast<IGroupMeetingConfirmSink*>(this));
}

void CChatMsgPanel::StartPanelScreenCapture() {
    CHVWndContainer::GetInstance().StartScreenCapture(static_cast<IScreenCaptureSink*>(this));
}

void CChatMsgPanel::MinimizeForCapture() {
    HWND window = GetPaintWindow();
    if (::IsWindow(window) && !::IsIconic(window)) ::SendMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void CChatMsgPanel::RestoreAfterCapture() {
    HWND window = GetPaintWindow();
    if (!::IsWindow(window)) return;
    ::SendMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    ForceForegroundWindow(window, true);
}

void CChatMsgPanel::OnScreenCaptureDone(HBITMAP bitmap, const WideText& path) {
    if (CChatMsgController* controller = GetMsgController()) controller->RestoreLayeredStyle();
    CSafeDrawMenu* options = GetScreenshotOptionsMenu();
    if (options && options->IsItemChecked(51) && !bitmap && captureMinimizedFlag) RestoreAfterCapture();
    if (composeBox) {
        // The clipboard gets its own copy (a DIB): the bitmap stays ours.
        if (bitmap && ::OpenClipboard(GetPaintWindow())) CopyBitmapToClipboard(bitmap);
        PlaceCapturedImage(bitmap, path);
    }
    // PlaceCapturedImage borrows the bitmap; the sink owns it.
    if (bitmap) ::DeleteObject(bitmap);
}

CChatMsgPanel::WideText CChatMsgPanel::GetCaptureFolder() {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    return messenger ? messenger->GetSessionDataFolder(sessionId) : WideText();
}
