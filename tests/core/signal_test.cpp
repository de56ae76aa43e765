/*
 * Checks how connections of an eng::Signal end and change: by the id that connect returned, by the
 * death of a Trackable owner, or from inside a callback during an emit.
 */
#include "engine/core/signal.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Listener : eng::Trackable {
  int hits = 0;
};

TEST(Signal, ConnectEmitDisconnect) {
  eng::Signal<int, const std::string&> picked;
  int sum = 0;
  std::string last;
  auto id = picked.connect([&](int v, const std::string& s) {
    sum += v;
    last = s;
  });
  picked.emit(3, "gate");
  picked.disconnect(id);
  picked.emit(4, "hall");
  EXPECT_EQ(sum, 3);
  EXPECT_EQ(last, "gate");
}

TEST(Signal, DestroyedOwnerIsSkipped) {
  eng::Signal<> ended;
  auto listener = std::make_unique<Listener>();
  Listener* raw = listener.get();
  // Passing the owner ties the connection to its life; the captured raw pointer alone could not
  // tell that the listener is gone.
  ended.connect(*listener, [raw] { ++raw->hits; });
  ended.emit();
  EXPECT_EQ(raw->hits, 1);
  listener.reset();
  ended.emit();  // must not touch the dead listener
  EXPECT_EQ(ended.connection_count(), 0u);
}

TEST(Signal, CallbacksMayChangeConnectionsWhileEmitting) {
  eng::Signal<> s;
  int a = 0, b = 0;
  // Declared before connect and captured by reference, so the callback sees the id that is
  // assigned only after connect returns.
  eng::ConnectionId ida = 0;
  ida = s.connect([&] {
    ++a;
    s.disconnect(ida);
    s.connect([&] { ++b; });
  });
  s.emit();  // the new listener is not called during this emit
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  s.emit();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
}

}  // namespace
