#pragma once
#include <windows.h>

#include <cstdint>
#include <map>
#include <string>

// One attached display, as the statistics and the capturers read it.
struct DisplayRecord {
    uint16_t size = 888;
    wchar_t deviceName[32] = {};
    wchar_t adapterName[128] = {};
    wchar_t monitorId[128] = {};
    wchar_t monitorName[128] = {};
    wchar_t vendorName[17] = {};
    RECT rect = {};
    uint8_t bitsPerPixel = 0;
    uint8_t flags = 0;  // bit 0: primary
};

// The attached displays with their adapters and friendly monitor names.
// Built on first use; Refresh runs on the capture thread, readers copy.
class DisplayTopology {
public:
    static DisplayTopology& Get();
    // Rebuilds the lists; the number of display records.
    int Refresh();
    bool FindDisplay(const std::wstring& deviceName, DisplayRecord* out) const;
    // The display's adapter name equals the Direct3D 9 description.
    bool IsOnKnownAdapter(const std::wstring& deviceName) const;
    std::map<std::wstring, DisplayRecord> Displays() const { return displays_; }
    const std::wstring& PrimaryName() const { return primaryName_; }

    // The monitor name of a 128-byte EDID block; false when there is none.
    static bool ParseEdidName(const unsigned char* edid, size_t bytes, std::wstring* name);
    // Lower-case PNP id of the 16-bit EDID manufacturer value.
    static std::string ManufacturerCode(uint16_t value);
    // "LENOVO", "ASUS" or empty.
    static const wchar_t* VendorFor(uint16_t value);

private:
    void ReadAdapters();
    void ReadDisplays();
    void ApplyMonitorNames();

    std::map<std::wstring, DisplayRecord> displays_;
    std::map<std::string, std::string> adapterDescriptions_;  // device name -> Description
    std::wstring primaryName_;
};
