// The compose boxes' shared context menu: spelling suggestions and the
// clipboard commands.
#include <memory>

#include "chat/conversation/compose/CChatInputBoxHelper.h"
#include "chat/services/ChatMessageActions.h"
#include "chat/services/CChatSessionService.h"
#include "menu/CSafeDrawMenu.h"
#include "strings/ResourceStrings.h"

namespace {

enum MenuCommand : int {
    kIgnoreWord = 15,
    kCopy = 16,
    kPaste = 17,
    kCut = 18,
    kSelectAll = 19,
    kFirstSuggestion = 8001,
    kLastSuggestion = 8099,
    kSeparator = 4001,
};
// Item heights.
constexpr int kPlainItem = 22;
constexpr int kSeparatorItem = 9;

// One menu for every compose box of the process, counted by its boxes.
struct SharedMenu {
    std::unique_ptr<CSafeDrawMenu> menu;
    int users = 0;
};

SharedMenu& Shared() {
    static SharedMenu shared;
    return shared;
}

void AddPlainItem(CSafeDrawMenu& menu, int id, const Cmm::CStringT<wchar_t>& text, bool bold) {
    menu.AddItem(id, text.c_str(), nullptr, -1, -1, false, kPlainItem, 0, nullptr, nullptr);
    menu.SetItemBold(id, bold);
}

// Whether the clipboard can be opened for `window` and holds text, a
// picture or files.
bool ClipboardHasPasteableContent(HWND window) {
    if (!::OpenClipboard(window)) return false;
    return HasPastableClipboardContent();  // closes the clipboard
}

}  // namespace

CSafeDrawMenu* CChatInputBoxHelper::GetSharedMenu() { return Shared().menu.get(); }

int CChatInputBoxHelper::GetSharedMenuUsers() { return Shared().users; }

void CChatInputBoxHelper::AcquireSharedMenu() {
    SharedMenu& shared = Shared();
    if (++shared.users != 1 || shared.menu) return;
    shared.menu.reset(new CSafeDrawMenu());
    HWND owner = GetHostWindow();
    shared.menu->Init(owner, this, MenuSkinImage(L"Menu_bk_default.png", 1, 14, 14, 14, 14), MenuSkinImage(),
                      MenuSkinImage(L"MENU_ITEM_SELECTED.PNG", 1, 0, 4, 0, 4),
                      MakeMenuSkinImage(L"Menu_seperatorbk_default.png"), MenuSkinImage(), 9, 13, 9, 13, true);
    shared.menu->SetTextColors(0x000000, 0xFFFFFF);
    shared.menu->SetLeftMargin(18);
    shared.menu->SetRightMargin(18);
}

void CChatInputBoxHelper::ReleaseSharedMenu() {
    SharedMenu& shared = Shared();
    if (shared.menu) {
        shared.menu->Close();
        if (shared.menu->sink == this) shared.menu->sink = nullptr;
    }
    if (shared.users > 0 && --shared.users == 0 && shared.menu) {
        shared.menu->Destroy();
        shared.menu.reset();
    }
}

void CChatInputBoxHelper::ShowContextMenu(const EditContextMenuInfo& info) {
    CSafeDrawMenu* menu = GetSharedMenu();
    HWND window = GetHostWindow();
    if (!::IsWindow(window) || !edit_ || !GetChatSessionService() || !menu || menu->IsVisible()) return;
    menu->RemoveAllItems();
    int id = kFirstSuggestion;
    for (const Text& suggestion : info.suggestions) {
        if (suggestion.IsEmpty() || id > kLastSuggestion) continue;
        AddPlainItem(*menu, id++, suggestion, true);
    }
    if (!info.suggestions.empty()) {
        AddPlainItem(*menu, kIgnoreWord, LoadResString(10793), false);
        menu->AddItem(kSeparator, L"", nullptr, -1, -1, true, kSeparatorItem, 0, nullptr, nullptr);
    }
    AddPlainItem(*menu, kCopy, LoadResString(2610), false);
    AddPlainItem(*menu, kPaste, LoadResString(2780), false);
    AddPlainItem(*menu, kCut, LoadResString(2999), false);
    AddPlainItem(*menu, kSelectAll, LoadResString(2781), false);
    long start = 0, end = 0;
    edit_->GetSel(start, end);
    if (start == end) {
        menu->EnableItem(kCopy, false);
        menu->EnableItem(kCut, false);
    }
    if (!ClipboardHasPasteableContent(window)) menu->EnableItem(kPaste, false);
    if (edit_->GetTextLength() == 0) menu->EnableItem(kSelectAll, false);
    POINT point = {0, 0};
    ::GetCursorPos(&point);
    DuiLib::CPaintManagerUI* manager = edit_->GetManager();
    const UINT scale = manager ? manager->GetScaleFactor() : 100;
    point.y += DuiLib::CHighDpi::ToPixelByFactor(5, scale);
    point.x = DuiLib::CHighDpi::ToLogicByFactor(point.x, scale);
    point.y = DuiLib::CHighDpi::ToLogicByFactor(point.y, scale);
    ::ReleaseCapture();
    menu->CreateMenuWindow(window);
    menu->sink = this;
    menu->Show(window, point, false, true, 0, false, false, nullptr);
}

void CChatInputBoxHelper::OnMenuCommand(int id) {
    if (id >= kFirstSuggestion && id <= kLastSuggestion) {
        ReplaceWithSuggestion(id);
        return;
    }
    if (!inputHandler_) return;
    switch (id) {
    case kIgnoreWord: inputHandler_->IgnoreWord(); break;
    case kCopy: inputHandler_->CopySelection(nullptr, false, false, true); break;
    case kPaste:
        inputHandler_->PasteText();
        inputHandler_->PastePictures();
        break;
    case kCut:
        // The handler's copy keeps emoji pictures and styles on the
        // clipboard; removing the selection then updates its records.
        if (edit_ && inputHandler_->CopySelection(nullptr, false, false, true)) edit_->ReplaceSel(L"", true);
        break;
    case kSelectAll:
        if (edit_ && edit_->GetTextLength() > 0) edit_->SetSelAll();
        break;
    default: break;
    }
}

void CChatInputBoxHelper::OnMenuItemHover(int /*id*/) {}

void CChatInputBoxHelper::OnMenuItemLeave(int /*id*/) {}

void CChatInputBoxHelper::OnSubMenuOpening(int /*id*/) {}

void CChatInputBoxHelper::ReplaceWithSuggestion(int id) {
    CSafeDrawMenu* menu = GetSharedMenu();
    if (!menu || !inputHandler_) return;
    CDrawMenuItem* item = menu->FindItem(id);
    if (!item) return;
    const Text text = item->text;
    if (!text.IsEmpty()) inputHandler_->ReplaceWithSuggestion(text);
}
