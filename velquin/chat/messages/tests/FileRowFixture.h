// File rows in a real list window with their list helper as sink, over
// file messages the host holds in Ben's conversation.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "chat/messages/list/CChatMessageListHelper.h"
#include "chat/messages/list/MessageRowBuilders.h"
#include "chat/messages/renderers/CFileTransferItemUI.h"
#include "chat/messages/tests/MessageListWindowFixture.h"
#include "chat/page/AsyncShellRequest.h"
#include "chat/services/CChatSessionService.h"
#include "core/tests/RecordingShell.h"
#include "utils/UIWindowUtils.h"

namespace chattest {

class FileRowFixture : public MessageListWindowFixture {
protected:
    // Hands the window's deferred shell opens to the opener, as the chat
    // page does.
    class ShellOpens : public DuiLib::INotifyUI {
    public:
        void Notify(DuiLib::TNotifyUI& msg) override {
            if (msg.sType == L"asyncop_shellexecute") HandleAsyncShellRequest(msg.sType, msg.wParam, msg.lParam);
        }
    };

    void SetUp() override {
        MessageListWindowFixture::SetUp();
        helper.reset(new CChatMessageListHelper);
        helper->Attach(list, kBen, nullptr);
        helper->SetAddMessageHandler(&handler);
        helper->SetPaintManager(&host->pm);
        handler.menuSink = static_cast<IFileTransferItemSink*>(helper.get());
        host->pm.AddNotifier(&shellOpens);
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        folder = std::wstring(temp) + L"vq-file-rows-" + std::to_wstring(::GetCurrentProcessId());
        ::CreateDirectoryW(folder.c_str(), nullptr);
    }
    void TearDown() override {
        host->pm.RemoveNotifier(&shellOpens);
        helper.reset();
        MessageListWindowFixture::TearDown();
        for (const std::wstring& name : written) ::DeleteFileW(name.c_str());
        ::RemoveDirectoryW(folder.c_str());
    }

    // A file message of Ben's conversation: `name`, `size` bytes, sent by
    // Ben (or the user), with the transfer state `transfer0` of the host.
    ns_qumo_messager::qMessageInfo& HoldFile(const wchar_t* id, const wchar_t* name, int size, bool own = false,
                                             int transfer0 = 0) {
        ns_qumo_messager::qMessageInfo m;
        m.id = id;
        m.sessionId = kBen;
        m.senderJid = own ? kAda : kBen;
        m.time = Now() - 600;
        m.type = 10;
        m.fileId = Text(L"file-") + id;
        m.hasFile = 1;
        m.fileSize = size;
        m.fileText = name;
        m.transfer[0] = transfer0;
        M().AddIncomingMessage(m);
        return *M().MessageRecord(kBen, id);
    }
    ChatMessageItem RecordOf(const wchar_t* id) {
        ChatMessageItem record;
        GetChatSessionService()->GetMessageItem(kBen, id, record);
        return record;
    }
    CFileTransferItemUI* Build(const wchar_t* id) {
        auto* row = dynamic_cast<CFileTransferItemUI*>(handler.AddMessage(RecordOf(id), list, false));
        host->Layout();
        return row;
    }
    CFileTransferItemUI* Row(const wchar_t* id) { return dynamic_cast<CFileTransferItemUI*>(helper->FindMessageItem(id)); }
    // The next message turn: deferred notifications run.
    void NextTurn() { host->pm.DispatchPostedNotifications(); }
    // A file in the test's folder (removed after the test).
    std::wstring FileInFolder(const wchar_t* name, const char* content = "x") {
        const std::wstring path = folder + L"\\" + name;
        if (content) {
            HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            DWORD done = 0;
            ::WriteFile(file, content, static_cast<DWORD>(strlen(content)), &done, nullptr);
            ::CloseHandle(file);
        }
        written.push_back(path);
        return path;
    }

    CAddMessageHandler& Handler() override { return handler; }

    CAddMessageHandler handler;
    std::unique_ptr<CChatMessageListHelper> helper;
    ShellOpens shellOpens;
    RecordingShell shell;
    std::wstring folder;
    std::vector<std::wstring> written;
};

}  // namespace chattest
