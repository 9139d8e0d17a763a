#include "host/HostKeys.h"

#include <cwctype>

namespace {

struct NamedKey {
    const wchar_t* name;
    WORD vk;
    bool extended;  // on the navigation block: sent with the extended flag
};

const NamedKey kNamedKeys[] = {
    {L"home", VK_HOME, true},       {L"end", VK_END, true},         {L"enter", VK_RETURN, false},
    {L"tab", VK_TAB, false},        {L"esc", VK_ESCAPE, false},     {L"escape", VK_ESCAPE, false},
    {L"backspace", VK_BACK, false}, {L"delete", VK_DELETE, true},   {L"insert", VK_INSERT, true},
    {L"left", VK_LEFT, true},       {L"right", VK_RIGHT, true},     {L"up", VK_UP, true},
    {L"down", VK_DOWN, true},       {L"pageup", VK_PRIOR, true},    {L"pagedown", VK_NEXT, true},
    {L"space", VK_SPACE, false},
};

const NamedKey kModifiers[] = {
    {L"ctrl", VK_CONTROL, false},
    {L"shift", VK_SHIFT, false},
    {L"alt", VK_MENU, false},
};

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

INPUT KeyInput(WORD vk, bool extended, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = (extended ? KEYEVENTF_EXTENDEDKEY : 0) | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

void AddCharacter(wchar_t c, std::vector<INPUT>& out) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = c;
    input.ki.dwFlags = KEYEVENTF_UNICODE;
    out.push_back(input);
    input.ki.dwFlags |= KEYEVENTF_KEYUP;
    out.push_back(input);
}

// The key of one name: a table entry, or a letter or digit by itself.
bool FindKey(const std::wstring& name, NamedKey& key) {
    for (const NamedKey& k : kNamedKeys)
        if (name == k.name) {
            key = k;
            return true;
        }
    if (name.size() == 1 && ((name[0] >= L'a' && name[0] <= L'z') || (name[0] >= L'0' && name[0] <= L'9'))) {
        key = NamedKey{nullptr, static_cast<WORD>(std::towupper(name[0])), false};
        return true;
    }
    return false;
}

// "Ctrl+Shift+Right" -> modifiers down, the key down and up, modifiers up.
bool AddNamedKey(const std::wstring& chord, std::vector<INPUT>& out, std::wstring* error) {
    std::vector<WORD> modifiers;
    size_t start = 0;
    for (;;) {
        const size_t plus = chord.find(L'+', start);
        const std::wstring part = Lower(chord.substr(start, plus == std::wstring::npos ? plus : plus - start));
        if (plus == std::wstring::npos) {
            NamedKey key{};
            if (!FindKey(part, key)) {
                if (error) *error = L"unknown key {" + chord + L"}";
                return false;
            }
            for (WORD m : modifiers) out.push_back(KeyInput(m, false, false));
            out.push_back(KeyInput(key.vk, key.extended, false));
            out.push_back(KeyInput(key.vk, key.extended, true));
            for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) out.push_back(KeyInput(*it, false, true));
            return true;
        }
        bool found = false;
        for (const NamedKey& m : kModifiers)
            if (part == m.name) {
                modifiers.push_back(m.vk);
                found = true;
            }
        if (!found) {
            if (error) *error = L"unknown modifier in {" + chord + L"}";
            return false;
        }
        start = plus + 1;
    }
}

// A non-negative decimal number of at most nine digits.
bool ReadNumber(const std::wstring& text, unsigned& out) {
    if (text.empty() || text.size() > 9) return false;
    out = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return false;
        out = out * 10 + static_cast<unsigned>(c - L'0');
    }
    return true;
}

// {Click:x,y} and {Wait:ms}; false when the group is neither (`handled`
// false) or is one but malformed (`handled` true, `error` set).
bool ReadPointerGroup(const std::wstring& group, HostKeyStep& step, bool& handled, std::wstring* error) {
    const size_t colon = group.find(L':');
    handled = colon != std::wstring::npos;
    if (!handled) return false;
    const std::wstring name = Lower(group.substr(0, colon)), value = group.substr(colon + 1);
    if (name == L"click") {
        const size_t comma = value.find(L',');
        unsigned x = 0, y = 0;
        if (comma == std::wstring::npos || !ReadNumber(value.substr(0, comma), x) ||
            !ReadNumber(value.substr(comma + 1), y)) {
            if (error) *error = L"a bad {" + group + L"}";
            return false;
        }
        step.kind = HostKeyStep::Click;
        step.point = POINT{static_cast<LONG>(x), static_cast<LONG>(y)};
        return true;
    }
    if (name == L"wait") {
        if (!ReadNumber(value, step.ms)) {
            if (error) *error = L"a bad {" + group + L"}";
            return false;
        }
        step.kind = HostKeyStep::Wait;
        return true;
    }
    handled = false;
    return false;
}

bool ParseSteps(const std::wstring& text, bool pointer, std::vector<HostKeyStep>& out, std::wstring* error) {
    out.clear();
    bool inRun = false;  // the last step is a run of plain characters
    auto run = [&]() -> std::vector<INPUT>& {
        if (!inRun) out.emplace_back();
        inRun = true;
        return out.back().inputs;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        bool ok = true;
        if (c == L'{' && i + 1 < text.size() && text[i + 1] == L'{') {
            AddCharacter(L'{', run());
            ++i;
        } else if (c == L'}' && i + 1 < text.size() && text[i + 1] == L'}') {
            AddCharacter(L'}', run());
            ++i;
        } else if (c == L'}') {
            if (error) *error = L"a lone } (type }} for the brace)";
            ok = false;
        } else if (c == L'{') {
            const size_t close = text.find(L'}', i + 1);
            if (close == std::wstring::npos || close == i + 1) {
                if (error) *error = close == std::wstring::npos ? L"an unclosed {" : L"an empty {}";
                ok = false;
            } else {
                const std::wstring group = text.substr(i + 1, close - i - 1);
                HostKeyStep step;
                bool handled = false;
                if (pointer && ReadPointerGroup(group, step, handled, error)) out.push_back(step);
                else if (handled) ok = false;
                else ok = AddNamedKey(group, step.inputs, error), out.push_back(step);
                inRun = false;
                i = close;
            }
        } else {
            AddCharacter(c, run());
        }
        if (!ok) {
            out.clear();
            return false;
        }
    }
    return true;
}

}  // namespace

bool ParseHostKeySteps(const std::wstring& text, std::vector<HostKeyStep>& out, std::wstring* error) {
    return ParseSteps(text, true, out, error);
}

bool ParseHostKeys(const std::wstring& text, std::vector<INPUT>& out, std::wstring* error) {
    out.clear();
    std::vector<HostKeyStep> steps;
    if (!ParseSteps(text, false, steps, error)) return false;
    for (const HostKeyStep& step : steps) out.insert(out.end(), step.inputs.begin(), step.inputs.end());
    return true;
}
