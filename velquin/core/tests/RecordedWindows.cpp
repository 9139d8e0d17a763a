#include "RecordedWindows.h"

#include "container/ContainerWindowOps.h"

namespace {
HWND g_mainFrame = nullptr;
HWND g_top = nullptr;
std::vector<std::function<void()>> g_resets;
}  // namespace

std::vector<std::string>& WindowLog() {
    static std::vector<std::string> log;
    return log;
}

void SetLogWindows(HWND mainFrame, HWND top) {
    g_mainFrame = mainFrame;
    g_top = top;
}

std::string ParentName(HWND parent) {
    if (!parent) return "null";
    if (parent == g_mainFrame) return "main";
    if (parent == g_top) return "top";
    return "other";
}

std::string StyleName(DWORD style) {
    using namespace containerwnd;
    switch (style) {
    case kPopupDialog: return "popup dialog";
    case kCaptioned: return "captioned";
    case kSizable: return "sizable";
    case kSizable | WS_MAXIMIZEBOX: return "sizable+max";
    case kBarePopup: return "bare popup";
    case WS_POPUP: return "WS_POPUP";
    default: return std::to_string(style);
    }
}

std::string ExStyleName(DWORD exStyle) {
    std::string out;
    auto add = [&out, &exStyle](DWORD flag, const char* name) {
        if (!(exStyle & flag)) return;
        out += (out.empty() ? "" : "+") + std::string(name);
        exStyle &= ~flag;
    };
    add(WS_EX_TOPMOST, "topmost");
    add(WS_EX_TOOLWINDOW, "tool");
    add(WS_EX_NOACTIVATE, "noactivate");
    add(WS_EX_WINDOWEDGE, "edge");
    if (exStyle) out += (out.empty() ? "" : "+") + std::to_string(exStyle);
    return out.empty() ? "0" : out;
}

std::string Narrow8(const wchar_t* text) {
    std::string out;
    for (; text && *text; ++text) out += static_cast<char>(*text);
    return out;
}

std::string CreateEntry(const std::string& name, HWND parent, const wchar_t* caption, DWORD style, DWORD exStyle) {
    return name + ".create(" + ParentName(parent) + "|" + Narrow8(caption) + "|" + StyleName(style) + "|" +
           ExStyleName(exStyle) + ")";
}

void OnWindowFactoryReset(std::function<void()> reset) {
    g_resets.push_back(std::move(reset));
}

void ResetWindowFactories() {
    for (auto& reset : g_resets) reset();
    g_resets.clear();
}
