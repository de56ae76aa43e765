#pragma once
// Linked shader programs kept as the GL driver's binaries in the cache
// folder (`CacheDir`, "programs/"), so that a later start links each program
// from its binary instead of compiling it. A binary serves only the driver
// (vendor, renderer and version) and the sources it was made from; a file
// that does not serve is named in a warning and replaced by the next store.
// Off where the context offers no binary formats.
#include <epoxy/gl.h>

#include <string>

namespace eng::gl {

class ProgramCache {
 public:
  // `folder` empty: off. `driver`: the strings that identify the driver.
  ProgramCache(std::string folder, std::string driver);
  // For the current context: its driver strings, on when it has binary
  // formats (GL 4.1 or ARB_get_program_binary, GLES 3.0).
  static ProgramCache for_current_context(const std::string& folder, bool gles);

  bool enabled() const { return !folder_.empty(); }
  // A linked program made from the binary stored for these sources, or 0.
  GLuint load(const std::string& vertex, const std::string& fragment);
  // Stores the binary of `program` (linked from these sources, with the
  // retrievable hint set before linking). Failures are warned once.
  void store(GLuint program, const std::string& vertex, const std::string& fragment);
  // The file that holds the binary of these sources.
  std::string file_for(const std::string& vertex, const std::string& fragment) const;

 private:
  std::string folder_, driver_;
  bool warned_store_ = false;
};

}  // namespace eng::gl
