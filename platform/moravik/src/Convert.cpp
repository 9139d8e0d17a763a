#include <windows.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "Cmm/CmmConvert.h"

namespace Cmm {
namespace {

template <typename T>
bool ParseInt64(const CStringT<T>& text, int64_t& out) {
    CStringT<T> t(text);
    t.Trim();
    if (t.IsEmpty()) return false;
    const T* p = t.c_str();
    bool negative = false;
    if (*p == '+' || *p == '-') negative = (*p++ == '-');
    if (!*p) return false;
    uint64_t v = 0;
    const uint64_t limit = negative ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX);
    for (; *p; ++p) {
        if (*p < '0' || *p > '9') return false;
        unsigned d = unsigned(*p - '0');
        if (v > (limit - d) / 10) return false;
        v = v * 10 + d;
    }
    out = negative ? int64_t(0 - v) : int64_t(v);
    return true;
}

template <typename T>
bool ParseInt32(const CStringT<T>& text, int& out) {
    int64_t v = 0;
    if (!ParseInt64(text, v) || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

template <typename T>
bool ParseBool(const CStringT<T>& text, bool& out) {
    CStringT<T> t(text);
    t.Trim().MakeLower();
    static const T kTrue[] = {'t', 'r', 'u', 'e', 0};
    static const T kFalse[] = {'f', 'a', 'l', 's', 'e', 0};
    static const T kOne[] = {'1', 0};
    static const T kZero[] = {'0', 0};
    if (t == kTrue || t == kOne) { out = true; return true; }
    if (t == kFalse || t == kZero) { out = false; return true; }
    return false;
}

CStringT<char> WideTo(UINT codePage, const CStringT<wchar_t>& text) {
    if (text.IsEmpty()) return CStringT<char>();
    int n = WideCharToMultiByte(codePage, 0, text.c_str(), text.GetLength(), nullptr, 0, nullptr, nullptr);
    CStringT<char> r;
    if (n <= 0) return r;
    WideCharToMultiByte(codePage, 0, text.c_str(), text.GetLength(), r.GetBuffer(n), n, nullptr, nullptr);
    r.ReleaseBuffer(n);
    return r;
}

CStringT<wchar_t> WideFrom(UINT codePage, const CStringT<char>& text) {
    if (text.IsEmpty()) return CStringT<wchar_t>();
    int n = MultiByteToWideChar(codePage, 0, text.c_str(), text.GetLength(), nullptr, 0);
    CStringT<wchar_t> r;
    if (n <= 0) return r;
    MultiByteToWideChar(codePage, 0, text.c_str(), text.GetLength(), r.GetBuffer(n), n);
    r.ReleaseBuffer(n);
    return r;
}

// Next numeric field of a dotted version; advances `p` past it and its dot.
unsigned long long NextVersionField(const wchar_t*& p) {
    unsigned long long v = 0;
    while (*p >= L'0' && *p <= L'9') {
        if (v < 1000000000000ULL) v = v * 10 + unsigned(*p - L'0');
        ++p;
    }
    while (*p && *p != L'.') ++p;
    if (*p == L'.') ++p;
    return v;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

CStringT<wchar_t> Int64ToString(int64_t value) {
    CStringT<wchar_t> r;
    r.Format(L"%lld", static_cast<long long>(value));
    return r;
}

CStringT<char> Int64ToStringA(int64_t value) {
    CStringT<char> r;
    r.Format("%lld", static_cast<long long>(value));
    return r;
}

CStringT<wchar_t> IntToString(int value) { return Int64ToString(value); }
CStringT<wchar_t> BoolToString(bool value) { return value ? L"true" : L"false"; }
bool StringToInt64(const CStringT<wchar_t>& text, int64_t& out) { return ParseInt64(text, out); }

bool StringToInt(const CStringT<wchar_t>& text, int& out) { return ParseInt32(text, out); }
bool StringToInt(const CStringT<wchar_t>& text, int64_t& out) { return ParseInt64(text, out); }
bool StringToInt(const CStringT<char>& text, int& out) { return ParseInt32(text, out); }
bool StringToInt(const CStringT<char>& text, int64_t& out) { return ParseInt64(text, out); }
bool StringToBool(const CStringT<wchar_t>& text, bool& out) { return ParseBool(text, out); }
bool StringToBool(const CStringT<char>& text, bool& out) { return ParseBool(text, out); }

bool IsNewerVersion(const CStringT<wchar_t>& a, const CStringT<wchar_t>& b) {
    if (a.IsEmpty()) return false;
    const wchar_t* pa = a.c_str();
    const wchar_t* pb = b.c_str();
    while (*pa || *pb) {
        unsigned long long fa = NextVersionField(pa);
        unsigned long long fb = NextVersionField(pb);
        if (fa != fb) return fa > fb;
    }
    return false;
}

CStringT<char> W2UTF8(const CStringT<wchar_t>& text) { return WideTo(CP_UTF8, text); }
CStringT<wchar_t> UTF82W(const CStringT<char>& text) { return WideFrom(CP_UTF8, text); }
CStringT<char> W2A(const CStringT<wchar_t>& text) { return WideTo(CP_ACP, text); }
CStringT<wchar_t> A2W(const CStringT<char>& text) { return WideFrom(CP_ACP, text); }

bool IsAlwaysShowToolBar(bool profileOptionSet) { return profileOptionSet; }

CStringT<wchar_t> GetDisplayVersion() { return MORAVIK_PRODUCT_VERSION; }

namespace {
CStringT<wchar_t>& TimeZoneChoice() {
    static CStringT<wchar_t>* zone = new CStringT<wchar_t>;  // lives until process exit
    return *zone;
}
}  // namespace

CStringT<wchar_t> GetCurrentTimeZoneOfQUMO() { return TimeZoneChoice(); }
void SetCurrentTimeZoneOfQUMO(const CStringT<wchar_t>& zoneId) { TimeZoneChoice() = zoneId; }

CStringT<char> A2URL(const CStringT<char>& text) {
    CStringT<char> r;
    int n = cmm_urlenc(text.c_str(), r.GetBuffer(text.GetLength() * 3 + 1));
    r.ReleaseBuffer(n);
    return r;
}

}  // namespace Cmm

extern "C" int cmm_urldec(const char* source, char* buffer) {
    if (!buffer) return 0;
    *buffer = 0;
    if (!source) return 0;
    char* out = buffer;
    for (const char* p = source; *p; ++p) {
        if (*p == '+') {
            *out++ = ' ';
        } else if (*p == '%' && Cmm::HexValue(p[1]) >= 0 && Cmm::HexValue(p[2]) >= 0) {
            *out++ = static_cast<char>(Cmm::HexValue(p[1]) * 16 + Cmm::HexValue(p[2]));
            p += 2;
        } else {
            *out++ = *p;
        }
    }
    *out = 0;
    return static_cast<int>(out - buffer);
}

extern "C" int cmm_urlenc(const char* source, char* buffer) {
    if (!buffer) return 0;
    *buffer = 0;
    if (!source) return 0;
    static const char kHex[] = "0123456789ABCDEF";
    char* out = buffer;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(source); *p; ++p) {
        unsigned char c = *p;
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            *out++ = static_cast<char>(c);
        } else if (c == ' ') {
            *out++ = '+';
        } else {
            *out++ = '%';
            *out++ = kHex[c >> 4];
            *out++ = kHex[c & 15];
        }
    }
    *out = 0;
    return static_cast<int>(out - buffer);
}
