#include "chat/conversation/panel/ComposeObjectReader.h"

#include <richole.h>

#include <algorithm>

#include "UIlib.h"
#include "chat/conversation/compose/ComposeStyleRanges.h"
#include "chat/services/CEmojiHelper.h"
#include "chat/services/CEmojiItem.h"
#include "chat/services/ISessionEditInputHandler.h"
#include "registry/PTUIAccessors.h"

namespace {

// What the input handler records as the source of its emoji pictures.
constexpr int32_t kEmojiObjectSource = 3;

// The bitmap a picture object shows (the caller deletes it), or null.
HBITMAP ObjectBitmap(IOleObject* object) {
    IDataObject* data = nullptr;
    if (!object || FAILED(object->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&data)))) return nullptr;
    FORMATETC format = {CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI};
    STGMEDIUM medium = {};
    HBITMAP copy = nullptr;
    if (SUCCEEDED(data->GetData(&format, &medium))) {
        copy = static_cast<HBITMAP>(::CopyImage(medium.hBitmap, IMAGE_BITMAP, 0, 0, 0));
        ::ReleaseStgMedium(&medium);
    }
    data->Release();
    return copy;
}

// An emoji picture of the handler: the text it is sent as and its entry.
void DescribeEmoji(const EmbeddedObjectInfo& info, ComposeObject& out) {
    CEmojiHelper* helper = GetEmojiHelper();
    out.kind = ComposeObject::kEmoji;
    if (!helper) return;
    if (info.kind == CEmojiItem::kLegacy) {
        helper->GetLegacyEmojiText(static_cast<int>(info.item), out.text);
    } else if (info.kind == CEmojiItem::kUnicode && info.item) {
        out.text = reinterpret_cast<IEmojiItem*>(info.item)->GetEmojiText();
    }
    const int set = EmojiSetFromType(info.kind);
    if (set < 0) return;
    IEmojiItem* item = helper->GetEmojiBySetAndId(set, static_cast<int>(info.item));
    if (!item) return;
    out.listed = true;
    out.emoji.emojiSet = set;
    out.emoji.emojiIndex = static_cast<int32_t>(info.item);
    out.emoji.code = out.text;
    out.emoji.imageName = item->GetShortName();
}

}  // namespace

std::vector<ComposeObject> ReadComposeObjects(DuiLib::CRichEditUI* edit, ISessionEditInputHandler* handler,
                                              std::map<int32_t, HBITMAP>& bitmaps) {
    std::vector<ComposeObject> objects;
    IRichEditOle* ole = edit && handler ? edit->GetRichEditOle() : nullptr;
    if (!ole) return objects;
    for (LONG i = 0, n = ole->GetObjectCount(); i < n; ++i) {
        REOBJECT reo = {};
        reo.cbStruct = sizeof(reo);
        if (FAILED(ole->GetObject(i, &reo, REO_GETOBJ_POLEOBJ))) continue;
        ComposeObject object;
        object.position = reo.cp;
        object.objectId = static_cast<int32_t>(reo.dwUser);
        EmbeddedObjectInfo info;
        if (handler->FindEmbeddedObject(object.objectId, info) && info.source == kEmojiObjectSource) {
            DescribeEmoji(info, object);
        } else if (HBITMAP bitmap = ObjectBitmap(reo.poleobj)) {
            object.kind = ComposeObject::kPicture;
            bitmaps[object.position] = bitmap;
        }
        if (reo.poleobj) reo.poleobj->Release();
        objects.push_back(object);
    }
    ole->Release();
    return objects;
}

std::vector<ComposeSegment> ReadComposeSegments(DuiLib::CRichEditUI* edit, ISessionEditInputHandler* handler,
                                                const Cmm::CStringT<wchar_t>& boxText,
                                                std::map<int32_t, HBITMAP>& bitmaps) {
    if (!edit || !handler) return {};
    FontStyleMap styles;
    handler->GetFontStyles(styles);
    ClipTextStyleRanges(boxText, styles);
    std::vector<ComposeMention> mentions;
    handler->GetMentions(mentions);
    const std::vector<ComposeObject> objects = ReadComposeObjects(edit, handler, bitmaps);
    return SplitComposeContent(boxText, objects, mentions, styles);
}

void ClipRecordRanges(ChatMessageItem& record) {
    const int32_t length = record.body.GetLength();
    ClipMentionRanges(record.mentions, length);
    record.emojiRanges.erase(std::remove_if(record.emojiRanges.begin(), record.emojiRanges.end(),
                                            [length](const ChatEmojiRange& e) { return e.end >= length; }),
                             record.emojiRanges.end());
    ClipTextStyleRanges(record.body, record.fontStyles);
    std::vector<EmbeddedObjectSpan> spans;
    for (const ChatMention& m : record.mentions) spans.push_back({m.start, m.end});
    RemoveObjectRangesFromStyles(record.fontStyles, spans);
}

void MarkMentionsOfEverybody(ChatMessageItem& record, const Cmm::CStringT<wchar_t>& sessionId) {
    for (ChatMention& m : record.mentions)
        if (m.mentionKind == 2 && m.jid.CompareNoCase(sessionId) == 0) m.jid += L".atall";
}
