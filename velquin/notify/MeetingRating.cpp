#include "notify/MeetingRating.h"

#include <windowsx.h>

#include <map>

#include "UIlib.h"
#include "host/IHVPTAppAPI.h"
#include "services/MainUIServices.h"

void SubmitMeetingRating(const Cmm::CStringT<wchar_t>& quality, const Cmm::CStringT<wchar_t>& comment,
                         const Cmm::CStringT<wchar_t>& context) {
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    if (!host) return;
    std::map<Cmm::CStringT<wchar_t>, Cmm::CStringT<wchar_t>> values;
    values[L"quality"] = quality;
    if (IHVUserProfile* profile = host->GetCurrentUserProfile()) values[L"email"] = profile->GetEmail();
    if (!comment.IsEmpty()) values[L"addComments"] = comment;
    host->SubmitFeedback(quality + L"  \r\n" + context, 1, values);
}

bool DragFromBodyPress(HWND window, LPARAM clientPoint, std::initializer_list<DuiLib::CControlUI*> controls) {
    POINT at = {GET_X_LPARAM(clientPoint), GET_Y_LPARAM(clientPoint)};
    for (DuiLib::CControlUI* control : controls) {
        if (!control || !control->IsVisible()) continue;
        const RECT pos = control->GetPos();
        if (::PtInRect(&pos, at)) return false;
    }
    ::ClientToScreen(window, &at);
    ::PostMessageW(window, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(at.x, at.y));
    return true;
}
