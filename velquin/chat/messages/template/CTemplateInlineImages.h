#pragma once

#include <map>
#include <set>
#include <vector>

#include "Cmm/CmmString.h"
#include "chat/messages/template/TemplateRichText.h"
#include "chat/services/CDownloadFileByUrlMgr.h"

class CMarkdownUIRichEdit;

// The inline pictures of one template element's edit: the placeholders the
// rich-text renderer left, by picture URL, and the downloads still awaited.
// Each URL is downloaded once, however many places show it; the picture
// goes over every one of its places. The owner hands its own download
// callback and context, and cancels before it goes. UI thread only.
class CTemplateInlineImages {
public:
    using Text = Cmm::CStringT<wchar_t>;

    // Takes the renderer's picture records (the URL is the record's data).
    void Assign(const std::vector<TemplateLinkRange>& images);
    // Asks for every URL: a picture at hand goes into `edit` at once, any
    // other joins the pending downloads. True when a picture was inserted.
    bool Request(CMarkdownUIRichEdit* edit, bool inlineFlag, DownloadCallback callback, void* context);
    // A download ended: the request is no longer pending; a good file goes
    // over every place of `url`. True when a picture was inserted.
    bool OnDownloaded(CMarkdownUIRichEdit* edit, bool inlineFlag, const Text& localPath, const DownloadInfo& info,
                      const Text& url, const Text& requestId);
    // Stops waiting for every pending download (the owner is going).
    void Cancel(DownloadCallback callback, void* context);

    const std::multimap<Text, TemplateLinkRange>& Places() const { return m_places; }
    // Every place, in the order of the text.
    std::vector<TemplateLinkRange> InTextOrder() const;
    const std::set<Text>& Pending() const { return m_pending; }

private:
    bool InsertAt(CMarkdownUIRichEdit* edit, bool inlineFlag, const Text& url, const Text& localPath);

    std::multimap<Text, TemplateLinkRange> m_places;
    std::set<Text> m_pending;
};
