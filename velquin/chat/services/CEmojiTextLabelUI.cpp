#include "chat/services/CEmojiTextLabelUI.h"

#include <string>
#include <vector>

#include "chat/services/CEmojiHelper.h"
#include "chat/services/CEmojiItem.h"
#include "chat/services/CTextMsgEmojiParser.h"
#include "chat/services/EmojiPictures.h"

LPCTSTR CEmojiTextLabelUI::GetClass() const { return L"EmojiTextLabel"; }

LPVOID CEmojiTextLabelUI::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"EmojiTextLabel") == 0) return this;
    return CLabelUI::GetInterface(pstrName);
}

TPictureData* CEmojiTextLabelUI::PictureOf(IEmojiItem* item, int size) {
    if (size != pictureSize_) {
        pictures_.clear();
        pictureSize_ = size;
    }
    auto found = pictures_.find(item);
    if (found == pictures_.end()) {
        auto picture = std::make_unique<TPictureData>();
        if (!LoadEmojiPicture(item, *picture) || !picture->Resize(size, size, false)) picture.reset();
        found = pictures_.emplace(item, std::move(picture)).first;
    }
    return found->second.get();
}

void CEmojiTextLabelUI::PaintText(HDC hDC) {
    const std::wstring text = GetText().GetData();
    CEmojiHelper* helper = GetEmojiHelper();
    CTextMsgEmojiParser parser;
    std::vector<EmojiRun> runs;
    Cmm::CStringT<wchar_t> plainText;
    if (text.empty() || !helper || IsShowHtml() || IsMultiLine() ||
        !parser.ParseForDisplay(text.c_str(), runs, plainText) || runs.empty() || !parser.RunsArePoints(runs)) {
        CLabelUI::PaintText(hDC);
        return;
    }
    const std::wstring plain = plainText.c_str();
    DuiLib::CPaintManagerUI* manager = GetManager();
    const RECT padding = GetTextPadding(true);
    RECT area = m_rcItem;
    area.left += padding.left;
    area.top += padding.top;
    area.right -= padding.right;
    area.bottom -= padding.bottom;
    const DWORD colour = IsEnabled() ? m_dwTextColor : m_dwDisabledTextColor;
    const UINT style = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    const int size = DuiLib::CRenderEngine::GetTextSize(hDC, manager, L"Ag", m_iFont, style).cy;
    int x = area.left;
    // Draws `piece` from x on; false once the line is full (the piece then
    // ends in "..." where it is cut).
    auto draw = [&](const std::wstring& piece) {
        if (piece.empty()) return x < area.right;
        RECT at = {x, area.top, area.right, area.bottom};
        DuiLib::CRenderEngine::DrawText(hDC, manager, at, piece.c_str(), colour, m_iFont, style | DT_END_ELLIPSIS);
        x += DuiLib::CRenderEngine::GetTextSize(hDC, manager, piece.c_str(), m_iFont, style).cx;
        return x < area.right;
    };
    size_t done = 0;
    for (const EmojiRun& run : runs) {
        const size_t at = std::min<size_t>(static_cast<size_t>(run.start), plain.size());
        if (!draw(plain.substr(done, at - done))) return;
        done = at;
        IEmojiItem* item = run.type == CEmojiItem::kLegacy ? helper->GetEmojiBySetAndId(0, static_cast<int>(run.ref))
                                                           : reinterpret_cast<IEmojiItem*>(run.ref);
        TPictureData* picture = item && size > 0 ? PictureOf(item, size) : nullptr;
        if (!picture) {
            Cmm::CStringT<wchar_t> code;
            if (run.type == CEmojiItem::kLegacy)
                helper->GetLegacyEmojiText(static_cast<int>(run.ref), code);
            else if (item)
                code = item->GetEmojiText();
            if (!draw(code.c_str())) return;
            continue;
        }
        if (x + size > area.right) {
            draw(L"\u2026");
            return;
        }
        const int top = area.top + (area.bottom - area.top - size) / 2;
        picture->DrawFast(hDC, nullptr, RECT{x, top, x + size, top + size});
        x += size;
    }
    draw(plain.substr(done));
}
