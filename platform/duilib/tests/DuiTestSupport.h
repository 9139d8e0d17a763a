#pragma once
#include <string>
#include <vector>
#include "UIlib.h"

namespace duitest {

// Keeps "type:sender-name" for every notification it hears.
class RecordingNotifier : public DuiLib::INotifyUI {
public:
    void Notify(DuiLib::TNotifyUI& msg) override
    {
        std::wstring name = msg.pSender ? msg.pSender->GetName().GetData() : L"(gone)";
        log.push_back(std::wstring(msg.sType.GetData()) + L":" + name);
        last = msg;
    }
    // Only the entries of the given types, in order.
    std::vector<std::wstring> Filtered(std::initializer_list<const wchar_t*> types) const
    {
        std::vector<std::wstring> out;
        for (auto& l : log)
            for (auto t : types)
                if (l.compare(0, wcslen(t) + 1, std::wstring(t) + L":") == 0) out.push_back(l);
        return out;
    }
    std::vector<std::wstring> log;
    DuiLib::TNotifyUI last;
};

// A window-less manager holding a tree built from layout text, laid out at
// the given scale factor in a client area of size (logical units).
struct Surface {
    DuiLib::CPaintManagerUI pm;
    RecordingNotifier notes;
    Surface(const wchar_t* xml, UINT scale = 100, SIZE logicalSize = {400, 300})
    {
        pm.Init(nullptr);
        pm.SetScaleFactor(scale);
        DuiLib::CDialogBuilder builder;
        DuiLib::CControlUI* root = builder.Create(xml, nullptr, nullptr, &pm);
        if (root) pm.AttachDialog(root);
        pm.SetInitSize(logicalSize.cx, logicalSize.cy);
        pm.AddNotifier(&notes);
        pm.UpdateLayout();
    }
    DuiLib::CControlUI* Find(const wchar_t* name) { return pm.FindControl(name); }
    LRESULT Send(UINT msg, WPARAM w = 0, LPARAM l = 0)
    {
        LRESULT r = 0;
        pm.MessageHandler(msg, w, l, r);
        return r;
    }
    void Click(POINT pt)
    {
        Send(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        Send(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }
    void ClickControl(const wchar_t* name)
    {
        RECT rc = Find(name)->GetPos();
        Click(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    }
    void Type(const wchar_t* text)
    {
        for (const wchar_t* p = text; *p; ++p) Send(WM_CHAR, *p, 1);
    }
};

inline bool RectIs(const RECT& r, int l, int t, int rr, int b)
{
    return r.left == l && r.top == t && r.right == rr && r.bottom == b;
}

std::wstring RectText(const RECT& r);

} // namespace duitest
