#pragma once

#include <set>
#include <vector>

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "controls/CBuddySelectBoxElementUI.h"

// The token-style picker ("BuddySelectBox" in layouts): picked people and
// groups as elements, followed by a rich edit to type in. Many elements
// wrap into rows, or (single-element mode) one element replaces the input.
//
// Notifications (sender the box): "valuechanged" (0, 0) when an element is
// added, on RemoveAll and when the box resized itself; "valuechanged" (1,
// pointer to the removed element's id) on Remove and RemoveAt; "click" (1,
// the same) right after it on Remove.
class CBuddySelectBoxUI : public DuiLib::CContainerUI, public DuiLib::IMessageFilterUI {
public:
    using WideText = Cmm::CStringT<wchar_t>;

    CBuddySelectBoxUI();
    ~CBuddySelectBoxUI() override;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void DoInit() override;
    void SetManager(DuiLib::CPaintManagerUI* pManager, DuiLib::CControlUI* pParent, bool bInit = true) override;
    // Goes to the input.
    void SetText(LPCTSTR pstrText) override;
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void DoEvent(DuiLib::TEventUI& event) override;
    void PaintStatusImage(HDC hDC) override;

    bool Add(DuiLib::CControlUI* pControl) override;
    bool AddAt(DuiLib::CControlUI* pControl, int iIndex) override;
    bool Remove(DuiLib::CControlUI* pControl, bool bDoNotDestroy = false) override;
    bool RemoveAt(int iIndex, bool bDoNotDestroy = false) override;
    void RemoveAll() override;

    // IMessageFilterUI: Backspace, Enter, Space, Left and Right while the
    // input has the focus.
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;

    // The prompt shown in the input while the box holds no element.
    void SetHintText(const WideText& text);
    // Adds the id of every element.
    void GetSelectedIds(std::set<WideText>& ids);
    // Appends the id of every element, in the box's order.
    void GetSelectedIdList(std::vector<WideText>& ids);
    // The e-mail of every element's buddy (through the host messenger; an
    // id without a buddy is taken as it is); empty ones are skipped.
    void GetSelectedEmails(std::set<WideText>& emails);
    // Replaces the content with one element per non-empty id, resolved
    // through the messenger, each built from layout 507.
    void SetElementsFromIds(const std::vector<WideText>& ids, DuiLib::IDialogBuilderCallback* callback,
                            DuiLib::CPaintManagerUI* manager);
    // Adds an element built from layout 507 with `callback` and `manager`,
    // carrying `id` and showing `text`; false when it could not be built or
    // added.
    bool AddLayoutElement(const WideText& id, const WideText& text, DuiLib::IDialogBuilderCallback* callback,
                          DuiLib::CPaintManagerUI* manager);
    // Removes the first element with the id (any case); never position 0.
    void RemoveElementById(const WideText& id);
    // No input, or only the input and it is empty.
    bool IsEmpty();
    WideText GetInputText();

    DuiLib::CRichEditUI* GetInput() const { return input_; }
    // Elements in order.
    std::vector<CBuddySelectBoxElementUI*> Elements() const;
    // Index (position) of the first selected element, -1 for none.
    int SelectedPosition() const;
    int GetRowCount() const { return rows_ + 1; }
    bool IsMultiElements() const { return multiElements_; }
    bool IsSingleLine() const { return singleLine_; }
    // Element height and padding in logical units.
    int GetElementHeight() const { return elementHeight_; }
    RECT GetElementPadding() const { return elementPadding_; }

    // Set directly by owners.
    bool followWithOwner = true;
    DuiLib::CControlUI* heightFollower = nullptr;
    int extraHeight = 0;  // logical

protected:
    bool OnInputNotify(void* param);
    bool OnInputEvent(void* param);
    bool OnBoxSize(void* param);
    // Destroys every item but the input and leaves the input as the only item.
    void ClearElements();
    void SendRemoved(const WideText& id, bool withClick);
    void MarkForUpdate();
    // Lays the items out (or only counts rows with `measureOnly`); returns
    // the index of the last row.
    int LayoutRows(const RECT& content, bool measureOnly);
    int RowHeight(const RECT& content) const;
    void ScrollInputIntoView(const RECT& content);
    void MoveSelection(bool left);
    void SelectAt(int position);

    DuiLib::CRichEditUI* input_;
    WideText hintText_;
    RECT elementPadding_ = {0, 0, 0, 0};
    int elementHeight_ = 0;
    bool multiElements_ = true;
    bool singleLine_ = false;
    WideText focusedImage_;
    int rows_ = 0;
    bool inputOwnedByItems_ = false;
    DuiLib::CPaintManagerUI* filterManager_ = nullptr;
};
