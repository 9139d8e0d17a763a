#pragma once

#include <windows.h>

#include <cstdint>

#include "Cmm/CmmString.h"
#include "host/ILinkCrawler.h"

// The rules of link preview cards that need no window: which links are the
// same, which row of a list shows a link's card, whether a record has
// anything to show, and the card's geometry.
namespace linkpreview {

using Text = Cmm::CStringT<wchar_t>;

// A card shows at most this many characters of a description or a title
// (a page's own texts: a hostile page's thousands would hold the window up
// for seconds while the card's edits lay them out).
const int kMaxShownText = 1023;

// The link as compared: a leading "https" reads "http" and one trailing "/"
// is dropped.
Text CanonicalLinkForCompare(const Text& link);
// "http://" before a text that does not begin with "http".
Text AddHttpScheme(const Text& link);
// A record has content unless its second content is empty and its
// description is empty or "NULL".
bool HasContent(const ns_im_crawler::CrawlRecord& record);
// A description or title as a card shows it.
Text ShownCardText(const Text& text);

// Who shows a link's card in a list: the holder (times in seconds, the
// edited time when set) keeps it against a row that is earlier, or later
// by an hour or less unless it is the same message shown again (same
// alternative id, case ignored).
bool TakesClaim(int64_t holderTime, const Text& holderAltId, int64_t itemTime, const Text& itemAltId);

// A card's parts for an available width (0 or above 599: wide, 566 x 180;
// else narrow, 325 wide), unscaled pixels. The image box is empty without
// a picture; the text box lies right of it (wide) or under it (narrow).
struct CardGeometry {
    SIZE card;
    SIZE image;
    SIZE text;
};
CardGeometry LayoutCard(int availableWidth, bool hasImage);
// Where a picture of `picture` size goes in `box`: the box's height (or
// width) when it is that high (wide) or more, proportional on the other
// side and centred; else its own size, centred.
RECT FitPicture(SIZE picture, const RECT& box);

}  // namespace linkpreview
