#include "ZipFixture.h"

#include <zlib.h>

namespace {

void Put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

std::string Deflate(const std::string& data) {
    z_stream stream = {};
    deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())) + 16, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

}  // namespace

std::string BuildZipArchive(const std::vector<ZipFixtureEntry>& entries) {
    std::string archive;
    std::string directory;
    for (const ZipFixtureEntry& entry : entries) {
        const uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()),
                                   static_cast<uInt>(entry.data.size()));
        std::string stored = entry.deflate ? Deflate(entry.data) : entry.data;
        if (entry.flags & 1) stored = std::string(12, '\x5A') + stored;  // the encryption header
        if (entry.corruptData) {
            for (size_t i = 0; i < stored.size(); ++i) stored[i] = static_cast<char>(0xFF - i % 7);
        }
        const uint32_t offset = static_cast<uint32_t>(archive.size());
        const uint16_t method = entry.deflate ? 8 : 0;
        auto common = [&](std::string& out) {
            Put16(out, entry.flags);
            Put16(out, method);
            Put32(out, entry.dosDateTime);
            Put32(out, crc);
            Put32(out, static_cast<uint32_t>(stored.size()));
            Put32(out, static_cast<uint32_t>(entry.data.size()));
            Put16(out, static_cast<uint32_t>(entry.name.size()));
        };
        Put32(archive, entry.corruptLocalHeader ? 0x04034B51 : 0x04034B50);
        Put16(archive, 20);
        common(archive);
        Put16(archive, static_cast<uint32_t>(entry.localExtra.size()));
        archive += entry.name + entry.localExtra + stored;

        Put32(directory, 0x02014B50);
        Put16(directory, entry.versionMadeBy);
        Put16(directory, 20);
        common(directory);
        Put16(directory, 0);  // extra
        Put16(directory, 0);  // comment
        Put16(directory, 0);  // disk
        Put16(directory, 0);  // internal attributes
        Put32(directory, entry.externalAttributes);
        Put32(directory, offset);
        directory += entry.name;
    }
    const uint32_t directoryOffset = static_cast<uint32_t>(archive.size());
    archive += directory;
    Put32(archive, 0x06054B50);
    Put16(archive, 0);
    Put16(archive, 0);
    Put16(archive, static_cast<uint32_t>(entries.size()));
    Put16(archive, static_cast<uint32_t>(entries.size()));
    Put32(archive, static_cast<uint32_t>(directory.size()));
    Put32(archive, directoryOffset);
    Put16(archive, 0);
    return archive;
}

std::string UnixTimeBlock(uint32_t writeTime) {
    std::string block = "UT";
    Put16(block, 5);
    block += '\x01';
    Put32(block, writeTime);
    return block;
}
