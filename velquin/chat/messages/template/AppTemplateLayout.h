#pragma once

#include "UIlib.h"

// Builds layout `id` (type "xml") of the resource module into `parent`
// (null: a free-standing control). The card's own control classes (the
// template rich edit, the flow container) are made here, any other by
// `callback` (may be null). The root control, or null when nothing was
// built.
DuiLib::CControlUI* BuildTemplateLayout(UINT id, DuiLib::CPaintManagerUI* manager,
                                        DuiLib::IDialogBuilderCallback* callback, DuiLib::CControlUI* parent);
// The card's own control of layout class `className`, or null.
DuiLib::CControlUI* CreateTemplateControl(LPCTSTR className);
// The element control found by `name` below `root` (itself included).
DuiLib::CControlUI* FindTemplateControl(DuiLib::CControlUI* root, const wchar_t* name);
