#pragma once
#include <vector>

#include "CGLUIControl.h"

// A control holding others; it passes its rectangle to its first child only
// and deletes its children (auto-delete) when it goes.
class CGLContainerUI : public CGLUIControl {
public:
    ~CGLContainerUI() override;
    const wchar_t* GetClass() const override { return L"Container"; }
    CGLUIControl* GetItem(int index) const;
    int GetCount() const { return (int)m_items.size(); }
    bool Add(CGLUIControl* control);
    bool AddAt(CGLUIControl* control, int index);
    bool Remove(CGLUIControl* control);
    void RemoveAll();

    void SetPos(const RECT& rc) override;
    void SetAttribute(const wchar_t* name, const wchar_t* value) override;
    CGLUIControl* FindControl(POINT pt, const wchar_t* name, UINT flags) override;
    void DoPaint(HDC dc, const RECT& paint) override;

private:
    std::vector<CGLUIControl*> m_items;
    bool m_autoDelete = true;
    RECT m_inset = {}, m_inner = {};
    int m_padding = 0, m_width = 0, m_height = 0;
};
