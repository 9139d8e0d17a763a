// A message list with its helper attached and the module's message menu
// (a real owner-drawn menu of the list's window): rows built from messages
// the messenger holds in Ben's conversation.
#pragma once

#include <memory>
#include <set>

#include "Cmm/CmmTime.h"
#include "ToolkitTestSupport.h"
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/list/CChatMessageListHelper.h"
#include "chat/messages/list/MessageMenuRules.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/messages/tests/MessageListWindowFixture.h"
#include "chat/services/ChatMessageItem.h"
#include "list/CListUIEx.h"
#include "menu/CSafeDrawMenu.h"

namespace chattest {


constexpr int kMenuPad = 4;

inline void EmptyClipboard() {
    if (!::OpenClipboard(nullptr)) return;
    ::EmptyClipboard();
    ::CloseClipboard();
}

constexpr int64_t kMenuDay = 24 * 3600;

class MessageMenuFixture : public MessageListWindowFixture {
protected:
    void SetUp() override {
        MessageListWindowFixture::SetUp();
        M().chat.features[4] = 1;  // copying messages allowed
        menu.Init(host->GetHWND(), nullptr, MenuSkinImage(L"Menu_bk_default.png", 1, 14, 14, 14, 14), MenuSkinImage(),
                  MenuSkinImage(L"MENU_ITEM_SELECTED.PNG", 1, 0, 4, 0, 4),
                  MakeMenuSkinImage(L"Menu_seperatorbk_default.png"), MenuSkinImage(), kMenuPad, kMenuPad, kMenuPad, kMenuPad, false);
        menu.SetFixedWidth(160);
        helper.SetPaintManager(&host->pm);
        helper.Attach(list, sampleids::kBen, &menu);
        helper.SetAddMessageHandler(&handler);
        handler.menuSink = &helper;
    }
    // The rows go first and the helper before the window, as in a panel:
    // the helper lets go of its list and the hover bar of its row.
    void TearDown() override {
        menu.Close();
        menu.Destroy();
        list->RemoveAll();
        vqtest::Pump();
        helperOwner.reset();
        handler.menuSink = nullptr;
        MessageListWindowFixture::TearDown();
    }
    using Text = Cmm::CStringT<wchar_t>;

    // A message the messenger holds in Ben's conversation, `ageDays` old.
    ChatMessageItem Held(const wchar_t* id, const wchar_t* body, const wchar_t* sender, int state = 2,
                         int64_t ageDays = 0, int type = 0) {
        ns_qumo_messager::qMessageInfo m;
        m.id = id;
        m.sessionId = sampleids::kBen;
        m.senderJid = sender;
        m.body = body;
        m.time = Cmm::Time::MM_Now() / 1000 - 600 - ageDays * kMenuDay;
        m.type = type;
        m.state = state;
        m.altId = Text(id) + L"-alt";
        M().AddIncomingMessage(m);
        ChatMessageItem record;
        FillChatMessageItem(GetChatSessionService(), record, GetChatSessionService()->GetMessage(sampleids::kBen, id));
        record.sessionId = sampleids::kBen;
        return record;
    }
    CTextMsgItemUI* BuildText(const ChatMessageItem& record) {
        auto* row = dynamic_cast<CTextMsgItemUI*>(handler.AddMessage(record, list, false));
        host->Layout();
        return row;
    }
    // The ids of the entries a build puts on a hidden menu (separators left out).
    std::set<int> Entries(CMessageItemBase* row, int mode, int listFlag, bool* built = nullptr) {
        CDrawMenu hidden;
        const bool ok = helper.BuildMessageMenu(sampleids::kBen, row->GetMessageId(), &hidden, row->GetItemKind(), row,
                                                Text(), mode, false, listFlag);
        if (built) *built = ok;
        std::set<int> ids;
        for (int id = 1; id < 100; ++id)
            if (hidden.FindItem(id)) ids.insert(id);
        hidden.Destroy();
        return ids;
    }
    // Picks the last entry of the menu the helper is about to open with
    // the keys: they wait in the queue until the menu's own loop reads them.
    void PickLastWhenShown() {
        for (int i = 0; i < menu.GetItemCount(); ++i) ::PostMessageW(host->GetHWND(), WM_KEYDOWN, VK_DOWN, 1);
        ::PostMessageW(host->GetHWND(), WM_KEYDOWN, VK_RETURN, 1);
        vqtest::Pump();
    }

    CAddMessageHandler& Handler() override { return handler; }

    CAddMessageHandler handler;
    std::unique_ptr<CChatMessageListHelper> helperOwner{new CChatMessageListHelper};
    CChatMessageListHelper& helper = *helperOwner;
    CSafeDrawMenu menu;
};

}  // namespace chattest
