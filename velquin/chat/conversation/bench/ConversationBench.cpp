// Prints the conversation view's figures (not a test). Its sections come
// with the compose box and the send paths they measure.
int wmain(int /*argc*/, wchar_t** /*argv*/) { return 0; }
