#pragma once
// The festival day as the crowd tool bakes it, from an authored description
// (festival.json beside this file): the delegations' procession, the
// guards, the crowds of the terrace, the camp and the plain, the birds, the
// camp's props and the box lists.
#include <cstdint>
#include <unordered_map>
#include <string>
#include <vector>

#include "engine/core/rng.h"
#include "engine/io/json.h"
#include "tools/overview/agents/bake.h"
#include "tools/overview/agents/ground.h"
#include "tools/overview/agents/walkability.h"

namespace crowd {

struct BakeStats {
  int dropped_routes = 0;
  double ground_ms = 0.0;  // reading the site's ground and geometry
  std::vector<std::string> warnings;
};

// Bakes the description onto the ground. False, with `error` set, for a
// description that cannot be read; routes that would leave the walkable
// ground are left out and counted in the statistics.
bool bake_festival(const eng::Json& desc, const Ground& ground, Bake& bake, BakeStats& stats, std::string* error);

// Shared by the parts of the festival (processions, crowds, camp).
class Festival {
 public:
  Festival(const eng::Json& desc, const Ground& ground, Bake& bake, BakeStats& stats);

  const eng::Json& desc() const { return desc_; }
  const Ground& ground() const { return ground_; }
  Walkability& walk() { return walk_; }
  Bake& bake() { return bake_; }
  BakeStats& stats() { return stats_; }

  // A generator of its own for each named part, so that changing one part
  // leaves the others' draws alone.
  eng::Rng rng(const std::string& name) const;
  // A colour from a list of hex strings or the name of a palette.
  std::string colour(eng::Rng& rng, const eng::Json& spec) const;
  // A kind drawn from [[kind, weight], ...].
  static std::string kind(eng::Rng& rng, const eng::Json& weighted);

  // Fits, finishes and checks a route; its row, or -1 when it fails the
  // walk check (the failure is reported).
  int add_route(Keys keys, const std::string& what, double half_width = 0.3, bool flying = false);

  void warn(const std::string& w) { stats_.warnings.push_back(w); }

  // Ways kept free for the group that walks them. The delegations' circuit
  // is kept from everyone; the ways of streams and the posts of guards only
  // from the groups that roam (streams may run side by side).
  enum class Way { DELEGATIONS, STREAM };
  void reserve(const std::vector<glm::dvec2>& line, bool closed, double half_width, Way way = Way::DELEGATIONS);
  bool in_reserved(glm::dvec2 p, double margin, bool streams_too = false) const;

 private:
  const eng::Json& desc_;
  const Ground& ground_;
  Walkability walk_;
  Bake& bake_;
  BakeStats& stats_;
  std::uint64_t seed_ = 0;
  std::vector<WallLine> reserved_, streams_;
  // Both lists by cell of 16 m: index into reserved_, or streams_ with the top bit set.
  std::unordered_map<std::int64_t, std::vector<std::uint32_t>> way_cells_;
};

// The parts, in the order they are baked.
void bake_site_rules(Festival& f);
bool bake_camp(Festival& f, std::string* error);
bool bake_processions(Festival& f, std::string* error);
bool bake_crowds(Festival& f, std::string* error);

// Reading the description.
glm::dvec2 to_point(const eng::Json& j);
std::vector<glm::dvec2> to_points(const eng::Json& j);
double deg(double d);

}  // namespace crowd
