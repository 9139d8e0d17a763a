#pragma once
#include <vector>

#include "CGLUIControl.h"

// A control holding others; it passes its rectangle to its first child only
// and deletes its children (auto-delete) when it goes.
class CGLContainerUI : public CGLUIControl {
public:
    ~CGLContainerUI() override;
    const wchar_t* GetClass() const override { return L"ContainerUI"; }
    // Its width and height values.
    SIZE EstimateSize(SIZE available) override;
    CGLUIControl* GetItem(int index) const;
    int GetCount() const { return (int)m_items.size(); }
    int GetItemIndex(CGLUIControl* control) const;
    bool Add(CGLUIControl* control);
    bool AddAt(CGLUIControl* control, int index);
    bool Remove(CGLUIControl* control);
    void RemoveAll();

    // A child whose class contains "SplitterUI" is a bar between the
    // children before and after it: upright (taller than wide) it moves
    // sideways, else up and down. Position of its left (top) edge, -1 when
    // the child is no splitter.
    int GetSplitterPos(int index) const;
    // Moves the splitter and the facing edges of its neighbours, keeping each
    // neighbour at least its minimum size; false when nothing moved.
    bool SetSplitterPos(int index, int pos);
    bool MoveSplitter(int index, int delta);

    void SetInset(const RECT& inset) { m_inset = inset; }
    void SetInset(int x, int y) { SetRect(&m_inset, x, y, x, y); }
    void SetPadding(int padding) { m_padding = padding; }
    void SetWidth(int width) { m_width = width; }
    void SetHeight(int height) { m_height = height; }
    void SetAutoDestroy(bool autoDelete) { m_autoDelete = autoDelete; }
    bool IsAutoDestroy() const { return m_autoDelete; }
    // Index of the next visible, enabled "ListItem" child from `index` on,
    // forwards or backwards; -1 when there is none.
    int FindSelectable(int index, bool forward) const;
    // SetPos with its own position, then repaint.
    void Relayout();
    const RECT& GetInsetRect() const { return m_inner; }
    int GetScrollStep() const { return m_scrollStep; }
    void SetScrollStep(int step) { m_scrollStep = step < 1 ? 1 : step; }

    // "Container" gives the container too.
    void* GetInterface(const wchar_t* name) override;
    // Also for every child.
    void SetTransparent(bool transparent) override;
    void SetPos(const RECT& rc) override;
    void SetAttribute(const wchar_t* name, const wchar_t* value) override;
    CGLUIControl* FindControl(POINT pt, const wchar_t* name, UINT flags) override;
    void DoPaint(HDC dc, const RECT& paint) override;
    void AfterPaint() override;

protected:
    void PaintContent(HDC dc, const RECT& paint) override;

private:
    bool IsSplitter(int index) const;

    std::vector<CGLUIControl*> m_items;
    bool m_autoDelete = true;
    RECT m_inset = {}, m_inner = {};
    int m_padding = 0, m_width = 0, m_height = 0, m_scrollStep = 1;
};
