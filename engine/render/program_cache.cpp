/*
 * Saves linked GL programs to disk and brings them back, with an empty folder name as the one
 * switch that turns both directions off. Loading and storing derive the same key from the driver
 * strings and both sources, and that key names the file and is checked again inside it. Load
 * answers 0 for every kind of miss, so the caller then compiles, links and may pass the result to
 * store. These calls need the GL context current.
 */
#include "engine/render/program_cache.h"

#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/atomic_file.h"
#include "engine/io/content_root.h"
#include "engine/render/program_cache_file.h"

namespace eng::gl {

ProgramCache::ProgramCache(std::string folder, std::string driver)
    : folder_(std::move(folder)), driver_(std::move(driver)) {}

ProgramCache ProgramCache::for_current_context(const std::string& folder, bool gles) {
  // glGetString returns null on an error, and a std::string must not be built from null.
  auto text = [](GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return std::string(s ? s : "");
  };
  std::string driver = text(GL_VENDOR) + '\n' + text(GL_RENDERER) + '\n' + text(GL_VERSION);
  // Asking for the format count where the feature is absent is a GL error, so the query is skipped
  // there. The count then stays 0, which yields an empty folder and a disabled cache.
  bool entry_points = gles || epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary");
  GLint formats = 0;
  if (entry_points) glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  return ProgramCache(formats > 0 ? folder : std::string(), driver);
}

std::string ProgramCache::file_for(const std::string& vertex, const std::string& fragment) const {
  return folder_ + "/" + program_key(driver_, vertex, fragment).file_name();
}

GLuint ProgramCache::load(const std::string& vertex, const std::string& fragment) {
  if (!enabled()) return 0;
  const ProgramKey key = program_key(driver_, vertex, fragment);
  const std::string path = folder_ + "/" + key.file_name();
  auto bytes = read_binary_file(path);
  if (!bytes) return 0;  // not stored yet
  std::uint32_t format = 0;
  std::vector<std::uint8_t> binary;
  std::string problem;
  if (!decode_program_file(*bytes, key, &format, &binary, &problem)) {
    log_warning("shader cache: " + path + ": " + problem + "; compiling the program instead");
    return 0;
  }
  GLuint p = glCreateProgram();
  glProgramBinary(p, GLenum(format), binary.data(), GLsizei(binary.size()));
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    // The driver may refuse its own binaries after an update that kept its
    // version strings.
    log_warning("shader cache: " + path + ": the driver refuses this binary; compiling the program instead");
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

void ProgramCache::store(GLuint program, const std::string& vertex, const std::string& fragment) {
  if (!enabled()) return;
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0) return;
  std::vector<std::uint8_t> binary(static_cast<std::size_t>(length));
  GLenum format = 0;
  GLsizei written = 0;
  glGetProgramBinary(program, length, &written, &format, binary.data());
  if (written <= 0) return;
  // The driver may write less than the length it announced; unused tail bytes would otherwise
  // enter the payload and its hash.
  binary.resize(std::size_t(written));
  const ProgramKey key = program_key(driver_, vertex, fragment);
  const std::string path = folder_ + "/" + key.file_name();
  std::string err;
  auto bytes = encode_program_file(key, format, binary);
  // The folder is made before the write is tried. The warning flag is tested last, so later stores
  // still try to write and only the message is held back.
  if ((!make_dirs(folder_) || !write_file_atomic(path, bytes.data(), bytes.size(), &err, Durability::Unflushed)) && !warned_store_) {
    warned_store_ = true;
    log_warning("shader cache: cannot keep program binaries in " + folder_ + (err.empty() ? "" : ": " + err));
  }
}

}  // namespace eng::gl
