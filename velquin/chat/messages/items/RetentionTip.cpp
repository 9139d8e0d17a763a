#include "chat/messages/items/RetentionTip.h"

#include <string>

#include "host/IHostChat.h"
#include "strings/ResourceStrings.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

const int kSubjectStrings[] = {10872, 10873, 10874};
// Unit types 1-6: one day, days, one month, months, one year, years.
const int kUnitStrings[] = {10866, 10867, 10868, 10869, 10870, 10871};

int64_t Join(int32_t low, int32_t high) {
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32) | static_cast<uint32_t>(low));
}

// Every "%1" becomes `subject` and every "%2" `count`, in one pass, so a
// subject holding "%2" stays as it is.
Text FillPlural(const Text& pattern, const Text& subject, const Text& count) {
    std::wstring out;
    const wchar_t* p = pattern.c_str();
    for (int i = 0; i < pattern.GetLength(); ++i) {
        if (p[i] == L'%' && (p[i + 1] == L'1' || p[i + 1] == L'2')) {
            out += p[i + 1] == L'1' ? subject.c_str() : count.c_str();
            ++i;
        } else {
            out += p[i];
        }
    }
    return Text(out.c_str());
}

}  // namespace

MessageRetentionPeriod RetentionPeriodFromRecord(const HostRetentionRecord& record) {
    MessageRetentionPeriod period;
    period.first = Join(record.values[0], record.values[1]);
    period.second = Join(record.values[2], record.values[3]);
    period.third = Join(record.values[4], record.values[5]);
    return period;
}

bool ChooseRetentionUnit(const MessageRetentionPeriod& period, int& unitType, int64_t& count) {
    unitType = 0;
    count = 0;
    // Only positive counts name a period: a negative one (or a count the
    // host left unset) would read "older than -2 months".
    if (period.first > 0) {
        unitType = period.first == 1 ? 5 : 6;
        count = period.first;
    } else if (period.second > 0) {
        unitType = period.second == 1 ? 3 : 4;
        count = period.second;
    } else if (period.third > 0) {
        unitType = period.third == 1 ? 1 : 2;
        count = period.third;
    }
    return unitType != 0;
}

Text FormatRetentionTip(int mode, int unitType, int64_t count) {
    if (mode < 1 || mode > 3 || unitType < 1 || unitType > 6) return Text();
    const Text subject = LoadResString(kSubjectStrings[mode - 1]);
    const Text pattern = LoadResString(kUnitStrings[unitType - 1]);
    if (unitType % 2 == 1) {
        Text text;
        text.Format(pattern.c_str(), subject.c_str());
        return text;
    }
    if (pattern.IsEmpty()) return pattern;
    return FillPlural(pattern, subject, Text(std::to_wstring(count).c_str()));
}
