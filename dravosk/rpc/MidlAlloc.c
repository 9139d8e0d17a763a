#include <rpc.h>
#include <stdlib.h>

// Marshalling memory of every stub of this program comes from the C run time.
void* __RPC_USER MIDL_user_allocate(size_t size) { return malloc(size ? size : 1); }
void __RPC_USER MIDL_user_free(void* p) { free(p); }
