#pragma once

#include "Cmm/CmmString.h"

class TiXmlElement;

// The rich text of a robot card's sections (title, summary, body, footer) as
// label markup: runs of text, links and line breaks with their bold and
// colour. Pure text work, no controls.

// The two style properties a run reads: bold, and a colour ("#" with six
// or eight hexadecimal digits; a CSS 2.1 keyword becomes its value).
struct RobotRunStyle {
    bool bold = false;
    Cmm::CStringT<wchar_t> colour;  // empty: none given or not taken
};

// Reads a run's `style` attribute text. A colour needs its terminating ";";
// a value that is neither a keyword nor a hexadecimal colour is not taken
// (a payload cannot smuggle markup in through it).
RobotRunStyle ParseRobotRunStyle(const Cmm::CStringT<wchar_t>& style);

// The CSS 2.1 value ("#RRGGBB", upper case) of one of its 17 keywords, any
// case; false for any other name.
bool LookupRobotNamedColor(const Cmm::CStringT<wchar_t>& name, Cmm::CStringT<wchar_t>& value);

// "#" followed by exactly six or eight hexadecimal digits.
bool IsRobotHexColor(const Cmm::CStringT<wchar_t>& value);

// `text` as raw markup runs, its line feeds as markup line breaks.
Cmm::CStringT<wchar_t> RawMarkupLines(const Cmm::CStringT<wchar_t>& text);

// One converted element: the markup, the same text without markup, whether
// the markup is needed, and how much of the budget (UTF-16 units) the runs
// used.
struct RobotRichText {
    Cmm::CStringT<wchar_t> markup;
    Cmm::CStringT<wchar_t> plain;
    bool needsMarkup = false;
    unsigned consumed = 0;
};

// Converts `element` with font `fontId`, default colour `defaultColour`
// (empty: none) and at most `budget` UTF-16 units of run text; run texts
// are cut, without ellipsis, once the budget is spent. A run's text stays
// raw whatever it holds; a link whose address holds markup characters is
// shown as a plain run.
RobotRichText ConvertRobotRichText(const TiXmlElement* element, const Cmm::CStringT<wchar_t>& fontId,
                                   const Cmm::CStringT<wchar_t>& defaultColour, unsigned budget);
