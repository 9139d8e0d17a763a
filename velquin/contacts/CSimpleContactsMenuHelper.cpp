#include "contacts/CSimpleContactsMenuHelper.h"

#include "bases/CPTUIEventHandlerBase.h"
#include "contacts/CCustomGroupOptionMenuHelper.h"
#include "contacts/ContactsMenuSkin.h"
#include "menu/CSafeDrawMenu.h"

namespace {
CSimpleContactsMenuHelper* g_simpleMenu = nullptr;
CCustomGroupOptionMenuHelper* g_customGroupMenu = nullptr;
}  // namespace

CSimpleContactsMenuHelper* GetSimpleContactsMenuHelper() {
    if (!g_simpleMenu) g_simpleMenu = new (std::nothrow) CSimpleContactsMenuHelper();
    return g_simpleMenu;
}

CCustomGroupOptionMenuHelper* GetCustomGroupOptionMenuHelper() {
    if (!g_customGroupMenu) g_customGroupMenu = new (std::nothrow) CCustomGroupOptionMenuHelper();
    return g_customGroupMenu;
}

void EndSimpleContactsMenuHelpers() {
    CSimpleContactsMenuHelper* simple = g_simpleMenu;
    CCustomGroupOptionMenuHelper* custom = g_customGroupMenu;
    g_simpleMenu = nullptr;
    g_customGroupMenu = nullptr;
    delete simple;
    delete custom;
}

CSimpleContactsMenuHelper::CSimpleContactsMenuHelper() : menu_(new CSafeDrawMenu()) {}

CSimpleContactsMenuHelper::~CSimpleContactsMenuHelper() {
    menu_->sink = nullptr;
    menu_->RemoveAllItems();
    menu_->Destroy();
    handler_ = nullptr;
    state_[0] = state_[1] = 0;
    owner_ = nullptr;
    context_ = Text();
}

void CSimpleContactsMenuHelper::Attach(HWND owner, CPTUIEventHandlerBase* handler) {
    owner_ = owner;
    handler_ = handler;
    if (initialised_) return;
    initialised_ = true;
    InitContactsMenuSkin(menu_.get(), owner, this, L"MenuItem_bk_selected.png", nullptr);
    menu_->AddImage(L"SUB_MENU_ARROW.png", 1);
}

void CSimpleContactsMenuHelper::OnMenuCommand(int id) {
    if (!handler_) return;
    // A copy: the handler may show the menu again for another id.
    const Text context = context_;
    handler_->OnViewEvent(kViewEventCommand, id, reinterpret_cast<INT_PTR>(&context), nullptr);
}
