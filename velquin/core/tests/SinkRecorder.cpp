#include "SinkRecorder.h"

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

// The part that stays the same between runs: data and value as numbers.
std::string Head(int code, UINT_PTR d, INT_PTR v) {
    return I(code) + "(" + I(static_cast<long long>(d)) + "," + I(static_cast<long long>(v)) + ")";
}

}  // namespace

std::string Narrow(const WideText& text) {
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i) out += static_cast<char>(text[i]);
    return out;
}

void SinkRecorder::Listen(const std::vector<int>& codes) {
    for (int code : codes) CNotificationCenter::GetInstance().Subscribe(code, this);
}

void SinkRecorder::ListenToAllButTheMainUIObjects() {
    std::vector<int> all;
    for (int code = 1; code < 400; ++code) {
        if (code != 19 && code != 70 && code != 86) all.push_back(code);
    }
    Listen(all);
}

void SinkRecorder::OnNotification(int code, UINT_PTR d, INT_PTR v) {
    const auto found = kinds_.find(code);
    const Kind kind = found == kinds_.end() ? Plain : found->second;
    const UINT_PTR vp = static_cast<UINT_PTR>(v);
    const std::string c = I(code);
    const std::string dn = I(static_cast<long long>(d));
    const std::string vn = I(static_cast<long long>(v));
    std::string e;
    switch (kind) {
    case Plain: e = Head(code, d, v); break;
    case NoticeV: {
        const auto& r = At<SessionNoticeRecord>(vp);
        e = c + "(" + dn + "){" + N(r.first) + "|" + N(r.second) + "|" + N(r.third) + "|" + N(r.fourth) + "}";
        break;
    }
    case GroupV: e = c + "(" + dn + ")" + Group(At<GroupActionRecord>(vp)); break;
    case GroupD: e = c + Group(At<GroupActionRecord>(d)) + "(" + vn + ")"; break;
    case ActionV: e = c + "(" + dn + ")" + Action(At<ChatActionRecord>(vp)); break;
    case TripleV: {
        const auto& r = At<TextTripleRecord>(vp);
        e = c + "(" + dn + "){" + N(r.first) + "|" + N(r.second) + "|" + N(r.third) + "}";
        break;
    }
    case PairValuesV: {
        const auto& r = At<TextPairValuesRecord>(vp);
        e = c + "(" + dn + "){" + N(r.first) + "|" + N(r.second) + "|" + I(r.a) + "," + I(r.b) + "," + I(r.c) + "}";
        break;
    }
    case RangeV: {
        const auto& r = At<SessionRangeRecord>(vp);
        e = c + "(" + dn + "){" + N(r.id) + "|" + I(r.flag) + "|" + N(r.text) + "|" + I(r.a) + "," + I(r.b) + "," +
            I(r.c) + "," + I(r.d) + "," + I(r.e) + "}";
        break;
    }
    case CounterV: {
        const auto& r = At<CounterRecord>(vp);
        e = c + "(" + dn + "){" + I(r.kind) + "," + I(r.a) + "," + I(r.b) + "," + I(r.c) + "," + I(r.d) + "}";
        break;
    }
    case TextValueD: {
        const auto& r = At<TextValueRecord>(d);
        e = c + "{" + N(r.text) + "|" + I(r.value) + "}(" + vn + ")";
        break;
    }
    case TextValueV: {
        const auto& r = At<TextValueRecord>(vp);
        e = c + "(" + dn + "){" + N(r.text) + "|" + I(r.value) + "}";
        break;
    }
    case TwoValuesV: {
        const auto& r = At<TextTwoValuesRecord>(vp);
        e = c + "(" + dn + "){" + N(r.text) + "|" + I(r.a) + "," + I(r.b) + "}";
        break;
    }
    case SetD: {
        const auto& r = At<StringSetRecord>(d);
        e = c + "{" + List(WideTextList(r.items.begin(), r.items.end())) + "}(" + vn + ")";
        break;
    }
    case ListD: e = c + "{" + List(At<WideTextList>(d)) + "}(" + vn + ")"; break;
    case ListV: e = c + "(" + dn + "){" + List(At<WideTextList>(vp)) + "}"; break;
    case TextD: e = c + "{" + N(At<WideText>(d)) + "}(" + vn + ")"; break;
    case TextV: e = c + "(" + dn + "){" + N(At<WideText>(vp)) + "}"; break;
    case MetaDV: {
        const auto& comp = At<MessageMetaCompanion>(d);
        const auto& r = At<MessageMetaRecord>(vp);
        e = c + "{" + I(comp.values[0]) + "," + I(comp.values[1]) + "," + I(comp.values[2]) + "}{" + I(r.kind) +
            "|" + N(r.id) + "|" + N(r.text) + "|" + I(r.values[3]) + "|" + N(r.s3) + "}";
        break;
    }
    case FileShareV: {
        const auto& r = At<FileShareRecord>(vp);
        e = c + "(" + dn + "){" + I(r.kind) + "|" + N(r.texts[0]) + "|" + N(r.texts[5]) + "|" + I(r.a) + "," +
            I(r.b) + "|" + N(r.last) + "}";
        break;
    }
    case MembersD: {
        const auto& r = At<SessionMembersRecord>(d);
        e = c + "{" + I(r.kind) + "|" + N(r.id) + "|" + N(r.text) + "|" + I(r.value) + "|" + List(r.list) + "|" +
            N(r.s1) + "|" + N(r.s2) + "}(" + vn + ")";
        break;
    }
    case ListValuesD: {
        const auto& r = At<StringListValuesRecord>(d);
        e = c + "{" + List(r.list) + "|" + I(r.a) + "," + I(r.b) + "}(" + vn + ")";
        break;
    }
    case QuadD: {
        const auto& r = At<NoticeQuad>(d);
        e = c + "{" + N(r.id) + "|" + N(r.text) + "|" + I(r.value) + "|" + N(r.detail) + "}(" + vn + ")";
        break;
    }
    case TripleD: {
        const auto& r = At<NoticeTriple>(d);
        e = c + "{" + N(r.text) + "|" + I(r.value) + "|" + N(r.detail) + "}(" + vn + ")";
        break;
    }
    case TwoValuesD: {
        const auto& r = At<NoticeWithTwoValues>(d);
        e = c + "{" + N(r.id) + "|" + I(r.first) + "," + I(r.second) + "|" + N(r.text) + "}(" + vn + ")";
        break;
    }
    case IntD: e = c + "{" + I(At<int32_t>(d)) + "}(" + vn + ")"; break;
    case ValueTextD: {
        auto* r = reinterpret_cast<ValueTextRecord*>(d);
        e = c + "{" + I(r->value) + "|" + N(r->text) + "|" + N(r->name) + "}(" + vn + ")";
        delete r;
        break;
    }
    case StringNoticeD: {
        auto* r = reinterpret_cast<StringNoticeRecord*>(d);
        e = c + "{" + N(r->first) + "|" + N(r->second) + "|" + N(r->third) + "|" + N(r->fourth) + "}(" + vn + ")";
        delete r;
        break;
    }
    case FeatureD: {
        auto* r = reinterpret_cast<FeatureChangeRecord*>(d);
        e = c + "{" + I(r->kind) + "|" + N(r->a) + "|" + N(r->b) + "|" + I(r->c) + "," + I(r->d) + "|" + N(r->e) +
            "|" + N(r->f) + "}(" + vn + ")";
        delete r;
        break;
    }
    }
    events.push_back(e);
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
