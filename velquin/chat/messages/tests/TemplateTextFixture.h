// A template text edit in a real window, with the module started on the
// host stand-in and the user (Ada) signed in.
#pragma once

#include <richedit.h>

#include <memory>
#include <vector>

#include "ToolkitTestSupport.h"
#include "chat/messages/template/TemplateRichText.h"
#include "chat/services/tests/ChatServicesFixture.h"
#include "controls/RichEditStyles.h"
#include "richedit/CMarkdownUIRichEdit.h"

namespace chattest {

// The message rich edit with its registered links readable.
class ProbeMarkdownEdit : public CMarkdownUIRichEdit {
public:
    using CLinkTrackingRichEdit::Links;
};

// A read-only, wrapping, rich message edit (as the template layouts make
// them).
inline ProbeMarkdownEdit* NewTemplateEdit() {
    auto* made = new ProbeMarkdownEdit();
    made->SetMultiLine(true);
    made->SetRich(true);
    made->SetReadOnly(true);
    made->SetWordWrap(true);
    made->SetFixedHeight(120);
    return made;
}

// A client point of `window` over which the edit's text services find
// character `at`; x -1 when none does.
inline POINT PointOfChar(DuiLib::CRichEditUI* edit, int at) {
    const RECT r = edit->GetPos();
    for (int y = r.top; y < r.bottom; y += 2)
        for (int x = r.left; x < r.right; ++x)
            if (edit->CharFromPos(POINT{x, y}) == at) return POINT{x + 2, y + 4};
    return POINT{-1, -1};
}

// The pointer (the system's too) comes onto character `at` of the edit and
// rests there; its client point, x -1 when no point shows `at`.
inline POINT HoverChar(tktest::DuiHost& host, DuiLib::CRichEditUI* edit, int at) {
    const POINT client = PointOfChar(edit, at);
    if (client.x < 0) return client;
    POINT screen = client;
    ::ClientToScreen(host.GetHWND(), &screen);
    ::SetCursorPos(screen.x, screen.y);
    host.MouseMove(client);
    host.Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(host.GetHWND()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    host.MouseMove(client);
    return client;
}

// A click on character `at` of the edit; the link message it posts is
// dispatched. False when no point shows `at`.
inline bool ClickChar(tktest::DuiHost& host, DuiLib::CRichEditUI* edit, int at) {
    const POINT client = HoverChar(host, edit, at);
    if (client.x < 0) return false;
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, tktest::At(client.x, client.y));
    host.Send(WM_LBUTTONUP, 0, tktest::At(client.x, client.y));
    MSG msg;
    while (::PeekMessageW(&msg, host.GetHWND(), WM_MARKDOWN_REGISTERED_LINK, WM_MARKDOWN_REGISTERED_LINK, PM_REMOVE))
        ::DispatchMessageW(&msg);
    return true;
}

class TemplateTextFixture : public ChatServicesFixture {
protected:
    void SetUp() override {
        ChatServicesFixture::SetUp();
        SignIn();
        root = new DuiLib::CVerticalLayoutUI();
        edit = NewTemplateEdit();
        root->Add(edit);
        host.reset(new tktest::DuiHost(root, 500, 300));
        host->Layout();
    }
    void TearDown() override {
        host.reset();
        ChatServicesFixture::TearDown();
    }

    void Fresh() {
        edit->SetText(L"");
        edit->SetSel(-1, -1);
    }

    std::wstring Shown() const { return edit->GetText().GetData(); }
    CHARFORMAT2W FormatAt(int start, int end) {
        edit->SetSel(start, end);
        CHARFORMAT2W format = {};
        format.cbSize = sizeof(format);
        edit->GetSelectionCharFormat(format);
        edit->SetSel(-1, -1);
        return format;
    }
    PARAFORMAT2 ParaAt(int at) {
        edit->SetSel(at, at);
        PARAFORMAT2 para = {};
        para.cbSize = sizeof(para);
        edit->GetParaFormat(para);
        edit->SetSel(-1, -1);
        return para;
    }

    DuiLib::CVerticalLayoutUI* root = nullptr;
    ProbeMarkdownEdit* edit = nullptr;
    std::unique_ptr<tktest::DuiHost> host;
};

// A run with only the fields a case names.
inline TemplateTextRun TextRun(const wchar_t* text) {
    TemplateTextRun run;
    run.text = text;
    return run;
}

}  // namespace chattest
