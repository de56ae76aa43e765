/*
 * Steps a panel through a list of stops and tells listeners about it by signals. The buttons, the
 * keys and the auto-advance in process change stops through go, which fills in the texts, sets the
 * dwell time and emits changed. Running past the last stop ends in stop_tour, which hides the
 * panel, sets index back to -1 and emits ended. The timers are shared: go resets them, a listener
 * may set the flight wait, and process uses that up before it counts the dwell.
 */
#include "scripts/overview/tour.h"

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_event.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/theme.h"
#include "scripts/i18n.h"

namespace ov {
namespace {

eng::PanelStyle tour_style() {
  eng::PanelStyle s = eng::Theme::get().panel;
  s.corner_radius = 10.0f;
  s.set_content_margin(16.0f);
  return s;
}

template <class B>
B* tour_button(eng::Control* row, const std::string& key, const char* name) {
  auto* b = row->add_new<B>(I18n::t(key), name);
  b->set_custom_minimum_size({110, 52});
  b->set_font_size(20);
  b->set_focus_mode(eng::FocusMode::None);
  return b;
}

}  // namespace

Tour::Tour(std::string l, const std::string& file) : Tour(std::move(l), load_tour_file(file), file) {}

Tour::Tour(std::string l, TourFile file, std::string source)
    : PanelContainer("Tour"), stops(std::move(file.stops)), lang(std::move(l)), _readable(file.readable),
      _source(std::move(source)) {
  // Only stops has been moved out of file, so its problems are still here to log.
  for (const auto& p : file.problems) eng::log_warning("overview: " + p);
  _build();
}

void Tour::_build() {
  set_process(true);  // auto-advance
  set_style(tour_style());
  set_mouse_filter(eng::MouseFilter::Stop);
  hide();
  auto* box = add_new<eng::VBoxContainer>("TourBox");
  box->set_separation(8);

  auto* head = box->add_new<eng::HBoxContainer>("Head");
  head->set_separation(12);
  _title = head->add_new<eng::Label>("", "TourTitle");
  _title->set_font_size(26);
  _title->set_wrap(true);
  _title->set_h_size_flags(eng::SIZE_EXPAND_FILL);
  _counter = head->add_new<eng::Label>("", "Counter");
  _counter->set_color(eng::Theme::get().text_dim);
  _counter->set_v_size_flags(eng::SIZE_SHRINK_CENTER);

  _text = box->add_new<eng::Label>("", "TourText");
  _text->set_font_size(19);
  _text->set_wrap(true);
  _text->set_custom_minimum_size({300, 0});

  _bar = box->add_new<eng::ProgressBar>("Progress");
  _bar->set_custom_minimum_size({0, 4});
  _bar->set_range(0.0, 1.0);
  _bar->hide();

  auto* row = box->add_new<eng::HBoxContainer>("Buttons");
  row->set_separation(10);
  _back = tour_button<eng::Button>(row, "tour.back", "Back");
  _back->pressed.connect(*this, [this] { go(index - 1); });
  _auto_btn = tour_button<eng::ToggleButton>(row, "tour.auto", "Auto");
  _auto_btn->toggled.connect(*this, [this](bool on) { set_auto(on); });
  row->add_new<eng::Spacer>("Gap")->set_h_size_flags(eng::SIZE_EXPAND_FILL);
  _end = tour_button<eng::Button>(row, "tour.end", "End");
  _end->pressed.connect(*this, [this] { stop_tour(); });
  _next = tour_button<eng::Button>(row, "tour.next", "Next");
  _next->pressed.connect(*this, [this] { go(index + 1); });
}

void Tour::_show_no_stop() {
  _title->set_text(I18n::t("tour.start"));
  _counter->set_text("");
  _text->set_text(_readable ? I18n::t("tour.empty") : I18n::t("tour.unavailable", {{"file", _source}}));
  _back->set_disabled(true);
  _next->set_disabled(true);
  _auto_btn->set_disabled(true);
}

void Tour::start(int i) {
  show();
  if (stops.empty()) {
    _show_no_stop();
    return;
  }
  go(i);
}

void Tour::stop_tour() {
  hide();
  index = -1;
  set_auto(false);
  // Emitted last, so a listener finds the panel hidden and index at -1.
  ended.emit();
}

void Tour::set_auto(bool on) {
  auto_advance = on;
  // The no-signal setter keeps this from coming back in through toggled, which is connected to
  // set_auto.
  _auto_btn->set_pressed_no_signal(on);
  _auto_t = 0.0;
  _bar->set_visible(on);
}

void Tour::go(int i, bool announce) {
  const int n = int(stops.size());
  // Back on the first stop asks for -1, which is ignored and does not wrap round.
  if (i < 0 || n == 0) return;
  if (i >= n) {
    stop_tour();
    return;
  }
  index = i;
  const TourStop& s = stops[std::size_t(i)];
  const std::string text = tour_text(s.text, lang);
  _title->set_text(tour_text(s.title, lang));
  _text->set_text(text);
  _counter->set_text(I18n::counter_text(i + 1, n, lang));
  _back->set_disabled(i == 0);
  _next->set_disabled(false);
  _auto_btn->set_disabled(false);
  _next->set_text(I18n::t(i == n - 1 ? "tour.finish" : "tour.next"));
  _dwell = dwell_seconds(text, lang);
  if (!announce) return;
  _auto_t = 0.0;
  // Cleared before the emit, because a listener of changed may call set_flight for this stop;
  // clearing it afterwards would lose the flight time.
  _wait = 0.0;
  changed.emit(s);
}

void Tour::process(double delta) {
  if (!showing() || !auto_advance || index < 0) return;
  // The frame that uses up the wait still returns here, so dwelling starts on the next one.
  if (_wait > 0.0) {
    _wait -= delta;
    _bar->set_value(0.0);
    return;
  }
  _auto_t += delta;
  _bar->set_value(_auto_t / _dwell);
  if (_auto_t < _dwell) return;
  // The last stop stays open when its time is up: going on would run past the end and close the
  // tour.
  if (index == int(stops.size()) - 1)
    set_auto(false);
  else
    go(index + 1);
}

void Tour::unhandled_input(eng::InputEvent& e) {
  // Releases and key repeats are passed over, so holding Space down moves one stop, not many.
  if (!showing() || e.type != eng::InputType::Key || !e.pressed || e.echo) return;
  switch (e.key) {
    case SDLK_SPACE:
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_PAGEDOWN: go(index + 1); break;
    case SDLK_BACKSPACE:
    case SDLK_PAGEUP: go(index - 1); break;
    case SDLK_ESCAPE: stop_tour(); break;
    default: return;  // left for others
  }
  if (tree()) tree()->set_input_as_handled();
}

}  // namespace ov
