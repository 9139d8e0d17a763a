// Room systems, the group-meeting offer and the crash-report answer.
#include "Cmm/CmmConvert.h"
#include "host/HostApp.h"

namespace {
std::wstring Num(int64_t v) { return Cmm::Int64ToString(v).c_str(); }
}  // namespace

Cmm::CStringT<wchar_t> HostApp::GetGiftOfferUrl() {
    Record("GetGiftOfferUrl");
    return m_data.host.giftOfferUrl;
}

int HostApp::GetGiftOfferKind() {
    Record("GetGiftOfferKind");
    return m_data.host.giftOfferKind;
}

Cmm::CStringT<wchar_t> HostApp::GetInformationBarriersAddress() {
    Record("GetInformationBarriersAddress");
    return m_data.host.informationBarriersAddress;
}

int HostApp::IsFileRestricted() {
    Record("IsFileRestricted");
    return m_script.fileRestricted;
}

int HostApp::IsAutoAcceptOffered() {
    Record("IsAutoAcceptOffered");
    return m_script.autoAcceptOffered;
}

Cmm::CStringT<wchar_t> HostApp::GetSeparateGroupAddText() {
    Record("GetSeparateGroupAddText");
    return m_data.host.separateGroupAddText;
}

int HostApp::SubmitCrashReportChoice(const CrashReportChoice* choice, Cmm::CStringT<wchar_t>&) {
    // "send,remember,description"; a null record is recorded as "null".
    if (!choice) {
        Record("SubmitCrashReportChoice", L"null");
        return 0;
    }
    Record("SubmitCrashReportChoice",
           Num(choice->send) + L"," + Num(choice->remember) + L"," + choice->description.c_str());
    if (m_script.whileAnswering) m_script.whileAnswering();
    return 1;
}

void HostApp::SetRoomCallWindowOpen(int open) { Record("SetRoomCallWindowOpen", Num(open)); }

bool HostApp::GetRoomSystemList(int kind, std::vector<RoomSystemRecord>& rooms) {
    Record("GetRoomSystemList", Num(kind));
    if (!m_script.roomListAvailable) return false;
    rooms = m_data.roomSystems;
    return true;
}

int HostApp::CallRoomSystem(const RoomSystemRecord& room, int kind, int a, int b) {
    // "name,address,address2,type,kind,a,b".
    Record("CallRoomSystem", std::wstring(room.name.c_str()) + L"," + room.address.c_str() + L"," +
                                 room.address2.c_str() + L"," + Num(room.type) + L"," + Num(kind) + L"," + Num(a) +
                                 L"," + Num(b));
    if (m_script.whileAnswering) m_script.whileAnswering();
    return m_script.callRoomAnswer;
}
