// Phone numbers found in long peer texts: the text search alone and the
// marking of a real rich edit's text, for runs of digits and for texts where
// every few characters may end a number.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "UIlib.h"
#include "chat/services/LinkDetection.h"
#include "chat/services/PhoneNumberMatcher.h"

namespace chatbench {
namespace {

using WideText = Cmm::CStringT<wchar_t>;

std::wstring Repeat(const std::wstring& piece, size_t length) {
    std::wstring out;
    while (out.size() < length) out += piece;
    out.resize(length);
    return out;
}

std::wstring MixedDigits(size_t length) {
    std::wstring out;
    uint32_t seed = 12345u;
    const wchar_t alphabet[] = L"0123456789012345678901234567 -()+";
    while (out.size() < length) {
        seed = seed * 1664525u + 1013904223u;
        out += alphabet[(seed >> 12) % (sizeof(alphabet) / sizeof(alphabet[0]) - 1)];
    }
    return out;
}

// The first expression searched as a whole, for comparison, on a shorter run.
double ExpressionMs(const std::wstring& text) {
    const std::wregex expression(PhoneNumberMatcher::Expression(PhoneNumberMatcher::kGrouped));
    const double start = NowMs();
    std::wsmatch match;
    std::regex_search(text, match, expression);
    return NowMs() - start;
}

}  // namespace

void RunPhoneFigures(int runs) {
    const size_t length = 100000;
    struct Text {
        const char* name;
        std::wstring text;
    };
    const Text texts[] = {
        {"100,000 digits", std::wstring(length, L'7')},
        {"100,000 characters of \"12 \"", Repeat(L"12 ", length)},
        {"100,000 characters of \"555-123-4567 \"", Repeat(L"555-123-4567 ", length)},
        {"100,000 characters of 33-digit runs", Repeat(std::wstring(33, L'4') + L" ", length)},
        {"100,000 characters of digits, blanks, - ( ) +", MixedDigits(length)},
    };
    for (const Text& t : texts) {
        size_t found = 0;
        const double search = MedianMs(runs, [&] { found = FindPhoneRanges(t.text).size(); });
        printf("phones: %-48s search %8.2f ms (%zu ranges)\n", t.name, search, found);
    }
    // The marking of a rich edit that holds 100,000 digits: text read back,
    // searched and (none here) formatted.
    DuiLib::CPaintManagerUI pm;
    pm.Init(nullptr);
    auto* edit = new DuiLib::CRichEditUI;
    pm.AttachDialog(edit);
    edit->SetPos({0, 0, 400, 200});
    edit->SetText(std::wstring(length, L'7').c_str());
    const double mark = MedianMs(runs, [&] {
        DuiLib::CRichEditUI* target = edit;
        MarkedRangeSet marked;
        HighlightPhoneNumbers(target, marked);
    });
    printf("phones: rich edit of 100,000 digits, marking               %8.2f ms\n", mark);
    printf("phones: the first expression on 1,000 digits, as an expression search %8.2f ms\n",
           ExpressionMs(std::wstring(1000, L'7') + L" "));
}

}  // namespace chatbench
