// Under AddressSanitizer, the leak checker ignores what system libraries
// keep for the life of the process (fontconfig's parsed configuration,
// Mesa's driver and its JIT, Xlib's and D-Bus's caches behind SDL's window,
// the sanitizer runtimes' own tables): those are
// not ours to free, and reporting them would hide our own leaks.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:swrast_dri.so\n"
         "leak:libgallium\n"
         "leak:libLLVM\n"
         "leak:libEGL_mesa.so\n"
         "leak:libglapi.so\n"
         "leak:libubsan.so\n"
         "leak:libSDL2\n"
         "leak:libdbus-1.so\n"
         "leak:libX11.so\n";
}
#endif
