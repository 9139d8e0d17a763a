#pragma once

// Reference-counted object-model base of the session objects: AddRef,
// Release, QueryInterface (0 and a referenced interface, or -1).
class ISessionUnknown {
public:
    virtual long AddRef() = 0;
    virtual long Release() = 0;
    virtual long QueryInterface(long id, void** out) = 0;

protected:
    virtual ~ISessionUnknown() = default;
};
