#include "Cmm/CmmFile.h"

namespace Cmm {

CFile::CFile() : m_handle(INVALID_HANDLE_VALUE) {}

CFile::~CFile() { Close(); }

bool CFile::OpenExisting(const wchar_t* path) {
    Close();
    if (!path) return false;
    m_handle = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    return IsOpen();
}

bool CFile::CreateAlways(const wchar_t* path) {
    Close();
    if (!path) return false;
    m_handle = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    return IsOpen();
}

uint32_t CFile::Read(void* buffer, uint32_t size) {
    DWORD got = 0;
    if (!IsOpen() || !buffer || !size) return 0;
    if (!ReadFile(m_handle, buffer, size, &got, nullptr)) return 0;
    return got;
}

uint32_t CFile::Write(const void* buffer, uint32_t size) {
    DWORD put = 0;
    if (!IsOpen() || !buffer || !size) return 0;
    if (!WriteFile(m_handle, buffer, size, &put, nullptr)) return 0;
    return put;
}

int64_t CFile::GetSize() const {
    LARGE_INTEGER li = {};
    if (!IsOpen() || !GetFileSizeEx(m_handle, &li)) return -1;
    return li.QuadPart;
}

void CFile::Close() {
    if (IsOpen()) CloseHandle(m_handle);
    m_handle = INVALID_HANDLE_VALUE;
}

}  // namespace Cmm
