#pragma once
// What the emoji picker's tests share: the module signed in with the emoji
// package of the emoji list loaded, a conversation window with an emoji
// button that owns the picker, a sink that records what the picker tells
// it, and real mouse and key messages for the picker's window.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "CRichEditUI.h"
#include "EmojiTestSupport.h"
#include "ToolkitTestSupport.h"
#include "chat/popups/CEmojiGifImageUI.h"
#include "chat/popups/CEmojiSelectWnd.h"
#include "chat/popups/emoji/CUnicodeEmojiCategoryContainerUI.h"
#include "chat/popups/emoji/CUnicodeEmojiItemUI.h"
#include "chat/popups/emoji/CUnicodeEmojiPanelUI.h"
#include "chat/services/CEmojiItem.h"
#include "container/CHVWndContainer.h"
#include "list/CListUIEx.h"

namespace pickertest {

using Text = Cmm::CStringT<wchar_t>;

// Records the picker's calls, answering with a session and a thread id.
class RecordingSink : public IEmojiSelectWndSink {
public:
    void OnEmojiSelected(IEmojiItem* emoji) override {
        picked.push_back(emoji ? std::wstring(emoji->GetShortName().GetString()) : L"(null)");
    }
    void OnEmojiPickerClosed() override { ++closed; }
    void GetSessionId(Text& out) override { out = session; }
    void GetTargetThreadId(Text& out) override { out = thread; }
    void OnBackToReactions() override { ++collapsed; }
    void OnEmojiPickerShown() override {}

    std::vector<std::wstring> picked;
    int closed = 0;
    int collapsed = 0;
    Text session = sampleids::kBen;
    Text thread;
};

class EmojiPickerTest : public emojitest::EmojiTest {
public:
    void SetUp() override {
        emojitest::EmojiTest::SetUp();
        if (HasFatalFailure()) return;
        if (WithPackage()) emojitest::WritePackage(folder, "7");
        SignIn();
        if (WithPackage()) ASSERT_TRUE(PumpUntil([&] { return H().IsEmojiSetLoaded() != 0; }));
        owner = std::make_unique<tktest::DuiHost>(
            L"<Window><VerticalLayout><Control/><Button name=\"emoji\" width=\"30\" height=\"30\" "
            L"padding=\"20,0,0,20\"/></VerticalLayout></Window>",
            nullptr, 420, 520);
        ::SetWindowPos(owner->GetHWND(), nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    void TearDown() override {
        // The tests' sinks are gone by now: the picker closes telling nobody.
        if (CEmojiSelectWnd* picker = Picker()) {
            picker->sink = nullptr;
            picker->Hide();
        }
        owner.reset();
        emojitest::EmojiTest::TearDown();
    }

    // Whether the emoji set's package is on disk when the module signs in.
    virtual bool WithPackage() { return true; }
    static void LayOutWindow(HWND window) {
        ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    CEmojiSelectWnd* Picker() { return CHVWndContainer::GetInstance().GetEmojiPicker(); }
    CUnicodeEmojiPanelUI* Panel() { return Picker() ? Picker()->GetUnicodePanel() : nullptr; }
    HWND PickerWindow() { return Picker() ? Picker()->GetHWND() : nullptr; }
    RECT ButtonOnScreen() {
        RECT r = owner->Find(L"emoji")->GetPos();
        ::MapWindowPoints(owner->GetHWND(), nullptr, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    // Opens the picker through the window container as a button would.
    void Open(RecordingSink& sink, int mode = 0, int noAutoHide = 0, int arrow = 1) {
        CHVWndContainer::GetInstance().ShowEmojiSelectWnd(&owner->pm, &sink, ButtonOnScreen(), mode, noAutoHide,
                                                          arrow);
        LayOut();
    }
    // Paints the picker so that its controls have their places.
    void LayOut() {
        if (!PickerWindow()) return;
        ::RedrawWindow(PickerWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        ::RedrawWindow(PickerWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    void Pump() { PumpFor(20); }
    DuiLib::CControlUI* Find(const wchar_t* name) {
        return Picker() && Picker()->GetPaintManager() ? Picker()->GetPaintManager()->FindControl(name) : nullptr;
    }
    bool Shown(const wchar_t* name) {
        DuiLib::CControlUI* control = Find(name);
        return control && control->IsVisible();
    }
    // A click with the real mouse messages at the control's centre.
    void Click(DuiLib::CControlUI* control) {
        ASSERT_NE(control, nullptr);
        const RECT r = control->GetPos();
        const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        ::SendMessageW(PickerWindow(), WM_MOUSEMOVE, 0, at);
        ::SendMessageW(PickerWindow(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(PickerWindow(), WM_LBUTTONUP, 0, at);
    }
    void Key(UINT key) { ::SendMessageW(PickerWindow(), WM_KEYDOWN, key, 0); }
    // The cell of `shortName` in the visible list, null when none.
    CUnicodeEmojiItemUI* Cell(const wchar_t* shortName, bool searchList = false) {
        CListUIEx* list = searchList ? Panel()->GetSearchList() : Panel()->GetMainList();
        for (int i = 1; list && i < list->GetCount(); i += 2) {
            auto* grid = dynamic_cast<DuiLib::CContainerUI*>(list->GetItemAt(i));
            for (int j = 0; grid && j < grid->GetCount(); ++j) {
                auto* cell = static_cast<CUnicodeEmojiItemUI*>(grid->GetItemAt(j));
                if (cell->GetEmoji() && cell->GetEmoji()->GetShortName() == shortName) return cell;
            }
        }
        return nullptr;
    }
    // The short names of a grid's cells, in order.
    static std::vector<std::wstring> Names(DuiLib::CContainerUI* grid) {
        std::vector<std::wstring> names;
        for (int j = 0; grid && j < grid->GetCount(); ++j) {
            auto* cell = static_cast<CUnicodeEmojiItemUI*>(grid->GetItemAt(j));
            names.push_back(cell->GetEmoji() ? cell->GetEmoji()->GetShortName().GetString() : L"");
        }
        return names;
    }
    void TypeSearch(const wchar_t* text) {
        DuiLib::CRichEditUI* edit = Panel()->GetSearchEdit();
        ASSERT_NE(edit, nullptr);
        edit->SetText(text);
        Panel()->SearchEmoji(Text(text));
        LayOut();
    }

    std::unique_ptr<tktest::DuiHost> owner;
};

}  // namespace pickertest
