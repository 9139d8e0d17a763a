// The header's state and what the input area allows.
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/conversation/panel/MessageLinkRules.h"

#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CSessionEditInputHandler.h"
#include "chat/services/ChatTextFormat.h"
#include "chat/services/IPTUIIMPresenceManager.h"
#include "controls/AccessibilityNames.h"
#include "controls/CBuddyOrGroupSelectHandler.h"
#include "controls/CBuddySelectBoxUI.h"
#include "host/IHVPTAppAPI.h"
#include "host/IQumoMessenger.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "utils/PresenceState.h"

namespace {

#define VQ_STAR_IMAGE(file) L"res='" file L"' restype='QPIMGRES' halign='center' valign='center' highcontrast_coloradaptive='true'"
const wchar_t* const kStarred = VQ_STAR_IMAGE(L"starred_normal.svg");
const wchar_t* const kStarNormal = VQ_STAR_IMAGE(L"star_normal.svg");
const wchar_t* const kStarHot = VQ_STAR_IMAGE(L"star_pressed.svg");
const wchar_t* const kStarPushed = VQ_STAR_IMAGE(L"star_press_blue.svg");
#undef VQ_STAR_IMAGE

bool IsOwnId(CChatSessionService* service, const CChatMsgPanel::WideText& id) {
    CChatMsgPanel::WideText me;
    service->GetMyJid(me);
    return !me.IsEmpty() && me.CompareNoCase(id.c_str()) == 0;
}

// The name the fake input speaks of: the peer's, cut to 32 characters.
bool PeerName(CChatMsgPanel& panel, CChatMsgPanel::WideText& name) {
    CChatSessionService* service = GetChatSessionService();
    IHostBuddy* peer = service ? service->GetBuddyByJid(panel.GetSessionId()) : nullptr;
    if (!peer) return false;
    ChatText text = peer->GetDisplayName();
    TruncateWithEllipsis(text);
    name = text;
    return true;
}

CChatMsgPanel::WideText LinkRun(int stringId) {
    const CChatMsgPanel::WideText text = LoadResString(stringId);
    return L"{a " + text + L"}{c #0C63CE}" + text + L"{/c}{/a}";
}

// Turns one fake-input reason on or off: its may-type bit and its reason bit
// move together, then the compose area and the fake input follow.
void SetFakeInputReason(CChatMsgPanel& panel, bool on, int typeBit, int reasonBit, const CChatMsgPanel::WideText& text) {
    if (on) {
        panel.fakeInputLink->SetText(text.c_str());
        panel.inputLayoutValue &= ~typeBit;
        panel.fakeInputValue |= reasonBit;
    } else {
        panel.inputLayoutValue |= typeBit;
        panel.fakeInputValue &= ~reasonBit;
    }
    panel.ApplyComposeVisibility();
    panel.ApplyFakeInputVisibility();
}

bool HasFakeInput(CChatMsgPanel& panel) { return panel.wholeInput && panel.fakeInput && panel.fakeInputLink; }

// Whether meetings may be started from the conversation: not with oneself,
// a broadcast or a contact of type 1, and with a contact only while the
// messenger lets the two chat.
bool MeetingsAllowed(CChatMsgPanel& panel, CChatSessionService* service) {
    const CChatMsgPanel::WideText id = panel.GetSessionId();
    if (id.IsEmpty() || IsOwnId(service, id) || CChatSessionService::IsBuddyType1(id) || panel.IsLimitedBroadcast())
        return false;
    if (!service->IsKnownBuddy(id)) return true;
    IHostMessenger* messenger = service->GetMessenger();
    return messenger && messenger->IsChatBlocked(id) == 0 && CChatSessionService::IsBuddyRestricted(id);
}

// The host's meeting while one starts (1) or runs (2); 0 otherwise.
int RunningMeetingState() {
    IHVPTAppAPI* app = GetHostAppAPI();
    IHVMeetingInterface* meeting = app ? app->GetMeetingInterface() : nullptr;
    const int state = meeting ? meeting->GetMeetingState() : 0;
    return state == 1 || state == 2 ? state : 0;
}

// No member count yet: the host reads the group's members (again, when it
// knows the group and the messenger is connected); the count comes later.
void AskHostForMembers(const CChatMsgPanel::WideText& groupId) {
    IHVPTAppAPI* app = GetHostAppAPI();
    IHVGroupMemberReader* reader = app ? app->GetGroupMemberReader() : nullptr;
    if (!reader) return;
    if (reader->IsGroupKnown(groupId)) {
        ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
        if (messenger && messenger->IsOnline()) reader->RefreshMembers(groupId);
    } else if (reader->CanLoadMembers(groupId)) {
        reader->LoadMembers(groupId);
    }
}

}  // namespace

void CChatMsgPanel::RefreshHeader() {
    CChatSessionService* service = GetChatSessionService();
    if (!sessionHeader || !membersButton || !infoButton || !service) return;
    if (sessionId.IsEmpty()) {
        sessionHeader->SetVisible(false);
        // The layout keeps the recipient row hidden: a new chat needs it to
        // name anyone; attaching a session removes it.
        if (newChatArea) newChatArea->SetVisible(IsNewChatMode() != 0);
        return;
    }
    UpdateSessionTitle();
    UpdateStarCheckBox();
    UpdatePhoneButton();
    if (!service->IsGroupSession(sessionId) || IsLimitedBroadcast()) {
        ShowMembersButton(false);
        if (service->IsRobot(sessionId)) infoButton->SetVisible(false);
    } else {
        UpdateMemberCount();
        ShowMembersButton(true);
    }
    sessionHeader->SetVisible(true);
    if (!CChatSessionService::GroupInfoTest(sessionId) && infoButton->GetManager())
        infoButton->GetManager()->SendNotify(infoButton, DUI_MSGTYPE_CLICK, 1, 0);
}

void CChatMsgPanel::UpdateSessionTitle() {
    CChatSessionService* service = GetChatSessionService();
    if (!sessionNameButton || !service) return;
    WideText title;
    service->GetSessionDisplayName(title, sessionId, 0);
    if (IsOwnId(service, sessionId)) title += LoadResString(11020);
    sessionNameButton->SetText(title.c_str());
    UpdateNameAccessibleSuffix();
    SetOptionsBarAccessibleName(WideText());
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    if (IHostBuddy* peer = messenger ? messenger->FindBuddy(sessionId, 0, 0) : nullptr) ShowPeerStatus(peer);
    LayoutSessionName();
    FitSessionNameTooltip();
}

void CChatMsgPanel::ShowPeerStatus(IHostBuddy* peer) {
    if (!personalStatusLabel) return;
    IPTUIIMPresenceManager* presence = GetChatSubManager1();
    if (!presence) {
        personalStatusLabel->SetVisible(false);
        return;
    }
    DWORD colour = 0;
    WideText text, tooltip, image;
    SIZE imageSize = {0, 0};
    GetPresenceDisplay(peer->GetPresence(), colour, text, tooltip, image, imageSize);
    // The third busy detail always says what it is; the others show their
    // picture only.
    const bool withText = presence->GetPresenceState(peer) == PresenceState::BusyOther;
    SetPersonalStatus(image, colour, withText ? text : WideText(), tooltip, imageSize);
    personalStatusLabel->SetVisible(withText || !image.IsEmpty());
}

void CChatMsgPanel::UpdateNameAccessibleSuffix() {
    // The name is read as external only while the header says so.
    const bool external = externalIcon && externalIcon->IsVisible();
    SetAccSuffixName(sessionNameButton, external ? LoadResString(20296) : WideText());
}

void CChatMsgPanel::UpdateStarCheckBox() {
    auto* star = dynamic_cast<DuiLib::COptionUI*>(starCheckBox);
    CChatSessionService* service = GetChatSessionService();
    if (!star || !service) return;
    const bool starred = service->IsSessionOptionEnabled(sessionId);
    star->Selected(starred);
    star->SetForeImage(starred ? kStarred : kStarNormal);
    star->SetHotForeImage(starred ? kStarred : kStarHot);
    star->SetPushedForeImage(starred ? kStarred : kStarPushed);
    UpdateStarTooltip();
    if (DuiLib::CPaintManagerUI* manager = star->GetManager())
        DuiLib::CAccProxy::AccNotifyEvent(EVENT_OBJECT_STATECHANGE, manager->GetPaintWindow(), star, CHILDID_SELF);
}

void CChatMsgPanel::UpdateMemberCount() {
    CChatSessionService* service = GetChatSessionService();
    if (!membersButton || !service) return;
    const int count = service->GetGroupMemberCount(sessionId);
    if (count < 1) {
        AskHostForMembers(sessionId);
        return;
    }
    WideText text;
    text.Format(L"%d", count);
    membersButton->SetText(text.c_str());
    WideText name = LoadResString(11006);
    if (count >= 2) name.Format(LoadResString(11007).c_str(), count);
    membersButton->SetAttribute(L"accname", name.c_str());
}

void CChatMsgPanel::UpdateActionBarButtons() {
    CChatSessionService* service = GetChatSessionService();
    CChatDataManager* data = GetChatDataManager();
    if (!screenshotButton || !screenshotOptionButton || !uploadButton || !codeSnippetButton || !emojiButton ||
        !service || !data)
        return;
    if (service->IsRobot(sessionId)) {
        HideInputToolbar();
        ShowMeetButtons(false);
        ShowStarCheckBox(true);
        UpdatePhoneButton();
        return;
    }
    const bool meetings = MeetingsAllowed(*this, service);
    ShowMeetButtons(meetings);
    if (meetings) UpdateMeetingState(RunningMeetingState(), 0, 0);
    ShowStarCheckBox(!IsOwnConversation());
    // What the account lets the user send from here.
    screenshotButton->SetVisible(data->IsMessengerFeatureD());
    screenshotOptionButton->SetVisible(data->IsMessengerFeatureD());
    uploadButton->SetVisible(data->GetAppValueA() == 0);
    codeSnippetButton->SetVisible(!sessionId.IsEmpty() && data->IsPolicy161Set() && data->IsMessengerFeatureC() &&
                                  data->IsFileServiceState1());
    // Nothing to send to yet: no recipient chosen, or a typed name that
    // names nobody.
    const bool blocked = recipientBox && ((recipientBox->Elements().empty() && recipientBox->GetInputText().IsEmpty()) ||
                                          (recipientInvalid && !recipientBox->GetInputText().IsEmpty()));
    for (DuiLib::CControlUI* button : {screenshotButton, screenshotOptionButton, uploadButton, codeSnippetButton,
                                       emojiButton})
        button->SetEnabled(!blocked);
    UpdatePhoneButton();
}

void CChatMsgPanel::SetComposePrompt() {
    WideText prompt = L"  ";
    if (newChatArea) {
        prompt += LoadResString(10633);
    } else if (IsLimitedBroadcast()) {
        prompt = LoadResString(15413);
    } else {
        CChatSessionService* service = GetChatSessionService();
        if (!composeBox || !service) return;
        if (IsOwnId(service, sessionId)) {
            prompt += LoadResString(20348);
        } else {
            WideText name;
            service->GetSessionDisplayName(name, sessionId, 0);
            WideText format = prompt + LoadResString(20347);
            prompt.Format(format.c_str(), name.c_str());
        }
    }
    if (composeBox) composeBox->SetPromptText(prompt.c_str());
}

void CChatMsgPanel::RemoveNewChatComposer() {
    auto* whole = dynamic_cast<DuiLib::CContainerUI*>(FindSubControl(L"chat_msg_panel_whole"));
    if (!whole || !newChatArea) return;
    // The composer's delegates go with its controls; the select handler
    // leaves the box while the box is still there.
    UnhookControls();
    delete recipientSelectHandler;
    recipientSelectHandler = nullptr;
    whole->Remove(newChatArea);
    newChatArea = nullptr;
    newChatToLabel = nullptr;
    recipientBox = nullptr;
    cancelNewChatButton = nullptr;
    newChatLine = nullptr;
    HookControls();
    SetComposePrompt();
}

void CChatMsgPanel::FocusComposeBox(bool deferred) {
    if (deferred) {
        DuiLib::CPaintManagerUI* pm = GetManager();
        focusWhenAsked_ = pm ? pm->GetFocus() : nullptr;
        SetPanelTimer(kTimerFocusCompose, 100);
        return;
    }
    DuiLib::CControlUI* target = newChatArea && recipientBox ? recipientBox->GetInput() : composeBox;
    // A panel hidden since the focus was asked for (another page or
    // conversation shows now) leaves the focus where the user has it.
    if (target && target->IsVisible() && target->IsEnabled()) target->SetFocus();
}

void CChatMsgPanel::FocusComposeBoxAsAsked() {
    DuiLib::CPaintManagerUI* pm = GetManager();
    DuiLib::CControlUI* focus = pm ? pm->GetFocus() : nullptr;
    const void* asked = focusWhenAsked_;
    focusWhenAsked_ = nullptr;
    // The user clicked or tabbed into another control meanwhile (the search
    // box, say): it keeps the focus.
    if (focus && focus != asked && focus != composeBox && !(recipientBox && focus == recipientBox->GetInput())) return;
    FocusComposeBox(false);
}

bool CChatMsgPanel::IsComposeBoxFocused() { return composeBox && composeBox->IsFocused(); }

void CChatMsgPanel::SetComposeText(const WideText& text) {
    UpdateInputHandlerSwitches(false);
    if (composeBox) composeBox->SetText(text.c_str());
    UpdateInputHandlerSwitches(true);
}

void CChatMsgPanel::UpdateInputHandlerSwitches(bool enable) {
    if (!inputHandler) return;
    if (enable && (sessionKind == 1 || sessionKind == 3 || IsNewChatMode())) {
        inputHandler->EnableMentionTrigger(true);
        if (!sessionId.IsEmpty()) inputHandler->EnableSlashFilter(true);
        return;
    }
    inputHandler->EnableMentionTrigger(false);
    if (!IsOwnConversation() && !MessengerSessionOperation35()) inputHandler->EnableSlashFilter(true);
}

bool CChatMsgPanel::IsLimitedBroadcast() {
    CChatSessionService* service = GetChatSessionService();
    return service && !sessionId.IsEmpty() && service->IsSpecialGroup(sessionId);
}

int CChatMsgPanel::GetSessionEndToEndValue() {
    CChatSessionService* service = GetChatSessionService();
    if (!service || IsOwnId(service, sessionId)) return 0;
    return service->MatchesChatPolicy(sessionId) ? 1 : 0;
}

int CChatMsgPanel::MessengerSessionOperation35() { return 0; }

void CChatMsgPanel::ShowFakeInputReason1(bool on) {
    WideText name;
    if (!HasFakeInput(*this) || (on && !PeerName(*this, name))) return;
    WideText text;
    if (on) text.Format(LoadResString(10682).c_str(), name.c_str(), name.c_str(), LinkRun(6012).c_str());
    SetFakeInputReason(*this, on, 1, 1, text);
}

void CChatMsgPanel::ShowFakeInputReason2(bool on) {
    WideText name;
    if (!HasFakeInput(*this) || (on && !PeerName(*this, name))) return;
    WideText text;
    if (on) text.Format(LoadResString(15291).c_str(), name.c_str());
    SetFakeInputReason(*this, on, 2, 2, text);
}

void CChatMsgPanel::ShowFakeInputReason3(bool on) {
    WideText name;
    if (!HasFakeInput(*this) || (on && !PeerName(*this, name))) return;
    WideText text;
    if (on) {
        text.Format(LoadResString(20289).c_str(), name.c_str());
        if (CanOfferBuddyCall(GetChatSessionService(), sessionId)) text += L" " + LinkRun(33122);
    }
    SetFakeInputReason(*this, on, 8, 4, text);
}

void CChatMsgPanel::ShowLimitedBroadcastNotice(bool inputAllowed) {
    if (!IsLimitedBroadcast() || !wholeInput || !broadcastArea || !broadcastLabel) return;
    if (inputAllowed)
        inputLayoutValue |= 4;
    else
        inputLayoutValue &= ~4;
    ApplyComposeVisibility();
    // Shown to those who may not post; one who may post again loses it.
    broadcastArea->SetVisible(!inputAllowed);
    broadcastLabel->SetText(LoadResString(15411).c_str());
}

CChatMsgPanel::WideText CChatMsgPanel::FindSlashCommandOwner(const WideText& word) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    if (!GetChatSessionService() || !messenger) return WideText();
    // The first robot of the conversation whose command it is.
    std::vector<IHostBuddy*> robots;
    messenger->GetSessionRobots(robots, sessionId);
    for (IHostBuddy* robot : robots) {
        if (robot && IsRobotCommandWord(robot->GetCommandPrefix(), word)) return robot->GetJid();
    }
    return WideText();
}
