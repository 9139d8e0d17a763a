#pragma once

#include <set>

#include "UIlib.h"

// A rich edit ("RichEditEx" in layouts) that can show a gutter of line
// numbers on its left. Logical lines (paragraphs) are numbered, so wrapped
// continuation lines get no number.
class CRichEditUIEx : public DuiLib::CRichEditUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    // "showlinenumber", "linenumberbkcolor", "linenumbercolor" (hexadecimal
    // ARGB, "#" optional), "fixedlinenumberwidth" (logical pixels).
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void DoInit() override;
    void DoPaint(HDC hDC, const RECT& rcPaint) override;
    void OnTxNotify(DWORD iNotify, void* pv) override;
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    // Moves the bars and the text: a vertical position past what a scroll
    // message's 16-bit thumb position can carry is reached line by line.
    void SetScrollPos(SIZE szPos, bool bMsg = true) override;

    bool IsShowLineNumbers() const { return showLineNumbers_; }
    // Gutter width in pixels.
    int GetGutterWidth() const { return gutterWidth_; }
    int GetLineNumberCount() const { return lineCount_; }
    // Character indexes at which logical lines start.
    const std::set<long>& GetLineTable() const { return lineTable_; }

private:
    void ComputeGutter();
    void RebuildLineTable();
    void ScrollTextTo(int barPosition);

    bool showLineNumbers_ = false;
    DWORD gutterColour_ = 0;
    DWORD numberColour_ = 0xFFCCCCCC;
    int gutterWidth_ = 0;
    int fixedGutterWidth_ = 0;
    int lineCount_ = 1;
    DuiLib::CDuiString textCache_;
    std::set<long> lineTable_;
};

// Parses "#AARRGGBB" or "AARRGGBB" (hexadecimal); false (value untouched)
// for anything else.
bool ParseArgbColour(const wchar_t* text, DWORD& out);
