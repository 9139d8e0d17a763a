#include "render/HtmlTextLayout.h"
#include "core/UIParse.h"

namespace DuiLib {

namespace {
struct Style {
    bool bold = false, italic = false, underline = false;
    int font = -1;
    DWORD color = 0;
    int link = -1;
};

void Emit(THtmlText& out, const Style& st, std::wstring& text)
{
    if (text.empty()) return;
    THtmlRun r;
    r.text.swap(text);
    r.bold = st.bold; r.italic = st.italic; r.underline = st.underline;
    r.font = st.font; r.color = st.color; r.link = st.link;
    out.runs.push_back(std::move(r));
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
        if (*p != L'{') { cur += *p++; continue; }
        const wchar_t* close = wcschr(p, L'}');
        if (!close) { cur += *p++; continue; }
        std::wstring tag(p + 1, close);
        std::wstring name = tag.substr(0, tag.find(L' '));
        std::wstring arg = tag.size() > name.size() ? tag.substr(name.size() + 1) : std::wstring();
        Style st = stack.back();
        bool known = true;
        if (name == L"b") st.bold = true;
        else if (name == L"i") st.italic = true;
        else if (name == L"u") st.underline = true;
        else if (name == L"c") st.color = UIParse::Color(arg.c_str());
        else if (name == L"f") st.font = UIParse::Int(arg.c_str());
        else if (name == L"a") { st.link = static_cast<int>(out.links.size()); out.links.push_back(arg); }
        else if (name == L"n") {
            Emit(out, stack.back(), cur);
            THtmlRun nl;
            nl.newline = true;
            out.runs.push_back(nl);
            p = close + 1;
            continue;
        } else if (name == L"r") {
            const wchar_t* end = wcsstr(close + 1, L"{/r}");
            const wchar_t* stop = end ? end : close + 1 + wcslen(close + 1);
            cur.append(close + 1, stop);
            p = end ? end + 4 : stop;
            continue;
        } else if (!name.empty() && name[0] == L'/' ) {
            Emit(out, stack.back(), cur);
            if (stack.size() > 1) stack.pop_back();
            p = close + 1;
            continue;
        } else known = false;
        if (!known) { cur += *p++; continue; }
        Emit(out, stack.back(), cur);
        stack.push_back(st);
        p = close + 1;
    }
    Emit(out, stack.back(), cur);
    return out;
}

} // namespace DuiLib
