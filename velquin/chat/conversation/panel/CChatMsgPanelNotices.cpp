// What the controller asks of the panel beyond the list and the compose box: banners, marks, modes and refreshes.
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "host/IQumoMessenger.h"
#include "list/CListUIEx.h"
#include "registry/PTUIAccessors.h"

// Header, toolbar and prompt follow the session again (a contact request
// was sent, say); `what` 1 also repaints the list.
void CChatMsgPanel::Refresh(int what) {
    RefreshHeader();
    UpdateActionBarButtons();
    SetComposePrompt();
    RefreshLayout(what);
}

// The add-message handler takes no thread switch of its own: the panel keeps
// the data manager's setting for whoever reads it.
void CChatMsgPanel::SetThreadMode(bool enabled) { threadMode = enabled; }

bool CChatMsgPanel::GetMessageListRect(RECT& out) {
    if (!messageList) return false;
    out = messageList->GetPos();
    return true;
}

// No older messages are left to load: what retention removed is said at the
// top of the list.
void CChatMsgPanel::ShowConversationTop() { ShowOutdatedTipsIfNeeded(); }

// An empty one-to-one conversation greets its peer.
void CChatMsgPanel::ShowEmptyConversationHint(bool show) { ShowWelcomeText(show); }

// An empty announcement group shows its start-chat indicator; rows added
// later place it again when the list reports its update.
void CChatMsgPanel::UpdateGroupIntroHeader() { PlaceStartChatIndicator(); }

void CChatMsgPanel::RefreshLayout(int repaint) {
    if (!messageList) return;
    messageList->NeedUpdate();
    if (repaint) messageList->Invalidate();
}

// The rows changed under the view (a new page, a trimmed history): the hint
// may have gone with them, and the jump buttons follow the scroll position.
void CChatMsgPanel::RereadListState() {
    if (!HasNewMessageHint()) hintFlags[kHintAboveView] = 0;
    UpdateHintAboveView();
    UpdateJumpButtons();
}

void CChatMsgPanel::AdjustNewMessageDivider() { KeepNewestInView(); }

// A loaded message is scrolled to and highlighted by the jump's timer; one
// the list does not hold leaves the list as it is.
void CChatMsgPanel::ScrollToMessage(const WideText& messageId) {
    if (messageId.IsEmpty()) return;
    ChatMessageItem target;
    target.sessionId = sessionId;
    target.messageId = messageId;
    JumpToMessage(target);
}

// The preview cards come with the link-preview rows; until then the text
// rows hold no preview to refresh.
void CChatMsgPanel::RefreshLinkPreviews() {}

void CChatMsgPanel::BuildThreadUnreadDisplay() { RefreshUnreadUpDownButtons(); }

// The call state is the video button's rule (0 enabled, 1 disabled, 2
// enabled unless the user is in a meeting); the controller refreshes the
// buttons after storing it.
void CChatMsgPanel::SetCallState(int state, int64_t id) {
    callState = state;
    callId = id;
    meetingState[2] = state;
}

// The peer banners take the compose box's place, each with its own reason.
void CChatMsgPanel::ShowBlockedBanner(bool show) { ShowFakeInputReason1(show); }

void CChatMsgPanel::ShowPeerTypeBanner(bool show) { ShowFakeInputReason2(show); }

void CChatMsgPanel::ShowRestrictedBanner(bool show) { ShowFakeInputReason3(show); }

// `mayPost` is the controller's admin test of the announcement group: only
// the others see the notice instead of the compose box.
void CChatMsgPanel::ShowGroupBanner(bool mayPost) { ShowLimitedBroadcastNotice(mayPost); }

void CChatMsgPanel::SetComposeEnabled(bool enabled) {
    if (composeBox) composeBox->SetEnabled(enabled);
}

void CChatMsgPanel::SetExternalPeerMark(bool external) {
    if (externalIcon) externalIcon->SetVisible(external);
    UpdateNameAccessibleSuffix();
}

void CChatMsgPanel::ShowRestriction(bool restricted, const WideText& notice) {
    restrictionShown = restricted;
    restrictionNotice = notice;
}

// The session's data came: a sync this panel asked for and is still waiting
// on is asked once more, and a later request may ask again.
void CChatMsgPanel::RetryHostRefresh(const WideText& id) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    if (!messenger || !requestedIds.erase(id)) return;
    messenger->RequestSessionSync({id}, 1);
}

// The list takes the scale; the compose area and the header keep theirs but
// must be there for the change to count.
bool CChatMsgPanel::ApplyTextScale(int percent, int& previous) {
    if (!messageList) return false;
    previous = static_cast<int>(messageList->GetCustomScaleFactor());
    messageList->SetCustomScaleFactor(percent > 0 ? static_cast<UINT>(percent) : 0);
    return inputArea && sessionHeader;
}

// The emoji set has loaded: nothing is left to offer.
void CChatMsgPanel::HideTransientNotice() { HideEmojiDownloadPrompt(false); }

// Nothing in the panel keeps a draft's surrounding blanks: the chat list
// shows it trimmed, as the draft stored at exit is.
bool CChatMsgPanel::KeepsComposeSpaces() { return false; }

IAtListWndSink* CChatMsgPanel::GetInputBoxSink() { return composeBox ? &inputBoxHelper : nullptr; }

void CChatMsgPanel::AcknowledgeSessionToHost() {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    if (messenger && !sessionId.IsEmpty()) messenger->AcknowledgeSession(sessionId);
}
