#pragma once
// What the emoji tests share: the module started against the host with the
// sample, an emoji data folder (special folder 5) emptied of package files
// before and after each test, and a message pump for what the chat worker
// posts back.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "ChatTestSupport.h"
#include "Cmm/CmmFileFind.h"
#include "Cmm/CmmFileName.h"
#include "EmojiPackageFixture.h"
#include "chat/services/CEmojiHelper.h"
#include "host/HostMessenger.h"

namespace emojitest {

using Text = Cmm::CStringT<wchar_t>;

inline std::wstring DataFolder() {
    Cmm::CFileName folder;
    folder.GetSpecialDirectory(5, true);
    return folder.c_str();
}

inline void DeleteTree(const std::wstring& folder) {
    cmm_fs_find_data entry = {};
    void* find = cmm_fs_find_first(folder.c_str(), &entry);
    for (int more = find ? 1 : 0; more; more = cmm_fs_find_next(find, &entry)) {
        const std::wstring path = folder + L"\\" + entry.name;
        if (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) {
            DeleteTree(path);
        } else {
            DeleteFileW(path.c_str());
        }
    }
    cmm_fs_find_close(find);
    RemoveDirectoryW(folder.c_str());
}

inline void RemovePackageFiles(const std::wstring& folder) {
    for (const wchar_t* name : {L"emoji.json", L"emoji-categories.json", L"emoji.version", L"emojione_low_7.zip",
                                L"emojione_low_8.zip", L"client.config", L"emoji.json.old",
                                L"emoji-categories.json.old"}) {
        DeleteFileW((folder + name).c_str());
    }
    for (const wchar_t* name : {L"Emojis", L"Emojis.old", L"emoji.staging"}) DeleteTree(folder + name);
}

// Writes the list's package (or `json` in place of "emoji.json") into
// `folder`, with `version` in "emoji.version" unless empty.
inline void WritePackage(const std::wstring& folder, const std::string& version, const std::string* json = nullptr) {
    const std::vector<EmojiListRow> rows = EmojiListRows();
    ASSERT_TRUE(WriteFileBytes(folder + L"emoji.json", json ? *json : EmojiJsonText(rows)));
    ASSERT_TRUE(WriteFileBytes(folder + L"emoji-categories.json", EmojiCategoriesText()));
    CreateDirectoryW((folder + L"Emojis").c_str(), nullptr);
    unsigned seed = 1;
    for (const EmojiListRow& row : rows) {
        const std::wstring name(row.base.begin(), row.base.end());
        ASSERT_TRUE(WriteFileBytes(folder + L"Emojis\\" + name + L".png", SmallPng(seed++)));
    }
    if (!version.empty()) {
        ASSERT_TRUE(WriteFileBytes(folder + L"emoji.version", "[emoji]\r\nversion=" + version + "\r\n"));
    }
}

// UTF-16 text of code points.
inline Text U(std::initializer_list<uint32_t> codes) {
    std::wstring out;
    for (uint32_t cp : codes) {
        if (cp >= 0x10000) {
            out += static_cast<wchar_t>((cp >> 10) + 0xD7C0);
            out += static_cast<wchar_t>((cp & 0x3FF) | 0xDC00);
        } else {
            out += static_cast<wchar_t>(cp);
        }
    }
    return Text(out);
}

class EmojiTest : public chatui::ChatModuleTest {
protected:
    void SetUp() override {
        folder = DataFolder();
        RemovePackageFiles(folder);
        chatui::ChatModuleTest::SetUp();
    }
    void TearDown() override {
        chatui::ChatModuleTest::TearDown();
        RemovePackageFiles(folder);
    }
    CEmojiHelper& H() { return *chat->emojiHelper; }
    HostMessenger& M() { return env.App().Messenger(); }
    // Dispatches posted messages until `done` holds (at most five seconds).
    bool PumpUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 5000; ++i) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
            if (done()) return true;
            Sleep(1);
        }
        return done();
    }
    // Dispatches posted messages for `ms` milliseconds.
    void PumpFor(int ms) {
        const DWORD end = GetTickCount() + ms;
        while (static_cast<int>(end - GetTickCount()) > 0) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
            Sleep(1);
        }
    }

    std::wstring folder;
};

}  // namespace emojitest
