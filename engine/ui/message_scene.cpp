/*
 * Builds a plain root node holding a canvas layer with one centred, wrapping label, and hands
 * ownership of the root to the caller.
 */
#include "engine/ui/message_scene.h"

#include "engine/ui/canvas_layer.h"
#include "engine/ui/label.h"

namespace eng {

std::unique_ptr<Node> make_message_scene(const std::string& text) {
  auto root = std::make_unique<Node>("Message");
  auto* layer = root->add_new<CanvasLayer>("MessageLayer");
  auto* label = layer->add_new<Label>(text, "MessageText");
  // Wrapping needs a width, which the label gets from filling its layer less these margins.
  label->set_full_rect(48.0f, 48.0f, 48.0f, 48.0f);
  label->set_align(HAlign::Center);
  label->set_valign(VAlign::Center);
  label->set_wrap(true);
  label->set_font_size(22.0f);
  label->set_color({0.92f, 0.9f, 0.86f, 1.0f});
  return root;
}

}  // namespace eng
