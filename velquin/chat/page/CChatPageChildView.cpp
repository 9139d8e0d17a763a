#include "chat/page/CChatPageChildView.h"

#include <new>

#include "UIlib.h"

void* CChatPageChildView::CreateView(DuiLib::CPaintManagerUI* manager) {
    if (!paintManager) paintManager = manager;
    if (!view) view = new (std::nothrow) DuiLib::CVerticalLayoutUI();
    return view ? static_cast<DuiLib::CControlUI*>(view) : nullptr;
}

void* CChatPageChildView::GetView() { return view ? static_cast<DuiLib::CControlUI*>(view) : nullptr; }
