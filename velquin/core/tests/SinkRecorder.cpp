#include "SinkRecorder.h"

#include <memory>

#include "host/HostCallLog.h"
#include "notification/CNotificationCenter.h"
#include "sinks/SinkRecords.h"

namespace {

std::string N(const WideText& t) { return Narrow(t); }
std::string I(long long v) { return std::to_string(v); }

template <class T>
const T& At(UINT_PTR p) {
    return *reinterpret_cast<const T*>(p);
}

std::string Members(const std::vector<MemberEntry>& list) {
    std::string out;
    for (const MemberEntry& m : list) out += N(m.id) + "/" + N(m.name) + "/" + I(m.flag) + ";";
    return out;
}

std::string List(const WideTextList& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) out += (i ? "," : "") + N(list[i]);
    return out;
}

std::string Group(const GroupActionRecord& r) {
    return "{" + N(r.first) + "|" + N(r.second) + "|" + N(r.third) + "|" + N(r.fourth) + "|" + Members(r.members) +
           "|" + I(r.count1) + "," + I(r.count2) + "|" + Members(r.members2) + "|" + N(r.fifth) + "|" +
           N(r.sixth) + "|" + I(r.tail[0]) + "," + I(r.tail[1]) + "," + I(r.tail[2]) + "," + I(r.tail[3]) + "}";
}

std::string Action(const ChatActionRecord& r) {
    WideTextList set(r.set.begin(), r.set.end());
    return "{k" + I(r.kind) + "|" + N(r.first) + "|" + List(set) + "|" + N(r.second) + "|" + N(r.third) + "|" +
           N(r.fourth) + "|" + N(r.fifth) + "|" + I(r.a) + "," + I(r.b) + "," + I(r.c) + (r.hostRecord ? "|host" : "") +
           "}";
}

// The part that stays the same between runs: the code's name, data and
// value as numbers.
std::string Head(NotifyCode code, UINT_PTR d, INT_PTR v) {
    return NameOf(code) + "(" + I(static_cast<long long>(d)) + "," + I(static_cast<long long>(v)) + ")";
}

}  // namespace

std::string NameOf(NotifyCode code) {
    struct Row {
        int number;
        const char* name;
    };
    static const Row kNames[] = {
#include "NotifyCodeNames.inc"
    };
    for (const Row& row : kNames) {
        if (row.number == NotifyNumber(code)) return row.name;
    }
    return I(NotifyNumber(code));
}

std::string Narrow(const WideText& text) {
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i) out += static_cast<char>(text[i]);
    return out;
}

void SinkRecorder::Listen(const std::vector<NotifyCode>& codes) {
    for (NotifyCode code : codes) CNotificationCenter::GetInstance().Subscribe(code, this);
}

void SinkRecorder::ListenToAllButTheMainUIObjects() {
    std::vector<NotifyCode> all;
    for (int number = 1; number < 400; ++number) {
        const NotifyCode code = static_cast<NotifyCode>(number);
        if (code != NotifyCode::CloseSessionWindows && code != NotifyCode::InvitationArrived &&
            code != NotifyCode::ProxySettingsRequested)
            all.push_back(code);
    }
    Listen(all);
}

namespace {

// True for the kinds whose record is the data (D); the others read the value.
bool RecordInData(SinkRecorder::Kind kind) {
    switch (kind) {
    case SinkRecorder::GroupD:
    case SinkRecorder::TextValueD:
    case SinkRecorder::SetD:
    case SinkRecorder::ListD:
    case SinkRecorder::TextD:
    case SinkRecorder::MembersD:
    case SinkRecorder::ListValuesD:
    case SinkRecorder::QuadD:
    case SinkRecorder::TripleD:
    case SinkRecorder::TwoValuesD:
    case SinkRecorder::IntD:
    case SinkRecorder::ValueTextD:
    case SinkRecorder::StringNoticeD:
    case SinkRecorder::FeatureD: return true;
    default: return false;
    }
}

// The record at p as "{...}"; a posted record is freed once read.
std::string Record(SinkRecorder::Kind kind, UINT_PTR p) {
    switch (kind) {
    case SinkRecorder::NoticeV: {
        const auto& r = At<SessionNoticeRecord>(p);
        return "{" + N(r.first) + "|" + N(r.second) + "|" + N(r.third) + "|" + N(r.fourth) + "}";
    }
    case SinkRecorder::GroupV:
    case SinkRecorder::GroupD: return Group(At<GroupActionRecord>(p));
    case SinkRecorder::ActionV: return Action(At<ChatActionRecord>(p));
    case SinkRecorder::TripleV: {
        const auto& r = At<TextTripleRecord>(p);
        return "{" + N(r.first) + "|" + N(r.second) + "|" + N(r.third) + "}";
    }
    case SinkRecorder::PairValuesV: {
        const auto& r = At<TextPairValuesRecord>(p);
        return "{" + N(r.first) + "|" + N(r.second) + "|" + I(r.a) + "," + I(r.b) + "," + I(r.c) + "}";
    }
    case SinkRecorder::RangeV: {
        const auto& r = At<SessionRangeRecord>(p);
        return "{" + N(r.id) + "|" + I(r.flag) + "|" + N(r.text) + "|" + I(r.a) + "," + I(r.b) + "," + I(r.c) + "," +
               I(r.d) + "," + I(r.e) + "}";
    }
    case SinkRecorder::CounterV: {
        const auto& r = At<CounterRecord>(p);
        return "{" + I(r.kind) + "," + I(r.a) + "," + I(r.b) + "," + I(r.c) + "," + I(r.d) + "}";
    }
    case SinkRecorder::TextValueD:
    case SinkRecorder::TextValueV: {
        const auto& r = At<TextValueRecord>(p);
        return "{" + N(r.text) + "|" + I(r.value) + "}";
    }
    case SinkRecorder::TwoValuesV: {
        const auto& r = At<TextTwoValuesRecord>(p);
        return "{" + N(r.text) + "|" + I(r.a) + "," + I(r.b) + "}";
    }
    case SinkRecorder::SetD: {
        const auto& r = At<StringSetRecord>(p);
        return "{" + List(WideTextList(r.items.begin(), r.items.end())) + "}";
    }
    case SinkRecorder::ListD:
    case SinkRecorder::ListV: return "{" + List(At<WideTextList>(p)) + "}";
    case SinkRecorder::TextD:
    case SinkRecorder::TextV: return "{" + N(At<WideText>(p)) + "}";
    case SinkRecorder::FileShareV: {
        const auto& r = At<FileShareRecord>(p);
        return "{" + I(r.kind) + "|" + N(r.texts[0]) + "|" + N(r.texts[5]) + "|" + I(r.a) + "," + I(r.b) + "|" +
               N(r.last) + "}";
    }
    case SinkRecorder::MembersD: {
        const auto& r = At<SessionMembersRecord>(p);
        return "{" + I(r.kind) + "|" + N(r.id) + "|" + N(r.text) + "|" + I(r.value) + "|" + List(r.list) + "|" +
               N(r.s1) + "|" + N(r.s2) + "}";
    }
    case SinkRecorder::ListValuesD: {
        const auto& r = At<StringListValuesRecord>(p);
        return "{" + List(r.list) + "|" + I(r.a) + "," + I(r.b) + "}";
    }
    case SinkRecorder::QuadD: {
        const auto& r = At<NoticeQuad>(p);
        return "{" + N(r.id) + "|" + N(r.text) + "|" + I(r.value) + "|" + N(r.detail) + "}";
    }
    case SinkRecorder::TripleD: {
        const auto& r = At<NoticeTriple>(p);
        return "{" + N(r.text) + "|" + I(r.value) + "|" + N(r.detail) + "}";
    }
    case SinkRecorder::TwoValuesD: {
        const auto& r = At<NoticeWithTwoValues>(p);
        return "{" + N(r.id) + "|" + I(r.first) + "," + I(r.second) + "|" + N(r.text) + "}";
    }
    case SinkRecorder::IntD: return "{" + I(At<int32_t>(p)) + "}";
    case SinkRecorder::ValueTextD: {
        std::unique_ptr<ValueTextRecord> r(reinterpret_cast<ValueTextRecord*>(p));
        return "{" + I(r->value) + "|" + N(r->text) + "|" + N(r->name) + "}";
    }
    case SinkRecorder::StringNoticeD: {
        std::unique_ptr<StringNoticeRecord> r(reinterpret_cast<StringNoticeRecord*>(p));
        return "{" + N(r->first) + "|" + N(r->second) + "|" + N(r->third) + "|" + N(r->fourth) + "}";
    }
    case SinkRecorder::FeatureD: {
        std::unique_ptr<FeatureChangeRecord> r(reinterpret_cast<FeatureChangeRecord*>(p));
        return "{" + I(r->kind) + "|" + N(r->a) + "|" + N(r->b) + "|" + I(r->c) + "," + I(r->d) + "|" + N(r->e) + "|" +
               N(r->f) + "}";
    }
    default: return "";
    }
}

}  // namespace

void SinkRecorder::OnNotification(NotifyCode named, UINT_PTR d, INT_PTR v) {
    const auto found = kinds_.find(named);
    const Kind kind = found == kinds_.end() ? Plain : found->second;
    const std::string c = NameOf(named);
    if (kind == Plain) {
        events.push_back(Head(named, d, v));
    } else if (kind == MetaDV) {
        // A companion in the data and a record in the value.
        const auto& comp = At<MessageMetaCompanion>(d);
        const auto& r = At<MessageMetaRecord>(static_cast<UINT_PTR>(v));
        events.push_back(c + "{" + I(comp.values[0]) + "," + I(comp.values[1]) + "," + I(comp.values[2]) + "}{" +
                         I(r.kind) + "|" + N(r.id) + "|" + N(r.text) + "|" + I(r.values[3]) + "|" + N(r.s3) + "}");
    } else if (kind == TextDListV) {
        events.push_back(c + Record(TextD, d) + Record(ListV, static_cast<UINT_PTR>(v)));
    } else if (RecordInData(kind)) {
        // The record where it was read, the other number in brackets.
        events.push_back(c + Record(kind, d) + "(" + I(static_cast<long long>(v)) + ")");
    } else {
        events.push_back(c + "(" + I(static_cast<long long>(d)) + ")" + Record(kind, static_cast<UINT_PTR>(v)));
    }
}

std::vector<std::string> CallsOf(const HostCallLog& log) {
    std::vector<std::string> out;
    for (const HostCallLog::Call& call : log.Calls()) {
        std::string args;
        for (wchar_t c : call.args) args += static_cast<char>(c);
        out.push_back(call.name + "(" + args + ")");
    }
    return out;
}
