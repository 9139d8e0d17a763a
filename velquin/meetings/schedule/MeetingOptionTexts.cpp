#include "meetings/schedule/MeetingOptionTexts.h"

#include "strings/ResourceStrings.h"

namespace meetingtext {

namespace {

std::wstring Trimmed(const std::wstring& text) {
    const size_t first = text.find_first_not_of(L" \t\r\n");
    if (first == std::wstring::npos) return std::wstring();
    const size_t last = text.find_last_not_of(L" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::wstring TrimmedRight(const std::wstring& text) {
    const size_t last = text.find_last_not_of(L" \t\r\n");
    return last == std::wstring::npos ? std::wstring() : text.substr(0, last + 1);
}

std::vector<std::wstring> Split(const std::wstring& text, wchar_t separator) {
    std::vector<std::wstring> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::wstring::npos ? std::wstring::npos : at - start));
        if (at == std::wstring::npos) break;
        start = at + 1;
    }
    return parts;
}

WideText Formatted(int id, const wchar_t* a) {
    WideText out;
    out.Format(LoadResString(id).c_str(), a);
    return out;
}

}  // namespace

WideText CutWithDots(const WideText& text, int keep, int limit) {
    const std::wstring whole = text.c_str();
    if (static_cast<int>(whole.size()) <= limit) return text;
    return WideText((whole.substr(0, static_cast<size_t>(keep)) + L"...").c_str());
}

WideText ProviderName(const WideText& name) { return CutWithDots(name, 123, 126); }

void AuthCheckTexts(size_t profiles, const WideText& firstName, WideText& text, WideText& tooltip) {
    const std::wstring caption = LoadResString(5231).c_str();
    text = caption.c_str();
    tooltip.Empty();
    if (profiles != 1) return;
    const WideText shown = CutWithDots(firstName, 37, 40);
    text = (caption + L": " + shown.c_str()).c_str();
    if (shown != firstName) tooltip = (caption + L": " + firstName.c_str()).c_str();
}

void DomainDigest(const WideText& domains, bool locked, WideText& digest, WideText& link) {
    const std::wstring text = domains.c_str();
    size_t count = 0;
    for (const std::wstring& part : Split(text, L','))
        if (!part.empty()) ++count;
    if (text.size() < 31) {
        digest = domains;
        link = locked ? WideText() : LinkMarkup(LoadResString(5236));
        return;
    }
    digest = (text.substr(0, 30) + L"...").c_str();
    if (locked) {
        link = LinkMarkup(LoadResString(5249));
    } else {
        WideText label;
        label.Format(LoadResString(5237).c_str(), static_cast<int>(count));
        link = LinkMarkup(label);
    }
}

WideText CountryDigest(const std::vector<WideText>& codes, const std::map<std::wstring, std::wstring>& names) {
    auto nameOf = [&names](const WideText& code) {
        auto it = names.find(code.c_str());
        return it != names.end() ? it->second : std::wstring(code.c_str());
    };
    WideText out;
    if (codes.empty()) return out;
    if (codes.size() == 1) return Formatted(5251, nameOf(codes[0]).c_str());
    if (codes.size() == 2) {
        out.Format(LoadResString(5252).c_str(), nameOf(codes[0]).c_str(), nameOf(codes[1]).c_str());
        return out;
    }
    out.Format(LoadResString(5260).c_str(), nameOf(codes[0]).c_str(), static_cast<int>(codes.size() - 1));
    return out;
}

int TspAccountIndex(const WideText& account) {
    const std::wstring text = account.c_str();
    if (text.size() < 2) return 0;
    const wchar_t last = text.back();
    if (last < L'1' || last > L'9') return 0;
    return last - L'1';
}

WideText NumberChangeError(int64_t code, bool& errorFrame) {
    errorFrame = code == 3002 || code == 3015 || code == 3016;
    switch (code) {
    case 3002: return LoadResString(173);
    case 3015:
    case 3016: return LoadResString(5180);
    case 3105:
    case 4106: return LoadResString(2150);
    case 3411: return LoadResString(2144);
    case 5003: return LoadResString(1008);
    default: break;
    }
    WideText out;
    out.Format(LoadResString(5183).c_str(), static_cast<int>(code));
    return out;
}

WideText OptionsSaveError(int64_t code, const WideText& rejected, bool& requestError) {
    requestError = code == 3105 || code == 4106;
    switch (code) {
    case 1113:
    case 1114:
    case 1115: {
        std::wstring text = TrimmedRight(LoadResString(5342).c_str()) + L" ";
        for (const std::wstring& entry : Split(rejected.c_str(), L',')) {
            if (entry.empty()) continue;
            for (const std::wstring& piece : Split(entry, L'#')) {
                if (piece.empty()) continue;
                text += piece + L" ";
                break;
            }
        }
        return TrimmedRight(text).c_str();
    }
    case 3105:
    case 4106: return LoadResString(2150);
    case 3402: return LoadResString(2111);
    case 5003: return LoadResString(1008);
    default: break;
    }
    WideText out;
    out.Format(LoadResString(5178).c_str(), static_cast<int>(code));
    return out;
}

WideText LinkMarkup(const WideText& text) {
    WideText out;
    out.Format(L"{f 1}{a}%s{/a}{/f}", text.c_str());
    return out;
}

WideText NumberDigits(const WideText& text) {
    std::wstring out;
    for (const wchar_t* p = text.c_str(); *p; ++p)
        if (*p != L'-' && *p != L' ') out += *p;
    return Trimmed(out).c_str();
}

}  // namespace meetingtext
