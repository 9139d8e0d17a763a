#pragma once

#include "chat/messages/robot/CRobotMsgSubItem.h"

// The template cards: the generic card's behaviour on their own layouts.
class CRobotMsgSubItem_Jira : public CRobotMsgSubItem {
public:
    CRobotMsgSubItem_Jira(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                          CRobotMsgItemUI* owner)
        : CRobotMsgSubItem(manager, callback, owner, 752) {}
};

class CRobotMsgSubItem_Github : public CRobotMsgSubItem {
public:
    CRobotMsgSubItem_Github(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                            CRobotMsgItemUI* owner)
        : CRobotMsgSubItem(manager, callback, owner, 753) {}
};

class CRobotMsgSubItem_Gitlab : public CRobotMsgSubItem {
public:
    CRobotMsgSubItem_Gitlab(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                            CRobotMsgItemUI* owner)
        : CRobotMsgSubItem(manager, callback, owner, 754) {}
};

// The card for a document's `templateId` (any case; the generic card for
// none or an unknown one); null when it cannot be made.
CRobotMsgSubItem* CreateRobotCard(const Cmm::CStringT<wchar_t>& templateId, DuiLib::CPaintManagerUI* manager,
                                  DuiLib::IDialogBuilderCallback* callback, CRobotMsgItemUI* owner);
