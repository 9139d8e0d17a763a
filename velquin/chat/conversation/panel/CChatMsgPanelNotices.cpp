// What the controller asks of the panel beyond the list and the compose box: banners, marks, modes and refreshes.
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "host/IQumoMessenger.h"
#include "list/CListUIEx.h"
#include "registry/PTUIAccessors.h"

void CChatMsgPanel::Refresh(int /*what*/) {}

void CChatMsgPanel::SetThreadMode(bool /*enabled*/) {}

bool CChatMsgPanel::GetMessageListRect(RECT& out) {
    if (!messageList) return false;
    out = messageList->GetPos();
    return true;
}

void CChatMsgPanel::ShowConversationTop() {}

// An empty one-to-one conversation greets its peer.
void CChatMsgPanel::ShowEmptyConversationHint(bool show) { ShowWelcomeText(show); }

void CChatMsgPanel::UpdateGroupIntroHeader() {}

void CChatMsgPanel::RefreshLayout(int repaint) {
    if (!messageList) return;
    messageList->NeedUpdate();
    if (repaint) messageList->Invalidate();
}

void CChatMsgPanel::RereadListState() {}

void CChatMsgPanel::AdjustNewMessageDivider() {}

void CChatMsgPanel::ScrollToMessage(const WideText& /*messageId*/) {}

void CChatMsgPanel::RefreshLinkPreviews() {}

void CChatMsgPanel::BuildThreadUnreadDisplay() {}

void CChatMsgPanel::SetCallState(int state, int64_t id) {
    callState = state;
    callId = id;
}

void CChatMsgPanel::ShowBlockedBanner(bool /*show*/) {}

void CChatMsgPanel::ShowPeerTypeBanner(bool /*show*/) {}

void CChatMsgPanel::ShowRestrictedBanner(bool /*show*/) {}

void CChatMsgPanel::ShowGroupBanner(bool /*show*/) {}

void CChatMsgPanel::SetComposeEnabled(bool enabled) {
    if (composeBox) composeBox->SetEnabled(enabled);
}

void CChatMsgPanel::SetExternalPeerMark(bool external) {
    if (externalIcon) externalIcon->SetVisible(external);
    UpdateNameAccessibleSuffix();
}

void CChatMsgPanel::ShowRestriction(bool /*restricted*/, const WideText& /*notice*/) {}

void CChatMsgPanel::RetryHostRefresh(const WideText& /*sessionId*/) {}

bool CChatMsgPanel::ApplyTextScale(int /*percent*/, int& /*previous*/) { return false; }

// The emoji set has loaded: nothing is left to offer.
void CChatMsgPanel::HideTransientNotice() { HideEmojiDownloadPrompt(false); }

bool CChatMsgPanel::KeepsComposeSpaces() { return false; }

IAtListWndSink* CChatMsgPanel::GetInputBoxSink() { return composeBox ? &inputBoxHelper : nullptr; }

void CChatMsgPanel::AcknowledgeSessionToHost() {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    if (messenger && !sessionId.IsEmpty()) messenger->AcknowledgeSession(sessionId);
}
