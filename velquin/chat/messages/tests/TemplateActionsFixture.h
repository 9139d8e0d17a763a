// App-template element controls made on their own in a real window (500 x
// 400), with the module started on the host stand-in and the user signed
// in. The elements read template objects the host builds from JSON.
#pragma once

#include <memory>
#include <string>

#include "ToolkitTestSupport.h"
#include "chat/messages/template/CAppTemplateElementBase.h"
#include "chat/services/tests/ChatServicesFixture.h"
#include "controls/CAppTemplateContentUI.h"
#include "host/HostApp.h"
#include "utils/UIWindowUtils.h"

namespace chattest {

class TemplateActionsFixture : public ChatServicesFixture {
protected:
    void SetUp() override {
        ChatServicesFixture::SetUp();
        SignIn();
        contents = new CAppTemplateContentUI;
        host.reset(new tktest::DuiHost(contents, 500, 400));
        Later(1000);
    }
    void TearDown() override {
        host.reset();
        ChatServicesFixture::TearDown();
    }

    HostAppTemplates& T() { return env.App().AppTemplates(); }

    // The body elements of a template whose body is `bodyJson` (a JSON
    // list), kept by the host until the next call.
    ns_qumo_messager::TemplateElementList Elements(const std::string& bodyJson) {
        T().SetTemplate(kTemplateMessage, "{\"body\":" + bodyJson + "}");
        ns_qumo_messager::TemplateElementList elements;
        ns_qumo_messager::IMessageTemplate* made = T().GetMessageTemplate(kBen, kTemplateMessage);
        ns_qumo_messager::IMessageTemplateBody* body = made ? made->GetBody() : nullptr;
        if (body) body->GetElements(elements);
        return elements;
    }
    // The first element of that body as `Element`, null when it is none.
    template <class Element>
    Element* First(const std::string& bodyJson) {
        const ns_qumo_messager::TemplateElementList elements = Elements(bodyJson);
        return elements.empty() ? nullptr : dynamic_cast<Element*>(elements.front());
    }
    // A new element control of Ben's conversation, in the window unless
    // `inWindow` is false (the caller adds it).
    template <class Item>
    Item* Make(int kind, bool inWindow = true) {
        auto* item = new Item(&host->pm, nullptr);
        if (inWindow) contents->Add(item);
        item->m_elementKind = kind;
        item->m_sessionId = kBen;
        item->m_messageId = kTemplateMessage;
        return item;
    }
    static constexpr const wchar_t* kTemplateMessage = L"tpl-1";
    CAppTemplateContentUI* contents = nullptr;
    std::unique_ptr<tktest::DuiHost> host;
};

}  // namespace chattest
