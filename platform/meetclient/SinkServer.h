#pragma once
#include <windows.h>
#include <rpc.h>

#include <string>
#include <vector>

struct SinkEventRecord;

// The meeting client's sink endpoint: records every SinkEvent and SinkData
// per cookie; one per process.
class SinkServer {
public:
    // Listens on ncalrpc `endpoint` and registers the sink interfaces;
    // calling again returns the first result.
    static RPC_STATUS Start(const std::wstring& endpoint);
    static std::vector<SinkEventRecord> Events(long cookie);
    // Number of SinkData calls and the last data received for `cookie`.
    static size_t DataCount(long cookie, std::vector<unsigned char>* last = nullptr);
    // Records of one kind (200-203; frames in the section count as 201)
    // received for `cookie`, and the last of them.
    static size_t KindCount(long cookie, long kind, std::vector<unsigned char>* last = nullptr);
    static void SetResult(long cookie, long result);
    static void Record(long cookie, long code, long argument, const unsigned char* data, unsigned long length);
    static long RecordData(long cookie, const unsigned char* data, unsigned long length);
};
