// The host's reading of the two client arrays whose count also travels as a
// separate parameter (SendCommand's values, InjectKeys' text). On the wire
// they are plain counted arrays: a 4-byte count, then the elements. The
// host reads them itself to know how many elements actually arrived; the
// routines then hold the client's own count words against that.
#include <cstring>

#include "CaptureHostRpc.h"

namespace {

// The stub has aligned `buffer` to 4 bytes. An array longer than what is
// left of the request is refused before anything reads it.
template <typename T>
unsigned char* ReadCounted(ULONG* flags, unsigned char* buffer, unsigned long* count, const T** elements) {
    NDR_USER_MARSHAL_INFO info = {};
    if (NdrGetUserMarshalInfo(flags, 1, &info) != RPC_S_OK) RpcRaiseException(RPC_X_BAD_STUB_DATA);
    unsigned char* start = static_cast<unsigned char*>(info.Level1.Buffer);
    unsigned char* end = start + info.Level1.BufferSize;
    if (buffer < start || buffer > end || end - buffer < 4) RpcRaiseException(RPC_X_BAD_STUB_DATA);
    ULONG n = 0;
    memcpy(&n, buffer, 4);
    size_t room = static_cast<size_t>(end - buffer - 4) / sizeof(T);
    if (n > room) RpcRaiseException(RPC_X_BAD_STUB_DATA);
    *count = n;
    *elements = reinterpret_cast<const T*>(buffer + 4);
    return buffer + 4 + static_cast<size_t>(n) * sizeof(T);
}

ULONG CountedSize(ULONG start, unsigned long count, size_t size) {
    return ((start + 3) & ~3u) + 4 + static_cast<ULONG>(count * size);
}

template <typename T>
unsigned char* WriteCounted(unsigned char* buffer, unsigned long count, const T* elements) {
    buffer = reinterpret_cast<unsigned char*>((reinterpret_cast<ULONG_PTR>(buffer) + 3) & ~static_cast<ULONG_PTR>(3));
    ULONG n = count;
    memcpy(buffer, &n, 4);
    if (n) memcpy(buffer + 4, elements, n * sizeof(T));
    return buffer + 4 + static_cast<size_t>(n) * sizeof(T);
}

}  // namespace

extern "C" {

ULONG __RPC_USER DVK_RECEIVED_LONGS_UserSize(ULONG*, ULONG start, DVK_RECEIVED_LONGS* p) {
    return CountedSize(start, p->count, sizeof(long));
}

unsigned char* __RPC_USER DVK_RECEIVED_LONGS_UserMarshal(ULONG*, unsigned char* buffer, DVK_RECEIVED_LONGS* p) {
    return WriteCounted(buffer, p->count, p->values);
}

unsigned char* __RPC_USER DVK_RECEIVED_LONGS_UserUnmarshal(ULONG* flags, unsigned char* buffer, DVK_RECEIVED_LONGS* p) {
    return ReadCounted(flags, buffer, &p->count, &p->values);
}

void __RPC_USER DVK_RECEIVED_LONGS_UserFree(ULONG*, DVK_RECEIVED_LONGS*) {}  // the elements lie in the request

ULONG __RPC_USER DVK_RECEIVED_WCHARS_UserSize(ULONG*, ULONG start, DVK_RECEIVED_WCHARS* p) {
    return CountedSize(start, p->count, sizeof(wchar_t));
}

unsigned char* __RPC_USER DVK_RECEIVED_WCHARS_UserMarshal(ULONG*, unsigned char* buffer, DVK_RECEIVED_WCHARS* p) {
    return WriteCounted(buffer, p->count, p->chars);
}

unsigned char* __RPC_USER DVK_RECEIVED_WCHARS_UserUnmarshal(ULONG* flags, unsigned char* buffer,
                                                            DVK_RECEIVED_WCHARS* p) {
    return ReadCounted(flags, buffer, &p->count, &p->chars);
}

void __RPC_USER DVK_RECEIVED_WCHARS_UserFree(ULONG*, DVK_RECEIVED_WCHARS*) {}

}  // extern "C"
