#pragma once

#include <new>

#include "UIlib.h"
#include "bases/CPTUIControllerBase.h"
#include "bases/CPTUIDataSourceBase.h"
#include "bases/CPTUIEventHandlerBase.h"
#include "mainframe/phone/CPhonePagePanel.h"

// The phone page (child 4 of the main frame): a controller and a view that
// hold nothing of their own. The view is the container the SIP-call
// plug-in's view goes into; the main window's layout owns it.
class CPhonePageController : public CPTUIControllerBase, public CPTUIEventHandlerBase, public CPTUIDataSourceBase {
public:
    explicit CPhonePageController(CPTUIControllerBase* parent) : CPTUIControllerBase(parent, 4) {}
    // The view may outlive the controller in the main window's tree: it no
    // longer points at it.
    ~CPhonePageController() override {
        if (view_) view_->Bind(nullptr, nullptr, nullptr);
    }
    DuiLib::CControlUI* CreateControl(LPCTSTR) override { return nullptr; }
    DuiLib::CControlUI* CreateControlEx(LPCTSTR, DuiLib::CMarkupNode*) override { return nullptr; }
    // The page has no child controllers.
    CPTUIControllerBase* GetOrCreateChildController(int32_t) override { return nullptr; }
    // Creates the empty view on the first call and binds it on every call.
    void* CreateView(DuiLib::CPaintManagerUI*) override {
        if (!view_) view_ = new (std::nothrow) CPhonePagePanel();
        if (view_) view_->Bind(this, this, this);
        return view_ ? static_cast<DuiLib::CControlUI*>(view_) : nullptr;
    }
    void* GetView() override { return view_ ? static_cast<DuiLib::CControlUI*>(view_) : nullptr; }
    // Every report is ignored; only a view that is gone is forgotten.
    void OnViewEvent(int event, int32_t, INT_PTR, BOOL*) override {
        if (event == kViewEventDestroy) view_ = nullptr;
    }
    // The container that holds the plug-in's view, or null before the view.
    DuiLib::CContainerUI* GetPluginContainer() const { return view_; }

private:
    CPhonePagePanel* view_ = nullptr;  // owned by the main window's layout
};
