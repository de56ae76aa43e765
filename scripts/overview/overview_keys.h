#pragma once
// The overview's keys of a desktop program, taken after the interface and
// the tour have seen them: Home flies back to the first view; Escape closes
// the information panel, or else leaves full screen; Ctrl+Q quits; F12
// saves the frame last shown as a PNG in the user's pictures folder and
// says where in a message that fades out. On a museum screen (kiosk) the
// keys that would quit or leave full screen do nothing. A part of the
// overview root.
#include <functional>
#include <memory>
#include <string>

namespace eng {
class CanvasLayer;
class Image;
struct InputEvent;
}  // namespace eng

namespace ov {

class Overview;
class ScreenMessage;

class Keys {
 public:
  explicit Keys(Overview& root);

  // True when the key was one of these (the root marks it handled).
  bool key(const eng::InputEvent& e);
  // F12: the path written, or "" when it failed (the message says why).
  std::string screenshot();

  bool kiosk = false;
  // The frame last shown; the renderer's by default (tests give their own).
  std::function<std::shared_ptr<eng::Image>(std::string* error)> capture;
  // The folder for screenshots; the pictures folder by default.
  std::function<std::string()> folder;

  ScreenMessage* message() const { return message_; }

 private:
  void escape();
  void say(const std::string& text);
  Overview& root_;
  eng::CanvasLayer* layer_ = nullptr;  // above the interface; outlives its rebuilds
  ScreenMessage* message_ = nullptr;
};

}  // namespace ov
