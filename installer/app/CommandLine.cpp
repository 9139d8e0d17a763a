#include "CommandLine.h"

#include <cwctype>

#include "PathSafety.h"

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

const wchar_t* const kSecretKeys[] = {L"window.password", L"pwd", L"token", L"tk", L"pk", L"cred", L"zc"};
// Query parameters of a URL value that carry secrets.
const wchar_t* const kSecretQueryKeys[] = {L"pwd", L"tk", L"token", L"zc"};

// `text` starts with `prefix`, letters in any case (`prefix` is lower case).
bool StartsWithAnyCase(const std::wstring& text, const std::wstring& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if ((wchar_t)towlower(text[i]) != prefix[i]) return false;
    return true;
}

bool EndsQueryValue(wchar_t c) { return c == L'&' || c == L'#' || c == L'"' || IsBlank(c); }

// Replaces the values of the secret query parameters ("?pwd=...", "&TK=...",
// names in any case) anywhere in `text` by "*".
void MaskQuerySecrets(std::wstring* text) {
    // Looked up in a lower-case copy that takes every replacement too, so
    // both keep the same offsets.
    std::wstring lower = LowerCase(*text);
    for (const wchar_t* key : kSecretQueryKeys) {
        std::wstring pattern = std::wstring(key) + L"=";
        for (size_t at = lower.find(pattern); at != std::wstring::npos; at = lower.find(pattern, at + 1)) {
            if (at == 0 || (lower[at - 1] != L'?' && lower[at - 1] != L'&')) continue;
            size_t start = at + pattern.size(), end = start;
            while (end < lower.size() && !EndsQueryValue(lower[end])) ++end;
            if (end == start) continue;
            text->replace(start, end - start, L"*");
            lower.replace(start, end - start, L"*");
        }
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

std::wstring MaskSecrets(const std::wstring& line) {
    std::vector<CommandArgument> args = SplitCommandLine(line);
    std::wstring out = line;
    // Replace from the end so earlier offsets stay valid.
    for (auto it = args.rbegin(); it != args.rend(); ++it) {
        for (const wchar_t* key : kSecretKeys) {
            std::wstring prefix = std::wstring(L"--") + key + L"=";
            if (!StartsWithAnyCase(it->text, prefix)) continue;
            size_t valueStart = it->start + prefix.size();
            size_t valueLen = it->text.size() - prefix.size();
            out.replace(valueStart, valueLen, L"*");
            break;
        }
    }
    MaskQuerySecrets(&out);
    return out;
}
