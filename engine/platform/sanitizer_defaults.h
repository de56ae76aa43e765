#pragma once
// What the program does differently under AddressSanitizer so that its leak
// report names only our own leaks (the suppressions of the system
// libraries' lifetime caches are in sanitizer_defaults.cpp).

namespace eng {

// Keeps every library loaded so far mapped until the process ends. SDL
// unloads the GL driver when it quits, and a driver's cache that is gone
// from the map shows in the leak report without a library name to suppress
// it by. Does nothing in builds without AddressSanitizer.
void keep_loaded_libraries_for_leak_report();

}  // namespace eng
