#pragma once

#include <utility>
#include <vector>

namespace DuiLib {
class CRichEditUI;
}

// Highlighting and link looks of rich edits. Nothing for a null edit.

// Clears the background colour of the whole text, then paints each
// [start, end) range whose start is not negative, not after its end and
// within the text (the end clipped to the text) with RGB(194, 219, 250).
void HighlightRichEditRanges(const std::vector<std::pair<int, int>>& ranges, DuiLib::CRichEditUI* edit);
// Adds link notifications (ENM_LINK) to the edit's event mask.
void EnableRichEditLinks(DuiLib::CRichEditUI* edit);
// Default character format of links (RGB(14, 113, 235), or high-contrast
// colour 8), underlined when `link`.
void SetRichEditLinkFormat(DuiLib::CRichEditUI* edit, bool link);
// Default character format of plain text (RGB(33, 23, 23), or high-contrast
// colour 0).
void SetRichEditPlainFormat(DuiLib::CRichEditUI* edit);

// Makes rich-edit links (CRichEditUI::OpenLinkAddress) open through the
// module's opener for outside addresses. Called once when the module starts.
void InstallRichEditLinkOpener();
