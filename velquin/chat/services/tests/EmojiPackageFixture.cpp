#include "EmojiPackageFixture.h"

#include <windows.h>
#include <zlib.h>

#include <sstream>

#include "EmojiListText.h"

namespace {

std::string Strip(std::string codes) {
    for (const char* joiner : {"-fe0f", "-200d"}) {
        for (size_t at; (at = codes.find(joiner)) != std::string::npos;) codes.erase(at, 5);
    }
    return codes;
}

void Put32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

void Chunk(std::string& png, const char* type, const std::string& data) {
    Put32(png, static_cast<uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    png += body;
    Put32(png, crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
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
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    Put32(header, side);
    Put32(header, side);
    header += std::string("\x08\x06\x00\x00\x00", 5);
    Chunk(png, "IHDR", header);
    std::string raw;
    for (int y = 0; y < side; ++y) {
        raw += '\0';
        for (int x = 0; x < side; ++x) {
            raw += static_cast<char>(seed * 37);
            raw += static_cast<char>(seed * 91 + x);
            raw += static_cast<char>(seed * 13 + y);
            raw += '\xFF';
        }
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(&packed[0]), &size, reinterpret_cast<const Bytef*>(raw.data()),
             static_cast<uLong>(raw.size()));
    packed.resize(size);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", "");
    return png;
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

bool WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = bytes.empty() ||
                    (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                     written == bytes.size());
    CloseHandle(file);
    return ok;
}
