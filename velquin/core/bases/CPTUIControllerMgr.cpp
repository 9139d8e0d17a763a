#include "bases/CPTUIControllerMgr.h"
#include "bases/DeleteField.h"

#include <new>

#include "mainframe/main/CMainFrameController.h"
#include "menus/CPTMenuController.h"
#include "search/CSearchWindowController.h"

CPTUIControllerMgr::CPTUIControllerMgr() {
    mainFrame_ = new (std::nothrow) CMainFrameController();
    menu_ = new (std::nothrow) CPTMenuController();
    search_ = new (std::nothrow) CSearchWindowController();
}

CPTUIControllerMgr::~CPTUIControllerMgr() {
    DeleteField(mainFrame_);
    DeleteField(menu_);
    DeleteField(search_);
}
