// The panel's controls: found by name once, their delegates hooked and unhooked, and what the panel holds released
// before it goes.
#include "chat/conversation/panel/CChatMsgPanel.h"

#include <new>

#include "chat/conversation/panel/PanelKeyFilter.h"
#include "chat/page/CChatMsgController.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CSessionEditInputHandler.h"
#include "container/CHVWndContainer.h"
#include "controls/CBuddyOrGroupSelectHandler.h"
#include "controls/CBuddySelectBoxUI.h"
#include "list/CListUIEx.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

namespace {

using Handler = bool (CChatMsgPanel::*)(void*);

enum class Source { kNotify, kEvent, kSize };

// Where a hooked control is, beyond its own name.
enum class Part { kSelf, kInnerEdit, kScrollBar };

struct Hook {
    const wchar_t* name;  // null: the panel itself
    Part part;
    Source source;
    Handler handler;
};

// Every delegate the panel keeps on its controls; hooking and unhooking walk
// the same rows, so nothing hooked is ever left behind.
const Hook kHooks[] = {
    {L"add_to_chat_box", Part::kSelf, Source::kNotify, &CChatMsgPanel::OnNotify},
    {L"add_to_chat_box", Part::kInnerEdit, Source::kNotify, &CChatMsgPanel::OnNotify},
    {L"cancel_add_to_chat", Part::kSelf, Source::kNotify, &CChatMsgPanel::OnNotify},
    {L"chkbox_star", Part::kSelf, Source::kNotify, &CChatMsgPanel::OnNotify},
    {L"btn_session_group_members", Part::kSelf, Source::kNotify, &CChatMsgPanel::OnNotify},
    {L"btn_dock_in_out", Part::kSelf, Source::kNotify, &CChatMsgPanel::OnNotify},
    {L"btn_session_group_info", Part::kSelf, Source::kNotify, &CChatMsgPanel::OnNotify},
    {L"chat_msg_panel_whole_input", Part::kSelf, Source::kNotify, &CChatMsgPanel::OnNotify},
    {L"chat_msg_panel_action_bar", Part::kSelf, Source::kNotify, &CChatMsgPanel::OnNotify},
    {L"btn_meet", Part::kSelf, Source::kNotify, &CChatMsgPanel::OnNotify},
    {L"btn_meet_option", Part::kSelf, Source::kNotify, &CChatMsgPanel::OnNotify},
    {L"btn_screen_shot", Part::kSelf, Source::kNotify, &CChatMsgPanel::OnNotify},
    {L"btn_screen_shot_option", Part::kSelf, Source::kNotify, &CChatMsgPanel::OnNotify},
    {L"btn_upload", Part::kSelf, Source::kNotify, &CChatMsgPanel::OnNotify},
    {L"btn_code_snippet", Part::kSelf, Source::kNotify, &CChatMsgPanel::OnNotify},
    {L"btn_sendemoji", Part::kSelf, Source::kNotify, &CChatMsgPanel::OnNotify},
    {L"btn_mark_as_unread", Part::kSelf, Source::kNotify, &CChatMsgPanel::OnNotify},
    {L"btn_unread_msg_up", Part::kSelf, Source::kNotify, &CChatMsgPanel::OnNotify},
    {L"btn_unread_msg_down", Part::kSelf, Source::kNotify, &CChatMsgPanel::OnNotify},
    {L"btn_jump_to_recent_msgs", Part::kSelf, Source::kNotify, &CChatMsgPanel::OnNotify},
    {L"btn_jump_to_first_unread", Part::kSelf, Source::kNotify, &CChatMsgPanel::OnNotify},
    {L"btn_jump_to_latest", Part::kSelf, Source::kNotify, &CChatMsgPanel::OnNotify},
    {L"chat_msg_panel_input", Part::kSelf, Source::kNotify, &CChatMsgPanel::OnNotify},
    {L"fake_edit_input_link_text", Part::kSelf, Source::kNotify, &CChatMsgPanel::OnNotify},
    {L"btn_one_chat_new_screen", Part::kSelf, Source::kNotify, &CChatMsgPanel::OnNotify},
    {L"lb_emoji_download_tip", Part::kSelf, Source::kNotify, &CChatMsgPanel::OnNotify},
    {L"btn_download_emoji_from_msgpanel", Part::kSelf, Source::kNotify, &CChatMsgPanel::OnNotify},
    {L"btn_cancel_download_emoji_from_msgpanel", Part::kSelf, Source::kNotify, &CChatMsgPanel::OnNotify},
    {L"btn_phone", Part::kSelf, Source::kNotify, &CChatMsgPanel::OnNotify},
    {L"chat_options_bar", Part::kSelf, Source::kNotify, &CChatMsgPanel::OnNotify},
    {L"btn_session_group_name", Part::kSelf, Source::kNotify, &CChatMsgPanel::OnNotify},
    {nullptr, Part::kSelf, Source::kNotify, &CChatMsgPanel::OnNotify},
    {L"layout_session_group_header", Part::kSelf, Source::kEvent, &CChatMsgPanel::OnHeaderHover},
    {L"btn_session_group_name", Part::kSelf, Source::kSize, &CChatMsgPanel::OnSessionNameFit},
    {L"layout_session_group_name", Part::kSelf, Source::kSize, &CChatMsgPanel::OnSessionNameFit},
    {L"btn_session_group_name", Part::kSelf, Source::kEvent, &CChatMsgPanel::OnSessionNameKey},
    // Virtual members: the delegate calls through the table, so a derived
    // panel's override hears these.
    {L"chat_msg_panel_msg_list", Part::kSelf, Source::kSize, &CChatMsgPanel::NotifyHostOfListEvent},
    {L"chat_msg_panel_msg_list", Part::kSelf, Source::kNotify, &CChatMsgPanel::OnMessageListNotify},
    {L"chat_msg_panel_msg_list", Part::kScrollBar, Source::kNotify, &CChatMsgPanel::OnMessageListNotify},
    {L"chat_msg_panel_encryption_icon", Part::kSelf, Source::kEvent, &CChatMsgPanel::OnEncryptionIconHover},
    {L"chat_msg_panel_action_bar", Part::kSelf, Source::kSize, &CChatMsgPanel::OnActionBarSized},
    {L"btn_unread_msg_up", Part::kSelf, Source::kEvent, &CChatMsgPanel::OnUpButtonKey},
    {L"btn_unread_msg_down", Part::kSelf, Source::kEvent, &CChatMsgPanel::OnDownButtonKey},
    {L"btn_jump_to_recent_msgs", Part::kSelf, Source::kEvent, &CChatMsgPanel::OnRecentButtonKey},
    {L"btn_jump_to_first_unread", Part::kSelf, Source::kEvent, &CChatMsgPanel::OnFirstUnreadButtonKey},
    {L"btn_jump_to_latest", Part::kSelf, Source::kEvent, &CChatMsgPanel::OnLatestButtonKey},
    {L"chat_msg_panel_input_area", Part::kSelf, Source::kSize, &CChatMsgPanel::OnInputAreaSize},
    {L"fake_edit_input_link_text", Part::kSelf, Source::kSize, &CChatMsgPanel::FitLabelHeight},
    {L"chatNotification_text", Part::kSelf, Source::kSize, &CChatMsgPanel::FitLabelHeight},
    {L"one_chat_new_screen", Part::kSelf, Source::kSize, &CChatMsgPanel::OnWelcomeAreaSized},
};

// The plain controls of the layout by name; the typed ones are looked up
// apart.
const struct {
    const wchar_t* name;
    DuiLib::CControlUI* CChatMsgPanel::*field;
} kControls[] = {
    {L"win_new_chat_ui", &CChatMsgPanel::newChatArea},
    {L"lb_newchat_to", &CChatMsgPanel::newChatToLabel},
    {L"cancel_add_to_chat", &CChatMsgPanel::cancelNewChatButton},
    {L"ctrl_new_chat_line", &CChatMsgPanel::newChatLine},
    {L"layout_session_group_header", &CChatMsgPanel::sessionHeader},
    {L"chat_options_bar", &CChatMsgPanel::optionsBar},
    {L"layout_session_group_name", &CChatMsgPanel::sessionNameLayout},
    {L"btn_session_group_name", &CChatMsgPanel::sessionNameButton},
    {L"lb_personal_status", &CChatMsgPanel::personalStatusLabel},
    {L"chat_msg_panel_external_icon", &CChatMsgPanel::externalIcon},
    {L"chkbox_star", &CChatMsgPanel::starCheckBox},
    {L"ctrl_separator_line_star", &CChatMsgPanel::starSeparator},
    {L"btn_session_group_members", &CChatMsgPanel::membersButton},
    {L"ctrl_separator_line_members", &CChatMsgPanel::membersSeparator},
    {L"btn_dock_in_out", &CChatMsgPanel::dockButton},
    {L"btn_session_group_info", &CChatMsgPanel::infoButton},
    {L"ctrl_separator_line_meet_option", &CChatMsgPanel::meetOptionSeparator},
    {L"win_emoji_download", &CChatMsgPanel::emojiDownloadArea},
    {L"icon_emoji_download_tip", &CChatMsgPanel::emojiDownloadIcon},
    {L"btn_cancel_download_emoji_from_msgpanel", &CChatMsgPanel::cancelEmojiDownloadButton},
    {L"btn_download_emoji_from_msgpanel", &CChatMsgPanel::emojiDownloadButton},
    {L"win_chk_download_emoji_donot_remind_me", &CChatMsgPanel::emojiNoRemindArea},
    {L"chk_download_emoji_donot_remind_me", &CChatMsgPanel::emojiNoRemindCheckBox},
    {L"win_chatNotification", &CChatMsgPanel::chatNotificationArea},
    {L"chatNotification_text", &CChatMsgPanel::chatNotificationText},
    {L"chat_msg_panel_encryption_icon", &CChatMsgPanel::encryptionIcon},
    {L"lb_inputstate", &CChatMsgPanel::typingLabel},
    {L"lb_inputstate2", &CChatMsgPanel::typingLabel2},
    {L"chat_msg_panel_whole_input", &CChatMsgPanel::wholeInput},
    {L"chat_msg_panel_action_bar", &CChatMsgPanel::actionBar},
    {L"btn_phone", &CChatMsgPanel::phoneButton},
    {L"btn_meet", &CChatMsgPanel::meetButton},
    {L"btn_meet_option", &CChatMsgPanel::meetOptionButton},
    {L"btn_screen_shot", &CChatMsgPanel::screenshotButton},
    {L"btn_screen_shot_option", &CChatMsgPanel::screenshotOptionButton},
    {L"btn_upload", &CChatMsgPanel::uploadButton},
    {L"btn_code_snippet", &CChatMsgPanel::codeSnippetButton},
    {L"btn_sendemoji", &CChatMsgPanel::emojiButton},
    {L"chat_msg_panel_input_area", &CChatMsgPanel::inputArea},
    {L"fake_edit_input", &CChatMsgPanel::fakeInput},
    {L"fake_edit_input_link_text", &CChatMsgPanel::fakeInputLink},
    {L"btn_unread_msg_up", &CChatMsgPanel::unreadUpButton},
    {L"btn_unread_msg_down", &CChatMsgPanel::unreadDownButton},
    {L"btn_jump_to_recent_msgs", &CChatMsgPanel::jumpToRecentButton},
    {L"btn_jump_to_latest", &CChatMsgPanel::jumpToLatestButton},
    {L"btn_jump_to_first_unread", &CChatMsgPanel::jumpToFirstUnreadButton},
    {L"btn_mark_as_unread", &CChatMsgPanel::markUnreadButton},
    {L"chat_msg_panel_whole_my_note", &CChatMsgPanel::myNoteArea},
    {L"chat_msg_panel_context", &CChatMsgPanel::contextArea},
    {L"pic_my_personal_space", &CChatMsgPanel::personalSpacePicture},
    {L"lb_my_personal_space", &CChatMsgPanel::personalSpaceLabel},
    {L"lb_collect_personal_msg", &CChatMsgPanel::collectPersonalLabel},
    {L"ctrl_name_left_padding", &CChatMsgPanel::nameLeftPadding},
    {L"ctrl_name_right_padding", &CChatMsgPanel::nameRightPadding},
    {L"one_chat_new_screen", &CChatMsgPanel::welcomeArea},
    {L"btn_one_chat_new_screen", &CChatMsgPanel::welcomeButton},
    {L"lb_indicate_start_chat", &CChatMsgPanel::startChatLabel},
    {L"vertical_start_chat", &CChatMsgPanel::startChatArea},
    {L"pic_indicate_start_chat", &CChatMsgPanel::startChatPicture},
    {L"limited_broadcast_area", &CChatMsgPanel::broadcastArea},
    {L"lb_limited_broadcast", &CChatMsgPanel::broadcastLabel},
};

// The panel's own notify source: its `OnNotify` member hides the control's.
DuiLib::CEventSource& NotifySourceOf(DuiLib::CControlUI* control) { return control->DuiLib::CControlUI::OnNotify; }

DuiLib::CEventSource& SourceOf(DuiLib::CControlUI* control, Source source) {
    switch (source) {
    case Source::kEvent: return control->OnEvent;
    case Source::kSize: return control->OnSize;
    case Source::kNotify: break;
    }
    return NotifySourceOf(control);
}

DuiLib::CControlUI* HookedControl(CChatMsgPanel* panel, const Hook& hook) {
    if (!hook.name) return panel;
    DuiLib::CControlUI* control = panel->FindSubControl(hook.name);
    if (!control) return nullptr;
    switch (hook.part) {
    case Part::kInnerEdit: {
        auto* box = dynamic_cast<CBuddySelectBoxUI*>(control);
        return box ? box->GetInput() : nullptr;
    }
    case Part::kScrollBar: {
        auto* container = dynamic_cast<DuiLib::CContainerUI*>(control);
        return container ? container->GetVerticalScrollBar() : nullptr;
    }
    case Part::kSelf: break;
    }
    return control;
}

// Every control inside `control` (not itself), depth first.
void ForEachInside(DuiLib::CControlUI* control, void (*visit)(CChatMsgPanel*, DuiLib::CControlUI*), CChatMsgPanel* panel) {
    auto* items = control ? static_cast<DuiLib::IContainerUI*>(control->GetInterface(L"IContainer")) : nullptr;
    for (int i = 0; items && i < items->GetCount(); ++i) {
        DuiLib::CControlUI* item = items->GetItemAt(i);
        visit(panel, item);
        ForEachInside(item, visit, panel);
    }
}

// The pointer over any of the header's controls is over the header: DuiLib
// tells only the control under the pointer that it came or went.
void HookHeaderHover(CChatMsgPanel* panel, DuiLib::CControlUI* control) {
    control->OnEvent += DuiLib::MakeDelegate(panel, &CChatMsgPanel::OnHeaderHover);
}

void UnhookHeaderHover(CChatMsgPanel* panel, DuiLib::CControlUI* control) {
    control->OnEvent -= DuiLib::MakeDelegate(panel, &CChatMsgPanel::OnHeaderHover);
}

void SetAccessibleName(DuiLib::CControlUI* control, int stringId) {
    if (control) control->SetAttribute(L"accname", LoadResString(stringId).c_str());
}

void SetStringText(DuiLib::CControlUI* control, int stringId) {
    if (control) control->SetText(LoadResString(stringId).c_str());
}

void SetTextAndName(DuiLib::CControlUI* control, int stringId) {
    SetStringText(control, stringId);
    SetAccessibleName(control, stringId);
}

// The stored compose-area height counts when the layout's bounds allow it.
int InputHeightFor(DuiLib::CControlUI* wholeInput) {
    const int fixed = wholeInput->GetFixedHeight();
    CChatDataManager* data = GetChatDataManager();
    const int stored = data ? data->ReadEditBoxHeight() : 0;
    return stored >= fixed && stored <= wholeInput->GetMaxHeight() ? stored : fixed;
}

}  // namespace

void CChatMsgPanel::FindControls() {
    auto find = [this](const wchar_t* name) { return FindSubControl(name); };
    for (const auto& row : kControls) this->*row.field = find(row.name);
    messageList = dynamic_cast<CListUIEx*>(find(L"chat_msg_panel_msg_list"));
    recipientBox = dynamic_cast<CBuddySelectBoxUI*>(find(L"add_to_chat_box"));
    emojiDownloadText = dynamic_cast<DuiLib::CRichEditUI*>(find(L"lb_emoji_download_tip"));
    composeBox = dynamic_cast<DuiLib::CRichEditUI*>(find(L"chat_msg_panel_input"));
    welcomeText = dynamic_cast<DuiLib::CRichEditUI*>(find(L"lb_one_chat_new_screen"));

    SetStringText(newChatToLabel, 10669);
    if (recipientBox && !recipientSelectHandler) {
        recipientSelectHandler = new (std::nothrow) CBuddyOrGroupSelectHandler(paintManager, builderCallback);
        if (recipientSelectHandler) {
            recipientSelectHandler->Attach(recipientBox);
            recipientSelectHandler->SearchKind(3);
            recipientSelectHandler->popupWidth = 400;
            recipientSelectHandler->MaxVisibleRows(7);
            recipientSelectHandler->SuggestWhenNoResults(true);
            recipientSelectHandler->secondCheck = true;
        }
    }
    SetAccessibleName(cancelNewChatButton, 15277);
    if (auto* name = dynamic_cast<DuiLib::CLabelUI*>(sessionNameButton)) sessionNamePadding = name->GetTextPadding();
    SetAccessibleName(messageList, 61095);
    if (wholeInput) minInputHeight = InputHeightFor(wholeInput);
    if (meetButton) {
        UpdateMeetButton();
        SetAccessibleName(meetButton, 6164);
    }
    SetAccessibleName(meetOptionButton, 15273);
    SetTextAndName(screenshotButton, 10541);
    SetAccessibleName(screenshotOptionButton, 15274);
    SetTextAndName(uploadButton, 10543);
    SetTextAndName(codeSnippetButton, 10902);
    SetAccessibleName(emojiButton, 15275);
    SetStringText(jumpToRecentButton, 20409);
    SetStringText(jumpToFirstUnreadButton, 15309);
    SetStringText(jumpToLatestButton, 15308);
    if (composeBox && !inputHandler) {
        inputHandler = new (std::nothrow) CSessionEditInputHandler(&inputBoxHelper, composeBox, GetChatDataManager());
        if (inputHandler) inputHandler->AttachEdit(composeBox);
        NotifySourceOf(composeBox) += DuiLib::MakeDelegate(this, &CChatMsgPanel::OnNotify);
    }
    SetStringText(personalSpaceLabel, 33118);
    SetStringText(collectPersonalLabel, 33119);
    if (startChatArea) startChatArea->SetFloat(true);
    SetStringText(startChatLabel, 15410);
    if (emojiDownloadText) emojiDownloadText->SetEventMask(emojiDownloadText->GetEventMask() | 0x40000);
    SetStringText(cancelEmojiDownloadButton, 6017);
    SetStringText(emojiDownloadButton, 10805);
    SetStringText(emojiNoRemindCheckBox, 5163);
    if (phoneButton) phoneButton->SetToolTip(LoadResString(10760).c_str());

    ApplyHighContrastToComposeBox();
    SetOptionsBarAccessibleName(WideText());
    SetActionBarAccessibleName();
}

void CChatMsgPanel::HookControls() {
    for (const Hook& hook : kHooks) {
        if (DuiLib::CControlUI* control = HookedControl(this, hook))
            SourceOf(control, hook.source) += DuiLib::MakeDelegate(this, hook.handler);
    }
    ForEachInside(FindSubControl(L"layout_session_group_header"), HookHeaderHover, this);
}

void CChatMsgPanel::UnhookControls() {
    for (const Hook& hook : kHooks) {
        if (DuiLib::CControlUI* control = HookedControl(this, hook))
            SourceOf(control, hook.source) -= DuiLib::MakeDelegate(this, hook.handler);
    }
    ForEachInside(FindSubControl(L"layout_session_group_header"), UnhookHeaderHover, this);
}

void CChatMsgPanel::ReleaseResources() {
    for (DuiLib::CControlUI* control : {meetButton, infoButton, static_cast<DuiLib::CControlUI*>(this)}) {
        if (control) NotifySourceOf(control) -= DuiLib::MakeDelegate(this, &CChatMsgPanel::OnNotify);
    }
    if (CChatSessionService* service = GetChatSessionService()) {
        if (!sessionId.IsEmpty()) service->QuerySessionValue(sessionId, 1);
    }
    if (CChatMsgController* controller = GetMsgController()) {
        if (controller->GetMessagePanel() == this) controller->SaveDraftToSession();
        // The controller outlives its panel only when the page destroys the
        // view first; it must not reach the panel after that.
        controller->OnPanelDestroyed(this);
    }
    KillPanelTimers();
    KillTimerOf(jumpTimers[4]);
    ResetSharedMenus();
    ReleaseSharedMenus();
    if (inputHandler) {
        inputBoxHelper.Detach();
        inputHandler->DetachEdit();
        delete inputHandler;
        inputHandler = nullptr;
    }
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    container.HideGroupMeetingConfirm(static_cast<IGroupMeetingConfirmSink*>(this));
    container.ReleaseScreenCaptureSink(this);
    if (IsNewChatMode()) container.HideBuddySelectResults();
    if (addMessageHandler) {
        // The rows go while the list helper they report to is still there.
        if (messageList) addMessageHandler->Clear(messageList);
        addMessageHandler.reset();
    }
    delete recipientSelectHandler;
    recipientSelectHandler = nullptr;
    LeavePanelKeyFilter(paintManager, this);
    paintManager = nullptr;
}

CChatMsgPanel::WideText CChatMsgPanel::GetComposeText() {
    return composeBox ? WideText(composeBox->GetText().GetData()) : WideText();
}

CChatMsgPanel::WideText CChatMsgPanel::GetComposeTextWithObjects() {
    WideText text;
    if (!composeBox || !inputHandler) return text;
    composeBox->SetSel(0, -1);
    inputHandler->CopySelection(&text, false, true, false);
    composeBox->SetSelNone();
    return text;
}
