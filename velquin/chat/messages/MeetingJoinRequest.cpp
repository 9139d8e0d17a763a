#include "chat/messages/MeetingJoinRequest.h"

#include "host/HostServices.h"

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
