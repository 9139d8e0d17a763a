#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"

// The SIP-call plug-in manager. Places count the operations in slot order,
// the destructor being place 0; pass-throughs forward to the plug-in's
// controller at the same place and answer 0 (place 3: 1) without a ready one.
class ptui_sipcall_plugin_manager {
public:
    virtual ~ptui_sipcall_plugin_manager() = default;            // 0
    virtual int IsSipPhoneUsable() = 0;                           // 1
    virtual int IsPluginUIPresent() = 0;                          // 2
    virtual int PassThrough3() = 0;                               // 3
    virtual int PassThrough4() = 0;                               // 4
    virtual int PassThrough5() = 0;                               // 5
    virtual int PassThrough6(int a) = 0;                          // 6
    virtual int PassThrough7(int a, int b, int c) = 0;            // 7
    virtual int PassThrough8() = 0;                               // 8
    virtual int PassThrough9() = 0;                               // 9
    virtual int PassThrough10(int a, int b, int c, int d) = 0;    // 10
    virtual int PassThrough11(INT_PTR a) = 0;                     // 11
    // A SIP record from the host (`record` a tagHVSipPluginRecord): a
    // non-empty text starts the plug-in, then the ready controller gets both.
    virtual int OnSipRecord(UINT_PTR /*value*/, const void* /*record*/) { return 0; }  // 12
    virtual int PassThrough13(const Cmm::CStringT<wchar_t>& /*text*/, int /*a*/) { return 0; } // 13
    virtual int PassThrough14(int /*a*/, int /*b*/, int /*c*/, int /*d*/) { return 0; } // 14
    virtual int PassThrough15() { return 0; }                                          // 15
    virtual int PassThrough16(int /*a*/, int /*b*/) { return 0; }                      // 16
    // Calling (not only texting) is available now: the plug-in is ready and
    // its calling test (place 5) holds; place 4 answers for texting.
    bool IsCallAvailable() { return IsSipPhoneUsable() && PassThrough5(); }
    virtual int PassThrough17() { return 0; }                                          // 17
    // Call type 0-5 as the plug-in's call state 1, 0, 2, 3, 4, 5; others
    // are ignored.
    virtual int SetCallState(int /*type*/) { return 0; }                               // 18
    virtual int PassThrough19(int /*a*/) { return 0; }                                 // 19
    virtual int PassThrough20(unsigned char /*a*/) { return 0; }                       // 20
    virtual int PassThrough21() { return 0; }                                          // 21
    virtual int PassThrough22() { return 0; }                                          // 22
    virtual int PassThrough23() { return 0; }                                          // 23
    // The answers of the plug-in package's address request and download:
    // the address and request ids are the host's texts, valid for the call;
    // an id other than the pending one is ignored.
    virtual int OnPackageAddress(INT_PTR /*a*/, const wchar_t* /*address*/, INT_PTR /*c*/,
                                 const wchar_t* /*requestId*/, INT_PTR /*failed*/) { return 0; }  // 24
    virtual int OnPackageDownloaded(const wchar_t* /*requestId*/, INT_PTR /*b*/, INT_PTR /*failed*/) { return 0; }  // 25
    virtual int PassThrough26() { return 0; }                                          // 26
    virtual int PassThrough27() { return 0; }                                          // 27
    virtual int PassThrough28(int /*a*/, int /*b*/, int /*c*/, int /*d*/) { return 0; } // 28
    virtual int PassThrough29() { return 0; }                                          // 29
    // A call-control device's button event and its mute option, passed on to
    // the ready plug-in.
    virtual void OnDeviceHostEvent(int /*event*/) {}
    virtual void OnDeviceHostOptionChanged(int /*value*/) {}
    // The main window's side of the plug-in (until it is ready these answer
    // 0 and do nothing): the phone counts for the tab's badge (the total;
    // `flag` and the three counts out), whether the phone is set up, a click
    // on the in-call bar, and whether the search detail view covers the
    // phone page.
    virtual int GetPhoneCounts(int& flag, int& count1, int& count2, int& count3) {
        flag = count1 = count2 = count3 = 0;
        return 0;
    }
    virtual int IsPhoneSetUp() { return 0; }
    virtual void OnInCallBarClick() {}
    virtual void SetSearchDetailShown(bool /*shown*/) {}
    // Has the ready plug-in call a number (a contact's, or one chosen in a
    // direct-number list); its answer, 0 without one.
    virtual int CallNumber(const wchar_t* /*number*/) { return 0; }
    // Has the ready plug-in start a text message to a number (`text`
    // prefilled, `kind` as the caller passes it, `name` the person's); its
    // answer, 0 without one.
    virtual int StartTextMessage(const wchar_t* /*text*/, int /*kind*/, const wchar_t* /*name*/,
                                 const wchar_t* /*number*/) {
        return 0;
    }
    // Hands a contacts-integration result to the ready plug-in (`operation`
    // 0 reloaded, 1 updated, 2 added, 3 cleared); nothing without one.
    virtual void NotifyContactsIntegration(int /*success*/, int /*operation*/, const wchar_t* /*context*/,
                                           const wchar_t* /*id*/) {}
    // What incoming meeting calls ask of the plug-in: no SIP call is going
    // on (ringing may start), a SIP call is active, a meeting call was
    // accepted, and opening the conversation of a number.
    virtual int IsSipCallIdle() { return 1; }
    virtual int IsSipCallActive() { return 0; }
    virtual void OnMeetingCallAccepted() {}
    virtual int OpenConversation(const wchar_t* /*number*/, int /*a*/, const wchar_t* /*b*/, const wchar_t* /*c*/) {
        return 0;
    }
    // What the start-meeting-in-SIP prompt asks of the plug-in: go ahead
    // with a request it held back (an id, a text and a flag; or two texts),
    // and end its call. Non-zero when the plug-in took it; 0 when the
    // plug-in is absent or not ready.
    virtual int ProceedPluginRequest(const Cmm::CStringT<wchar_t>& /*id*/, const Cmm::CStringT<wchar_t>& /*text*/,
                                     int /*flag*/) {
        return 0;
    }
    virtual int ProceedPluginRequestEx(const Cmm::CStringT<wchar_t>& /*first*/,
                                       const Cmm::CStringT<wchar_t>& /*second*/) {
        return 0;
    }
    virtual int EndSipCall() { return 0; }
};

// Whether the plug-in can call a number now: ready (its usable test) and
// either of its two availability tests; false without a manager.
inline bool CanCallThroughPlugin(ptui_sipcall_plugin_manager* sip) {
    return sip && sip->IsSipPhoneUsable() && (sip->PassThrough4() || sip->PassThrough5());
}
