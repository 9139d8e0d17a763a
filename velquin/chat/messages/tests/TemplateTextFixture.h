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

class TemplateTextFixture : public ChatServicesFixture {
protected:
    void SetUp() override {
        ChatServicesFixture::SetUp();
        SignIn();
        root = new DuiLib::CVerticalLayoutUI();
        edit = NewEdit();
        root->Add(edit);
        host.reset(new tktest::DuiHost(root, 500, 300));
        host->Layout();
    }
    void TearDown() override {
        host.reset();
        ChatServicesFixture::TearDown();
    }

    // A read-only, wrapping, rich message edit that reports its links (as
    // the template layouts make them).
    static ProbeMarkdownEdit* NewEdit() {
        auto* made = new ProbeMarkdownEdit();
        made->SetMultiLine(true);
        made->SetRich(true);
        made->SetReadOnly(true);
        made->SetWordWrap(true);
        made->SetFixedHeight(120);
        return made;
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
