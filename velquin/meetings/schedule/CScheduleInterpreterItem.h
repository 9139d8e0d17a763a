#pragma once

#include "Cmm/CmmString.h"
#include "UIlib.h"

class CScheduleInterpreterItem;

// Told by an interpreter row about the user's changes (slot order fixed).
class IInterpretSink {
public:
    virtual ~IInterpretSink() {}
    // The row asked to be removed; the owner removes (and deletes) it.
    virtual void OnInterpreterRemove(CScheduleInterpreterItem* row) = 0;
    // `what`: 0 the address text changed, 1 the second language was chosen.
    virtual void OnInterpreterChanged(CScheduleInterpreterItem* row, int what) = 0;
};

// One row of the language-interpretation list (layout 868): the
// interpreter's e-mail address, the two languages between which the
// interpreter translates, swap and delete buttons, and an error line. The
// second language never equals the first. Created and deleted by the owner's
// list; the sink outlives the row.
class CScheduleInterpreterItem : public DuiLib::CContainerUI {
public:
    static constexpr UINT kLayout = 868;
    static constexpr int kLanguageCount = 9;
    // Error kinds: none, three address errors, the language error.
    enum ErrorKind { kNoError = 0, kAddressMissing = 1, kAddressInvalid = 2, kAddressRepeated = 3, kLanguageError = 4 };

    CScheduleInterpreterItem(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                             IInterpretSink* sink);
    ~CScheduleInterpreterItem() override;

    void DoInit() override;
    // The combos' looks again (high contrast included), then the container's.
    void OnSysColorChanged() override;

    // The address and the two chosen languages (-1 when none); nothing
    // without the three controls.
    void GetValues(Cmm::CStringT<wchar_t>& address, int& first, int& second) const;
    // Sets the address and chooses the two languages without telling the sink.
    void SetValues(const Cmm::CStringT<wchar_t>& address, int first, int second);
    // Shows the error of `kind` (ErrorKind) under the row and marks the
    // control concerned; the row's height follows.
    void SetError(int kind);
    int GetError() const { return error_; }
    // The error line's text; empty without the control.
    Cmm::CStringT<wchar_t> GetErrorText() const;

    // The language table: name string and 16-pixel flag image of index
    // `index` (another index gives the first language's).
    static int LanguageNameString(int index);
    static Cmm::CStringT<wchar_t> LanguageFlagImage(int index);

    DuiLib::CRichEditUI* GetAddressEdit() const { return address_; }
    DuiLib::CComboUI* GetFirstCombo() const { return first_; }
    DuiLib::CComboUI* GetSecondCombo() const { return second_; }
    DuiLib::CButtonUI* GetSwapButton() const { return swap_; }
    DuiLib::CButtonUI* GetDeleteButton() const { return delete_; }
    bool IsAnnounced() const { return announced_; }

private:
    bool OnControlNotify(void* param);
    void OnLanguageChosen(DuiLib::CComboUI* combo);
    void FollowFirstLanguage(bool moveSecond);
    void Swap();
    void ApplyComboImages();
    void ShowFlag(DuiLib::CComboUI* combo);
    void FillLanguages(DuiLib::CComboUI* combo);
    void UpdateHeight();
    bool OwnsFocus() const;
    // Deferred: run after the current event.
    void RequestRemove();
    void OnFocusEntered();
    void OnFocusLeft();

    IInterpretSink* sink_;
    int error_ = kNoError;
    bool announced_ = false;
    DuiLib::CRichEditUI* address_ = nullptr;
    DuiLib::CComboUI* first_ = nullptr;
    DuiLib::CComboUI* second_ = nullptr;
    DuiLib::CButtonUI* swap_ = nullptr;
    DuiLib::CButtonUI* delete_ = nullptr;
    DuiLib::CControlUI* line_ = nullptr;
    DuiLib::CLabelUI* errorLine_ = nullptr;
};
