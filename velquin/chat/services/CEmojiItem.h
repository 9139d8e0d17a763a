#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "Cmm/CmmString.h"

class CQPPicture;

// One emoji: a legacy one (type 2: private-use characters, a resource
// picture) or a Unicode one (type 8: its text, base code and skin-tone
// variants, a picture file in the emoji data folder). Accessors copy.
class IEmojiItem {
public:
    using WideText = Cmm::CStringT<wchar_t>;

    virtual ~IEmojiItem() = default;
    // Loads the image as a "QPIMGRES" picture of the resource module (or a
    // file picture); null when it does not load. The picture cache owns it.
    virtual CQPPicture* LoadResourcePicture() = 0;
    virtual CQPPicture* LoadFilePicture() = 0;
    // Type 8: the data folder's "Emojis\<base code>.png"; otherwise the text.
    virtual WideText GetImagePath() = 0;
    virtual void SetText(const WideText& text) = 0;
    virtual WideText GetText() = 0;
    virtual void SetImageName(const WideText& name) = 0;
    virtual CQPPicture* GetPicture() = 0;
    virtual std::vector<uint32_t> GetCodeUnits() = 0;
    virtual WideText GetEmojiText() = 0;
    virtual void SetBaseCode(const WideText& code) = 0;
    virtual WideText GetBaseCode() = 0;
    // An empty text is ignored.
    virtual void SetEmojiText(const WideText& text) = 0;
    virtual void SetCodeUnits(const std::vector<uint32_t>& units) = 0;
    virtual int GetId() = 0;
    virtual void SetId(int id) = 0;
    virtual WideText GetShortName() = 0;
    virtual void SetShortName(const WideText& name) = 0;
    virtual void SetType(int type) = 0;
    virtual int GetType() = 0;
    virtual void AddVariant(const WideText& text) = 0;
    virtual std::set<WideText> GetVariants() = 0;
    virtual void SetSkinTone(const WideText& tone) = 0;
    virtual WideText GetSkinTone() = 0;
    virtual void SetHasGenders(int value) = 0;
    virtual int HasGenders() = 0;
};

// The emoji helper's items. Fields are public for the loaders, which fill
// them without the copies of the accessors.
class CEmojiItem : public IEmojiItem {
public:
    enum : int32_t { kLegacy = 2, kSecondSet = 4, kUnicode = 8 };

    CEmojiItem() = default;
    CEmojiItem(const CEmojiItem&) = delete;
    CEmojiItem& operator=(const CEmojiItem&) = delete;

    CQPPicture* LoadResourcePicture() override;
    CQPPicture* LoadFilePicture() override;
    WideText GetImagePath() override;
    void SetText(const WideText& value) override { text = value; }
    WideText GetText() override { return text; }
    void SetImageName(const WideText& name) override { imageName = name; }
    CQPPicture* GetPicture() override { return picture; }
    std::vector<uint32_t> GetCodeUnits() override { return codeUnits; }
    WideText GetEmojiText() override { return emojiText; }
    void SetBaseCode(const WideText& code) override { baseCode = code; }
    WideText GetBaseCode() override { return baseCode; }
    void SetEmojiText(const WideText& value) override {
        if (!value.IsEmpty()) emojiText = value;
    }
    void SetCodeUnits(const std::vector<uint32_t>& units) override { codeUnits = units; }
    int GetId() override { return id; }
    void SetId(int value) override { id = value; }
    WideText GetShortName() override { return shortName; }
    void SetShortName(const WideText& name) override { shortName = name; }
    void SetType(int value) override { type = value; }
    int GetType() override { return type; }
    void AddVariant(const WideText& value) override { variants.insert(value); }
    std::set<WideText> GetVariants() override { return variants; }
    void SetSkinTone(const WideText& tone) override { skinTone = tone; }
    WideText GetSkinTone() override { return skinTone; }
    void SetHasGenders(int value) override { hasGenders = value; }
    int HasGenders() override { return hasGenders; }

    int32_t type = 0;
    WideText text;
    WideText imageName;
    CQPPicture* picture = nullptr;  // borrowed from the picture cache
    std::vector<uint32_t> codeUnits;
    int32_t id = 0;
    WideText shortName;
    WideText emojiText;
    WideText baseCode;
    WideText skinTone;
    int32_t hasGenders = 0;
    std::set<WideText> variants;
    // The emoji data folder the item was loaded for (with its backslash),
    // shared by the items of one set; null for none.
    std::shared_ptr<const WideText> dataFolder;
};
