// The line rows of a message list: system lines (date dividers among them)
// and call lines.
#include <algorithm>
#include <new>

#include "UIlib.h"
#include "bases/CPTUIControllerBase.h"
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/items/CSystemMsgItemUI.h"
#include "chat/messages/list/MessageRowBuilders.h"
#include "chat/messages/renderers/CIncomingCallMsgItemUI.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatMessageItem.h"

namespace {

// Layout 181's own row class, unless the owner's callback makes it.
class SystemLineFactory : public DuiLib::IDialogBuilderCallback {
public:
    explicit SystemLineFactory(DuiLib::IDialogBuilderCallback* outer) : outer_(outer) {}
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override {
        if (!className) return nullptr;
        if (DuiLib::CControlUI* made = outer_ ? outer_->CreateControl(className) : nullptr) return made;
        if (wcscmp(className, L"SystemMsgItem") == 0) return new (std::nothrow) CSystemMsgItemUI();
        return nullptr;
    }

private:
    DuiLib::IDialogBuilderCallback* outer_;
};

}  // namespace

CMessageItemBase* BuildSystemLineRow(CAddMessageHandler& handler, const ChatMessageItem& record,
                                     DuiLib::CListUI* list, bool prepend) {
    if (!GetChatSessionService() || !list) return nullptr;
    SystemLineFactory factory(handler.builderCallback);
    DuiLib::CDialogBuilder builder;
    DuiLib::CControlUI* built = builder.Create(181, L"XML", &factory, handler.paintManager, nullptr);
    auto* row = dynamic_cast<CSystemMsgItemUI*>(built);
    if (!row) {
        delete built;
        return nullptr;
    }
    int index = handler.FindInsertIndex(record, list, prepend);
    // A divider itself asks for none.
    if (record.systemKind != CSystemMsgItemUI::kDateDivider && handler.InsertDateDividerIfNeeded(record, list, index))
        ++index;
    if (!list->AddAt(row, std::min(index, list->GetCount()))) {
        delete row;
        return nullptr;
    }
    row->SetSessionId(record.sessionId);
    row->SetMessageId(record.messageId);
    row->SetSystemLineKind(record.systemKind);
    if (row->GetLabel()) row->ClearLabelBackground();
    row->SetTimes(record.serverTime, record.sortTimeMs);
    row->SetText(record.body);
    return row;
}

CMessageItemBase* BuildCallRow(CAddMessageHandler& handler, const ChatMessageItem& record, DuiLib::CListUI* list,
                               bool prepend) {
    if (!GetChatSessionService() || !list) return nullptr;
    auto* row = new (std::nothrow) CIncomingCallMsgItemUI(handler.paintManager, handler.builderCallback);
    if (!row) return nullptr;
    row->SetMenuSink(handler.menuSink);
    if (!PlaceHeaderRow(handler, row, record, list, prepend)) return nullptr;
    row->SetCallMessageId(record.messageId);
    row->SetCallType(record.type);
    row->SetCallText(record.body);
    row->RecalcHeight();
    return row;
}

CMessageItemBase* CreateIncomingCallMsgItem(DuiLib::CPaintManagerUI* manager, CPTUIControllerBase* controller) {
    return new (std::nothrow) CIncomingCallMsgItemUI(manager, controller);
}
