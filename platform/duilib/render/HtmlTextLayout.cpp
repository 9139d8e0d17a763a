#include "render/HtmlTextLayout.h"
#include "core/UIParse.h"

#include <cwctype>

namespace DuiLib {

namespace {
struct Style {
    std::wstring tag;   // the tag that opened this style
    THtmlRun look;      // style fields only
};

void Emit(THtmlText& out, const THtmlRun& look, std::wstring& text)
{
    if (text.empty()) return;
    THtmlRun r = look;
    r.kind = THtmlRun::Text;
    r.text.swap(text);
    out.runs.push_back(std::move(r));
}

void EmitMark(THtmlText& out, const THtmlRun& look, THtmlRun::Kind kind)
{
    THtmlRun r = look;
    r.kind = kind;
    r.text.clear();
    out.runs.push_back(std::move(r));
}

// "name 3 1" of an image tag: the name, then the frame count and index; or
// the attribute form "file='name' restype='type'" of a resource image.
void ReadImage(const std::wstring& arg, THtmlRun& r)
{
    if (arg.find(L'=') != std::wstring::npos) {
        UIParse::ForEachPair(arg.c_str(), [&r](const std::wstring& name, const std::wstring& value) {
            if (UIParse::SameName(name.c_str(), L"file") || UIParse::SameName(name.c_str(), L"res")) r.text = value;
            else if (UIParse::SameName(name.c_str(), L"restype")) r.resType = value;
        });
        return;
    }
    size_t space = arg.find(L' ');
    r.text = arg.substr(0, space);
    if (space == std::wstring::npos) return;
    wchar_t* end = nullptr;
    const wchar_t* p = arg.c_str() + space;
    long frames = wcstol(p, &end, 10);
    if (end != p) {
        r.frames = frames > 0 ? static_cast<int>(frames) : 1;
        long frame = wcstol(end, &end, 10);
        r.frame = frame >= 0 && frame < r.frames ? static_cast<int>(frame) : 0;
    }
}

// Applies an opening tag to a copy of the current look; false when the
// name is not a style tag.
bool OpenStyle(const std::wstring& name, const std::wstring& arg, THtmlText& out, THtmlRun& look)
{
    if (name == L"b") look.bold = true;
    else if (name == L"i") look.italic = true;
    else if (name == L"u") look.underline = true;
    else if (name == L"s") look.selected = true;
    else if (name == L"c") look.color = UIParse::Color(arg.c_str());
    else if (name == L"f") look.font = UIParse::Int(arg.c_str());
    else if (name == L"y") look.lineHeight = UIParse::Int(arg.c_str());
    else if (name == L"p") look.lineSpacing = UIParse::Int(arg.c_str());
    else if (name == L"a") {
        look.link = static_cast<int>(out.links.size());
        out.links.push_back(arg);
    } else return false;
    return true;
}

bool IsClosable(const std::wstring& name)
{
    static const wchar_t* const kNames[] = {L"b", L"i", L"u", L"s", L"c", L"f", L"y", L"p", L"a"};
    for (const wchar_t* n : kNames)
        if (name == n) return true;
    return false;
}
} // namespace

THtmlText ParseHtmlText(LPCTSTR text)
{
    THtmlText out;
    if (!text) return out;
    std::vector<Style> stack(1);
    std::wstring cur;
    const wchar_t* p = text;
    while (*p) {
        wchar_t open = *p;
        wchar_t shut = open == L'{' ? L'}' : open == L'<' ? L'>' : 0;
        const wchar_t* close = shut ? wcschr(p + 1, shut) : nullptr;
        if (!close) { cur += *p++; continue; }
        std::wstring tag(p + 1, close);
        std::wstring name = tag.substr(0, tag.find(L' '));
        std::wstring arg = tag.size() > name.size() ? tag.substr(name.size() + 1) : std::wstring();
        const THtmlRun& look = stack.back().look;
        // Tags that take no argument are text when given one ("a <b c> d").
        bool bare = name.empty() || name == L"b" || name == L"u" || name == L"s" || name == L"n" || name == L"r" ||
                    name[0] == L'/';
        if (name.empty() || (bare && !arg.empty())) { cur += *p++; continue; }
        if (name == L"n") {
            Emit(out, look, cur);
            EmitMark(out, look, THtmlRun::NewLine);
        } else if (name == L"x") {
            Emit(out, look, cur);
            EmitMark(out, look, THtmlRun::Indent);
            out.runs.back().indent = UIParse::Int(arg.c_str());
        } else if (name == L"i" && !arg.empty()) {
            Emit(out, look, cur);
            EmitMark(out, look, THtmlRun::Image);
            ReadImage(arg, out.runs.back());
        } else if (name == L"r") {
            std::wstring end = std::wstring(1, open) + L"/r" + shut;
            const wchar_t* stop = wcsstr(close + 1, end.c_str());
            const wchar_t* last = stop ? stop : close + 1 + wcslen(close + 1);
            cur.append(close + 1, last);
            p = stop ? stop + end.size() : last;
            continue;
        } else if (name.size() > 1 && name[0] == L'/' && IsClosable(name.substr(1))) {
            size_t at = stack.size();
            while (at > 1 && stack[at - 1].tag != name.substr(1)) --at;
            if (at > 1) {
                Emit(out, look, cur);
                stack.resize(at - 1);
                if (name == L"/p") EmitMark(out, stack.back().look, THtmlRun::Paragraph);
            }
        } else {
            THtmlRun next = look;
            if (!OpenStyle(name, arg, out, next)) { cur += *p++; continue; }
            Emit(out, look, cur);
            if (name == L"p") EmitMark(out, look, THtmlRun::Paragraph);
            stack.push_back(Style{name, next});
        }
        p = close + 1;
    }
    Emit(out, stack.back().look, cur);
    return out;
}

} // namespace DuiLib
