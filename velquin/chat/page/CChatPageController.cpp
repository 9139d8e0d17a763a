#include "chat/page/CChatPageController.h"

#include "mainframe/CMainFrameController.h"
#include "registry/PTUIAccessors.h"

CChatPageController* GetChatPageController() {
    CMainFrameController* frame = GetMainFrameController();
    return frame ? dynamic_cast<CChatPageController*>(frame->FindChild(3)) : nullptr;
}

CChatListController* GetChatListController() {
    CChatPageController* page = GetChatPageController();
    return page ? page->GetChatList() : nullptr;
}
