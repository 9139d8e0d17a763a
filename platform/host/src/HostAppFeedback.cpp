// Required updates and problem reports: recorded with every field, in the
// order the records declare them.
#include <initializer_list>

#include "Cmm/CmmConvert.h"
#include "host/HostApp.h"

namespace {
std::wstring FeedbackNum(int64_t v) { return Cmm::Int64ToString(v).c_str(); }
std::wstring FeedbackFields(std::initializer_list<std::wstring> parts) {
    std::wstring r;
    bool first = true;
    for (const auto& p : parts) {
        r += (first ? L"" : L"|") + p;
        first = false;
    }
    return r;
}
}  // namespace

int HostApp::IsUpdateByDownloadPage() {
    Record("IsUpdateByDownloadPage");
    return m_script.updateByDownloadPage;
}

int HostApp::BeginForcedUpdate(const ForceUpdateInfo& info) {
    Record("BeginForcedUpdate",
           FeedbackFields({FeedbackNum(info.values[0]), FeedbackNum(info.values[1]), FeedbackNum(info.values[2]),
                           FeedbackNum(info.values[3]), info.downloadAddress.c_str(), info.version.c_str(),
                           info.furtherText.c_str()}));
    return 1;
}

int HostApp::SubmitProblemReport(const ProblemReportInfo& report, Cmm::CStringT<wchar_t>& out) {
    // "feature|kind|time|topic|ticket|text|text|context|include".
    Record("SubmitProblemReport",
           FeedbackFields({FeedbackNum(report.feature), FeedbackNum(report.problemKind), FeedbackNum(report.time),
                           report.topic.c_str(), report.ticketNumber.c_str(), report.furtherTexts[0].c_str(),
                           report.furtherTexts[1].c_str(), report.contextText.c_str(),
                           FeedbackNum(report.includeInformation ? 1 : 0)}));
    out = L"";
    return 1;
}
