#include "chat/messages/renderers/LinkPreviewRules.h"

namespace linkpreview {

namespace {

const int kWideWidth = 566;
const int kWideHeight = 180;
const int kWideImageWidth = 252;
const int kNarrowWidth = 325;
const int kNarrowImageHeight = 173;
const int kNarrowTextHeight = 182;
const int kNarrowBelow = 599;
// A row more than this later than the holder takes the card (seconds).
const int64_t kClaimSeconds = 3600;

}  // namespace

Text CanonicalLinkForCompare(const Text& link) {
    Text out = link;
    if (out.Left(5).CompareNoCase(L"https") == 0) out = L"http" + out.Mid(5);
    if (!out.IsEmpty() && out[out.GetLength() - 1] == L'/') out = out.Left(out.GetLength() - 1);
    return out;
}

Text AddHttpScheme(const Text& link) {
    if (link.Left(4).CompareNoCase(L"http") == 0) return link;
    return L"http://" + link;
}

bool HasContent(const ns_im_crawler::CrawlRecord& record) {
    return !record.content.IsEmpty() || !(record.description.IsEmpty() || record.description == L"NULL");
}

Text ShownCardText(const Text& text) { return text.GetLength() > kMaxShownText ? text.Left(kMaxShownText) : text; }

bool TakesClaim(int64_t holderTime, const Text& holderAltId, int64_t itemTime, const Text& itemAltId) {
    if (itemTime < holderTime) return false;
    if (itemTime - holderTime > kClaimSeconds) return true;
    return itemAltId.CompareNoCase(holderAltId) == 0;
}

CardGeometry LayoutCard(int availableWidth, bool hasImage) {
    CardGeometry g = {};
    if (availableWidth <= 0 || availableWidth > kNarrowBelow) {
        g.card = SIZE{kWideWidth, kWideHeight};
        g.image = hasImage ? SIZE{kWideImageWidth, kWideHeight} : SIZE{0, 0};
        g.text = SIZE{kWideWidth - g.image.cx, kWideHeight};
        return g;
    }
    g.image = hasImage ? SIZE{kNarrowWidth, kNarrowImageHeight} : SIZE{0, 0};
    g.text = SIZE{kNarrowWidth, kNarrowTextHeight};
    g.card = SIZE{kNarrowWidth, g.image.cy + g.text.cy};
    return g;
}

RECT FitPicture(SIZE picture, const RECT& box) {
    const int boxW = box.right - box.left;
    const int boxH = box.bottom - box.top;
    SIZE shown = picture;
    if (picture.cx > 0 && picture.cy > 0 && boxW > 0 && boxH > 0) {
        // Not wider than the box (by aspect) and at least as high: box height.
        const bool narrower = static_cast<int64_t>(picture.cx) * boxH <= static_cast<int64_t>(boxW) * picture.cy;
        if (narrower && picture.cy >= boxH) {
            shown = SIZE{static_cast<LONG>(static_cast<int64_t>(picture.cx) * boxH / picture.cy), boxH};
        } else if (!narrower && picture.cx >= boxW) {
            shown = SIZE{boxW, static_cast<LONG>(static_cast<int64_t>(picture.cy) * boxW / picture.cx)};
        }
    }
    const int left = box.left + (boxW - shown.cx) / 2;
    const int top = box.top + (boxH - shown.cy) / 2;
    return RECT{left, top, left + shown.cx, top + shown.cy};
}

}  // namespace linkpreview
