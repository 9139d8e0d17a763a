// The chat page's banner strip: the banner list in priority order, the top
// banner of the current session, its timer and its place over the
// conversation.
#include <algorithm>

#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/page/CChatPagePanel.h"
#include "chat/services/ChatSessionIds.h"
#include "chat/services/IPTUIChatManager.h"
#include "host/IQumoMessenger.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

WideText CurrentSession() {
    IPTUIChatManager* chat = GetChatUIManager();
    return chat ? chat->GetCurrentSessionId() : WideText();
}

bool IsOwnId(const WideText& id) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    IHostBuddy* myself = messenger ? messenger->GetMyself() : nullptr;
    return myself && !id.IsEmpty() && myself->GetJid().CompareNoCase(id.GetString()) == 0;
}

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

int CChatPagePanel::TopBanner() const {
    if (!twoPane) return 0;
    const WideText current = CurrentSession();
    for (const ChatPageBanner& banner : banners) {
        if (banner.sessionId.IsEmpty() || banner.sessionId.CompareNoCase(current.GetString()) == 0) return banner.id;
    }
    return 0;
}

int CChatPagePanel::AddBanner(const WideText& text, int duration, int priority, const WideText& sessionId) {
    const WideText stop = LoadResString(61018);
    const int oldTop = TopBanner();
    ChatPageBanner banner;
    banner.priority = priority;
    banner.text = text;
    banner.sessionId = sessionId;
    banner.duration = duration;
    auto at = banners.begin();
    for (; at != banners.end(); ++at) {
        // A banner of that text holds the strip: nothing joins it.
        if (!stop.IsEmpty() && at->text.CompareNoCase(stop.GetString()) == 0) return 0;
        if (at->priority < priority) break;
    }
    banner.id = ++lastBannerId;
    banners.insert(at, banner);
    const int top = TopBanner();
    if (top != oldTop && top != 0) {
        ShowBannerControls(true);
        ShowTopBannerText(top);
    }
    return banner.id;
}

void CChatPagePanel::CloseBanner(int id, bool notify) {
    const int removed = RemoveBanner(id);
    if (notify) CNotificationCenter::GetInstance().Send(NotifyCode::BannerClosed, static_cast<UINT_PTR>(removed), 0);
    const int top = TopBanner();
    if (top == 0) {
        ShowBannerControls(false);
        if (paintManager) paintManager->KillTimer(this, kBannerTimer);
        return;
    }
    ShowBannerControls(true);
    ShowTopBannerText(top);
}

void CChatPagePanel::RefreshBanner() {
    if (paintManager) paintManager->KillTimer(this, kBannerTimer);
    const int top = TopBanner();
    ShowBannerControls(top != 0);
    if (top) ShowTopBannerText(top);
}

void CChatPagePanel::ShowTopBannerText(int top) {
    ChatPageBanner banner;
    if (!GetBanner(top, banner)) return;
    if (bannerText) bannerText->SetText(banner.text.c_str());
    LayoutBanner();
    // The timer belongs to the banner shown: one that took the top from a
    // brief banner must not be closed by that banner's time.
    if (!paintManager) return;
    paintManager->KillTimer(this, kBannerTimer);
    if (banner.duration > 0) paintManager->SetTimer(this, kBannerTimer, banner.duration);
}

void CChatPagePanel::ShowBannerControls(bool show) {
    for (DuiLib::CControlUI* control : {bannerStrip, static_cast<DuiLib::CControlUI*>(bannerText)}) {
        if (control) control->SetVisible(show);
    }
    // The close button and the icon go together.
    const bool both = bannerClose && bannerIcon;
    if (bannerClose) bannerClose->SetVisible(show && both);
    if (bannerIcon) bannerIcon->SetVisible(show && both);
}

int CChatPagePanel::RemoveBanner(int id) {
    if (id == 0) id = TopBanner();
    if (id == 0) return 0;
    auto it = std::find_if(banners.begin(), banners.end(), [id](const ChatPageBanner& b) { return b.id == id; });
    if (it == banners.end()) return 0;
    banners.erase(it);
    return id;
}

bool CChatPagePanel::RemoveBannersOfSession(const WideText& sessionId) {
    if (sessionId.IsEmpty()) return false;
    const size_t before = banners.size();
    banners.erase(std::remove_if(banners.begin(), banners.end(),
                                 [&](const ChatPageBanner& b) {
                                     return b.sessionId.CompareNoCase(sessionId.GetString()) == 0;
                                 }),
                  banners.end());
    if (banners.size() == before) return false;
    // The strip must not go on showing a banner of a closed conversation.
    RefreshBanner();
    return true;
}

int CChatPagePanel::GetBanner(int id, ChatPageBanner& out) const {
    for (const ChatPageBanner& banner : banners) {
        if (banner.id == id) {
            out = banner;
            return id;
        }
    }
    return 0;
}

void CChatPagePanel::ClearBanners() {
    banners.clear();
    RefreshBanner();
}

bool CChatPagePanel::UseFullWidthBanner() const {
    if (placeholderLabel && placeholderLabel->IsVisible()) return true;
    const WideText current = CurrentSession();
    for (const wchar_t* special : {kNewChatSessionId, kStarredSessionId, kSystemNotificationSessionId,
                                   kAllFilesSessionId}) {
        if (current == special) return true;
    }
    return IsOwnId(current);
}

void CChatPagePanel::LayoutBanner() {
    if (!bannerStrip || !bannerStrip->IsVisible() || !bannerIcon || !bannerText || !bannerClose ||
        !conversationArea || !paintManager) {
        return;
    }
    const int gap = paintManager->ScalePixel(10);
    RECT place = {};
    if (UseFullWidthBanner()) {
        const RECT& area = conversationArea->GetPos();
        place = {area.left + gap, area.top + gap, area.right - gap, 0};
    } else {
        CChatMsgPanel* shown = nullptr;
        for (DuiLib::CControlUI* view : ShownConversationViews()) {
            auto* child = dynamic_cast<CChatMsgPanel*>(view);
            if (child) {
                shown = child;
                break;
            }
        }
        if (!shown) return;
        DuiLib::CControlUI* list = shown->FindSubControl(L"chat_msg_panel_msg_list");
        // A view opened since the last layout pass has no place yet: it
        // fills the conversation area. One without its message list yet
        // gives the banner its own width.
        const RECT& r = Width(shown->GetPos()) > 0 ? shown->GetPos() : conversationArea->GetPos();
        const int listWidth = list && list->GetWidth() > 0 ? list->GetWidth() : Width(r);
        place = {r.left + gap, r.top + gap, 0, 0};
        place.right = place.left + listWidth - paintManager->ScalePixel(40);
    }
    if (place.right < place.left) place.right = place.left;
    const RECT closePad = bannerClose->GetPadding(true);
    const RECT iconPad = bannerIcon->GetPadding(true);
    const RECT textPad = bannerText->GetTextPadding(true);
    int available = Width(place) - bannerClose->GetFixedWidth(true) - closePad.left - closePad.right -
                    bannerIcon->GetFixedWidth(true) - iconPad.left - iconPad.right - textPad.left - textPad.right;
    if (available < 1) available = 1;
    const int measured = MeasureBannerText(available);
    const int minHeight = bannerText->GetMinHeight(true);
    const int textHeight = std::max<int>(minHeight, measured + textPad.top + textPad.bottom);
    bannerText->SetMaxWidth(available, false);
    bannerText->SetFixedHeight(textHeight, false);
    const int stripHeight = std::max<int>(minHeight, textHeight + textPad.bottom / 2);
    place.bottom = place.top + stripHeight;
    // The strip floats over the page: its place is kept relative to the page
    // so the page's own layout passes put it back there.
    const RECT& page = GetPos();
    bannerStrip->SetFixedXY(SIZE{place.left - page.left, place.top - page.top}, false);
    bannerStrip->SetFixedWidth(Width(place), false);
    bannerStrip->SetFixedHeight(Height(place), false);
    bannerStrip->SetPos(place, true);
}

int CChatPagePanel::MeasureBannerText(int width) const {
    HDC dc = paintManager ? paintManager->GetPaintDC() : nullptr;
    if (!dc || !bannerText) return 0;
    RECT rc = {0, 0, width, 9999};
    const WideText text = bannerText->GetText().GetData();
    const UINT style = (bannerText->GetTextStyle() & ~DT_SINGLELINE) | DT_WORDBREAK | DT_CALCRECT;
    if (bannerText->IsShowHtml()) {
        int links = 0;
        DuiLib::CRenderEngine::DrawHtmlText(dc, paintManager, rc, text.c_str(), 0, nullptr, nullptr, links,
                                            bannerText->GetFont(), style);
    } else {
        DuiLib::CRenderEngine::DrawText(dc, paintManager, rc, text.c_str(), 0, bannerText->GetFont(), style);
    }
    return rc.bottom - rc.top;
}
