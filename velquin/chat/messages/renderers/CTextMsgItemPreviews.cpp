// A text row's link preview cards (CTextMsgLinkPreviewUI) below its bubble:
// asking the download manager for a link's data, which row of the list
// shows a repeated link's card, and showing or hiding the cards.
#include <algorithm>
#include <set>

#include "chat/messages/TextMsgItemPreview.h"
#include "chat/messages/list/CChatMessageListHelper.h"
#include "chat/messages/renderers/CTextMsgItemListContext.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/messages/renderers/CTextMsgLinkPreviewUI.h"
#include "chat/messages/renderers/LinkPreviewRules.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatFileTransferManager.h"
#include "chat/services/CChatSessionService.h"
#include "host/IHVPTAppAPI.h"
#include "list/CListUIEx.h"
#include "services/MainUIServices.h"

using Text = Cmm::CStringT<wchar_t>;
using linkpreview::CanonicalLinkForCompare;

namespace {

const wchar_t kContextKey[] = L"CTextMsgItemUI";
const wchar_t kReadyNotice[] = L"linkpreviewready";
const int kCardTopPadding = 10;

CLinkPreviewDownloadMgr* DownloadManager() {
    CChatFileTransferManager* files = GetChatFileTransferManager();
    return files ? &files->linkPreviews : nullptr;
}

bool SameLink(const Text& a, const Text& b) {
    return CanonicalLinkForCompare(a).CompareNoCase(CanonicalLinkForCompare(b)) == 0;
}

// The rows waiting for a download: the manager's callback reaches only
// these (its context is any pointer a waiter gave).
std::set<const void*>& WaitingRows() {
    static std::set<const void*> rows;
    return rows;
}

}  // namespace

void OnTextMsgItemLinkPreview(const Cmm::CStringT<wchar_t>& url, int /*kind*/, void* context, int complete) {
    if (!complete || !WaitingRows().count(context)) return;
    static_cast<CTextMsgItemUI*>(context)->OnLinkPreviewReady(url, true);
}

CTextMsgItemListContext* CTextMsgItemListContext::ForList(CListUIEx* list) {
    if (!list) return nullptr;
    auto* context = dynamic_cast<CTextMsgItemListContext*>(list->GetContext(kContextKey));
    if (!context) {
        context = new CTextMsgItemListContext();
        list->SetContext(kContextKey, context);
    }
    return context;
}

bool CTextMsgItemUI::ClaimLinkPreview(const Text& link) {
    CTextMsgItemListContext* context = CTextMsgItemListContext::ForList(GetMainList());
    if (!context) return true;
    const int64_t edited = GetEditedTime();
    const int64_t time = edited > 0 ? edited : GetTimes().first;
    const Text key = CanonicalLinkForCompare(link);
    auto entry = context->claims.find(key);
    if (entry != context->claims.end() && entry->second.item != this &&
        !linkpreview::TakesClaim(entry->second.time, entry->second.altMessageId, time, GetAltMessageId()))
        return false;
    context->claims[key] = CTextMsgItemListContext::Claim{this, time, GetAltMessageId()};
    return true;
}

void CTextMsgItemUI::ReleaseLinkPreviewClaims() {
    CListUIEx* list = GetMainList();
    auto* context = list ? dynamic_cast<CTextMsgItemListContext*>(list->GetContext(kContextKey)) : nullptr;
    if (!context) return;
    for (auto it = context->claims.begin(); it != context->claims.end();)
        it = it->second.item == this ? context->claims.erase(it) : std::next(it);
}

void CTextMsgItemUI::RequestLinkPreview(const Text& link) {
    CLinkPreviewDownloadMgr* manager = DownloadManager();
    if (!manager || link.IsEmpty() || !ClaimLinkPreview(link)) return;
    // An own message the messenger restricts is handed back to the crawler.
    int handBack = 0;
    CChatSessionService* service = GetChatSessionService();
    if (ownMessage_ && service) {
        IHostChatSession* session = service->GetSession(sessionId_, 0);
        IHostMessage* message = session ? session->FindMessageByAltId(GetAltMessageId()) : nullptr;
        handBack = message && message->IsRestricted() ? 1 : 0;
    }
    ns_im_crawler::CrawlRecord record;
    const int answer = manager->RequestLinkPreview(record, sessionId_, GetAltMessageId(), link, ownMessage_ ? 1 : 0,
                                                   handBack, this);
    if (answer == 1) {
        pendingPreviewLinks_.push_back(link);
        WaitingRows().insert(this);
    } else if (answer == 0) {
        // Shown after the rendering that asked: a card changes the row's
        // size, which that rendering may be measuring.
        DuiLib::CPaintManagerUI* manager = GetManager();
        if (!manager) {
            ShowLinkPreview(link);
            return;
        }
        if (!previewNoticeHooked_) OnNotify += DuiLib::MakeDelegate(this, &CTextMsgItemUI::OnPreviewNotice);
        previewNoticeHooked_ = true;
        readyPreviewLinks_.push_back(link);
        manager->SendNotify(this, kReadyNotice, 0, 0, true);
    }
}

bool CTextMsgItemUI::OnPreviewNotice(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg) return true;
    auto* option = dynamic_cast<DuiLib::COptionUI*>(msg->pSender);
    if (option && msg->sType == DUI_MSGTYPE_SELECTCHANGED) {
        // The list stops following a control: it stays where the user clicked.
        if (CListUIEx* list = GetMainList()) list->CancelNestedScroll();
        SetLinkPreviewsShown(!option->IsSelected());
        // Shown again, the row is brought into view with its cards.
        if (!option->IsSelected()) SetEnsureVisiblePending(true);
        return true;
    }
    if (msg->pSender != this || msg->sType != kReadyNotice) return true;
    std::vector<Text> ready;
    ready.swap(readyPreviewLinks_);
    for (const Text& link : ready) ShowLinkPreview(link);
    return false;
}

void CTextMsgItemUI::OnLinkPreviewReady(const Text& link, bool success) {
    if (!success) return;
    const Text given = linkpreview::AddHttpScheme(link);
    auto pending = std::find_if(pendingPreviewLinks_.begin(), pendingPreviewLinks_.end(),
                                [&given](const Text& p) { return SameLink(p, given); });
    if (pending == pendingPreviewLinks_.end()) return;
    const Text shown = *pending;
    pendingPreviewLinks_.erase(pending);
    ShowLinkPreview(shown);
}

void CTextMsgItemUI::CancelLinkPreviewRequests() {
    if (CLinkPreviewDownloadMgr* manager = DownloadManager())
        for (const Text& link : pendingPreviewLinks_) manager->RemoveWaiter(link, this);
    pendingPreviewLinks_.clear();
    readyPreviewLinks_.clear();
    WaitingRows().erase(this);
}

// A rendering with other links (and the row's end) gives up the cards, the
// claims and the requests of the links before.
void CTextMsgItemUI::ReleaseLinkPreviews() {
    // Only a row that asked holds claims (comments never do: their thread
    // row may be half gone when they are).
    if (!requestedPreviewLinks_.empty()) ReleaseLinkPreviewClaims();
    CancelLinkPreviewRequests();
    requestedPreviewLinks_.clear();
    if (!linkPreviews_.empty()) {
        if (auto* container = dynamic_cast<DuiLib::CContainerUI*>(previewContainer_)) {
            for (CTextMsgLinkPreviewUI* card : linkPreviews_) container->Remove(card);
            container->SetVisible(false);
        }
        linkPreviews_.clear();
    }
    if (DuiLib::CControlUI* option = FindNamed(bodyControl_, L"btn_hide_linkpreview")) option->SetVisible(false);
}

int CTextMsgItemUI::GetPreviewInsertIndex(const Text& link) {
    int index = 0;
    for (const Text& earlier : previewLinks_) {
        if (SameLink(earlier, link)) break;
        for (CTextMsgLinkPreviewUI* card : linkPreviews_)
            if (SameLink(card->GetLink(), earlier)) {
                ++index;
                break;
            }
    }
    return index;
}

void CTextMsgItemUI::ShowLinkPreview(const Text& link) {
    CChatDataManager* data = GetChatDataManager();
    auto* helper = dynamic_cast<CChatMessageListHelper*>(menuSink_);
    // The conversation info panel's starred list shows no cards.
    if (!data || !data->IsAccountFeatureAllowed() || !helper || helper->GetListKind() == kListHelperStarredPanel)
        return;
    IHVPTAppAPI* api = GetHostAppAPIFromUI();
    ns_im_crawler::ILinkCrawler* crawler = api ? api->GetLinkCrawler() : nullptr;
    ns_im_crawler::CrawlRecord record;
    if (!crawler || !crawler->GetCachedRecord(link, record) || !linkpreview::HasContent(record)) return;
    for (CTextMsgLinkPreviewUI* card : linkPreviews_)
        if (card->GetLink().CompareNoCase(link) == 0) return;
    auto* container = dynamic_cast<DuiLib::CContainerUI*>(previewContainer_);
    if (!container) return;
    auto* card = new CTextMsgLinkPreviewUI(GetManager(), this);
    card->SetLink(link);
    const int index = GetPreviewInsertIndex(link);
    const bool first = linkPreviews_.empty();
    linkPreviews_.insert(linkPreviews_.begin() + std::min<size_t>(index, linkPreviews_.size()), card);
    if (DuiLib::CControlUI* option = FindNamed(bodyControl_, L"btn_hide_linkpreview")) {
        option->SetVisible(true);
        if (!previewOptionHooked_) option->OnNotify += DuiLib::MakeDelegate(this, &CTextMsgItemUI::OnPreviewNotice);
        previewOptionHooked_ = true;
    }
    container->SetVisible(previewsShown_ && !editing_);
    if (first) UpdateBubbleBackground();
    RECT padding = card->GetPadding();
    padding.top = kCardTopPadding;
    card->SetPadding(padding);
    container->AddAt(card, std::min(index, container->GetCount()));
    card->Fill(record);
    RecalcHeight();
    // A row with a card heads its own group, and so does the next one.
    if (IsGroupedWithPrevious()) ClearGroupedWithPrevious();
    auto* parent = dynamic_cast<DuiLib::CContainerUI*>(GetParent());
    const int at = parent ? parent->GetItemIndex(this) : -1;
    auto* next = at >= 0 ? dynamic_cast<CTextMsgItemUI*>(parent->GetItemAt(at + 1)) : nullptr;
    if (next && next->IsGroupedWithPrevious()) next->ClearGroupedWithPrevious();
}

void CTextMsgItemUI::SetLinkPreviewsShown(bool shown) {
    previewsShown_ = shown;
    if (previewContainer_) previewContainer_->SetVisible(shown && !linkPreviews_.empty() && !editing_);
    RecalcHeight();
    UpdateBubbleBackground();
    if (auto* option = dynamic_cast<DuiLib::COptionUI*>(FindNamed(bodyControl_, L"btn_hide_linkpreview")))
        option->Selected(!shown, false);
}

// A row leaving its list gives up the links it shows there.
void CTextMsgItemUI::SetOwner(DuiLib::CControlUI* owner) {
    if (!owner && !requestedPreviewLinks_.empty()) ReleaseLinkPreviewClaims();
    CMessageItemWithHeaderAndAvatar::SetOwner(owner);
}

int CTextMsgItemUI::MeasureLinkPreviews(int width) {
    int cards = 0;
    if (!linkPreviews_.empty() && previewsShown_ && !editing_)
        for (CTextMsgLinkPreviewUI* card : linkPreviews_) cards += card->Measure(width).cy;
    if (previewContainer_) previewContainer_->SetFixedHeight(cards, false);
    // The hide option stands under the cards while the row has any.
    DuiLib::CControlUI* option = editing_ ? nullptr : FindNamed(bodyControl_, L"btn_hide_linkpreview");
    if (!option || !option->IsVisible()) return cards;
    const RECT padding = option->GetPadding(true);
    return cards + option->GetFixedHeight(true) + padding.top + padding.bottom;
}
