// Writes the code-snippet archives the message tests and the sample
// conversation use into the folder named on the command line: each holds
// the code, its "._properties" metadata, an "._html" and an "._rtf"
// rendering, as the snippet editor packs them; some are broken on purpose.
#include <cstdio>
#include <string>
#include <vector>

#include "ZipFixture.h"

namespace {

struct Snippet {
    std::string base;  // file base name
    std::string extension;
    std::vector<std::string> lines;
    std::string language;
};

std::string Escaped(const std::string& line, const char* specials, const char* prefix) {
    std::string out;
    for (char c : line) {
        if (std::string(specials).find(c) != std::string::npos) out += prefix;
        out += c;
    }
    return out;
}

// One paragraph a line, each on a line of its own after the header: a
// preview that streams the header and five lines shows five lines.
std::string Rtf(const Snippet& s) {
    std::string out = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Consolas;}}{\\colortbl;\\red0\\green0\\blue0;}\\f0\\cf1\n";
    for (size_t i = 0; i < s.lines.size(); ++i)
        out += (i ? "\\par " : "") + Escaped(s.lines[i], "\\{}", "\\") + "\n";
    return out + "}";
}

std::string Html(const Snippet& s) {
    std::string out = "<html><body><pre>";
    for (const std::string& line : s.lines) out += line + "\n";
    return out + "</pre></body></html>";
}

std::string Code(const Snippet& s) {
    std::string out;
    for (const std::string& line : s.lines) out += line + "\n";
    return out;
}

std::string Properties(const Snippet& s, const std::string& lines) {
    return "{\"description\":\"From=Win\",\"total_lines\":" + lines + ",\"type\":\"" + s.language + "\"}\n";
}

std::vector<ZipFixtureEntry> Entries(const Snippet& s, const std::string& properties) {
    return {{s.base + s.extension, Code(s)},
            {s.base + "._properties", properties},
            {s.base + "._html", Html(s)},
            {s.base + "._rtf", Rtf(s)}};
}

bool Write(const std::string& folder, const std::string& name, const std::string& bytes) {
    FILE* file = std::fopen((folder + "\\" + name).c_str(), "wb");
    if (!file) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

std::vector<std::string> FizzBuzz(int count) {
    std::vector<std::string> lines = {"def fizzbuzz(n):", "    # Numbers, with the multiples named."};
    for (int i = 1; lines.size() < static_cast<size_t>(count); ++i) {
        lines.push_back("    print(" + std::to_string(i) + " if " + std::to_string(i) +
                        " % 3 and " + std::to_string(i) + " % 5 else {'fizz': 3})");
    }
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string folder = argv[1];
    const Snippet small{"base", ".py", {"import sys", "print(sys.argv)", "print('{done}')"}, "Python"};
    const Snippet fizz{"fizzbuzz", ".py", FizzBuzz(40), "Python"};
    Snippet unsafe = small;
    unsafe.base = "unsafe";
    bool ok = Write(folder, "base.py.zip", BuildZipArchive(Entries(small, Properties(small, "3"))));
    ok = Write(folder, "fizzbuzz.py.zip", BuildZipArchive(Entries(fizz, Properties(fizz, "40")))) && ok;
    // Only its code is a plain entry; the others climb, are absolute or sit
    // in a folder. Cleaned of their drive, leading separator or climbing
    // part, the absolute and climbing ones would be its rendering and its
    // metadata.
    ok = Write(folder, "unsafe.py.zip",
               BuildZipArchive({{"..\\evil.py", "evil"},
                                {"C:\\evil\\unsafe._rtf", Rtf(unsafe)},
                                {"sub/unsafe._properties", Properties(unsafe, "3")},
                                {"/unsafe._rtf", Rtf(unsafe)},
                                {"C:unsafe._html", Html(unsafe)},
                                {"sub/../unsafe._properties", Properties(unsafe, "3")},
                                {"unsafe.py", Code(unsafe)}})) &&
         ok;
    // A snippet whose base name is empty (a file named ".py.zip").
    Snippet nameless = small;
    nameless.base = "";
    ok = Write(folder, "nobase.py.zip", BuildZipArchive(Entries(nameless, Properties(nameless, "3")))) && ok;
    Snippet broken = small;
    broken.base = "badprops";
    ok = Write(folder, "badprops.py.zip", BuildZipArchive(Entries(broken, "{\"type\": \"Python\", \"total_lines\""))) &&
         ok;
    ok = Write(folder, "notazip.py.zip", "PK\x03\x04 this archive ends before its first entry") && ok;
    return ok ? 0 : 1;
}
