#pragma once
// The custom emoji and GIF panels in a picker window of their own, over the
// started module with the host stand-in's sample and its main window: a
// picker object of the module's picker class whose window holds just the
// panel under test, and a sink naming the conversation it serves.
#include <gtest/gtest.h>
#include <windows.h>

#include <new>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "chat/popups/CEmojiGifImageUI.h"
#include "chat/popups/CEmojiSelectWnd.h"
#include "chat/popups/emoji/CCustomEmojiPanelUI.h"
#include "chat/popups/emoji/CGiphyPanelUI.h"
#include "container/CHVWndContainer.h"
#include "chat/services/CChatUIManager.h"
#include "core/tests/DrivenWindows.h"
#include "notification/CNotificationCenter.h"

namespace emojipanels {

using Text = Cmm::CStringT<wchar_t>;

inline std::string N(const std::wstring& text) { return std::string(text.begin(), text.end()); }
inline std::string N(const Text& text) { return N(std::wstring(text.c_str())); }
inline std::string N(const wchar_t* text) { return N(std::wstring(text)); }

const wchar_t kBen[] = L"ben.ortiz@chat.kovrano.test";

// Names the conversation and thread the picker serves.
class TestSink : public IEmojiSelectWndSink {
public:
    void OnEmojiSelected(IEmojiItem*) override {}
    void OnEmojiPickerClosed() override { ++closed; }
    void GetSessionId(Text& out) override { out = sessionId; }
    void GetTargetThreadId(Text& out) override { out = threadId; }
    void OnBackToReactions() override {}
    void OnEmojiPickerShown() override {}
    Text sessionId = kBen;
    Text threadId;
    int closed = 0;
};

// The module's picker with a window of its own holding one panel; it
// records what the panels ask of it.
class TestPicker : public CEmojiSelectWnd {
public:
    bool Open(HWND owner, const wchar_t* xml, int width = 380, int height = 330, UINT dpi = 96) {
        SetDpi(dpi);
        SetScaleFactor(dpi * 100 / 96);
        if (!CQUIWindowBaseImpl::Create(owner, L"picker", WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW, 200, 150, width,
                                        height) ||
            !GetPaintManager())
            return false;
        DuiLib::CDialogBuilder builder;
        DuiLib::CControlUI* root = builder.Create(xml, nullptr, this, GetPaintManager());
        if (!root || !GetPaintManager()->AttachDialog(root)) return false;
        shown = true;
        drivenwnd::LayOut(GetHWND(), GetPaintManager());
        return true;
    }
    ~TestPicker() override {
        if (GetHWND()) ::DestroyWindow(GetHWND());
    }
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override {
        if (wcscmp(className, L"CustomEmojiPanelUI") == 0)
            return new (std::nothrow) CCustomEmojiPanelUI(this, GetPaintManager());
        if (wcscmp(className, L"GiphyPanelUI") == 0) return new (std::nothrow) CGiphyPanelUI(this, GetPaintManager());
        return nullptr;
    }
    void UpdateDeleteButton(int count) override { deleteCounts.push_back(count); }
    bool Hide() override {
        ++hides;
        return CEmojiSelectWnd::Hide();
    }
    std::vector<int> deleteCounts;
    int hides = 0;

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPTestEmojiPickerWndClass"; }
};

class PanelTest : public pagetest::SampleMainWindowTest {
protected:
    // Signed in: the messenger then reports to the module.
    PanelTest() { signIn = true; }
    void TearDown() override {
        delete picker;
        picker = nullptr;
        SampleMainWindowTest::TearDown();
    }
    // Opens the picker holding `panelClass` (named "panel") for the sink.
    template <class Panel>
    Panel* OpenPanel(const wchar_t* panelClass, UINT dpi = 96) {
        // The module's own picker, made hidden at start-up, goes with its
        // panels: the sticker service has one callback, the test's panel.
        CHVWndContainer::GetInstance().CloseSessionWindows();
        env.Log().Clear();
        picker = new TestPicker();
        picker->sink = &sink;
        std::wstring xml = L"<Window><VerticalLayout><";
        xml += panelClass;
        xml += L" name=\"panel\"/></VerticalLayout></Window>";
        if (!picker->Open(Main(), xml.c_str(), 380 * dpi / 96, 330 * dpi / 96, dpi)) return nullptr;
        return dynamic_cast<Panel*>(picker->GetPaintManager()->FindControl(L"panel"));
    }
    HWND Picker() const { return picker ? picker->GetHWND() : nullptr; }
    DuiLib::CPaintManagerUI* PickerPm() const { return picker ? picker->GetPaintManager() : nullptr; }
    void Relayout() { drivenwnd::LayOut(Picker(), PickerPm()); }
    // Opens the conversation the sink names, so it has a session host.
    ISessionHost* OpenConversation() { return GetChatUIManagerImpl()->OpenSession(sink.sessionId, 1); }
    HostCallLog& Log() { return env.Log(); }
    // With VQ_PANEL_SHOTS naming a folder, the picker as it stands is
    // written there as NAME.bmp (to look at what a user would see).
    void Shot(const char* name) {
        char folder[MAX_PATH] = {};
        if (!::GetEnvironmentVariableA("VQ_PANEL_SHOTS", folder, MAX_PATH) || !Picker()) return;
        RECT client = {};
        ::GetClientRect(Picker(), &client);
        const int w = client.right, h = client.bottom;
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
        drivenwnd::PaintClient(Picker(), PickerPm(), [&](HDC dc) {
            BITMAPINFO info = {};
            info.bmiHeader.biSize = sizeof(info.bmiHeader);
            info.bmiHeader.biWidth = w;
            info.bmiHeader.biHeight = h;
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = 32;
            HBITMAP bitmap = static_cast<HBITMAP>(::GetCurrentObject(dc, OBJ_BITMAP));
            ::GetDIBits(dc, bitmap, 0, h, pixels.data(), &info, DIB_RGB_COLORS);
        });
        BITMAPFILEHEADER file = {};
        BITMAPINFOHEADER header = {};
        header.biSize = sizeof(header);
        header.biWidth = w;
        header.biHeight = h;
        header.biPlanes = 1;
        header.biBitCount = 32;
        file.bfType = 0x4D42;
        file.bfOffBits = sizeof(file) + sizeof(header);
        file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
        const std::string path = std::string(folder) + "\\" + name + ".bmp";
        FILE* out = fopen(path.c_str(), "wb");
        if (!out) return;
        fwrite(&file, sizeof(file), 1, out);
        fwrite(&header, sizeof(header), 1, out);
        fwrite(pixels.data(), 1, pixels.size(), out);
        fclose(out);
    }

    TestSink sink;
    TestPicker* picker = nullptr;
};

}  // namespace emojipanels
