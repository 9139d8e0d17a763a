// Emoji of the compose box: pictures for emoji items, emoji written as
// text turned into pictures, typed short names matched by the emoji search
// provider (states 7 to 10 of the machine), and pictures written back as
// text for copying and sending.
#include "chat/services/CSessionEditInputHandler.h"

#include <objidl.h>

#include <algorithm>

#include "chat/services/CEmojiHelper.h"
#include "chat/services/CEmojiItem.h"
#include "chat/services/EmojiPictures.h"
#include "images/CQPPicture.h"
#include "images/TPictureData.h"

using Text = ISessionEditInputHandler::Text;

namespace {

// What the handler records as the source of its own pictures.
constexpr int32_t kEmojiSource = 3;
// Downloadable emoji images are drawn at most this size (before DPI).
constexpr int kMaxFileEmojiSize = 24;

// The GDI colour of a DuiLib colour (0xAARRGGBB); white when none is set.
COLORREF ToColorRef(DWORD argb) {
    if (!argb) return RGB(255, 255, 255);
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

}  // namespace

void CSessionEditInputHandler::SetUpEmoji() {
    emojiProvider_.reset(new CSearchEmojiProvider());
    if (CEmojiHelper* helper = GetEmojiHelper()) longestLegacyEmoji_ = helper->FindLongestLegacyShortcut();
}

int32_t CSessionEditInputHandler::LongestEmojiCodeLength() const {
    int32_t longest = longestLegacyEmoji_ ? longestLegacyEmoji_->GetShortName().GetLength() : 0;
    if (CEmojiHelper* helper = GetEmojiHelper()) longest = std::max<int32_t>(longest, helper->GetMaxShortNameLength());
    return longest;
}

// Pictures.

int CSessionEditInputHandler::ScaleForEdit(int size) const {
    DuiLib::CPaintManagerUI* manager = edit_ ? edit_->GetManager() : nullptr;
    const UINT factor = manager ? manager->GetScaleFactor() : 100;
    return factor == 100 ? size : DuiLib::CHighDpi::ToPixelByFactor(size, factor);
}

HBITMAP CSessionEditInputHandler::MakeEmojiBitmap(IEmojiItem* item, intptr_t& value, int32_t& kind) const {
    if (!item || !edit_) return nullptr;
    TPictureData image;
    if (!LoadEmojiPicture(item, image)) return nullptr;
    int width = image.GetWidth(), height = image.GetHeight();
    if (item->GetType() == CEmojiItem::kLegacy) {
        // The resource module's picture, at its own size.
        value = item->GetId();
    } else {
        width = std::min(width, kMaxFileEmojiSize);
        height = std::min(height, kMaxFileEmojiSize);
        value = reinterpret_cast<intptr_t>(item);
    }
    kind = item->GetType();
    const int scaledHeight = ScaleForEdit(height);
    return DrawEmojiOnBackground(image, ScaleForEdit(width), scaledHeight, scaledHeight,
                                 ToColorRef(edit_->GetBkColor()));
}

bool CSessionEditInputHandler::InsertEmojiBitmap(HBITMAP bitmap, intptr_t value, int32_t kind) {
    const int32_t id = ++nextObjectId_;
    const bool inserted = InsertEmojiBitmapAt(edit_, bitmap, static_cast<uint32_t>(id));
    if (inserted) AddEmbeddedObject(id, kEmojiSource, value, kind);
    return inserted;
}

bool CSessionEditInputHandler::InsertEmojiPicture(IEmojiItem* item) {
    intptr_t value = 0;
    int32_t kind = 0;
    HBITMAP bitmap = MakeEmojiBitmap(item, value, kind);
    return bitmap && PlaceEmojiBitmap(bitmap, value, kind);
}

bool CSessionEditInputHandler::PlaceEmojiBitmap(HBITMAP bitmap, intptr_t value, int32_t kind) {
    const bool inserted = InsertEmojiBitmap(bitmap, value, kind);
    if (kind == CEmojiItem::kLegacy) edit_->SetFocus();
    if (!inserted) return false;
    // The edit reported the new object before it had its entry: read the
    // objects again, so the next change knows what this one inserted.
    ReadObjects(objects_, objectPositions_);
    return true;
}

void CSessionEditInputHandler::InsertEmoji(IEmojiItem* item) { InsertEmojiPicture(item); }

// Emoji written as text (typed, pasted) turned into pictures.

void CSessionEditInputHandler::ConvertEmojiCodes(int32_t from, int32_t to, const EmojiIdentitySet& legacy) {
    if (!edit_ || !emojiParser_) return;
    const int32_t length = edit_->GetTextLength();
    // A range reaching past the text is cut to it.
    from = std::max<int32_t>(from, 0);
    to = std::min(to, length);
    if (from >= to) return;
    const Text part(edit_->GetTextRange(from, to).GetData());
    std::vector<EmojiRun> runs;
    emojiParser_->FindEmojiRunsWithMap(part, legacy, runs);
    if (runs.empty()) return;
    // The last run first, so the earlier ones keep their positions; only the
    // runs themselves are replaced, so pictures between them stay.
    std::stable_sort(runs.begin(), runs.end(),
                     [](const EmojiRun& x, const EmojiRun& y) { return x.start > y.start; });
    CEmojiHelper* helper = GetEmojiHelper();
    int32_t limit = part.GetLength();
    {
        SelfEdit scope(selfEdit_);
        for (const EmojiRun& run : runs) {
            if (run.start < 0 || run.end > limit || run.start >= run.end) continue;  // overlaps a later run
            IEmojiItem* item = nullptr;
            if (run.type == CEmojiItem::kLegacy && helper)
                item = helper->GetEmojiBySetAndId(0, static_cast<int>(run.ref));
            else if (run.type == CEmojiItem::kUnicode)
                item = reinterpret_cast<IEmojiItem*>(run.ref);
            limit = run.start;
            if (ReplaceWithPicture(from + run.start, from + run.end, item)) ++objectCount_;
        }
    }
    // The caret keeps its place after what was typed, which got shorter.
    const int32_t caret = currentSelEnd_ >= to ? currentSelEnd_ + edit_->GetTextLength() - length : currentSelEnd_;
    ReadObjects(objects_, objectPositions_);
    edit_->SetSel(caret, caret);
    currentText_ = Text(edit_->GetText().GetData());
    currentSelEnd_ = CaretEnd();
}

bool CSessionEditInputHandler::ReplaceWithPicture(int32_t from, int32_t to, IEmojiItem* item) {
    // An emoji without a picture (no image yet) keeps its characters.
    intptr_t value = 0;
    int32_t kind = 0;
    HBITMAP bitmap = MakeEmojiBitmap(item, value, kind);
    if (!bitmap) return false;
    const Text characters(edit_->GetTextRange(from, to).GetData());
    edit_->SetSel(from, to);
    edit_->ReplaceSel(L"", true);
    if (InsertEmojiBitmap(bitmap, value, kind)) return true;
    edit_->ReplaceSel(characters.c_str(), true);
    return false;
}

// Typed short names (states 7 to 10).

bool CSessionEditInputHandler::QueryEmojiProvider(int32_t caret, int32_t mode) {
    if (!emojiProvider_ || !edit_) return false;
    EmojiQuery query;
    query.queryText = Text(edit_->GetText().GetData());
    query.caret = caret;
    query.mode = mode;
    emojiProvider_->Search(query);
    return emojiProvider_->HasSearched();
}

void CSessionEditInputHandler::ApplyEmojiMatches(CSearchEmojiProvider& provider, int32_t& caret) {
    std::vector<EmojiMatch> matches;
    provider.GetResults(matches);
    // The match furthest into the text first, so the ranges of the others
    // stay where they were found.
    std::stable_sort(matches.begin(), matches.end(),
                     [](const EmojiMatch& x, const EmojiMatch& y) { return x.start > y.start; });
    CEmojiHelper* helper = GetEmojiHelper();
    for (const EmojiMatch& match : matches) {
        if (!edit_ || match.start < 0 || match.end < 0) continue;
        const int32_t length = edit_->GetTextLength();
        edit_->SetSel(length, length);
        if (!(match.start <= match.end && match.end <= length)) continue;
        IEmojiItem* item = nullptr;
        if (helper && match.kind == 1) item = helper->FindLegacyEmojiByShortcut(match.matchedName);
        if (helper && match.kind == 2) {
            item = helper->FindEmojiByShortName(match.matchedName);
            if (item && !helper->GetSkinTone().IsEmpty()) item = helper->ApplySkinTone(item);
        }
        intptr_t value = 0;
        int32_t kind = 0;
        HBITMAP bitmap = item ? MakeEmojiBitmap(item, value, kind) : nullptr;
        // An emoji whose picture cannot be drawn (its image is missing from
        // the package) keeps its code: removing it would lose what was typed.
        if (item && !bitmap) continue;
        const Text code(edit_->GetTextRange(match.start, match.end).GetData());
        edit_->SetSel(match.start, match.end);
        edit_->ReplaceSel(L"", false);
        edit_->SetSel(match.start, match.start);
        // A code before the caret takes its length from it, less the picture.
        const bool beforeCaret = match.end <= caret;
        const int32_t codeLength = match.end - match.start;
        // Without an item the code stays removed.
        if (!bitmap) {
            if (beforeCaret) caret -= codeLength;
            continue;
        }
        if (!PlaceEmojiBitmap(bitmap, value, kind)) {
            edit_->ReplaceSel(code.c_str(), false);
            continue;
        }
        if (beforeCaret) caret -= codeLength - 1;
        previousObjectCount_ = objectCount_;
        objectCount_ += 1;
        previousText_ = currentText_;
        currentText_ = Text(edit_->GetText().GetData());
        ShiftMentionTokens(mentions_, match.start + 1 - match.end, match.end);
    }
}

void CSessionEditInputHandler::EnterEmojiCodeTyping(STEvent* event) {
    auto* input = dynamic_cast<InputHandlerEvent*>(event);
    if (!input) {
        SetNextState(kStateEmojiDone);
        return;
    }
    if (input->kind == InputHandlerEvent::kTyped) ConvertTypedEmoji();
    if (input->kind == InputHandlerEvent::kObjectInserted || IsSpaceAtCaret(input->kind, input->text)) {
        QueryEmojiProvider(CaretEnd(), 1);
        std::vector<EmojiMatch> results;
        if (emojiProvider_) emojiProvider_->GetResults(results);
        if (results.empty() && IsEmojiCodePending()) return;
        auto* match = new EmojiMatchEvent();
        match->provider = emojiProvider_.get();
        RaiseEvent(results.empty() ? EditInputRows::kNoMatch : EditInputRows::kMatchFound, match);
        return;
    }
    if (IsEmojiCodePending()) return;
    RaiseEvent(EditInputRows::kNoMatch, new EmojiMatchEvent());
}

void CSessionEditInputHandler::EnterEmojiSearchRefreshing(STEvent*) {
    if (edit_ && QueryEmojiProvider(edit_->GetTextLength(), 2)) {
        // The caret stays where it was in the text, which may get shorter.
        int32_t caret = CaretEnd();
        ApplyEmojiMatches(*emojiProvider_, caret);
        edit_->SetSel(caret, caret);
        emojiProvider_->Reset();
    }
    SetNextState(kStateEmojiDone);
}

void CSessionEditInputHandler::EnterEmojiMatched(STEvent* event) {
    SetNextState(kStateEmojiDone);
    auto* match = dynamic_cast<EmojiMatchEvent*>(event);
    if (!match || !match->provider) return;
    // The caret goes back by what the codes before it took beyond their
    // pictures.
    int32_t caret = currentSelEnd_;
    ApplyEmojiMatches(*match->provider, caret);
    caret = std::max(caret, -1);
    if (edit_) edit_->SetSel(caret, caret);
    match->provider->Reset();
}

void CSessionEditInputHandler::EnterEmojiUnmatched(STEvent* event) {
    SetNextState(kStateEmojiDone);
    auto* match = dynamic_cast<EmojiMatchEvent*>(event);
    if (match && match->provider) match->provider->Reset();
}

// Pictures written back as text.

Text CSessionEditInputHandler::ContentAsText(const Text& text, const std::vector<EmbeddedObjectAt>& objects,
                                             int32_t from, int32_t to, EmojiIdentitySet* copied) const {
    Text out;
    int32_t offset = from;
    for (const EmbeddedObjectAt& object : objects) {
        if (object.position < from || object.position >= to) continue;
        out += text.Mid(offset, object.position - offset);
        out += EmojiObjectText(object, copied);
        offset = object.position + 1;
    }
    out += text.Mid(offset, to - offset);
    return out;
}

Text CSessionEditInputHandler::EmojiObjectText(const EmbeddedObjectAt& object, EmojiIdentitySet* copied) const {
    Text text;
    if (object.kind == CEmojiItem::kLegacy) {
        CEmojiHelper* helper = GetEmojiHelper();
        if (!helper) return text;
        helper->GetLegacyEmojiText(static_cast<int>(object.item), text);
        if (copied)
            if (IEmojiItem* item = helper->GetEmojiBySetAndId(0, static_cast<int>(object.item))) copied->insert(item);
    } else if (object.kind == CEmojiItem::kUnicode && object.item) {
        text = reinterpret_cast<IEmojiItem*>(object.item)->GetEmojiText();
    }
    return text;
}
