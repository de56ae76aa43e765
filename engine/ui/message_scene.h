#pragma once
// A scene that only shows a message in the middle of the window: what the
// program runs when the scene it was asked for cannot be built, so that the
// reason is on screen and not only in the log.
#include <memory>
#include <string>

#include "engine/core/node.h"

namespace eng {

std::unique_ptr<Node> make_message_scene(const std::string& text);

}  // namespace eng
