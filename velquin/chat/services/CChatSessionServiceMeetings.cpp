// Meetings and calls started from a conversation.
#include "chat/services/CChatSessionService.h"
#include "container/CHVWndContainer.h"
#include "container/SipPromptRequest.h"
#include "host/IHVPTAppAPI.h"
#include "host/HostServices.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "utils/UIWindowUtils.h"

using Text = ISessionService::Text;
using TextList = ISessionService::TextList;

namespace {

// The host application object's meeting interfaces (null without host).
IHostMeetingControl* MeetingControl() { return dynamic_cast<IHostMeetingControl*>(GetHostAppAPIFromUI()); }
IHostMeetingPrefs* MeetingPrefs() { return dynamic_cast<IHostMeetingPrefs*>(GetHostAppAPIFromUI()); }

// A meeting start that did not happen.
const int kNotStarted = 11;

}  // namespace

int CChatSessionService::StartMeetingFromSession(const Text& sessionId) {
    return StartMeetingFromSessionOfType(sessionId, 3);
}

int CChatSessionService::StartMeetingFromSessionB(const Text& sessionId) {
    return StartMeetingFromSessionOfType(sessionId, 4);
}

int CChatSessionService::StartMeetingFromSessionOfType(const Text& sessionId, int type) {
    if (sessionId.IsEmpty()) return kNotStarted;
    TextList members;
    CollectSessionMembers(sessionId, members, Text(), 0);
    if (members.empty() || IsDoubleClickTooFast()) return kNotStarted;
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    if (IHostMeetingPrefs* prefs = MeetingPrefs()) prefs->SetPref(1, Text());
    IHostMeetingControl* control = MeetingControl();
    if (!host || !control) return kNotStarted;
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (!control->CanHostMeeting() && !host->IsSignedIn()) {
        container.ShowMessageBox1008(container.GetMainFrameHwnd());
        return kNotStarted;
    }
    Text title;
    LoadStringId4001(title);
    if (title.IsEmpty()) return kNotStarted;
    CHVPTUI* ui = GetHVPTUI();
    if (ui && ui->IsSipPluginBusy()) {
        SipPromptRequest request;
        request.kind = SipPromptStartMeeting;
        request.firstTexts = members;
        request.text = title;
        request.option = type;
        request.sessionId = sessionId;
        container.ShowStartMeetingInSipPrompt(request);
        return kNotStarted;
    }
    IHostMessenger* m = GetMessenger();
    if (!m) return kNotStarted;
    const int code = m->StartMeeting(IsKnownGroup(sessionId) ? sessionId : Text(), sessionId, 0, 0, type);
    ReportMeetingStartResult(code);
    return code;
}

int CChatSessionService::ReturnToMeeting() {
    ReportReturnToMeeting();
    return 0;
}

bool CChatSessionService::StartInstantMeeting(int kind) {
    if (IHostMeetingPrefs* prefs = MeetingPrefs()) prefs->SetPref(4, Text());
    if (IsDoubleClickTooFast()) return false;
    IHostMeetingControl* control = MeetingControl();
    if (!control) return false;
    Text title;
    LoadStringId4001(title);
    if (title.IsEmpty()) return false;
    control->StartMeeting(kind, TextList(), Text(), 0, 0, title, Text());
    return true;
}

void CChatSessionService::ReportMeetingStartResult(int code) { ShowHostErrorCode(code); }

INT_PTR CChatSessionService::JoinMeetingById(const Text& text) {
    IHostMeetingControl* control = MeetingControl();
    return control ? control->JoinMeeting(text) : 0;
}

bool CChatSessionService::CanStartMeeting() {
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    IHostMeetingControl* control = MeetingControl();
    if (!host || !control || control->GetMeetingStatus() != 0) return false;
    return control->CanHostMeeting() || host->IsSignedIn();
}

bool CChatSessionService::GetMeetingState(int& state, int64_t& meetingNumber) {
    IHostMeetingControl* control = MeetingControl();
    if (!control) return false;
    meetingNumber = control->GetMeetingNumber();
    const int status = control->GetMeetingStatus();
    state = status == 1 || status == 2 || status == -1 ? status : 0;
    return true;
}

INT_PTR CChatSessionService::ShareToMeeting(const Text& text) {
    IHostMeetingControl* control = MeetingControl();
    return control && !text.IsEmpty() ? control->ShareToMeeting(text, 1) : 0;
}

bool CChatSessionService::AcceptsMessageLink(const Text& linkText) {
    IHostMeetingControl* control = MeetingControl();
    return control && !linkText.IsEmpty() && control->AcceptsLink(linkText, 1) != 0;
}

bool CChatSessionService::CallSession(const Text& sessionId, int primary) {
    int state = 0;
    int64_t number = 0;
    if (!GetMeetingState(state, number)) return false;
    if (state == 1 || state == 2) return ReturnToMeeting() != 0;
    if (sessionId.IsEmpty()) return false;
    const int code = primary ? StartMeetingFromSession(sessionId) : StartMeetingFromSessionB(sessionId);
    return code == 0;
}

void CChatSessionService::AddSessionToMeeting(const Text& id) { InviteToMeeting(TextList{id}); }
