#pragma once
// Events: typed callbacks with connect/disconnect. A listener connected with
// an owner (any Trackable, such as a node) is skipped and dropped once the
// owner is destroyed, so emitting never calls into a dead object. Connecting
// or disconnecting from inside a callback is safe.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

// Gives an object a liveness token that signals can watch.
class Trackable {
 public:
  Trackable() : alive_(std::make_shared<char>(0)) {}
  Trackable(const Trackable&) : alive_(std::make_shared<char>(0)) {}
  Trackable& operator=(const Trackable&) { return *this; }
  std::weak_ptr<void> liveness() const { return alive_; }

 private:
  std::shared_ptr<char> alive_;
};

using ConnectionId = std::uint64_t;

template <class... Args>
class Signal {
 public:
  ConnectionId connect(std::function<void(Args...)> fn) { return add(std::move(fn), {}, false); }
  ConnectionId connect(const Trackable& owner, std::function<void(Args...)> fn) {
    return add(std::move(fn), owner.liveness(), true);
  }
  void disconnect(ConnectionId id) {
    for (auto& s : slots_)
      if (s->id == id) s->removed = true;
    prune();
  }
  void disconnect_all() {
    for (auto& s : slots_) s->removed = true;
    slots_.clear();
  }
  std::size_t connection_count() const {
    std::size_t n = 0;
    for (auto& s : slots_)
      if (live(*s)) ++n;
    return n;
  }
  void emit(Args... args) {
    // A copy: callbacks may connect or disconnect while we walk.
    auto snapshot = slots_;
    for (auto& s : snapshot)
      if (live(*s)) s->fn(args...);
    prune();
  }

 private:
  struct Slot {
    ConnectionId id;
    std::function<void(Args...)> fn;
    std::weak_ptr<void> owner;
    bool owned;
    bool removed = false;
  };
  static bool live(const Slot& s) { return !s.removed && (!s.owned || !s.owner.expired()); }
  ConnectionId add(std::function<void(Args...)> fn, std::weak_ptr<void> owner, bool owned) {
    auto slot = std::make_shared<Slot>(Slot{++next_id_, std::move(fn), std::move(owner), owned});
    slots_.push_back(slot);
    return slot->id;
  }
  void prune() {
    std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) { return !live(*s); });
  }
  std::vector<std::shared_ptr<Slot>> slots_;
  ConnectionId next_id_ = 0;
};

}  // namespace eng
