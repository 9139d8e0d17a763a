#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "Cmm/CmmString.h"
#include "chat/conversation/info/CChatMsgInfoItemBase.h"
#include "chat/conversation/info/ChatMsgInfoSinks.h"
#include "menu/IDrawMenu.h"

class CSafeDrawMenu;
class IHostBuddy;
namespace DuiLib {
class CRichEditUI;
}

// The partner's profile in a one-to-one conversation: one line per value
// (department, job title, location, personal note, phone numbers, e-mail),
// each a caption over a selectable value that copies through a one-item
// menu while the chat's copy permission holds. The arrow keys walk the
// values before leaving the row. UI thread only.
class CChatMsgInfoContactProfileItem : public CChatMsgInfoItemBase,
                                       public IDrawMenuSink,
                                       public DuiLib::IMessageFilterUI {
public:
    using Text = Cmm::CStringT<wchar_t>;
    // The profile lines, in the order they show.
    enum Line { kDepartment, kJobTitle, kLocation, kPersonalNote, kMobile, kProfilePhone, kInternal, kExtension,
                kDirect, kEmail, kPersonalLink, kLineCount };

    // Builds layout 399 into the row with `manager` and `callback`.
    CChatMsgInfoContactProfileItem(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    ~CChatMsgInfoContactProfileItem() override;

    void SetAccSink(IChatMsgInfoAccEventSink* sink) { accSink_ = sink; }
    // Fills every line from the contact (borrowed for the call; null fills
    // nothing).
    void SetContact(IHostBuddy* contact);
    // The row's height becomes what its visible lines need.
    void FitHeight();
    // Whether one of the values has the focus; it becomes the focused one.
    bool FindFocusedEntry();
    // Moves the focus to the next value (down arrow) or the previous one (up
    // arrow); past either end the key goes to the accessibility sink.
    void MoveFocus(wchar_t key);
    // Copies the focused value's selection as text, when copying is allowed.
    void CopySelection();

    int GetEntryCount() const { return static_cast<int>(entries_.size()); }
    int GetFocusedIndex() const { return focusedIndex_; }
    DuiLib::CRichEditUI* GetEntry(int index) const;
    DuiLib::CControlUI* GetLineLayout(Line line) const { return lines_[line].layout; }
    DuiLib::CLabelUI* GetCaption(Line line) const { return lines_[line].caption; }
    DuiLib::CRichEditUI* GetValueEdit(Line line) const { return lines_[line].edit; }
    DuiLib::CContainerUI* GetDirectNumbers() const { return directContainer_; }
    CSafeDrawMenu* GetCopyMenu() const { return copyMenu_.get(); }

    void DoInit() override;
    void FocusItem(bool movingDown) override;
    bool IsFocusInside() const override;
    bool IsItemFocused() const override { return IsFocusInside(); }

    // IDrawMenuSink: command 94 copies.
    void OnMenuCommand(int id) override;
    void OnMenuItemHover(int) override {}
    void OnMenuItemLeave(int) override {}
    void OnSubMenuOpening(int) override {}
    // The window's keys: Ctrl+C in a value copies only while copying is
    // allowed.
    LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    struct LineControls {
        DuiLib::CControlUI* layout = nullptr;
        DuiLib::CLabelUI* caption = nullptr;
        DuiLib::CRichEditUI* edit = nullptr;
    };
    void FindControls();
    void WatchEdit(DuiLib::CRichEditUI* edit);
    void UnwatchEdit(DuiLib::CRichEditUI* edit);
    // Sets the line's value; a value shows its line and becomes a focus
    // entry, none hides it. Whether it shows.
    bool FillLine(Line line, const Text& value);
    void FillPhoneNumbers(const Text& contactId);
    int FillDirectNumbers(const std::vector<Text>& numbers, const Text& contactId);
    void FitDirectNumbers(int count);
    void FitFieldLine(Line line);
    Text FormatPhoneNumber(const Text& number, const Text& contactId) const;
    bool OnEditNotify(void* param);
    void BuildCopyMenu();
    void ShowCopyMenu(DuiLib::CRichEditUI* edit);
    bool IsOwnEdit(DuiLib::CControlUI* control) const;
    void ScrollDirectNumberIntoView(DuiLib::CControlUI* edit);
    int Px(int logical) const;

    LineControls lines_[kLineCount];
    DuiLib::CContainerUI* directContainer_ = nullptr;
    DuiLib::CControlUI* frame_ = nullptr;
    std::vector<DuiLib::CRichEditUI*> entries_;
    std::vector<DuiLib::CRichEditUI*> directEdits_;
    int focusedIndex_ = 0;
    IChatMsgInfoAccEventSink* accSink_ = nullptr;
    std::unique_ptr<CSafeDrawMenu> copyMenu_;
    DuiLib::CRichEditUI* menuEdit_ = nullptr;  // the value the menu was opened on
    // The window's manager the row filters Ctrl+C in (borrowed; the row
    // leaves it at destruction).
    DuiLib::CPaintManagerUI* filterManager_ = nullptr;
};
