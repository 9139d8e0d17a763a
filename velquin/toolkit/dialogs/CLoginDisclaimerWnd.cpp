#include "dialogs/CLoginDisclaimerWnd.h"

#include <map>

#include "host/IHVPTAppAPI.h"
#include "services/MainUIServices.h"
#include "utils/WebServiceRequest.h"

namespace {
const int kAcceptedEvent = 63;
const int kDeclinedEvent = 60;
}  // namespace

void CLoginDisclaimerWnd::OnOK() {
    PostMessage(WM_CLOSE);
    Answer(true);
}

void CLoginDisclaimerWnd::OnCancel() {
    PostMessage(WM_CLOSE);
    Answer(false);
}

void CLoginDisclaimerWnd::Answer(bool accepted) {
    if (answered_) return;
    answered_ = true;
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    if (!host) return;
    if (auto* signIn = dynamic_cast<IHostSignIn*>(host)) {
        if (accepted) signIn->AcceptLoginDisclaimer();
        else signIn->DeclineLoginDisclaimer();
    }
    SendWebServiceRequest(0, 4, 40, accepted ? kAcceptedEvent : kDeclinedEvent, {});
}

LRESULT CLoginDisclaimerWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT ignored = 0;
    CShadowImpl<CLoginDisclaimerWnd>::ProcessWindowMessage(m_hWnd, message, wParam, lParam, ignored, 0);
    // Closed before an answer (Alt+F4, the system menu): declined, as Cancel.
    if (message == WM_CLOSE && !answered_) Answer(false);
    if (message == WM_CREATE) answered_ = false;  // a new window asks again
    return RichMsgBox::HandleMessage(message, wParam, lParam);
}
