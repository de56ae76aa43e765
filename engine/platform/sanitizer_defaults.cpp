// Under AddressSanitizer, the leak checker ignores what system libraries
// keep for the life of the process (fontconfig's parsed configuration,
// Mesa's driver and its JIT, the window system's connection and its
// extension tables, the session bus that SDL asks about screen savers and
// input methods, the sanitizer runtimes' own tables): those are not ours to
// free, and reporting them would hide our own leaks.
#include "engine/platform/sanitizer_defaults.h"

#if defined(__SANITIZE_ADDRESS__)  // GCC
#define NOWRUZ_ASAN 1
#elif defined(__has_feature)       // clang
#if __has_feature(address_sanitizer)
#define NOWRUZ_ASAN 1
#endif
#endif
#if defined(NOWRUZ_ASAN)
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:swrast_dri.so\n"
         "leak:libgallium\n"
         "leak:libLLVM\n"
         "leak:libEGL_mesa.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libglapi.so\n"
         "leak:libubsan.so\n"
         "leak:libSDL2\n"
         "leak:libdbus-1.so\n"
         "leak:libX11.so\n"
         "leak:libX11-xcb.so\n"
         "leak:libxcb\n"
         "leak:libXext.so\n"
         "leak:libXi.so\n"
         "leak:libXrandr.so\n"
         "leak:libXcursor.so\n"
         "leak:libXfixes.so\n"
         "leak:libXss.so\n"
         "leak:libxkbcommon.so\n";
}

#include <cstddef>
#include <dlfcn.h>
#include <link.h>

namespace eng {

void keep_loaded_libraries_for_leak_report() {
  // A second reference that is never given back, and RTLD_NODELETE for the
  // unloads that would otherwise drop the last one.
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

}  // namespace eng
#else
namespace eng {
void keep_loaded_libraries_for_leak_report() {}
}  // namespace eng
#endif
