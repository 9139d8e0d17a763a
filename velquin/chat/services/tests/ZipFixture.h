#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes small zip archives byte by byte, so tests can make the entries an
// archiving tool never would: climbing and absolute names, chosen host
// systems and attributes, extra fields, encryption flags, broken headers.

struct ZipFixtureEntry {
    std::string name;  // stored as given (UTF-8)
    std::string data;
    bool deflate = true;
    uint16_t versionMadeBy = 0x0014;  // MS-DOS host
    uint32_t externalAttributes = 0x20;
    uint16_t flags = 0;                 // bit 0: encrypted
    uint32_t dosDateTime = 0x5A2C6000;  // 2025-01-12 12:00:00
    std::string localExtra;
    bool corruptLocalHeader = false;  // a local header without its signature
    bool corruptData = false;         // compressed bytes that do not inflate
};

// The archive's bytes.
std::string BuildZipArchive(const std::vector<ZipFixtureEntry>& entries);

// A "UT" extended time block with the write time only.
std::string UnixTimeBlock(uint32_t writeTime);
