// App-template element controls in a real window: the card's flow container
// as the window's root, with the module started on the host stand-in and the
// user signed in, and back-end template objects the test scripts.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "TestImages.h"
#include "TestPaths.h"
#include "ToolkitTestSupport.h"
#include "chat/services/CChatFileTransferManager.h"
#include "chat/services/tests/ChatServicesFixture.h"
#include "controls/CAppTemplateContentUI.h"
#include "host/IMessageTemplate.h"

namespace chattest {

using ns_qumo_messager::TemplateText;
using ns_qumo_messager::TemplateTextRuns;

// A style the back end answers with.
struct FakeTemplateStyle : ns_qumo_messager::IMessageTemplateStyle {
    int GetColor(TemplateText& c) override {
        c = color;
        return 1;
    }
    int GetBold(int& b) override {
        b = bold;
        return 1;
    }
    int GetItalic(int& i) override {
        i = italic;
        return 1;
    }
    TemplateText color{L"#232333"};
    int bold = 0;
    int italic = 0;
};

// What a message element and a field have in common: a getter answers 0
// when it is told to fail, and the link getter when there is no link.
struct FakeValueParts {
    int valueAnswers = 1;
    TemplateText value;
    TemplateText link;
    int editable = 0;
    TemplateTextRuns runs;
    FakeTemplateStyle* style = nullptr;

    int Value(TemplateText& t) {
        if (!valueAnswers) return 0;
        t = value;
        return 1;
    }
    int Link(TemplateText& t) {
        if (link.IsEmpty()) return 0;
        t = link;
        return 1;
    }
    int Markdown(TemplateTextRuns& r) {
        r = runs;
        return runs.empty() ? 0 : 1;
    }
};

// The getters a message element and a field share, over either interface.
template <class Interface>
struct FakeValueElement : Interface, FakeValueParts {
    ns_qumo_messager::IMessageTemplateStyle* GetStyle() override { return style; }
    int GetLink(TemplateText& url) override { return Link(url); }
    int IsEditable(int& e) override {
        e = editable;
        return 1;
    }
    int ParseMarkdown(TemplateTextRuns& r) override { return Markdown(r); }
};

struct FakeTemplateMessage : FakeValueElement<ns_qumo_messager::IMessageTemplateMessage> {
    int GetType() override { return ns_qumo_messager::kTemplateTypeMessage; }
    int GetFallbackText(TemplateText&) override { return 0; }
    int IsSupported() override { return 1; }
    int GetText(TemplateText& t) override { return Value(t); }
    int GetElementId(TemplateText& id) override {
        id = elementId;
        return 1;
    }
    TemplateText elementId;
};

struct FakeTemplateField : FakeValueElement<ns_qumo_messager::IMessageTemplateField> {
    int IsShort(int& s) override {
        s = 0;
        return 1;
    }
    int GetKey(TemplateText& k) override {
        if (key.IsEmpty()) return 0;
        k = key;
        return 1;
    }
    int GetValue(TemplateText& t) override { return Value(t); }
    int IsMentionHighlight(int& h) override {
        h = mention;
        return 1;
    }
    TemplateText key;
    int mention = 0;
};

class TemplateElementFixture : public ChatServicesFixture {
protected:
    void SetUp() override {
        ChatServicesFixture::SetUp();
        SignIn();
        body = new CAppTemplateContentUI;
        host.reset(new tktest::DuiHost(body, 500, 400));
        folder = vqtest::MakeTempDir(L"template-elements");
    }
    void TearDown() override {
        host.reset();
        if (CChatFileTransferManager* transfers = GetChatFileTransferManager()) transfers->downloads.ClearAll();
        ChatServicesFixture::TearDown();
    }

    // Adds `element` to the card (as the sub-body does, before filling it).
    template <class Element>
    Element* Place(Element* element) {
        element->m_sessionId = kBen;
        element->m_messageId = L"template-1";
        body->Add(element);
        return element;
    }
    void Layout() { host->Layout(); }
    static POINT Middle(DuiLib::CControlUI* control) { return tktest::DuiHost::Centre(control->GetPos()); }
    // The host's web downloads fall due.
    void Answer() { timers.Advance(100); }
    // A picture file the host's web download hands out for `url`.
    std::wstring ServePicture(const wchar_t* url, const wchar_t* name) {
        std::wstring path = folder + name;
        tktest::WriteImage(path, 8, 8, [](int, int) { return 0xFF3366CCu; });
        M().chat.webFiles[url] = path;
        return path;
    }

    CAppTemplateContentUI* body = nullptr;
    std::unique_ptr<tktest::DuiHost> host;
    std::wstring folder;
};

}  // namespace chattest
