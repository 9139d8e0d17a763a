#include "chat/messages/MeetingJoinRequest.h"

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmTime.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "registry/PTUIAccessors.h"

Cmm::CStringT<wchar_t> MeetingJoinRequest::JoinText() const {
    if (!joinLink.IsEmpty()) return joinLink;
    Cmm::CStringT<wchar_t> text;
    text.Format(L"%s/join/%lld", baseAddress.c_str(), static_cast<long long>(meetingNumber));
    return text;
}

void BuildJoinRequest(MeetingJoinRequest& out, const Cmm::CStringT<wchar_t>& password,
                      const Cmm::CStringT<wchar_t>& joinLink, int64_t meetingNumber, IHVWebAddressProvider* provider,
                      int64_t now) {
    out = MeetingJoinRequest();
    out.password = password;
    out.joinLink = joinLink;
    out.meetingNumber = meetingNumber;
    if (provider) out.baseAddress = provider->GetWebAddress(0);
    out.time = now;
}

void JoinMeetingByNumberText(const Cmm::CStringT<wchar_t>& number) {
    int64_t value = 0;
    IHVPTAppAPI* api = GetHostAppAPI();
    if (number.IsEmpty() || !Cmm::StringToInt64(number, value) || !api) return;
    MeetingJoinRequest request;
    BuildJoinRequest(request, Cmm::CStringT<wchar_t>(), Cmm::CStringT<wchar_t>(), value, api->GetWebAddressProvider(),
                     Cmm::Time::Now().ToTimeT());
    if (auto* meetings = dynamic_cast<IHostMeetingControl*>(api)) meetings->JoinMeeting(request.JoinText());
}
