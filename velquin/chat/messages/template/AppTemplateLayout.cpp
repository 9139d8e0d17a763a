#include "chat/messages/template/AppTemplateLayout.h"

#include <cwchar>
#include <new>

#include "chat/messages/template/TemplateEditPool.h"
#include "controls/CAppTemplateContentUI.h"
#include "richedit/CMarkdownUIRichEdit.h"

namespace {

class TemplateControlFactory : public DuiLib::IDialogBuilderCallback {
public:
    explicit TemplateControlFactory(DuiLib::IDialogBuilderCallback* outer) : outer_(outer) {}
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override {
        if (!className) return nullptr;
        if (DuiLib::CControlUI* own = CreateTemplateControl(className)) return own;
        return outer_ ? outer_->CreateControl(className) : nullptr;
    }

private:
    DuiLib::IDialogBuilderCallback* outer_;
};

}  // namespace

DuiLib::CControlUI* CreateTemplateControl(LPCTSTR className) {
    if (!className) return nullptr;
    if (wcscmp(className, L"MarkdownRichEdit") == 0) return TemplateEditSource::Take();
    if (wcscmp(className, L"AppTemplateContent") == 0) return new (std::nothrow) CAppTemplateContentUI();
    return nullptr;
}

DuiLib::CControlUI* BuildTemplateLayout(UINT id, DuiLib::CPaintManagerUI* manager,
                                        DuiLib::IDialogBuilderCallback* callback, DuiLib::CControlUI* parent) {
    TemplateControlFactory factory(callback);
    DuiLib::CDialogBuilder builder;
    return builder.Create(id, L"xml", &factory, manager, parent);
}

DuiLib::CControlUI* FindTemplateControl(DuiLib::CControlUI* root, const wchar_t* name) {
    if (!root || !name) return nullptr;
    if (root->GetName() == name) return root;
    auto* container = static_cast<DuiLib::IContainerUI*>(root->GetInterface(L"IContainer"));
    for (int i = 0; container && i < container->GetCount(); ++i)
        if (DuiLib::CControlUI* found = FindTemplateControl(container->GetItemAt(i), name)) return found;
    return nullptr;
}
