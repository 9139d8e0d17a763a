#include "EmojiPackageFixture.h"

#include <windows.h>

#include <sstream>

#include "EmojiListText.h"
#include "PictureFiles.h"

namespace {

std::string Strip(std::string codes) {
    for (const char* joiner : {"-fe0f", "-200d"}) {
        for (size_t at; (at = codes.find(joiner)) != std::string::npos;) codes.erase(at, 5);
    }
    return codes;
}

}  // namespace

std::vector<EmojiListRow> EmojiListRows() {
    std::vector<EmojiListRow> rows;
    std::istringstream lines(kEmojiListText);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        EmojiListRow row;
        std::string tone;
        int genders = 0;
        if (!(fields >> row.output >> row.shortName >> row.category >> row.order >> tone >> genders)) continue;
        row.base = Strip(row.output);
        row.tone = tone == "-" ? "" : tone;
        row.genders = genders != 0;
        rows.push_back(row);
    }
    return rows;
}

std::string EmojiJsonText(const std::vector<EmojiListRow>& rows) {
    std::string json = "{";
    for (size_t i = 0; i < rows.size(); ++i) {
        const EmojiListRow& row = rows[i];
        // A variant's parent lists it: the parent's base is the variant's
        // without its tone.
        std::string diversities;
        for (const EmojiListRow& other : rows) {
            if (other.tone.empty() || !row.tone.empty()) continue;
            std::string parent = other.base;
            const size_t at = parent.find("-" + other.tone);
            if (at == std::string::npos) continue;
            parent.erase(at, other.tone.size() + 1);
            if (parent == row.base) diversities += (diversities.empty() ? "\"" : ",\"") + other.output + "\"";
        }
        json += (i ? ",\n" : "\n") + std::string("\"") + row.base + "\":{\"code_points\":{\"output\":\"" + row.output +
                "\",\"base\":\"" + row.base + "\"},\"shortname\":\"" + row.shortName + "\",\"category\":\"" +
                row.category + "\",\"order\":" + std::to_string(row.order) + ",\"diversities\":[" + diversities +
                "],\"diversity\":\"" + row.tone + "\",\"genders\":[" + (row.genders ? "\"man\",\"woman\"" : "") +
                "]}";
    }
    return json + "\n}\n";
}

std::string EmojiCategoriesText() {
    return R"([{"category":"people","order":"1","category_label":"Smileys & People"},
{"category":"nature","order":"2","category_label":"Animals & Nature"},
{"category":"activity","order":"3","category_label":"Activity"},
{"category":"travel","order":"4","category_label":"Travel & Places"},
{"category":"symbols","order":"5","category_label":"Symbols"},
{"category":"flags","order":"6","category_label":"Flags"}]
)";
}

std::string SmallPng(unsigned seed, int side) {
    return vqtest::EncodeImage(side, side, [seed](int x, int y) {
        return 0xFF000000u | ((seed * 37) & 0xFF) << 16 | ((seed * 91 + x) & 0xFF) << 8 | ((seed * 13 + y) & 0xFF);
    });
}

std::vector<ZipFixtureEntry> EmojiPackageEntries(const std::vector<EmojiListRow>& rows) {
    std::vector<ZipFixtureEntry> entries;
    ZipFixtureEntry index;
    index.name = "emoji.json";
    index.data = EmojiJsonText(rows);
    entries.push_back(index);
    index.name = "emoji-categories.json";
    index.data = EmojiCategoriesText();
    entries.push_back(index);
    unsigned seed = 1;
    for (const EmojiListRow& row : rows) {
        ZipFixtureEntry image;
        image.name = "Emojis/" + row.base + ".png";
        image.data = SmallPng(seed++);
        entries.push_back(image);
    }
    return entries;
}
