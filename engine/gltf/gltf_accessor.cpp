/*
 * Decodes glTF accessors into plain arrays of floats or 32-bit indices. Both readers first have
 * check_accessor vet the type and count, then have resolve turn a buffer view into a
 * bounds-checked Span, and only then touch the bytes. Sparse accessors get their base elements
 * first and the substitutions on top. Failures return false with a message that names the
 * accessor, view or buffer at fault.
 */
#include "engine/gltf/gltf_accessor.h"

#include <algorithm>
#include <cstring>

namespace eng::gltf {
namespace {

// Bytes of `count` elements of `elem` bytes each, `stride` apart, starting
// `offset` bytes into a buffer view, checked against the view and its buffer.
struct Span {
  // Points into the model's own buffer data, so a Span is valid only while that buffer is neither
  // resized nor destroyed.
  const std::uint8_t* base = nullptr;
  std::size_t stride = 0;
};

// Zero marks an unknown type, which check_accessor turns into an error. Later code can therefore
// rely on a nonzero size.
int component_size(int type) {
  switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT: case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
    case TINYGLTF_COMPONENT_TYPE_INT: case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
    default: return 0;
  }
}

// Matrix types also give zero here and are refused by check_accessor.
int vector_components(int type) {
  switch (type) {
    case TINYGLTF_TYPE_SCALAR: return 1;
    case TINYGLTF_TYPE_VEC2: return 2;
    case TINYGLTF_TYPE_VEC3: return 3;
    case TINYGLTF_TYPE_VEC4: return 4;
    default: return 0;
  }
}

// Requires count to be at least 1, because the range test uses count - 1. Both callers make sure
// of that beforehand. The Span is written only on success.
bool resolve(const tinygltf::Model& model, int view_index, std::uint64_t offset, std::uint64_t count,
             std::uint64_t elem, bool allow_stride, Span* out, std::string* error, const std::string& what) {
  if (view_index < 0 || std::size_t(view_index) >= model.bufferViews.size()) {
    *error = what + " names buffer view " + std::to_string(view_index) + ", which does not exist";
    return false;
  }
  const tinygltf::BufferView& v = model.bufferViews[std::size_t(view_index)];
  if (v.buffer < 0 || std::size_t(v.buffer) >= model.buffers.size()) {
    *error = "buffer view " + std::to_string(view_index) + " names a buffer that does not exist";
    return false;
  }
  const auto& data = model.buffers[std::size_t(v.buffer)].data;
  std::uint64_t view_offset = v.byteOffset, view_length = v.byteLength;
  // Compares with the bytes actually loaded, not with a declared length. Subtracting after the
  // first test keeps the comparison from wrapping.
  if (view_offset > data.size() || view_length > data.size() - view_offset) {
    *error = "buffer view " + std::to_string(view_index) + " reaches past the end of its buffer";
    return false;
  }
  std::uint64_t stride = elem;
  // A byteStride of 0 means tightly packed elements, so the stride stays at elem. Sparse indices
  // and values are always read as packed.
  if (allow_stride && v.byteStride != 0) {
    stride = v.byteStride;
    if (stride < elem || stride > 252) {
      *error = what + ": byte stride " + std::to_string(stride) + " does not fit elements of " +
               std::to_string(elem) + " bytes";
      return false;
    }
  }
  // count <= MAX_ACCESSOR_COUNT and stride <= 252 keep this from overflowing.
  std::uint64_t need = offset + stride * (count - 1) + elem;
  // The last element needs only its own bytes, not a whole stride: 10 elements of 12 bytes at
  // stride 16 need 16 * 9 + 12 = 156 bytes, not 160. Testing offset separately refuses a huge one
  // whatever the sum comes to.
  if (offset > view_length || need > view_length) {
    *error = what + " reaches past the end of buffer view " + std::to_string(view_index);
    return false;
  }
  out->base = data.data() + view_offset + offset;
  out->stride = std::size_t(stride);
  return true;
}

// Copies through memcpy because p may not be aligned for the type. A double holds each of these
// integer types exactly, which lets index reading share this function. The normalized flag has no
// effect on floats.
double read_component(const std::uint8_t* p, int type, bool normalized) {
  switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
      std::int8_t v;
      std::memcpy(&v, p, 1);
      // The signed range has one extra negative value: -128 / 127 is about -1.008, so it is
      // clamped and both -128 and -127 give -1. The wider signed types below do the same.
      return normalized ? std::max(v / 127.0, -1.0) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? p[0] / 255.0 : p[0];
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
      std::int16_t v;
      std::memcpy(&v, p, 2);
      return normalized ? std::max(v / 32767.0, -1.0) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      std::uint16_t v;
      std::memcpy(&v, p, 2);
      return normalized ? v / 65535.0 : v;
    }
    case TINYGLTF_COMPONENT_TYPE_INT: {
      std::int32_t v;
      std::memcpy(&v, p, 4);
      return normalized ? std::max(v / 2147483647.0, -1.0) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
      std::uint32_t v;
      std::memcpy(&v, p, 4);
      return normalized ? v / 4294967295.0 : v;
    }
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
      float v;
      std::memcpy(&v, p, 4);
      return v;
    }
  }
  return 0.0;
}

// Reads `count` elements of `n` components into `out` (n values each).
void copy_elements(const Span& s, std::size_t count, int n, int type, bool normalized, float* out) {
  int cs = component_size(type);
  // Packed floats already have the output's layout, such as a stride of 12 for three components,
  // so one block copy replaces the loop. Interleaved or integer data takes the slow path.
  if (type == TINYGLTF_COMPONENT_TYPE_FLOAT && s.stride == std::size_t(n) * 4) {
    std::memcpy(out, s.base, count * n * 4);
    return;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* e = s.base + i * s.stride;
    for (int c = 0; c < n; ++c) out[i * n + c] = float(read_component(e + c * cs, type, normalized));
  }
}

bool check_accessor(const tinygltf::Model& model, int index, const tinygltf::Accessor** out,
                    std::string* error) {
  if (index < 0 || std::size_t(index) >= model.accessors.size()) {
    *error = "accessor " + std::to_string(index) + " does not exist";
    return false;
  }
  const tinygltf::Accessor& a = model.accessors[std::size_t(index)];
  std::string what = "accessor " + std::to_string(index);
  if (component_size(a.componentType) == 0) {
    *error = what + " has an unknown component type " + std::to_string(a.componentType);
    return false;
  }
  if (vector_components(a.type) == 0) {
    *error = what + " is not a scalar or a vector";
    return false;
  }
  // The lower bound keeps count - 1 in resolve from wrapping; the upper one limits how much the
  // readers allocate for a count taken from the file.
  if (a.count == 0 || a.count > MAX_ACCESSOR_COUNT) {
    *error = what + " has an element count of " + std::to_string(a.count);
    return false;
  }
  // An accessor without a buffer view is accepted if it is sparse; its base elements are then
  // zeros.
  if (a.bufferView < 0 && !a.sparse.isSparse) {
    *error = what + " has no data";
    return false;
  }
  *out = &a;
  return true;
}

// Sparse substitution: values replace the elements named by the indices.
bool apply_sparse(const tinygltf::Model& model, const tinygltf::Accessor& a, int n, float* out,
                  std::string* error, const std::string& what) {
  const auto& sp = a.sparse;
  if (sp.count <= 0 || std::size_t(sp.count) > a.count) {
    *error = what + ": sparse count " + std::to_string(sp.count) + " does not fit the accessor";
    return false;
  }
  int it = sp.indices.componentType;
  if (it != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && it != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
      it != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
    *error = what + ": sparse indices are not unsigned integers";
    return false;
  }
  // Must come before the casts to unsigned below, which would turn a negative offset into a huge
  // one.
  if (sp.indices.byteOffset < 0 || sp.values.byteOffset < 0) {
    *error = what + ": negative sparse offset";
    return false;
  }
  Span is, vs;
  std::size_t count = std::size_t(sp.count);
  if (!resolve(model, sp.indices.bufferView, std::uint64_t(sp.indices.byteOffset), count,
               std::uint64_t(component_size(it)), false, &is, error, what + " sparse indices") ||
      !resolve(model, sp.values.bufferView, std::uint64_t(sp.values.byteOffset), count,
               std::uint64_t(component_size(a.componentType)) * n, false, &vs, error, what + " sparse values"))
    return false;
  // Replacements are decoded into a packed array first, so they get the same conversion and
  // normalization as the base elements.
  std::vector<float> values(count * n);
  copy_elements(vs, count, n, a.componentType, a.normalized, values.data());
  for (std::size_t i = 0; i < count; ++i) {
    double target = read_component(is.base + i * is.stride, it, false);
    if (target >= double(a.count)) {
      *error = what + ": sparse index " + std::to_string(std::uint64_t(target)) + " is past the accessor's end";
      return false;
    }
    // With n = 3, entry 2 aimed at element 5 copies values 6 to 8 over out 15 to 17. If an index
    // occurs twice, the later entry wins.
    std::memcpy(out + std::size_t(target) * n, values.data() + i * n, sizeof(float) * n);
  }
  return true;
}

}  // namespace

// On failure out may already be resized and partly filled, while components is left unchanged.
// Callers should use neither unless the result is true.
bool read_floats(const tinygltf::Model& model, int index, std::vector<float>* out, int* components,
                 std::string* error) {
  const tinygltf::Accessor* a = nullptr;
  if (!check_accessor(model, index, &a, error)) return false;
  std::string what = "accessor " + std::to_string(index);
  int n = vector_components(a->type);
  // The zeros matter when there is no buffer view: they are the base that the sparse entries
  // overwrite.
  out->assign(a->count * n, 0.0f);
  if (a->bufferView >= 0) {
    Span s;
    if (!resolve(model, a->bufferView, a->byteOffset, a->count,
                 std::uint64_t(component_size(a->componentType)) * n, true, &s, error, what))
      return false;
    copy_elements(s, a->count, n, a->componentType, a->normalized, out->data());
  }
  if (a->sparse.isSparse && !apply_sparse(model, *a, n, out->data(), error, what)) return false;
  *components = n;
  return true;
}

bool read_indices(const tinygltf::Model& model, int index, std::vector<std::uint32_t>* out,
                  std::string* error) {
  const tinygltf::Accessor* a = nullptr;
  if (!check_accessor(model, index, &a, error)) return false;
  std::string what = "index accessor " + std::to_string(index);
  int t = a->componentType;
  if (a->type != TINYGLTF_TYPE_SCALAR ||
      (t != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && t != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
       t != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) || a->normalized) {
    *error = what + " is not a scalar of unsigned integers";
    return false;
  }
  // Has to precede the direct path, since a sparse accessor may have no buffer view. Past this
  // branch check_accessor guarantees that bufferView is not negative.
  if (a->sparse.isSparse) {
    // Rare for indices: go through the general reader (exact below 2^24).
    std::vector<float> f;
    int n = 0;
    if (!read_floats(model, index, &f, &n, error)) return false;
    out->assign(f.begin(), f.end());
    return true;
  }
  Span s;
  int cs = component_size(t);
  if (!resolve(model, a->bufferView, a->byteOffset, a->count, std::uint64_t(cs), true, &s, error, what))
    return false;
  out->resize(a->count);
  std::uint32_t* dst = out->data();
  // A block copy works only for packed 32-bit indices. Strided ones fall through to the last loop,
  // which also widens single bytes.
  if (t == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT && s.stride == 4) {
    std::memcpy(dst, s.base, a->count * 4);
  } else if (t == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
    for (std::size_t i = 0; i < a->count; ++i) {
      std::uint16_t v;
      std::memcpy(&v, s.base + i * s.stride, 2);
      dst[i] = v;
    }
  } else {
    for (std::size_t i = 0; i < a->count; ++i) dst[i] = std::uint32_t(read_component(s.base + i * s.stride, t, false));
  }
  return true;
}

}  // namespace eng::gltf
