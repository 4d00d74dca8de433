// Default AddressSanitizer options for the test binary; ASAN_OPTIONS from the environment still overrides them.

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TORVANE_TESTS_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TORVANE_TESTS_ASAN 1
#endif

#ifdef TORVANE_TESTS_ASAN
// Mesa's llvmpipe loads libLLVM with dlopen, so the first shader compiled on a thread gets a dynamic TLS block
// from malloc. The runtime's __tls_get_addr hook (up to GCC 13 / LLVM 16) takes any block that starts 16 bytes
// into a page for a glibc 2.19 block with a header in front, and reads the allocator's chunk header there as
// the block's address and size. When the heap happens to put the block there, the leak check at exit scans
// that made-up range and dies (`Tracer caught signal 11`, after `DTLS n at 0x...`). Since glibc 2.25 those
// blocks are ordinary heap chunks reached through the thread's DTV, so the leak check still sees what they
// hold without the hook.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif
