#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"
#include "host/FeedbackRecords.h"
#include "host/HostRecords.h"
#include "sinks/SinkRecords.h"

// The host application's sinks, which the main UI object implements. The
// operations stand in the slot order the host calls them in; every body is
// empty here and the main UI object overrides what it handles. Host records
// the module reads only through accessors of its own are passed as opaque
// pointers. Values that may carry a pointer are pointer-sized.

// Presence operations the host calls first.
class IPTAppSink_QumoPresence {
public:
    virtual void Reserved1(INT_PTR /*p1*/, INT_PTR /*p2*/, INT_PTR /*p3*/) {}
    virtual void Reserved2(INT_PTR /*p1*/) {}
    virtual void Reserved3(INT_PTR /*p1*/) {}
    virtual void Reserved4(INT_PTR /*p1*/) {}
    virtual void Reserved5(INT_PTR /*p1*/, INT_PTR /*p2*/) {}
    virtual void Reserved6(INT_PTR /*p1*/, INT_PTR /*p2*/) {}
    virtual void Reserved7(INT_PTR /*p1*/, INT_PTR /*p2*/) {}
    virtual ~IPTAppSink_QumoPresence() = default;
};

// Seven further host operations (the customized main UI object gives the
// last three a behaviour).
class IHVPTAppSinkExt {
public:
    virtual ~IHVPTAppSinkExt() = default;
    virtual void ExtOperation1(INT_PTR /*p1*/, INT_PTR /*p2*/, INT_PTR /*p3*/) {}
    virtual void ExtOperation2(INT_PTR /*p1*/, INT_PTR /*p2*/, INT_PTR /*p3*/) {}
    virtual void ExtOperation3(INT_PTR /*p1*/, INT_PTR /*p2*/, INT_PTR /*p3*/) {}
    virtual void ExtOperation4(INT_PTR /*p1*/, INT_PTR /*p2*/, INT_PTR /*p3*/, INT_PTR /*p4*/, INT_PTR /*p5*/) {}
    virtual void ExtOperation5(INT_PTR /*p1*/, INT_PTR /*p2*/) {}
    virtual void ExtOperation6(INT_PTR /*p1*/) {}
    virtual void ExtOperation7(INT_PTR /*p1*/) {}
};

// The host application sink, registered with IHVPTAppAPI::SetSink.
class IHVPTAppSink : public IPTAppSink_QumoPresence, public IHVPTAppSinkExt {
public:
    virtual void OnHostCommand(int32_t /*type*/, UINT_PTR /*value*/) {}
    // Type 4: an IHVIdentityNotice; 5: a TextValueRecord {session id, peer
    // activity}; 24: an AppNotice. Each is valid for the call only.
    virtual void OnAppEvent(int32_t /*type*/, INT_PTR /*reserved2*/, UINT_PTR /*object*/) {}
    virtual void OnAppRequestDone(int32_t /*kind*/, UINT_PTR /*data*/, INT_PTR /*reserved3*/) {}
    virtual void OnRoomRequestEvent(int32_t /*kind*/, const RoomRequestRecord& /*record*/) {}
    virtual void OnConfProcessMessage(int32_t /*type*/, UINT_PTR /*value*/, const void* /*record3*/) {}
    virtual void OnPTAppEvent(int32_t /*type*/, UINT_PTR /*data*/, UINT_PTR /*object*/) {}
    virtual void Reserved15(INT_PTR /*p1*/, INT_PTR /*p2*/, INT_PTR /*p3*/) {}
    virtual void OnFileRecordsArrived(INT_PTR /*reserved1*/, UINT_PTR /*data*/, int32_t /*value*/, const std::vector<FileRecord>& /*records*/) {}
    virtual void OnAppStateValue(int32_t /*value*/) {}
    virtual void OnRecordingIdChanged(int64_t /*id*/) {}
    virtual void OnShareConvertedRecording(const Cmm::CStringT<char>& /*path*/, int64_t /*userFlag*/) {}
    virtual void OnInviteDialogValue(INT_PTR /*reserved1*/, INT_PTR /*reserved2*/, int32_t /*value*/, int32_t /*flag*/) {}
    virtual void OnOpenFile(const Cmm::CStringT<wchar_t>& /*path*/) {}
    virtual void OnValueWithData(const void* /*record1*/) {}
    virtual void OnUpdateAvailable(INT_PTR /*reserved1*/, const Cmm::CStringT<wchar_t>& /*text*/) {}
    virtual int OnProxyAuthRequest(const Cmm::CStringT<wchar_t>& /*host*/, int32_t /*port*/, const Cmm::CStringT<wchar_t>& /*message*/) { return 0; }
    virtual void Reserved25(INT_PTR /*p1*/) {}
    virtual void Reserved26(INT_PTR /*p1*/, INT_PTR /*p2*/) {}
    virtual void Reserved27(INT_PTR /*p1*/, INT_PTR /*p2*/) {}
    virtual void Reserved28(INT_PTR /*p1*/) {}
    virtual void OnCallDeviceEvent(int32_t /*type*/, int* /*value*/, INT_PTR /*reserved3*/) {}
    virtual void OnShowReportProblem(int32_t /*source*/, const Cmm::CStringT<wchar_t>& /*text*/) {}
    virtual void Reserved31(INT_PTR /*p1*/, INT_PTR /*p2*/) {}
    virtual void OnShowCrashReport() {}
    virtual void OnSipCallRecord(int32_t /*a*/, int32_t /*b*/, int32_t /*c*/, int32_t /*d*/, int32_t /*e*/, const Cmm::CStringT<wchar_t>& /*s1*/, const Cmm::CStringT<wchar_t>& /*s2*/, const Cmm::CStringT<wchar_t>& /*s3*/, const Cmm::CStringT<wchar_t>& /*s4*/, const Cmm::CStringT<wchar_t>& /*s5*/, const Cmm::CStringT<wchar_t>& /*s6*/, int32_t /*f*/, int32_t /*g*/, int32_t /*h*/) {}
    virtual void OnValueTextName(const Cmm::CStringT<wchar_t>& /*name*/, int32_t /*value*/, const Cmm::CStringT<wchar_t>& /*text*/) {}
    virtual void Reserved35(INT_PTR /*p1*/, INT_PTR /*p2*/) {}
    virtual void Reserved36(INT_PTR /*p1*/, INT_PTR /*p2*/, INT_PTR /*p3*/, INT_PTR /*p4*/) {}
    virtual int OnSettingsPrompt(const tagHVHostTexts& /*texts*/) { return 0; }
    virtual void OnAppStateCode(int32_t /*state*/) {}
    virtual int64_t QuerySipCallState() { return 0; }
    virtual void OnNoticeQuad(const Cmm::CStringT<wchar_t>& /*id*/, const Cmm::CStringT<wchar_t>& /*text*/, int32_t /*value*/, const Cmm::CStringT<wchar_t>& /*detail*/) {}
    virtual void OnNoticeTriple(const Cmm::CStringT<wchar_t>& /*text*/, int32_t /*value*/, const Cmm::CStringT<wchar_t>& /*detail*/) {}
    virtual void OnNoticeTwoValues(const Cmm::CStringT<wchar_t>& /*id*/, int32_t /*first*/, int32_t /*second*/, const Cmm::CStringT<wchar_t>& /*text*/) {}
    virtual void OnFeatureChange(const FeatureChangeRecord& /*record*/) {}
    virtual void OnStringNotice(const Cmm::CStringT<wchar_t>& /*text*/) {}
    virtual void OnStringNoticeTriple(const Cmm::CStringT<wchar_t>& /*a*/, const Cmm::CStringT<wchar_t>& /*b*/, const Cmm::CStringT<wchar_t>& /*c*/) {}
    // The SIP plug-in's answers carry pointers (a record, an address, a
    // request id): every argument is pointer-sized.
    virtual int64_t SipPluginQueryPair(INT_PTR /*value*/, INT_PTR /*record*/) { return 0; }
    virtual void OnValuePair(int32_t /*a*/, int32_t /*b*/) {}
    virtual int SipPluginQueryFive(INT_PTR /*v1*/, INT_PTR /*address*/, INT_PTR /*v3*/, INT_PTR /*requestId*/, INT_PTR /*failed*/) { return 0; }
    virtual int SipPluginQueryThree(INT_PTR /*requestId*/, INT_PTR /*v2*/, INT_PTR /*failed*/) { return 0; }
    virtual int OnCodeSnippetFileResult(INT_PTR /*reserved1*/, const Cmm::CStringT<wchar_t>& /*content*/, INT_PTR /*reserved3*/, const Cmm::CStringT<wchar_t>& /*requestId*/, int32_t /*result*/) { return 0; }
    virtual int Reserved51(INT_PTR /*p1*/, INT_PTR /*p2*/, INT_PTR /*p3*/, INT_PTR /*p4*/, INT_PTR /*p5*/) { return 0; }
    virtual void Reserved52(INT_PTR /*p1*/) {}
    virtual int IsSipPluginIdleForward() { return 0; }
    virtual int Reserved54(INT_PTR /*p1*/, INT_PTR /*p2*/, INT_PTR /*p3*/) { return 0; }
    virtual int Reserved55(INT_PTR /*p1*/, INT_PTR /*p2*/, INT_PTR /*p3*/, INT_PTR /*p4*/, INT_PTR /*p5*/) { return 0; }
    virtual int Reserved56(INT_PTR /*p1*/) { return 0; }
    virtual void OnShowConsent(const Cmm::CStringT<wchar_t>& /*title*/, const Cmm::CStringT<wchar_t>& /*text*/) {}
    virtual void OnLoginDisclaimer(const void* /*record1*/) {}
    virtual void ShowFirstRunPageNine() {}
    virtual void OnJoinOptionPrompt(const Cmm::CStringT<wchar_t>& /*target*/, int32_t /*allowSecondOption*/, const Cmm::CStringT<wchar_t>& /*oldName*/, const Cmm::CStringT<wchar_t>& /*newName*/) {}
    virtual void OnSignInRequestForId(const Cmm::CStringT<wchar_t>& /*id*/) {}
    virtual void SignOutSilently() {}
    virtual void OnDomainRedirect(const void* /*record1*/) {}
    virtual void OnOpenLocalRecordingFolder(const OpenLocalRecordingFolderParam_s& /*record*/) {}
    virtual void OnAppStateCount(int32_t /*value*/) {}
    virtual void Reserved66(INT_PTR /*p1*/) {}
    virtual int Reserved67(INT_PTR /*p1*/, INT_PTR /*p2*/, INT_PTR /*p3*/) { return 0; }
    virtual void OnForceUpdate(const ForceUpdateInfo* /*info*/) {}
    virtual void OnDeviceSignOutResult(const Cmm::CStringT<wchar_t>& /*text*/, int32_t /*failureFlag*/) {}
};
