/*
 * Finds a walk from a to b around obstacles. It tries the straight line, then searches a grid laid
 * along it with A*, and last pulls the found cells into long straight legs. The search asks only
 * whether cells are free; clear judges the legs afterwards. An empty result means no walk was
 * found.
 */
#include "tools/overview/agents/planner.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace crowd {

std::vector<glm::dvec2> plan_walk(glm::dvec2 a, glm::dvec2 b, double margin,
                                  const std::function<bool(glm::dvec2)>& free,
                                  const std::function<bool(glm::dvec2, glm::dvec2)>& clear) {
  if (clear(a, b)) return {a, b};
  // A grid along the line: u runs from a to b, v across it.
  const double cell = 1.0;
  glm::dvec2 d = b - a;
  double len = glm::length(d);
  if (len < 1e-9) return {a};
  glm::dvec2 u = d / len, v(-u.y, u.x);
  // Rows reach margin to either side, rounded up to whole metres: a margin of 3 gives 7 rows, with
  // the line itself in row 3.
  int nu = int(std::ceil(len / cell)) + 1, nv = 2 * int(std::ceil(margin / cell)) + 1;
  int mid = nv / 2;
  // Columns are stretched so that the last falls on b: for 10.5 m there are 12, about 0.95 m
  // apart.
  auto at = [&](int i, int j) { return a + u * (i * cell * len / ((nu - 1) * cell)) + v * ((j - mid) * cell); };
  std::vector<signed char> open(std::size_t(nu) * nv, -1);  // -1 unknown, 0 blocked, 1 free
  auto is_free = [&](int i, int j) {
    signed char& c = open[std::size_t(j) * nu + i];
    // Remembers the answer, so free is called at most once per cell.
    if (c < 0) c = free(at(i, j)) ? 1 : 0;
    return c == 1;
  };
  int si = 0, sj = mid, ti = nu - 1, tj = mid;
  std::vector<float> cost(open.size(), 1e30f);
  std::vector<int> from(open.size(), -1);
  using Item = std::pair<float, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> q;
  // Never more than the real cost, since a step costs at least its length; the first arrival at
  // the goal is therefore the cheapest, up to rounding.
  auto h = [&](int i, int j) { return float(std::hypot(ti - i, tj - j)); };
  cost[std::size_t(sj) * nu + si] = 0;
  q.push({h(si, sj), sj * nu + si});
  bool found = false;
  while (!q.empty()) {
    auto [f, id] = q.top();
    q.pop();
    int i = id % nu, j = id / nu;
    if (i == ti && j == tj) {
      found = true;
      break;
    }
    float c0 = cost[id];
    // A cell is queued again whenever its cost drops; this skips the outdated entries.
    if (f > c0 + h(i, j) + 1e-3f) continue;
    for (int dj = -1; dj <= 1; ++dj)
      for (int di = -1; di <= 1; ++di) {
        if (!di && !dj) continue;
        int ni = i + di, nj = j + dj;
        if (ni < 0 || nj < 0 || ni >= nu || nj >= nv) continue;
        // The goal is accepted without asking free, and the start is never asked.
        if (!((ni == ti && nj == tj) || is_free(ni, nj))) continue;
        // Keep near the straight line when it costs little.
        float step = float(std::hypot(di, dj)) + 0.02f * float(std::abs(nj - mid));
        int nid = nj * nu + ni;
        if (c0 + step < cost[nid]) {
          cost[nid] = c0 + step;
          from[nid] = id;
          q.push({cost[nid] + h(ni, nj), nid});
        }
      }
  }
  if (!found) return {};
  std::vector<glm::dvec2> cells;
  // Walks back from the goal; the start's from is still -1 and ends the loop.
  for (int id = tj * nu + ti; id >= 0; id = from[id]) cells.push_back(at(id % nu, id / nu));
  std::reverse(cells.begin(), cells.end());
  cells.front() = a, cells.back() = b;
  // The fewest straight legs: from each corner, as far along the found way
  // as a straight walk reaches.
  std::vector<glm::dvec2> out{a};
  std::size_t k = 0;
  while (k + 1 < cells.size()) {
    std::size_t lo = k + 1, best = k + 1;
    for (std::size_t j = cells.size() - 1; j > lo; --j)
      if (clear(cells[k], cells[j])) {
        best = j;
        break;
      }
    // Neighbouring cells may be free while the step between them is not, so it is tested before it
    // becomes a leg.
    if (best == k + 1 && !clear(cells[k], cells[k + 1])) return {};
    out.push_back(cells[best]);
    k = best;
  }
  return out;
}

}  // namespace crowd
