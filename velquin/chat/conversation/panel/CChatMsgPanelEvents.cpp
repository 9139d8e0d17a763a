// The notifications and events of the panel's controls.
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/messages/CLinkActionItem.h"

#include <memory>

#include "bases/CPTUIEventHandlerBase.h"
#include "chat/conversation/panel/EmojiPromptClicks.h"
#include "chat/page/CChatMsgController.h"
#include "chat/popups/CSourceCodeEditMgr.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/CChatDataManager.h"
#include "container/CHVWndContainer.h"
#include "controls/CBuddySelectBoxUI.h"
#include "host/IHVPTAppAPI.h"
#include "managers/ptui_sipcall_plugin_manager.h"
#include "menus/CMeetingOptionDataModel.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

namespace {

using Notify = DuiLib::TNotifyUI;

const UINT kEventKeyDown = 3;
const UINT kEventMouseLeave = 10;
const UINT kEventMouseEnter = 11;

DuiLib::CRichEditUI* RecipientEdit(CChatMsgPanel& panel) {
    return panel.recipientBox ? panel.recipientBox->GetInput() : nullptr;
}

void OpenChannelEditor(CChatMsgPanel& panel, DuiLib::CControlUI* over) {
    DuiLib::CPaintManagerUI* manager = over ? over->GetManager() : nullptr;
    if (!manager || !panel.CanEditChannel()) return;
    CHVWndContainer::GetInstance().ShowEditChannelWindow(manager->GetPaintWindow(), panel.GetSessionId());
}

void StartMeetingWithDefault(CChatMsgPanel& panel) {
    CMeetingOptionDataModel* options = GetDataModel3();
    panel.StartMeeting(options ? options->GetStartWithVideo() : 0);
}

void CallPeerPhone(CChatMsgPanel& panel) {
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    if (!panel.peerPhoneNumber.IsEmpty() && sip) sip->CallNumber(panel.peerPhoneNumber.c_str());
}

void PostToPanel(CChatMsgPanel& panel, const wchar_t* type) {
    if (DuiLib::CPaintManagerUI* manager = panel.GetManager()) manager->SendNotify(&panel, type, 0, 0, true);
}

void OpenCodeSnippetEditor(CChatMsgPanel& panel) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    const CChatMsgPanel::WideText none;
    if (CSourceCodeEditMgr::LoadEditorLibrary())
        container.ShowCodeSnippetEditor(panel.GetPaintWindow(), 1, panel.GetSessionId(), none, none, none, none,
                                        none);
    else
        container.ShowCodeSnippetDownload(panel.GetPaintWindow(), none, none, panel.GetSessionId());
}

void JumpToLatest(CChatMsgPanel& panel) {
    panel.hintFlags[CChatMsgPanel::kHintAboveView] = 0;
    panel.PrepareListForJump();
    panel.ScrollNewestIntoView();
    panel.UpdateUnreadJumpButton(true);
}

void JumpToFirstUnread(CChatMsgPanel& panel) {
    panel.hintFlags[CChatMsgPanel::kHintAboveView] = 0;
    panel.PrepareListForJump();
    panel.RequestScrollToNewMessageHint(false);
    panel.UpdateUnreadJumpButton(true);
}

struct ClickRow {
    const wchar_t* sender;
    bool selectsBarItem;
    void (*action)(CChatMsgPanel&, Notify&);
};

// What a click on each of the panel's buttons does; most first become the
// selected item of their tab bar. "cancel_add_to_chat" is handled apart: it
// may destroy the panel.
const ClickRow kClicks[] = {
    {L"btn_upload", true, [](CChatMsgPanel& p, Notify& n) { p.ShowUploadMenu(n.pSender, CChatMsgPanel::WideText()); }},
    {L"btn_meet", true, [](CChatMsgPanel& p, Notify&) { StartMeetingWithDefault(p); }},
    {L"btn_phone", true, [](CChatMsgPanel& p, Notify&) { CallPeerPhone(p); }},
    {L"btn_meet_option", true, [](CChatMsgPanel& p, Notify&) { p.ShowMeetingOptionsMenu(); }},
    {L"btn_screen_shot_option", true, [](CChatMsgPanel& p, Notify&) { p.ShowScreenshotOptionsMenu(); }},
    {L"btn_screen_shot", true, [](CChatMsgPanel& p, Notify&) { PostToPanel(p, L"asyncop_startcapturewindow"); }},
    {L"btn_code_snippet", true, [](CChatMsgPanel& p, Notify&) { OpenCodeSnippetEditor(p); }},
    {L"btn_unread_msg_down", true, [](CChatMsgPanel& p, Notify&) { p.OnDownButton(); }},
    {L"btn_unread_msg_up", true, [](CChatMsgPanel& p, Notify&) { p.OnUpButton(); }},
    {L"btn_mark_as_unread", false,
     [](CChatMsgPanel& p, Notify&) {
         p.PrepareListForJump();
         p.JumpToFirstMarkedUnread();
     }},
    {L"btn_jump_to_recent_msgs", false,
     [](CChatMsgPanel& p, Notify&) {
         p.PrepareListForJump();
         p.InvalidateMessageList(true);
     }},
    {L"btn_jump_to_latest", false, [](CChatMsgPanel& p, Notify&) { JumpToLatest(p); }},
    {L"btn_jump_to_first_unread", false, [](CChatMsgPanel& p, Notify&) { JumpToFirstUnread(p); }},
    {L"btn_one_chat_new_screen", false, [](CChatMsgPanel& p, Notify&) { p.SendWave(); }},
    {L"btn_session_group_members", true, [](CChatMsgPanel& p, Notify&) { p.ToggleMembersSection(); }},
    {L"btn_session_group_info", true, [](CChatMsgPanel& p, Notify& n) { p.ToggleInfoPanel(n.wParam != 1); }},
    {L"btn_dock_in_out", true, [](CChatMsgPanel& p, Notify&) { PostToPanel(p, L"asyncop_dock_in_out"); }},
    {L"btn_download_emoji_from_msgpanel", false, [](CChatMsgPanel& p, Notify&) { DownloadEmojiFromPrompt(p); }},
    {L"btn_cancel_download_emoji_from_msgpanel", false, [](CChatMsgPanel& p, Notify&) { DismissEmojiPrompt(p); }},
    {L"btn_sendemoji", true, [](CChatMsgPanel&, Notify&) {}},
    {L"chkbox_star", true, [](CChatMsgPanel& p, Notify&) { p.ToggleStar(); }},
    {L"btn_session_group_name", true, [](CChatMsgPanel& p, Notify& n) { OpenChannelEditor(p, n.pSender); }},
};

void OnFakeInputLink(CChatMsgPanel& panel, Notify& msg) {
    auto* edit = dynamic_cast<DuiLib::CRichEditUI*>(msg.pSender);
    if (!edit) return;
    const CChatMsgPanel::WideText link(edit->GetLinkAddress());
    if (link == LoadResString(6012)) {
        if (IHVPTAppAPI* app = GetHostAppAPI()) app->ShowSettingsWindow(panel.GetPaintWindow(), 13, 0);
    } else if (link == LoadResString(33122)) {
        if (CChatSessionService* service = GetChatSessionService()) service->AddContactFromSession(panel.GetSessionId());
    }
}

void OnRecipientEditFocus(CChatMsgPanel& panel, bool gained) {
    DuiLib::CRichEditUI* edit = RecipientEdit(panel);
    if (gained) {
        edit->SetTextColor(0xFF333333);
        return;
    }
    // A typed name that was never picked stays marked red.
    panel.recipientInvalid = !panel.recipientBox->GetInputText().IsEmpty();
    if (panel.recipientInvalid) edit->SetTextColor(0xFFFF0000);
    panel.UpdateActionBarButtons();
}

// The compose area was dragged to a new height: the panel and the stored
// setting follow (saved once the drag settles).
void OnInputAreaDragged(CChatMsgPanel& panel) {
    panel.minInputHeight = panel.wholeInput->GetFixedHeight();
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (!chat) return;
    chat->pendingEditBoxHeight = panel.minInputHeight;
    KillTimerOf(chat->editBoxTimer);
    SetTimerOn(chat->editBoxTimer, 500, chat);
}

void OnRequestedSize(CChatMsgPanel& panel, Notify& msg) {
    const auto* request = reinterpret_cast<const REQRESIZE*>(msg.lParam);
    if (!request) return;
    msg.pSender->SetFixedHeight(request->rc.bottom - request->rc.top);
    if (msg.pSender == panel.emojiDownloadText) panel.LayoutEmojiDownloadPrompt();
}

bool OnClick(CChatMsgPanel& panel, Notify& msg) {
    if (msg.pSender == panel.cancelNewChatButton) {
        // Cancelling the new chat may destroy this panel inside the call.
        std::weak_ptr<int> alive = panel.GetLifeToken();
        if (IPTUIChatManager* chat = GetChatUIManager()) chat->CloseNewChat();
        if (!alive.expired()) msg.pSender = nullptr;
        return false;
    }
    const DuiLib::CDuiString name = msg.pSender->GetName();
    for (const ClickRow& row : kClicks) {
        if (name != row.sender) continue;
        if (row.selectsBarItem) panel.SelectBarItem(msg.pSender);
        row.action(panel, msg);
        break;
    }
    return true;
}

}  // namespace

bool CChatMsgPanel::OnNotify(void* param) {
    auto* msg = static_cast<Notify*>(param);
    if (!paintManager || !msg || !msg->pSender || !GetChatSessionService()) return true;
    const DuiLib::CDuiString& type = msg->sType;
    DuiLib::CControlUI* sender = msg->pSender;
    DuiLib::CRichEditUI* recipientEdit = RecipientEdit(*this);
    if (type == DUI_MSGTYPE_CLICK) return OnClick(*this, *msg);
    if (type == L"return") {
        if (sender == composeBox) {
            SendComposedMessage();
        } else if (sender == recipientEdit && recipientBox->GetInputText().IsEmpty() &&
                   !recipientBox->Elements().empty()) {
            if (composeBox) composeBox->SetFocus();
        }
    } else if (type == L"link") {
        if (sender == fakeInputLink) OnFakeInputLink(*this, *msg);
    } else if (type == DUI_MSGTYPE_TEXTCHANGED) {
        if (sender == composeBox) OnComposeTextChanged();
    } else if (type == DUI_MSGTYPE_VALUECHANGED) {
        if (sender == recipientBox) UpdateActionBarButtons();
    } else if (type == DUI_MSGTYPE_SELECTCHANGED) {
        UpdateDockButtonForSelection(sender);
    } else if (type == DUI_MSGTYPE_SETFOCUS || type == DUI_MSGTYPE_KILLFOCUS) {
        const bool gained = type == DUI_MSGTYPE_SETFOCUS;
        if (sender == recipientEdit) {
            OnRecipientEditFocus(*this, gained);
        } else if (sender == optionsBar) {
            if (!gained) {
                if (dockButton) dockButton->SetVisible(false);
            } else if (auto* bar = dynamic_cast<DuiLib::CContainerUI*>(optionsBar)) {
                for (int i = 0; i < bar->GetCount(); ++i) {
                    auto* item = dynamic_cast<DuiLib::COptionUI*>(bar->GetItemAt(i));
                    if (item && item->IsSelected()) UpdateDockButtonForSelection(item);
                }
            }
        } else if (sender == sessionNameButton && gained) {
            // The name has a row of its own beside the bar, so it is never the
            // bar's selected item: taking the focus stands for that.
            UpdateDockButtonForSelection(sessionNameButton);
        }
    } else if (type == DUI_MSGTYPE_TIMER) {
        OnPanelTimerNotify(*msg);
    } else if (type.Find(L"asyncop_") == 0) {
        // Only the panel's own requests: a control's would act on a stranger's behalf.
        CChatMsgController* controller = GetMsgController();
        if (sender == this && controller) controller->OnAsyncOperation(WideText(type.GetData()), msg->wParam,
                                                                      msg->lParam != 0);
    } else if (type == L"richeditreqsize") {
        OnRequestedSize(*this, *msg);
    } else if (type == L"sep_area_drag") {
        if (sender == wholeInput) OnInputAreaDragged(*this);
    }
    return true;
}

void CChatMsgPanel::OnLinkActionClicked(CLinkActionItem* item) {
    CPTUIEventHandlerBase* handler = GetEventHandler();
    if (!handler) return;
    BOOL handled = FALSE;
    handler->OnViewEvent(5, 0, reinterpret_cast<INT_PTR>(static_cast<DuiLib::CControlUI*>(item)), &handled);
}

bool CChatMsgPanel::OnSessionNameKey(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    if (!event || event->Type != kEventKeyDown || !sessionNameButton) return true;
    const UINT key = DuiLib::EventKey(*event);
    if ((key == VK_SPACE || key == VK_RETURN) && sessionNameButton->IsFocused())
        OpenChannelEditor(*this, sessionNameButton);
    return true;
}

bool CChatMsgPanel::OnHeaderHover(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    if (!event || (event->Type != kEventMouseEnter && event->Type != kEventMouseLeave)) return true;
    const bool entered = event->Type == kEventMouseEnter;
    // Leaving one of the header's controls for another stays over the header.
    const RECT header = sessionHeader ? sessionHeader->GetPos() : RECT{0, 0, 0, 0};
    if (dockButton) dockButton->SetVisible(entered || ::PtInRect(&header, event->ptMouse));
    if (event->pSender && event->pSender == sessionNameButton)
        sessionNameButton->SetBkColor(entered && CanEditChannel() ? 0xFFF2F2F7 : 0);
    return true;
}

bool CChatMsgPanel::OnSessionNameFit(void* /*param*/) {
    LayoutSessionName();
    FitSessionNameTooltip();
    return false;
}

bool CChatMsgPanel::CanEditChannel() {
    CChatSessionService* service = GetChatSessionService();
    if (!service || service->IsSpecialGroup(sessionId)) return false;
    return service->CanManageGroup(sessionId) || service->AmIGroupOwner(sessionId);
}

bool CChatMsgPanel::OnActionBarSized(void* /*param*/) {
    DuiLib::CControlUI* const labelled[] = {screenshotButton, uploadButton, codeSnippetButton};
    const int labels[] = {10541, 10543, 10902};
    if (!IsVisible() || !actionBar || !screenshotButton || !screenshotOptionButton || !uploadButton ||
        !codeSnippetButton || !emojiButton)
        return false;
    const RECT bar = actionBar->GetPos();
    const int width = bar.right - bar.left;
    if (actionBarValue) {
        if (width < actionBarValue) return true;
        actionBarValue = 0;
        for (int i = 0; i < 3; ++i) {
            labelled[i]->SetText(LoadResString(labels[i]).c_str());
            labelled[i]->SetAttribute(L"autocalcwidth", L"true");
            labelled[i]->SetToolTip(L"");
        }
        return true;
    }
    int total = 0;
    for (DuiLib::CControlUI* button : {screenshotButton, screenshotOptionButton, uploadButton, codeSnippetButton,
                                       emojiButton}) {
        if (!button->IsVisible()) continue;
        // A button sized to its label has no fixed width: its laid-out one counts.
        const RECT padding = button->GetPadding();
        const RECT pos = button->GetPos();
        const int fixed = button->GetFixedWidth();
        total += (fixed ? fixed : pos.right - pos.left) + padding.left + padding.right;
    }
    if (width <= 0 || width >= total) return true;
    for (int i = 0; i < 3; ++i) {
        labelled[i]->SetText(L"");
        labelled[i]->SetAttribute(L"autocalcwidth", L"false");
        labelled[i]->SetFixedWidth(24);
        labelled[i]->SetToolTip(LoadResString(labels[i]).c_str());
    }
    actionBarValue = total;
    return true;
}

bool CChatMsgPanel::OnEncryptionIconHover(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    if (!event || !encryptionIcon || event->pSender != encryptionIcon) return true;
    if (event->Type == kEventMouseEnter)
        CHVWndContainer::GetInstance().ShowTooltip(encryptionIcon, encryptionText, 180, 0, 0, WideText(), 0);
    else if (event->Type == kEventMouseLeave)
        CHVWndContainer::GetInstance().CloseTooltip();
    return true;
}

bool CChatMsgPanel::OnWelcomeAreaSized(void* /*param*/) {
    if (!welcomeText || !welcomeArea) return true;
    const RECT area = welcomeArea->GetPos();
    welcomeText->SetFixedHeight(welcomeText->GetFitContentSize(area.right - area.left).cy);
    return true;
}
