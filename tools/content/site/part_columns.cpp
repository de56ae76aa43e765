// The stone columns of the Apadana (72), the Gate (4) and the Hundred
// Columns hall (116): one mesh node per straight row and kind, named
// column_<building>_<row>_<kind>, each holding at most eight columns in one
// surface, untransformed (the vertices are scene coordinates).
#include <string>

#include "tools/content/arch/column.h"
#include "tools/content/site/parts.h"
#include "tools/content/site/plan.h"

namespace content {

namespace {

void row(Model& m, const std::string& prefix, const std::vector<glm::vec2>& centres, const ColumnStyle& st,
         float floor_z) {
  MeshBuilder& base = m.node(prefix + "_base");
  MeshBuilder& shaft = m.node(prefix + "_shaft");
  MeshBuilder& cap = m.node(prefix + "_capital");
  for (const auto& c : centres) build_column(st, c, floor_z, &base, &shaft, &cap);
}

std::vector<glm::vec2> slice(const std::vector<glm::vec2>& v, std::size_t from, std::size_t n) {
  return {v.begin() + std::ptrdiff_t(from), v.begin() + std::ptrdiff_t(from + n)};
}

}  // namespace

void build_part_columns(Model& m) {
  const float za = plan::Z_APADANA;
  // Apadana hall: square plinths, composite capitals; six rows along x.
  ColumnStyle hall;
  hall.base = BaseKind::SquarePlinth;
  hall.capital = CapitalKind::Composite;
  hall.protome_axis = 0;
  auto hc = plan::apadana_hall_columns();
  for (int r = 0; r < 6; ++r)
    row(m, "column_apadana_hall_r" + std::to_string(r + 1), slice(hc, std::size_t(r) * 6, 6), hall, za);
  // North portico: bell bases, composite capitals; two rows along x.
  ColumnStyle north = hall;
  north.base = BaseKind::Bell;
  auto nc = plan::apadana_portico_columns('n');
  for (int r = 0; r < 2; ++r)
    row(m, "column_apadana_portico_n_r" + std::to_string(r + 1), slice(nc, std::size_t(r) * 6, 6), north, za);
  // West and east porticoes: bell bases, bull protomes straight on the
  // shaft; rows along y.
  ColumnStyle side = north;
  side.capital = CapitalKind::BullsOnly;
  side.protome_axis = 1;
  for (char s : {'w', 'e'}) {
    auto pc = plan::apadana_portico_columns(s);
    for (int r = 0; r < 2; ++r)
      row(m, std::string("column_apadana_portico_") + s + "_r" + std::to_string(r + 1), slice(pc, std::size_t(r) * 6, 6),
          side, za);
  }
  // Gate of All Nations: the profile scaled to 16.66; rows r181 and r189.
  ColumnStyle gate = north;
  gate.vscale = 16.66f / COLUMN_HEIGHT;
  gate.hscale = 1.45f / 1.62f;
  auto gc = plan::gate_columns();
  row(m, "column_gate_r181", slice(gc, 0, 2), gate, plan::Z_NORTH);
  row(m, "column_gate_r189", slice(gc, 2, 2), gate, plan::Z_NORTH);
  // Hundred Columns hall: scaled to 12.96, reduced detail; its ten-column
  // rows split into halves of five.
  ColumnStyle throne = north;
  throne.vscale = 12.96f / COLUMN_HEIGHT;
  throne.hscale = 1.10f / 1.62f;
  throne.detail = 0;
  auto tc = plan::hundred_columns_hall();
  for (int r = 0; r < 10; ++r) {
    std::string p = "column_throne_r" + std::to_string(r + 1);
    row(m, p + "a", slice(tc, std::size_t(r) * 10, 5), throne, plan::Z_HUNDRED);
    row(m, p + "b", slice(tc, std::size_t(r) * 10 + 5, 5), throne, plan::Z_HUNDRED);
  }
  auto tp = plan::hundred_columns_portico();
  for (int r = 0; r < 2; ++r)
    row(m, "column_throne_portico_r" + std::to_string(r + 1), slice(tp, std::size_t(r) * 8, 8), throne, plan::Z_HUNDRED);
}

}  // namespace content
