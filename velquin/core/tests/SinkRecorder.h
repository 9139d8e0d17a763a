#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "notification/INotifcationHandler.h"
#include "sinks/MessengerRecords.h"

// Records notifications as text, reading each record while it is alive: a
// sent record lives only during the call, a posted one is freed here as its
// receiver would.
class SinkRecorder : public INotifcationHandler {
public:
    // How the data (D) or value (V) of a code is read.
    enum Kind {
        Plain, NoticeV, GroupV, GroupD, ActionV, TripleV, PairValuesV, RangeV, CounterV, TextValueD, TextValueV,
        TwoValuesV, SetD, ListD, ListV, TextD, TextV, MetaDV, FileShareV, MembersD, ListValuesD, QuadD, TripleD,
        TwoValuesD, IntD, ValueTextD, StringNoticeD, FeatureD,
        TextDListV  // a text in the data and a list of texts in the value
    };

    void Listen(const std::vector<NotifyCode>& codes);
    // Every code but CloseSessionWindows, InvitationArrived and
    // ProxySettingsRequested, which the main UI object handles itself.
    void ListenToAllButTheMainUIObjects();
    void Read(NotifyCode code, Kind kind) { kinds_[code] = kind; }
    void Clear() { events.clear(); }
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

    std::vector<std::string> events;

private:
    std::map<NotifyCode, Kind> kinds_;
};

// The name a recorded event starts with: the code's name in the code list
// (its number for a code the list lacks).
std::string NameOf(NotifyCode code);

// "a|b" of wide texts, narrowed for readable test output.
std::string Narrow(const WideText& text);

class HostCallLog;
// The host calls of a log as "name(args)", narrowed, in order.
std::vector<std::string> CallsOf(const HostCallLog& log);
