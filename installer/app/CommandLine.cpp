#include "CommandLine.h"

#include <cwchar>
#include <cwctype>

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// Names whose values are secrets, wherever they stand: as options of the
// line and as parameters of a URL inside a value.
const wchar_t* const kSecretNames[] = {L"window.password", L"password", L"passwd",       L"passcode",
                                       L"pwd",             L"token",    L"access_token", L"refresh_token",
                                       L"id_token",        L"tk",       L"pk",           L"cred",
                                       L"secret",          L"zc"};

// `text` starts with `prefix`, letters in any case (`prefix` is lower case).
bool StartsWithAnyCase(const std::wstring& text, const std::wstring& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if ((wchar_t)towlower(text[i]) != prefix[i]) return false;
    return true;
}

int HexValue(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

// The character at `i` as a URL means it: a percent escape is decoded, also
// when its "%" was escaped again ("%253D" is "="). *next is where the
// following character starts.
wchar_t DecodedAt(const std::wstring& text, size_t i, size_t* next) {
    wchar_t c = text[i];
    size_t j = i + 1;
    while (c == L'%' && j + 1 < text.size()) {
        int high = HexValue(text[j]), low = HexValue(text[j + 1]);
        if (high < 0 || low < 0) break;
        c = (wchar_t)(high * 16 + low);
        j += 2;
    }
    *next = j;
    return (wchar_t)towlower(c);
}

// A secret name followed by "=" (either written or escaped) starts at
// `at`; *value is where its value starts.
bool SecretNameAt(const std::wstring& text, size_t at, size_t* value) {
    for (const wchar_t* name : kSecretNames) {
        size_t i = at;
        const wchar_t* n = name;
        while (*n && i < text.size()) {
            size_t next = 0;
            if (DecodedAt(text, i, &next) != *n) break;
            i = next;
            ++n;
        }
        if (*n || i >= text.size()) continue;
        size_t next = 0;
        if (DecodedAt(text, i, &next) != L'=') continue;
        *value = next;
        return true;
    }
    return false;
}

// Where a parameter may start: after "?", "&", "#" or ";" (written or
// escaped), or as an option ("--") at the start of the line or after a blank
// or a quote.
bool StartsParameter(const std::wstring& text, size_t i, size_t* name) {
    if (text.compare(i, 2, L"--") == 0 && (i == 0 || IsBlank(text[i - 1]) || text[i - 1] == L'"')) {
        *name = i + 2;
        return true;
    }
    size_t next = 0;
    wchar_t c = DecodedAt(text, i, &next);
    *name = next;
    return c == L'?' || c == L'&' || c == L'#' || c == L';';
}

// How many times the character that ends at `end` was escaped ("=" 0,
// "%3D" 1, "%253D" 2...), read back from the widest escape that decodes to
// `wanted` there.
size_t EscapesBefore(const std::wstring& text, size_t end, wchar_t wanted) {
    size_t escapes = 0;
    for (size_t width = 1; width <= end && width <= 9; width += 2) {
        size_t next = 0;
        if (DecodedAt(text, end - width, &next) == wanted && next == end) escapes = (width - 1) / 2;
    }
    return escapes;
}

// The value ends at the next blank or quote, or at the next separator
// escaped no more often than the value's "=": a separator escaped once more
// is part of the value (a secret holding "&" or a blank arrives as "%26" or
// "%20"), and masking on past it hides more, never less.
size_t ValueEnd(const std::wstring& text, size_t start, size_t escapes) {
    size_t i = start;
    while (i < text.size()) {
        if (IsBlank(text[i]) || text[i] == L'"') break;
        size_t next = 0;
        wchar_t c = DecodedAt(text, i, &next);
        if ((c == L'&' || c == L'#' || c == L';' || c == L'"' || IsBlank(c)) && (next - i - 1) / 2 <= escapes) break;
        i = next;
    }
    return i;
}

// Replaces the value of every secret parameter in `text` by "*".
void MaskSecretParameters(std::wstring* text) {
    for (size_t i = 0; i < text->size(); ++i) {
        size_t name = 0, value = 0;
        if (!StartsParameter(*text, i, &name) || !SecretNameAt(*text, name, &value)) continue;
        size_t end = ValueEnd(*text, value, EscapesBefore(*text, value, L'='));
        if (end > value) text->replace(value, end - value, L"*");
        i = value;
    }
}

}  // namespace

std::vector<CommandArgument> SplitCommandLine(const std::wstring& line) {
    std::vector<CommandArgument> args;
    size_t i = 0, n = line.size();
    while (i < n) {
        while (i < n && IsBlank(line[i])) ++i;
        if (i >= n) break;
        size_t start = i;
        while (i < n && !IsBlank(line[i])) {
            // A quote right after "=" (and not the line's last character)
            // runs to the next quote.
            if (line[i] == L'=' && i + 1 < n && line[i + 1] == L'"' && i + 2 < n) {
                size_t close = line.find(L'"', i + 2);
                i = close == std::wstring::npos ? n : close + 1;
                continue;
            }
            ++i;
        }
        args.push_back({start, line.substr(start, i - start)});
    }
    return args;
}

bool HasSwitch(const std::vector<CommandArgument>& args, const wchar_t* switchText, size_t* offset) {
    for (const CommandArgument& a : args) {
        if (a.text == switchText) {
            if (offset) *offset = a.start;
            return true;
        }
    }
    return false;
}

bool FindOptionValue(const std::wstring& line, const std::vector<CommandArgument>& args, const wchar_t* key,
                     std::wstring* value) {
    if (line.empty() || !key || !*key) return false;
    std::wstring prefix = std::wstring(L"--") + key + L"=";
    for (const CommandArgument& a : args) {
        if (a.text.compare(0, prefix.size(), prefix) != 0) continue;
        std::wstring v = a.text.substr(prefix.size());
        size_t valueStart = a.start + prefix.size();
        if (!v.empty() && v[0] == L'"' && valueStart + 1 < line.size()) {
            size_t close = v.find(L'"', 1);
            if (close != std::wstring::npos) v = v.substr(0, close);  // keeps the opening quote
        }
        if (v.empty()) return false;
        *value = v;
        return true;
    }
    return false;
}

bool IsSecretOptionName(const std::wstring& name) {
    for (const wchar_t* secret : kSecretNames)
        if (_wcsicmp(name.c_str(), secret) == 0) return true;
    return false;
}

std::wstring MaskSecrets(const std::wstring& line) {
    std::vector<CommandArgument> args = SplitCommandLine(line);
    std::wstring out = line;
    // A secret option's whole value goes, quoted or not; replaced from the
    // end so earlier offsets stay valid.
    for (auto it = args.rbegin(); it != args.rend(); ++it) {
        for (const wchar_t* key : kSecretNames) {
            std::wstring prefix = std::wstring(L"--") + key + L"=";
            if (!StartsWithAnyCase(it->text, prefix)) continue;
            size_t valueStart = it->start + prefix.size();
            size_t valueLen = it->text.size() - prefix.size();
            out.replace(valueStart, valueLen, L"*");
            break;
        }
    }
    MaskSecretParameters(&out);
    return out;
}
