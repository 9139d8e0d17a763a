#pragma once

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "chat/popups/ISlashCommandWndSink.h"

class CNewAvatarUI;

// Told by a row of the slash-command popup.
class ISlashCommandItemSink {
public:
    virtual ~ISlashCommandItemSink() = default;
    // A selectable row was clicked: commit it.
    virtual void OnSlashItemClicked(class CChatSlashCommandItem* item) = 0;
    // The pointer really moved over a row: it becomes the selected one and
    // is offered to the compose box again.
    virtual void OnSlashItemChanged(class CChatSlashCommandItem* item) = 0;
};

// One row of the slash-command popup: an app header, an app command, the
// last-used title or command, the built-in header or a built-in command.
class CChatSlashCommandItem : public DuiLib::CListContainerElementUI, public DuiLib::IDialogBuilderCallback {
public:
    static constexpr int kLayout = 446;
    enum Kind {
        kAppHeader = 1,
        kAppCommand = 2,
        kLastUsedTitle = 3,
        kLastUsedCommand = 4,
        kBuiltInHeader = 5,
        kBuiltInCommand = 6,
    };

    // `owner` is borrowed: the popup outlives its rows.
    explicit CChatSlashCommandItem(ISlashCommandItemSink* owner);

    // Builds the row's controls from its layout once; false without them.
    bool Build(DuiLib::CPaintManagerUI* manager);
    // Turns the row into one of the kinds above with its texts.
    void Set(int kind, const SlashCommandRecord& record, const Cmm::CStringT<wchar_t>& appName,
             const Cmm::CStringT<wchar_t>& prefix, const Cmm::CStringT<wchar_t>& parameter, bool topPadding);
    // Empties and hides the row for reuse.
    void Clear();
    void SetSelected(bool selected);
    bool IsSelected() const { return selected_; }
    bool IsSelectable() const { return kind_ == kAppCommand || kind_ == kLastUsedCommand || kind_ == kBuiltInCommand; }
    int GetKind() const { return kind_; }
    // The row's logical height (24 for headers and titles, 32 for commands).
    int RowHeight() const;
    const Cmm::CStringT<wchar_t>& GetAppId() const { return record_.appId; }
    const Cmm::CStringT<wchar_t>& GetPrefix() const { return prefix_; }
    // The command and its parameter as the row shows them.
    Cmm::CStringT<wchar_t> CommandAndParameter() const;
    // Prefix, a blank and the command with parameter; empty for a header.
    Cmm::CStringT<wchar_t> FullText() const;
    // The prefix label's text in the label's HTML format.
    Cmm::CStringT<wchar_t> LabelText() const;
    // Plain text for the tooltip of a row whose label does not fit.
    Cmm::CStringT<wchar_t> PlainText() const;
    DuiLib::CLabelUI* GetPrefixLabel() const { return prefixLabel_; }
    // An app header's picture (empty: initials only).
    void SetAppPicture(const Cmm::CStringT<wchar_t>& path);
    // The spoken name: the row's texts joined with ", ", then its place
    // among `count` rows (from 1).
    Cmm::CStringT<wchar_t> AccessibleName(int position, int count) const;
    void UpdateAccessibleName(int position, int count);

    void DoEvent(DuiLib::TEventUI& event) override;
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;

private:
    void Refresh();

    ISlashCommandItemSink* owner_;
    SlashCommandRecord record_;
    Cmm::CStringT<wchar_t> appName_;
    Cmm::CStringT<wchar_t> prefix_;
    Cmm::CStringT<wchar_t> parameter_;
    Cmm::CStringT<wchar_t> picture_;
    int kind_ = 0;
    bool selected_ = false;
    POINT lastCursor_ = {-1, -1};
    DuiLib::CControlUI* appBlock_ = nullptr;
    CNewAvatarUI* avatar_ = nullptr;
    DuiLib::CLabelUI* appNameLabel_ = nullptr;
    DuiLib::CControlUI* commandBlock_ = nullptr;
    DuiLib::CLabelUI* prefixLabel_ = nullptr;
    DuiLib::CControlUI* titleBlock_ = nullptr;
    DuiLib::CLabelUI* titleLabel_ = nullptr;
};
