#include "chat/messages/template/CTemplateInlineImages.h"

#include <algorithm>

#include "chat/services/CChatFileTransferManager.h"

void CTemplateInlineImages::Assign(const std::vector<TemplateLinkRange>& images) {
    m_places.clear();
    for (const TemplateLinkRange& image : images)
        if (!image.data.IsEmpty()) m_places.emplace(Text(image.data.GetData()), image);
}

bool CTemplateInlineImages::Request(CMarkdownUIRichEdit* edit, bool inlineFlag, DownloadCallback callback,
                                    void* context) {
    CChatFileTransferManager* transfers = GetChatFileTransferManager();
    if (!transfers || !edit) return false;
    bool inserted = false;
    for (auto it = m_places.begin(); it != m_places.end(); it = m_places.upper_bound(it->first)) {
        Text requestId;
        const Text path =
            transfers->downloads.RequestDownload(requestId, it->first, callback, context, 0, 0, Text(), 0);
        if (!path.IsEmpty()) inserted = InsertAt(edit, inlineFlag, it->first, path) || inserted;
        else if (!requestId.IsEmpty()) m_pending.insert(requestId);
    }
    return inserted;
}

bool CTemplateInlineImages::OnDownloaded(CMarkdownUIRichEdit* edit, bool inlineFlag, const Text& localPath,
                                         const DownloadInfo& info, const Text& url, const Text& requestId) {
    if (info.finished) m_pending.erase(requestId);
    if (!info.finished || info.result != 0 || localPath.IsEmpty() || !edit) return false;
    return InsertAt(edit, inlineFlag, url, localPath);
}

std::vector<TemplateLinkRange> CTemplateInlineImages::InTextOrder() const {
    std::vector<TemplateLinkRange> places;
    for (const auto& place : m_places) places.push_back(place.second);
    std::sort(places.begin(), places.end(),
              [](const TemplateLinkRange& a, const TemplateLinkRange& b) { return a.start < b.start; });
    return places;
}

void CTemplateInlineImages::Cancel(DownloadCallback callback, void* context) {
    CChatFileTransferManager* transfers = GetChatFileTransferManager();
    if (transfers)
        for (const Text& requestId : m_pending) transfers->downloads.RemoveCallback(requestId, callback, context);
    m_pending.clear();
}

bool CTemplateInlineImages::InsertAt(CMarkdownUIRichEdit* edit, bool inlineFlag, const Text& url,
                                     const Text& localPath) {
    bool inserted = false;
    auto range = m_places.equal_range(url);
    for (auto it = range.first; it != range.second; ++it)
        inserted = InsertTemplateImage(localPath, edit, it->second.start, it->second.end, inlineFlag) || inserted;
    return inserted;
}
