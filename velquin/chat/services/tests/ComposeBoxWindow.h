#pragma once
// A real window holding compose boxes (DuiLib rich edits), each driven by
// its own CSessionEditInputHandler the way the conversation view drives
// it: the edit's change and selection reports are forwarded to the
// handler, and a scripted owner records what the handler asks of it.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UIlib.h"
#include "chat/services/CSessionEditInputHandler.h"

namespace composetest {

// "1:[0,4] 2:[3,3] " for a style map.
inline std::string ShowStyles(const FontStyleMap& styles) {
    std::string s;
    for (const auto& kind : styles) {
        s += std::to_string(kind.first) + ":";
        for (const StyleRange& r : kind.second) s += "[" + std::to_string(r.start) + "," + std::to_string(r.end) + "]";
        s += " ";
    }
    return s;
}

// The owner of a box: answers the handler's list calls as scripted and
// records every call as a line ("ShowMentionList", "FilterMentionList an").
class ScriptedOwner : public ISessionEditInputHandler::Delegate {
public:
    using Text = ISessionEditInputHandler::Text;
    int ShowMentionList() override { return Log(L"ShowMentionList", showAnswer); }
    int FilterMentionList(const Text& word) override { return Log(L"FilterMentionList " + Str(word), filterAnswer); }
    int ShowChannelList() override { return Log(L"ShowChannelList", showAnswer); }
    int FilterChannelList(const Text& word) override { return Log(L"FilterChannelList " + Str(word), filterAnswer); }
    void SetMentionListVisible(bool visible) override { Log(visible ? L"ListVisible 1" : L"ListVisible 0", 0); }
    void SetSlashCommandListVisible(bool visible) override {
        Log(visible ? L"SlashListVisible 1" : L"SlashListVisible 0", 0);
    }
    void PasteFile(const Text& path) override {
        files.push_back(Str(path));
        Log(L"PasteFile " + Str(path), 0);
    }
    void ShowContextMenu(const EditContextMenuInfo& info) override {
        menus.push_back(info);
        Log(L"ShowContextMenu", 0);
    }
    void OnSlashCommandTyped(const Text& prefix) override { Log(L"SlashTyped " + Str(prefix), 0); }
    void OnSlashCommandTypedRaw(Text prefix) override { Log(L"SlashTypedRaw " + Str(prefix), 0); }
    int ShowCommandArgumentList(bool isCall) override {
        return Log(std::wstring(L"ShowArguments ") + (isCall ? L"call" : L"meet"), showAnswer);
    }
    int FilterCommandArgumentList(const Text& argument, bool isCall) override {
        return Log(L"FilterArguments " + Str(argument) + (isCall ? L" call" : L" meet"), filterAnswer);
    }
    void ApplyFontStyles(const FontStyleMap& styles) override {
        pastedStyles.push_back(styles);
        Log(L"ApplyFontStyles", 0);
    }

    bool Saw(const std::wstring& line) const {
        for (const auto& l : calls)
            if (l == line) return true;
        return false;
    }

    int showAnswer = 1;
    int filterAnswer = 1;
    std::vector<std::wstring> calls;
    std::vector<std::wstring> files;
    std::vector<EditContextMenuInfo> menus;
    std::vector<FontStyleMap> pastedStyles;
    // Runs inside every call, after it is recorded (an owner that reacts).
    std::function<void(const std::wstring&)> onCall;

private:
    static std::wstring Str(const Text& t) { return std::wstring(t.c_str()); }
    int Log(const std::wstring& line, int answer) {
        calls.push_back(line);
        if (onCall) onCall(line);
        return answer;
    }
};

// One compose box of the window: its edit, owner and handler.
struct ComposeBox {
    DuiLib::CRichEditUI* edit = nullptr;
    ScriptedOwner owner;
    std::unique_ptr<CSessionEditInputHandler> handler;
};

// A hidden window with `count` compose boxes stacked (each 60 pixels high).
class ComposeBoxWindow : public DuiLib::CWindowWnd, public DuiLib::INotifyUI {
public:
    explicit ComposeBoxWindow(int count = 1, ISessionEditInputHandler::CopyPasteDelegate* copyPaste = nullptr) {
        auto* root = new DuiLib::CVerticalLayoutUI();
        for (int i = 0; i < count; ++i) {
            auto box = std::make_unique<ComposeBox>();
            box->edit = new DuiLib::CRichEditUI();
            box->edit->SetFixedHeight(60);
            box->edit->SetEventMask(ENM_CHANGE | ENM_SELCHANGE);
            root->Add(box->edit);
            boxes.push_back(std::move(box));
        }
        root_ = root;
        Create(nullptr, L"compose test", WS_POPUP, 0, 0, 0, 400, 60 * count + 20);
        pm.UpdateLayout();
        for (auto& box : boxes) {
            box->handler = std::make_unique<CSessionEditInputHandler>(&box->owner, box->edit, copyPaste);
            box->handler->AttachEdit(box->edit);
        }
    }
    ~ComposeBoxWindow() override {
        for (auto& box : boxes)
            if (box->handler) box->handler->DetachEdit();
        if (m_hWnd) ::DestroyWindow(m_hWnd);
    }

    ComposeBox& Box(int i = 0) { return *boxes[i]; }

    // Clicks box i (which focuses it).
    void Focus(int i = 0) {
        const RECT pos = boxes[i]->edit->GetPos();
        const LPARAM at = MAKELPARAM(pos.left + 5, pos.top + 5);
        ::SendMessageW(m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(m_hWnd, WM_LBUTTONUP, 0, at);
    }
    // Types characters with real key and character messages.
    void Type(const std::wstring& text) {
        for (wchar_t ch : text) {
            const SHORT vk = ::VkKeyScanW(ch);
            ::SendMessageW(m_hWnd, WM_KEYDOWN, vk == -1 ? 0 : LOBYTE(vk), 1);
            ::SendMessageW(m_hWnd, WM_CHAR, ch, 1);
            ::SendMessageW(m_hWnd, WM_KEYUP, vk == -1 ? 0 : LOBYTE(vk), 0xC0000001);
        }
    }
    // A right click at a point of the window's client area: the system turns
    // the button's release into WM_CONTEXTMENU.
    void RightClick(POINT at) {
        ::SendMessageW(m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
        ::SendMessageW(m_hWnd, WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    }
    void Key(UINT vk) {
        ::SendMessageW(m_hWnd, WM_KEYDOWN, vk, 1);
        ::SendMessageW(m_hWnd, WM_KEYUP, vk, 0xC0000001);
    }
    void Backspace() {
        ::SendMessageW(m_hWnd, WM_KEYDOWN, VK_BACK, 1);
        ::SendMessageW(m_hWnd, WM_CHAR, VK_BACK, 1);
        ::SendMessageW(m_hWnd, WM_KEYUP, VK_BACK, 0xC0000001);
    }
    // Ctrl with a letter: the key goes down with Ctrl held, then its control
    // character (Ctrl+V: 22) follows, as the system's translation sends it.
    void Control(wchar_t letter) {
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        keys[VK_CONTROL] = 0x80;
        ::SetKeyboardState(keys);
        ::SendMessageW(m_hWnd, WM_KEYDOWN, letter, 1);
        ::SendMessageW(m_hWnd, WM_CHAR, letter - L'A' + 1, 1);
        ::SendMessageW(m_hWnd, WM_KEYUP, letter, 0xC0000001);
        keys[VK_CONTROL] = 0;
        ::SetKeyboardState(keys);
    }
    std::wstring Text(int i = 0) { return std::wstring(boxes[i]->edit->GetText().GetData()); }
    long Caret(int i = 0) {
        long start = 0, end = 0;
        boxes[i]->edit->GetSel(start, end);
        return end;
    }

    void Notify(DuiLib::TNotifyUI& msg) override {
        for (auto& box : boxes) {
            if (msg.pSender != box->edit || !box->handler) continue;
            if (msg.sType == DUI_MSGTYPE_TEXTCHANGED) box->handler->OnTextChanged();
            else if (msg.sType == L"richedit_selchange") box->handler->OnSelectionChanged();
        }
    }

    DuiLib::CPaintManagerUI pm;
    std::vector<std::unique_ptr<ComposeBox>> boxes;

protected:
    LPCTSTR GetWindowClassName() const override { return L"ComposeBoxTestWindow"; }
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
        if (uMsg == WM_CREATE) {
            pm.Init(m_hWnd);
            pm.AttachDialog(root_);
            pm.AddNotifier(this);
            return 0;
        }
        LRESULT result = 0;
        if (pm.MessageHandler(uMsg, wParam, lParam, result)) return result;
        return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
    }

private:
    DuiLib::CControlUI* root_ = nullptr;
};

}  // namespace composetest
