/*
 * Checks how an event source delivers to typed sinks and to generic handlers. A raise carries an
 * id and a name for the generic handlers and a member pointer for the sinks, and both kinds get
 * the raiser's own arguments, so a change made by one is seen by the next and by the raiser. The
 * sinks here write to a shared log, whose order the tests compare.
 */
#include "host/event_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace {

// A small events interface of the kind the controls declare.
class SampleEvents {
 public:
  virtual ~SampleEvents() = default;
  // The arguments are non-const references so that a handler can hand values back to the raiser.
  virtual void Progress(Variant& position, Variant& total) = 0;
  virtual void Done() = 0;
};

class RecordingSink : public SampleEvents {
 public:
  explicit RecordingSink(std::vector<std::string>& log, std::string label)
      : log_(log), label_(std::move(label)) {}
  void Progress(Variant& position, Variant& total) override {
    // Logged before the hook runs, so the entry shows the values as this sink received them.
    log_.push_back(label_ + ":Progress " + position.toText() + "/" + total.toText());
    if (onProgress) onProgress(position, total);
  }
  void Done() override { log_.push_back(label_ + ":Done"); }

  // Left empty unless a test needs the sink to act during delivery.
  std::function<void(Variant&, Variant&)> onProgress;

 private:
  // Held by reference, so the log must outlive the sink.
  std::vector<std::string>& log_;
  std::string label_;
};

class EventSourceTest : public testing::Test {
 protected:
  // Declared before the sinks, which keep a reference to it.
  std::vector<std::string> log;
  RecordingSink first{log, "first"};
  RecordingSink second{log, "second"};
  EventSource<SampleEvents> source;

  void raiseProgress(Variant& position, Variant& total) {
    source.raise(1, "Progress", &SampleEvents::Progress, position, total);
  }
};

// The generic handler is connected between the two sinks yet runs after both: order of connection
// counts only within each kind.
TEST_F(EventSourceTest, DeliversToSinksThenGenericHandlersInConnectionOrder) {
  source.connect(&first);
  source.connectGeneric([this](int32_t id, std::string_view name, std::span<Variant* const> args) {
    log.push_back("generic:" + std::to_string(id) + " " + std::string(name) + " " +
                  std::to_string(args.size()));
  });
  source.connect(&second);
  Variant position(int32_t(3)), total(int32_t(10));
  raiseProgress(position, total);
  source.raise(2, "Done", &SampleEvents::Done);
  EXPECT_EQ(log, (std::vector<std::string>{"first:Progress 3/10", "second:Progress 3/10",
                                           "generic:1 Progress 2", "first:Done", "second:Done",
                                           "generic:2 Done 0"}));
}

TEST_F(EventSourceTest, HandlersWriteThroughToTheRaisersArguments) {
  first.onProgress = [](Variant& position, Variant&) { position = Variant(int32_t(7)); };
  source.connect(&first);
  source.connectGeneric([](int32_t, std::string_view, std::span<Variant* const> args) {
    EXPECT_EQ(args[0]->toLong(), 7);  // the sink's write is visible to later handlers
    *args[1] = Variant("changed");
  });
  Variant position(int32_t(3)), total(int32_t(10));
  raiseProgress(position, total);
  EXPECT_EQ(position.toLong(), 7);
  EXPECT_EQ(total.toText(), "changed");
}

// The second connect of the same sink adds nothing and the null one is ignored, so one raise gives
// one entry. After the disconnect the log stays at that length.
TEST_F(EventSourceTest, ASinkIsConnectedOnceAndCanBeDisconnected) {
  source.connect(&first);
  source.connect(&first);
  source.connect(nullptr);
  source.raise(2, "Done", &SampleEvents::Done);
  EXPECT_EQ(log, (std::vector<std::string>{"first:Done"}));
  source.disconnect(&first);
  source.raise(2, "Done", &SampleEvents::Done);
  EXPECT_EQ(log.size(), 1u);
}

// The first raise reaches both sinks although second is disconnected midway; the next reaches only
// first, making three entries. By then the hook disconnects a sink that is already gone, which
// must do no harm.
TEST_F(EventSourceTest, ASinkMayDisconnectAnotherWhileTheEventIsDelivered) {
  // The running event still reaches the sinks connected when it was raised.
  first.onProgress = [this](Variant&, Variant&) { source.disconnect(&second); };
  source.connect(&first);
  source.connect(&second);
  Variant position(int32_t(1)), total(int32_t(1));
  raiseProgress(position, total);
  raiseProgress(position, total);
  EXPECT_EQ(log, (std::vector<std::string>{"first:Progress 1/1", "second:Progress 1/1",
                                           "first:Progress 1/1"}));
}

TEST_F(EventSourceTest, NothingConnectedIsFine) {
  Variant position(int32_t(1)), total(int32_t(2));
  raiseProgress(position, total);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(position.toLong(), 1);
}

}  // namespace
}  // namespace corvane
