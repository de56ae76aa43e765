#pragma once
// A gallery of every widget of the toolkit, laid out as an overview's
// interface would be (title, map, information panel, tour panel, help line,
// bar of controls), in English, Persian (right to left) or Japanese, over a
// backdrop that is bright sky on one half and night on the other.
#include <string>

#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_layer.h"
#include "engine/ui/h_slider.h"
#include "engine/ui/label.h"
#include "engine/ui/link_button.h"
#include "engine/ui/option_button.h"
#include "engine/ui/panel.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/switch_button.h"

namespace uitest {

struct Gallery {
  eng::Control* root = nullptr;
  eng::Label* title = nullptr;
  eng::Control* map = nullptr;
  eng::PanelContainer* info = nullptr;
  eng::Label* info_text = nullptr;
  eng::LinkButton* link = nullptr;
  eng::PanelContainer* tour = nullptr;
  eng::ProgressBar* progress = nullptr;
  eng::Button* back = nullptr;
  eng::HBoxContainer* bar = nullptr;
  eng::Label* hour = nullptr;
  eng::HSlider* slider = nullptr;
  eng::OptionButton* light = nullptr;
  eng::OptionButton* languages = nullptr;
  eng::SwitchButton* names = nullptr;
  eng::Label* help = nullptr;
  eng::Control* stick = nullptr;
};

// Builds the gallery in `layer` for "en", "fa" or "ja".
Gallery build_gallery(eng::CanvasLayer* layer, const std::string& lang);

}  // namespace uitest
