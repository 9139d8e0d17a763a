#pragma once

#include "UIlib.h"
#include "richedit/CLabelRichEditUI.h"

// Told by a key/value row of the contact information; the owner's handler.
class IKVHLayoutUIEventHandler {
public:
    // The value's link was activated (clicked, or Enter/Space on it).
    virtual void OnKVHLinkActivated(CLinkRichEditUI* value, int actionKind) = 0;
    // The value's context menu was asked for.
    virtual void OnKVHMenuRequested(CLinkRichEditUI* value) = 0;

protected:
    ~IKVHLayoutUIEventHandler() = default;
};

// A horizontal key/value row ("KVHLayoutUI"): a key label and a value that
// can be a link. Each operation does nothing (or answers empty) while its
// control does not exist.
class CKVHLayoutUI : public DuiLib::CHorizontalLayoutUI {
public:
    ~CKVHLayoutUI() override;
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    // Makes the key label and the value when missing, with their defaults.
    void DoInit() override;

    void SetKeyText(LPCTSTR text);
    DuiLib::CDuiString GetKeyText() const;
    int GetKeyFixedWidth() const;
    void SetKeyAttribute(LPCTSTR name, LPCTSTR value);
    void SetValueAttribute(LPCTSTR name, LPCTSTR value);
    void SetValueLinkMode(bool on);
    void SetValueToolTip(LPCTSTR text);
    void SetValueUserData(LPCTSTR text);
    void SetValueText(LPCTSTR text);
    DuiLib::CDuiString GetValueText() const;
    SIZE GetValueFitSize(int widthLimit, bool flag);
    void SetValueFixedWidth(int width);
    void SetValueFixedHeight(int height);
    RECT GetValuePos() const;
    void ClearValueSelection();

    DuiLib::CLabelUI* GetKeyLabel() const { return key_; }
    CLinkRichEditUI* GetValue() const { return value_; }

    // Set by the owner.
    int actionKind = 0;
    IKVHLayoutUIEventHandler* handler = nullptr;

private:
    bool OnValueEvent(void* param);
    bool OnValueNotify(void* param);

    DuiLib::CLabelUI* key_ = nullptr;
    CLinkRichEditUI* value_ = nullptr;
};
