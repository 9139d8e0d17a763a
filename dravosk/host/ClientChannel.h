#pragma once
#include <windows.h>

#include "host/RpcEndpoint.h"

// The operations a session calls to reach its client.
class ICaptureSink {
public:
    virtual long SinkData(const unsigned char* data, unsigned long length) = 0;
    virtual long SinkEvent(long code, long argument, const unsigned char* data, unsigned long length) = 0;

protected:
    ~ICaptureSink() = default;
};

// Result of a callback that was not made (not connected, or cookie 0).
const long kSinkNotCalled = -1;
// Result of a callback that raised an RPC exception.
const long kSinkRaised = -9999;

// One session's callback channel to the meeting client's sink endpoint
// "dravosksink<client session><client pid>".
class ClientChannel final : public ICaptureSink {
public:
    // Binds to the sink endpoint of `clientPid` (nothing when 0 or when its
    // session cannot be read), authenticated so that only a server running
    // as our own user answers where the platform supports it.
    explicit ClientChannel(DWORD clientPid);
    ~ClientChannel();

    DWORD ClientPid() const { return clientPid_; }
    void SetCookie(long cookie) { cookie_ = cookie; }
    long Cookie() const { return cookie_; }
    bool IsConnected() const { return snapshot_ != nullptr; }
    const wchar_t* EndpointName() const { return endpoint_.EndpointName(); }
    // Status of asking for the authenticated binding: RPC_S_OK when the
    // sink's server must prove it runs as our user, else the platform's
    // refusal (the channel then binds without it).
    RPC_STATUS AuthStatus() const { return authStatus_; }

    long SinkData(const unsigned char* data, unsigned long length) override;
    long SinkEvent(long code, long argument, const unsigned char* data, unsigned long length) override;
    // Releases the wait registration (never armed in this program).
    void Unregister();

    // "dravosksink%u%u" for a client pid and its Windows session.
    static void FormatSinkEndpoint(DWORD session, DWORD pid, wchar_t out[64]);

private:
    void Authenticate();

    RpcEndpoint endpoint_;
    DWORD clientPid_;
    RPC_BINDING_HANDLE snapshot_ = nullptr;
    long cookie_ = 0;
    RPC_STATUS authStatus_ = RPC_S_INVALID_BINDING;
    CRITICAL_SECTION lock_;
    HANDLE wait_ = nullptr;
};
