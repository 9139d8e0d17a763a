#pragma once

#include "Cmm/CmmString.h"

// Field `index` of a meeting-end report ("reason;detail;detail"); empty when
// there is none.
inline Cmm::CStringT<wchar_t> EndReportField(const Cmm::CStringT<wchar_t>& report, int index) {
    int start = 0;
    for (int i = 0; i < index; ++i) {
        const wchar_t* next = report.Find(L";", start);
        if (!next) return Cmm::CStringT<wchar_t>();
        start = static_cast<int>(next - report.GetString()) + 1;
    }
    const wchar_t* end = report.Find(L";", start);
    return report.Mid(start, end ? static_cast<int>(end - report.GetString()) - start : -1);
}
