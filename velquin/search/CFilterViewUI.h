#pragma once

#include <vector>

#include "Cmm/CmmString.h"
#include "UIlib.h"

class CCustomizableItemComboUI;
class TComboListItemUI;

// A labelled drop-down of the search view's filters ("FilterView", layout
// 385): a caption beside a customizable combo whose entries it fills.
// Selections reach the view as the combo's own "itemselect"; typed filter
// words as the combo's data-provider callback.
class CFilterViewUI : public DuiLib::CContainerUI {
public:
    using Text = Cmm::CStringT<wchar_t>;
    static constexpr int kLayout = 385;

    // Builds layout 385 with `callback` (borrowed; it makes "TCombo" and
    // "ComboListItem").
    CFilterViewUI(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);

    LPCTSTR GetClass() const override { return L"FilterViewUI"; }
    LPVOID GetInterface(LPCTSTR pstrName) override;
    // "info", "firstitemisEdit", "lastitemisFooter"; every attribute also
    // reaches the container.
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void DoInit() override;
    // Lines the drop-down up with the row's content.
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    void SetEnabled(bool bEnable = true) override;

    void SetInfo(const Text& text);
    void SetInfoById(int stringId);
    void SetAccessibilityPrefix(const Text& text);
    // A plain list (no keys); an empty list changes nothing.
    void SetListStrings(const std::vector<Text>& strings);
    // Entries with keys, rebuilt while the combo is hidden; the first is
    // selected without notification. Nothing unless there are as many keys
    // as names.
    void SetItems(const std::vector<Text>& names, const std::vector<Text>& keys);
    int GetSelectedIndex() const;
    TComboListItemUI* GetSelectedItem() const;
    // The selected entry's key, empty without one.
    Text GetSelectedKey() const;
    void ClearEditItem();
    void SelectFirst();
    // The first entry whose key is `key` exactly, with notification.
    void SelectByKey(const Text& key);
    void SelectIndex(int index);
    bool IsDroppedDown() const;

    const Text& GetInfo() const { return info_; }
    bool IsFirstItemEdit() const { return firstItemIsEdit_; }
    bool IsLastItemFooter() const { return lastItemIsFooter_; }
    CCustomizableItemComboUI* GetCombo() const { return combo_; }
    DuiLib::CLabelUI* GetCaption() const { return caption_; }

private:
    void FindControls();
    void ApplyPrefix();
    void AddEntry(const Text& text, const Text& key);

    Text info_;
    Text accessibilityPrefix_;
    std::vector<Text> listStrings_;
    bool firstItemIsEdit_ = true;
    bool lastItemIsFooter_ = false;
    DuiLib::CControlUI* main_ = nullptr;
    DuiLib::CLabelUI* caption_ = nullptr;
    CCustomizableItemComboUI* combo_ = nullptr;
};
