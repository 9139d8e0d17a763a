// The Unicode set's loaders: the compact index on the UI thread, the
// package files and the image cache on the chat worker thread.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Cmm/CmmFileFind.h"
#include "Cmm/CmmFileName.h"
#include "UIDelegate.h"
#include "chat/services/CEmojiHelper.h"
#include "chat/services/ChatWorkerThread.h"
#include "chat/services/EmojiCodes.h"
#include "entry/ModuleResources.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "managers/JsonText.h"
#include "notification/CNotificationCenter.h"

namespace {

using WideText = Cmm::CStringT<wchar_t>;

// Short names the package does not give, by the emoji's code text.
const struct {
    const wchar_t* code;
    const wchar_t* alias;
} kAliases[] = {
    {L"1f642", L":)"},   {L"1f604", L":D"}, {L"1f61b", L":P"},      {L"1f641", L":("},
    {L"1f44d", L":yes:"}, {L"1f44e", L":no:"}, {L"1f604", L":laugh:"},
};

WideText Utf8Value(const Json::Value& value) {
    WideText out;
    const char* begin = nullptr;
    const char* end = nullptr;
    if (!value.isString() || !value.getString(&begin, &end) || begin == end) return out;
    const int length = static_cast<int>(end - begin);
    std::wstring& text = out.str();
    text.resize(static_cast<size_t>(length));
    // Codes and short names are ASCII: they are widened as they stand, and
    // only other text goes through the conversion.
    int ascii = 0;
    while (ascii < length && static_cast<unsigned char>(begin[ascii]) < 0x80) {
        text[ascii] = static_cast<wchar_t>(begin[ascii]);
        ++ascii;
    }
    if (ascii < length) {
        const int written = MultiByteToWideChar(CP_UTF8, 0, begin, length, &text[0], length);
        text.resize(written > 0 ? written : 0);
    }
    return out;
}

// The UTF-16 text of a code-sequence string value; empty for anything else.
WideText CodeValue(const Json::Value& value) {
    const char* begin = nullptr;
    const char* end = nullptr;
    if (!value.isString() || !value.getString(&begin, &end)) return WideText();
    return CodeSequenceToText(begin, end);
}

const Json::Value& Member(const Json::Value& object, const char* name) {
    static const Json::Value kNull;
    if (!object.isObject()) return kNull;
    const Json::Value* found = object.find(name, name + strlen(name));
    return found ? *found : kNull;
}

uint32_t UnsignedValue(const Json::Value& value) {
    if (value.isUInt()) return value.asUInt();
    if (value.isInt() && value.asInt() >= 0) return static_cast<uint32_t>(value.asInt());
    return 0;
}

bool ReadWholeFile(const WideText& path, std::string& out) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size = {};
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart < 0x40000000;
    if (ok) {
        out.resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        ok = out.empty() || (ReadFile(file, &out[0], static_cast<DWORD>(out.size()), &read, nullptr) &&
                             read == out.size());
    }
    CloseHandle(file);
    return ok;
}

void NoteLengths(EmojiSetMaps& set, const CEmojiItem& item) {
    set.maxEmojiTextLength = std::max(set.maxEmojiTextLength, item.emojiText.GetLength());
    set.maxShortNameLength = std::max(set.maxShortNameLength, item.shortName.GetLength());
}

void ReadCategories(const std::string& text, EmojiSetMaps& set) {
    Json::Value root;
    if (!ParseJsonText(text, root) || !root.isArray()) return;
    for (const Json::Value& element : root) {
        EmojiCategory category;
        category.label = Utf8Value(Member(element, "category_label"));
        auto placed = set.categories.emplace(Utf8Value(Member(element, "category")), std::move(category)).first;
        set.categoryOrder.emplace(Utf8Value(Member(element, "order")), &placed->second);
    }
}

}  // namespace

void CEmojiHelper::Init(ChatWorkerThread* worker) {
    worker_ = worker;
    WideText version;
    if (CheckEmojiPackage(version)) {
        LoadCompactIndex();
    } else {
        StartLoadJobs();
    }
    LoadRecentEmoji();
    LoadSkinTone();
}

void CEmojiHelper::StartLoadJobs() {
    if (!worker_) return;
    {
        std::lock_guard<std::mutex> guard(handoverLock_);
        jobDataFolder_ = GetDataFolder();
    }
    worker_->Enqueue(DuiLib::MakeDelegate(this, &CEmojiHelper::LoadEmojiSetJob));
    if (!imagesCached) worker_->Enqueue(DuiLib::MakeDelegate(this, &CEmojiHelper::CacheImagesJob));
}

WideText CEmojiHelper::ClientDataFolder() const {
    Cmm::CFileName folder;
    folder.GetSpecialDirectory(5, true);
    return folder;
}

WideText CEmojiHelper::GetDataFolder() const {
    if (!useAlternateFolder) return ClientDataFolder();
    Cmm::CFileName folder;
    if (!folder.GetSpecialDirectory(11, false)) return WideText();
    return folder + L"Qumo\\resources\\";
}

void CEmojiHelper::LoadCompactIndex() {
    std::unique_ptr<EmojiSetMaps> next(new EmojiSetMaps);
    HMODULE module = GetResourceModule();
    HRSRC found = module ? FindResourceW(module, MAKEINTRESOURCEW(950), L"json") : nullptr;
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    Json::Value root;
    // Asked once: the shell's folder lookup is slow next to one member.
    const auto dataFolder = std::make_shared<const WideText>(GetDataFolder());
    if (bytes && ParseJsonText(std::string(bytes, SizeofResource(module, found)), root) && root.isObject()) {
        for (auto member = root.begin(); member != root.end(); ++member) {
            const Json::Value& codes = Member(*member, "cp");
            auto* item = new CEmojiItem;
            item->type = CEmojiItem::kUnicode;
            item->emojiText = CodeValue(Member(codes, "o"));
            item->baseCode = Utf8Value(Member(codes, "b"));
            item->shortName = Utf8Value(Member(*member, "sn"));
            item->dataFolder = dataFolder;
            NoteLengths(*next, *item);
            if (!next->emojiByText.emplace(CodeSequenceToText(item->baseCode), item).second) {
                delete item;  // the first emoji of a text stays
                continue;
            }
            next->emojiByShortName.emplace(item->shortName, item);
        }
    }
    // Items of the set it replaces may still be shown: they stay alive.
    SwapInSet(std::move(next));
}

std::unique_ptr<EmojiSetMaps> CEmojiHelper::BuildPackageSet(const WideText& dataFolder, Json::Value& root) const {
    std::string emojiText, categoryText;
    if (!ReadWholeFile(dataFolder + L"emoji.json", emojiText)) return nullptr;
    if (!ReadWholeFile(dataFolder + L"emoji-categories.json", categoryText)) return nullptr;
    std::unique_ptr<EmojiSetMaps> set(new EmojiSetMaps);
    set->imagesFolder = dataFolder + L"Emojis";
    ReadCategories(categoryText, *set);
    // An index that does not read is no package: the set in use stays.
    if (!ParseJsonText(emojiText, root) || !root.isObject()) return nullptr;
    std::vector<WideText> aliasTexts;
    for (const auto& alias : kAliases) aliasTexts.push_back(CodeSequenceToText(alias.code));
    const auto sharedFolder = std::make_shared<const WideText>(dataFolder);
    // Emoji come grouped by category: the last one found is tried first.
    std::string lastCategoryName;
    EmojiCategory* lastCategory = nullptr;
    for (auto member = root.begin(); member != root.end(); ++member) {
        if (StopRequested()) {
            set->DeleteItems();
            return nullptr;
        }
        const Json::Value& codes = Member(*member, "code_points");
        WideText base = Utf8Value(Member(codes, "base"));
        const WideText baseText = CodeSequenceToText(base);
        // A base text seen before updates its item; the map keeps its key.
        auto placed = set->emojiByText.emplace(baseText, nullptr);
        if (placed.second) placed.first->second = new CEmojiItem;
        CEmojiItem* item = static_cast<CEmojiItem*>(placed.first->second);
        item->baseCode = std::move(base);
        item->type = CEmojiItem::kUnicode;
        item->emojiText = CodeValue(Member(codes, "output"));
        item->shortName = Utf8Value(Member(*member, "shortname"));
        item->dataFolder = sharedFolder;
        NoteLengths(*set, *item);
        const Json::Value& categoryName = Member(*member, "category");
        const char* nameBegin = nullptr;
        const char* nameEnd = nullptr;
        if (!categoryName.isString() || !categoryName.getString(&nameBegin, &nameEnd) || !lastCategory ||
            lastCategoryName.compare(0, std::string::npos, nameBegin, static_cast<size_t>(nameEnd - nameBegin)) != 0) {
            auto category = set->categories.find(Utf8Value(categoryName));
            lastCategory = category != set->categories.end() ? &category->second : nullptr;
            lastCategoryName.assign(nameBegin ? nameBegin : "", nameBegin ? static_cast<size_t>(nameEnd - nameBegin) : 0);
        }
        if (lastCategory) lastCategory->emojiByOrder.emplace(UnsignedValue(Member(*member, "order")), baseText);
        for (const Json::Value& variant : Member(*member, "diversities")) {
            item->variants.insert(CodeValue(variant));
        }
        item->skinTone = Utf8Value(Member(*member, "diversity"));
        const Json::Value& genders = Member(*member, "genders");
        item->hasGenders = !genders.isNull() && !((genders.isArray() || genders.isObject()) && genders.empty());
        set->emojiByShortName.emplace(item->shortName, item);
        for (size_t i = 0; i < aliasTexts.size(); ++i) {
            if (baseText == aliasTexts[i]) set->emojiByShortName.emplace(kAliases[i].alias, item);
        }
    }
    return set;
}

bool CEmojiHelper::LoadEmojiSetJob(void*) {
    WideText folder;
    {
        std::lock_guard<std::mutex> guard(handoverLock_);
        folder = jobDataFolder_;
    }
    // The parsed files are freed after the hand-over: the UI thread need not
    // wait for that.
    Json::Value root;
    std::unique_ptr<EmojiSetMaps> set = BuildPackageSet(folder, root);
    if (!set) return true;  // nothing loaded, nothing posted
    {
        std::lock_guard<std::mutex> guard(handoverLock_);
        if (handover_.set) handover_.set->DeleteItems();  // never published
        handover_.set = std::move(set);
    }
    CNotificationCenter::GetInstance().Post(NotifyCode::EmojiSetLoaded, 0, 0);
    return true;
}

std::unique_ptr<EmojiImageCache> CEmojiHelper::BuildImageCache(const WideText& folder,
                                                                const wchar_t* extension) const {
    std::unique_ptr<EmojiImageCache> cache(new EmojiImageCache);
    const size_t extensionLength = wcslen(extension);
    cmm_fs_find_data entry = {};
    void* find = cmm_fs_find_first(folder.c_str(), &entry);
    for (int more = find ? 1 : 0; more && !StopRequested(); more = cmm_fs_find_next(find, &entry)) {
        const size_t length = wcslen(entry.name);
        if ((entry.attributes & FILE_ATTRIBUTE_DIRECTORY) || length < extensionLength ||
            _wcsicmp(entry.name + length - extensionLength, extension) != 0) {
            continue;
        }
        const WideText path = folder + L"\\" + entry.name;
        HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_RANDOM_ACCESS, nullptr);
        if (file == INVALID_HANDLE_VALUE) continue;
        const DWORD size = GetFileSize(file, nullptr);
        HGLOBAL block = size && size != INVALID_FILE_SIZE ? GlobalAlloc(GMEM_MOVEABLE, size) : nullptr;
        DWORD read = 0;
        void* bytes = block ? GlobalLock(block) : nullptr;
        const bool ok = bytes && ReadFile(file, bytes, size, &read, nullptr) && read == size;
        if (bytes) GlobalUnlock(block);
        CloseHandle(file);
        IStream* stream = nullptr;
        if (!ok || FAILED(CreateStreamOnHGlobal(block, TRUE, &stream))) {
            if (block) GlobalFree(block);
            continue;
        }
        IStream*& slot = (*cache)[path];
        if (slot) slot->Release();
        slot = stream;
    }
    cmm_fs_find_close(find);
    return cache;
}

bool CEmojiHelper::CacheImagesJob(void*) {
    WideText folder;
    {
        std::lock_guard<std::mutex> guard(handoverLock_);
        folder = jobDataFolder_ + L"Emojis";
    }
    std::unique_ptr<EmojiImageCache> cache = BuildImageCache(folder, L".png");
    if (StopRequested()) {
        ReleaseImageCache(*cache);
        return true;
    }
    {
        std::lock_guard<std::mutex> guard(handoverLock_);
        if (handover_.cache) ReleaseImageCache(*handover_.cache);
        handover_.cache = std::move(cache);
    }
    PostMethodInvoke(GetMethodInvokeWnd(), new MethodInvoke0<CEmojiHelper, void (CEmojiHelper::*)()>(
                                               this, &CEmojiHelper::AdoptWorkerResults));
    return true;
}
