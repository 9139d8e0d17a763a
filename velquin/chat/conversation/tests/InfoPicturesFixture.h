#pragma once
// Shared-image thumbnails in a list of their own window, beside the module's
// real main window (the host's sample, signed in): pictures are written to a
// scratch folder and made known to the host's file service; the owner page
// is a recording stand-in; shell requests go through the chat page's
// handler to the recording shell; timers run when a test moves the clock.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "InfoPanelWindowFixture.h"
#include "PictureFiles.h"
#include "ToolkitTestSupport.h"
#include "chat/conversation/info/CChatMsgInfoSharedImageWall.h"
#include "chat/page/AsyncShellRequest.h"
#include "chat/page/CChatMsgInfoController.h"
#include "chat/page/ChatPanelControls.h"
#include "host/HostServiceObjects.h"
#include "registry/PTUIAccessors.h"
#include "sinks/MessengerRecords.h"

namespace convtest {

// Accessibility on (as with a screen reader running) while this lives:
// controls built meanwhile carry their accessibility proxies.
class ScreenReaderOn {
public:
    ScreenReaderOn() : was_(DuiLib::CAccProxy::IsAccessibilityEnabled()) { DuiLib::CAccProxy::EnableAccessibility(true); }
    ~ScreenReaderOn() { DuiLib::CAccProxy::EnableAccessibility(was_); }
    ScreenReaderOn(const ScreenReaderOn&) = delete;
    ScreenReaderOn& operator=(const ScreenReaderOn&) = delete;

private:
    bool was_;
};

// The owner page of the thumbnails: every request recorded and taken.
class RecordingSharePanel : public ISharePanel {
public:
    bool CancelFileRequest(const Text& requestId, const Text&) override {
        cancels.push_back(requestId.c_str());
        return true;
    }
    void ShareFileHere(const void*) override {}
    void ShareFile(const Text& fileId) override { shares.push_back(fileId.c_str()); }
    bool DownloadFile(const Text& fileId, const Text& path, Text& requestId) override {
        downloads.push_back(std::wstring(fileId.c_str()) + L"," + path.c_str());
        requestId = (L"req-" + std::to_wstring(downloads.size())).c_str();
        return true;
    }
    bool RequestThumbnail(const Text& fileId, Text& requestId) override {
        thumbnails.push_back(fileId.c_str());
        requestId = (L"thumb-" + std::to_wstring(thumbnails.size())).c_str();
        return true;
    }
    void OnFileRemovedFromSession(const Text&, const Text& fileId) override { removed.push_back(fileId.c_str()); }

    std::vector<std::wstring> cancels, shares, downloads, thumbnails, removed;
};

// Makes the info panel's own custom controls for the layouts.
class InfoControls : public DuiLib::IDialogBuilderCallback {
public:
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override { return CreateInfoPanelControl(className); }
};

class InfoPicturesTest : public InfoPanelWindowTest {
protected:
    using Text = Cmm::CStringT<wchar_t>;
    static constexpr const wchar_t* kGroup = L"group-launch@conference.kovrano.test";

    void SetUp() override {
        InfoPanelWindowTest::SetUp();
        if (HasFatalFailure()) return;
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        folder = std::wstring(temp) + L"vq-info-pictures-" + std::to_wstring(::GetCurrentProcessId());
        ::CreateDirectoryW(folder.c_str(), nullptr);
    }
    void TearDown() override {
        // The thumbnails go before the module they call into.
        host.reset();
        for (const std::wstring& f : made) ::DeleteFileW(f.c_str());
        ::RemoveDirectoryW(folder.c_str());
        InfoPanelWindowTest::TearDown();
    }

    // A file in the scratch folder holding `bytes`; its path.
    std::wstring WriteFile(const std::wstring& name, const std::string& bytes) {
        const std::wstring path = folder + L"\\" + name;
        HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        ::CloseHandle(file);
        made.push_back(path);
        return path;
    }
    // A width x height PNG picture in the scratch folder.
    std::wstring WritePicture(const std::wstring& name, int width, int height) {
        return WriteFile(name, vqtest::EncodeImage(width, height, [](int x, int y) {
                             return 0xFF000000u | static_cast<uint32_t>((x * 7) & 0xFF) << 16 |
                                    static_cast<uint32_t>((y * 5) & 0xFF) << 8 | 0x40u;
                         }));
    }
    // A picture the host knows as shared in the group: its local copy at
    // `path` (complete when `downloaded`), its preview at `preview`.
    void AddPicture(const Text& id, const Text& name, const Text& path, bool downloaded, const Text& preview = Text()) {
        HostFileObjectProvider& files = env.App().FileObjects();
        files.AddFile(id, path);
        files.SetFileDetails(id, downloaded ? 1 : 0, 1, name);
        files.SetFileOwner(id, GetCurrentUserId(), 1765000000000);
        files.AddFileShare(id, kGroup, 1765000000000);
        files.SetFileMedia(id, preview, 0, L"emoji-" + id);
    }

    // A window with a list of rows: a header, the image wall, a bottom line
    // and the next section's header; `listHeight` high.
    void OpenWall(int listHeight = 400) {
        list = new DuiLib::CListUI();
        list->SetAttribute(L"vscrollbar", L"true");
        host = std::make_unique<tktest::DuiHost>(list, 300, listHeight);
        host->onNotify = [](DuiLib::TNotifyUI& msg) { HandleAsyncShellRequest(msg.sType, msg.wParam, msg.lParam); };
        before = AddRow(kInfoRowHeader);
        wall = new CChatMsgInfoSharedImageWall(&controls, &host->pm);
        wall->SetSection(kInfoImages);
        wall->SetItemKind(kInfoRowImageWall);
        list->Add(wall);
        bottomLine = AddRow(kInfoRowBottomLine);
        after = AddRow(kInfoRowHeader);
        LayOutWall();
    }
    CChatMsgInfoItemBase* AddRow(int kind) {
        auto* row = new CChatMsgInfoItemBase(&host->pm, &controls);
        row->SetItemKind(kind);
        row->SetFixedHeight(kind == kInfoRowBottomLine ? 9 : 40);
        list->Add(row);
        return row;
    }
    // A thumbnail of the file `id` appended to the wall and filled.
    CChatMsgInfoSharedImageItem* AddThumbnail(const Text& id) {
        auto* item = new CChatMsgInfoSharedImageItem(&host->pm, &controls, &sharePanel);
        item->SetSessionId(kGroup);
        item->SetFileId(id);
        item->SetThumbnailSize(0, 0);
        item->SetScrollParent(list);
        if (!wall->AddImageItem(item, -1)) {
            delete item;
            return nullptr;
        }
        void* file = GetHostFileObjectById(id);
        item->SetFileMessage(file);
        ReleaseHostFileObject(file);
        LayOutWall();
        return item;
    }
    void LayOutWall() {
        host->Layout();
        vqtest::Pump();
    }
    // The thumbnails' loads are due 200 ms after they were asked for.
    void LoadThumbnails() {
        timers.Advance(250);
        LayOutWall();
    }
    // The shell calls recorded once `count` of them arrived (or the wait
    // gave up).
    const std::vector<std::wstring>& ShellCalls(size_t count) {
        vqtest::PumpUntil([&] { return shell.calls.size() >= count; });
        return shell.calls;
    }
    // A transfer event of `fileId` as the host sends it: kind 0 running,
    // 10 done.
    static ChatActionRecord Transfer(int kind, const Text& requestId, const Text& fileId, int percent) {
        ChatActionRecord record;
        record.kind = kind;
        record.second = requestId;
        record.third = fileId;
        record.a = percent;
        return record;
    }
    static POINT Centre(DuiLib::CControlUI* control) { return tktest::DuiHost::Centre(control->GetPos()); }

    std::wstring folder;
    std::vector<std::wstring> made;
    RecordingSharePanel sharePanel;
    InfoControls controls;
    std::unique_ptr<tktest::DuiHost> host;
    DuiLib::CListUI* list = nullptr;
    CChatMsgInfoSharedImageWall* wall = nullptr;
    CChatMsgInfoItemBase *before = nullptr, *bottomLine = nullptr, *after = nullptr;
};

}  // namespace convtest
