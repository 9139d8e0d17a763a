#pragma once
#include "CGLUIControl.h"

// A horizontal bar filled to the share of its range that its position has
// reached; draws no text (a label beside it shows the percentage).
class CGLUIProgressBar : public CGLUIControl {
public:
    CGLUIProgressBar();
    const wchar_t* GetClass() const override { return L"ProgressBar"; }
    void SetPos(const RECT& rc) override;
    // Its current size.
    SIZE EstimateSize(SIZE) override { return {m_pos.right - m_pos.left, m_pos.bottom - m_pos.top}; }
    // A negative value v gives the range v..0, else 0..value.
    void SetRange(int value);
    int GetMin() const { return m_min; }
    int GetMax() const { return m_max; }
    // Clamped into the range; returns the old position.
    int SetPosition(int position);
    int GetPosition() const { return m_position; }
    int StepIt() { return SetPosition(m_position + m_step); }
    // Width of the filled part of the inner rectangle.
    int FilledWidth() const;
    void DoPaint(HDC dc, const RECT& paint) override;

private:
    COLORREF m_background, m_bar;
    bool m_edge = true;
    int m_step = 1, m_min = 0, m_max = 100, m_position = 0;
    RECT m_inner = {};
};
