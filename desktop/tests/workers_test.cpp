/*
 * Checks the threads that compute results and redraw figures, and the channel that carries their
 * messages back. A test hands a request with a sender and a repaint hook to a detached thread; the
 * worker posts its message, then calls the hook, which fulfils a promise the test waits on. Only
 * after that wait is the channel read, so the tests rely on the message being posted before the
 * repaint is asked for. Thread helpers are also checked for their stack size and for joining.
 */
#include "compute/workers.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <future>

#include "compute/crash_report.h"
#include "lib/model_instance.h"
#include "support/defect.h"

namespace orvane {
namespace {

// The sender is declared outside the block so that it outlives the channel. Both senders feed one
// queue, and once the channel is gone send reports false instead of failing harder.
TEST(ResultChannel, DeliversInOrderAndDropsAfterTheReceiverIsGone) {
  std::optional<ResultChannel<int>::Sender> sender;
  {
    ResultChannel<int> channel;
    sender = channel.sender();
    EXPECT_FALSE(channel.try_receive());
    EXPECT_TRUE(sender->send(1));
    EXPECT_TRUE(channel.sender().send(2));
    EXPECT_EQ(channel.try_receive(), 1);
    EXPECT_EQ(channel.try_receive(), 2);
    EXPECT_FALSE(channel.try_receive());
  }
  EXPECT_FALSE(sender->send(3));
}

// Measures the calling thread, so it has to run inside the worker's own body.
std::size_t current_stack_size() {
  pthread_attr_t attr;
  std::size_t size = 0;
  pthread_getattr_np(pthread_self(), &attr);
  pthread_attr_getstacksize(&attr, &size);
  pthread_attr_destroy(&attr);
  return size;
}

TEST(Workers, SpawnsDetachedThreadsWith64MiBStacks) {
  // Promises are shared with the worker, which may still be inside set_value when we wake.
  auto stack = std::make_shared<std::promise<std::size_t>>();
  std::future<std::size_t> size_seen = stack->get_future();
  ASSERT_TRUE(spawn_detached([stack] { stack->set_value(current_stack_size()); }));
  EXPECT_GE(size_seen.get(), kWorkerStackBytes);
}

TEST(ScopedThreads, RunWith64MiBStacksAndAreJoinedAtTheEndOfTheirScope) {
  std::size_t sizes[2] = {};
  std::atomic<int> runs = 0;
  {
    // The size is written before runs is raised, and both are read after the block, when the joins
    // have made the plain array's values visible to this thread.
    ScopedThread first = ScopedThread::run_aside([&] { sizes[0] = current_stack_size(), ++runs; });
    ScopedThread second;
    ASSERT_TRUE(second.start([&] { sizes[1] = current_stack_size(), ++runs; }));
    ScopedThread moved = std::move(second);
    second.join();  // nothing left to join: the moved-to thread owns it
  }
  EXPECT_EQ(runs, 2) << "each body ran once, and both finished before the scope ended";
  EXPECT_GE(sizes[0], kWorkerStackBytes);
  EXPECT_GE(sizes[1], kWorkerStackBytes);
}

// Used as a descriptor's model getter: it never returns a model, so the defect is raised inside
// the worker that asks for it.
const ov::Model& broken_model() { ov::internal_defect("the model breaks"); }

// Runs one worker on its own thread and returns what it posted.
ComputeMessage run_worker(const ModelDescriptor& descriptor, CapabilityInputs inputs, std::uint64_t generation,
                          bool dark, int& repaints) {
  // The hook raises repaints before it fulfils the promise, so the caller may read the plain int
  // after the wait. The promise can be fulfilled once; a worker that never asked for a repaint
  // would leave the wait hanging.
  ComputeChannel channel;
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  ComputeRequest request{channel.sender(), std::move(inputs), &descriptor,
                         [done, &repaints] { ++repaints, done->set_value(); }, generation, FigureLook{dark}};
  spawn_detached([r = std::move(request)]() mutable { compute_worker(std::move(r)); });
  finished.wait();
  std::optional<ComputeMessage> message = channel.try_receive();
  EXPECT_TRUE(message);
  EXPECT_FALSE(channel.try_receive());
  // EXPECT lets the function go on without a message, so an empty one is returned and the caller's
  // own checks fail in turn.
  return message ? std::move(*message) : ComputeMessage{};
}

TEST(Workers, ComputeWorkerPostsOneResultAndAsksForARepaint) {
  CapabilityInputs inputs;
  inputs.key = "annuity_rate";
  int repaints = 0;
  ComputeMessage message = run_worker(model_descriptors()[0], inputs, 7, true, repaints);
  EXPECT_EQ(repaints, 1);
  const ComputedResult* result = std::get_if<ComputedResult>(&message);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->generation, 7u);
  EXPECT_TRUE(result->look.dark);
  EXPECT_EQ(result->outcome.outcome, "NEEDS_INPUT");
  EXPECT_TRUE(result->figures.empty());
}

TEST(Workers, ADefectBecomesAStoppedComputation) {
  // The index text is borrowed from a real descriptor, so the getter is what breaks.
  ModelDescriptor broken{"economics_finance", &broken_model, model_descriptors()[0].index_text};
  CrashReporter previous = set_crash_reporter(&silent_crash_reporter);
  int repaints = 0;
  ComputeMessage message = run_worker(broken, CapabilityInputs{}, 3, false, repaints);
  // Restored before the ASSERT below, which would leave the test early and keep the silent
  // reporter for later tests.
  set_crash_reporter(previous);
  const ComputedResult* result = std::get_if<ComputedResult>(&message);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->outcome.outcome, "INTERNAL_ERROR");
  EXPECT_EQ(result->outcome.message, "This computation stopped unexpectedly. Try other inputs.");
  EXPECT_TRUE(result->outcome.request_json.empty());
  EXPECT_FALSE(result->outcome.solved);
  EXPECT_EQ(result->generation, 3u);
}

// Runs one redraw worker to its end and returns what it posted.
std::optional<FiguresOnly> redrawn(std::vector<RenderedFigure> figures, std::string request_text, FigureLook look) {
  // Returns nothing when no message came or it is of another kind, so callers assert on the result
  // before using it.
  ComputeChannel channel;
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  FigureRedraw redraw{channel.sender(), std::move(figures), std::move(request_text), &ef::get_model,
                      [done] { done->set_value(); }, 9, look};
  spawn_detached([redraw = std::move(redraw)]() mutable { figure_redraw_worker(std::move(redraw)); });
  finished.wait();
  std::optional<ComputeMessage> message = channel.try_receive();
  if (!message || !std::holds_alternative<FiguresOnly>(*message)) return std::nullopt;
  return std::get<FiguresOnly>(std::move(*message));
}

TEST(Workers, RedrawDrawsTheKeptSvgInTheNewTheme) {
  const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4" fill="#85828f"/></svg>)";
  const FigureLook look{true, 2.0f, 520};
  // With an empty request text there is nothing to plan from, so the kept SVG is drawn again. The
  // broken "<svg" keeps its place in the list without an image and does not stop its neighbour.
  const auto only = redrawn({{"a", "A", "", svg, nullptr}, {"b", "B", "", "<svg", nullptr}}, "", look);
  ASSERT_TRUE(only);
  EXPECT_EQ(only->generation, 9u);
  EXPECT_EQ(only->look, look);
  ASSERT_EQ(only->figures.size(), 2u);
  ASSERT_TRUE(only->figures[0].image);
  EXPECT_EQ(only->figures[0].image->width, 8u);  // scale 2
  EXPECT_FLOAT_EQ(only->figures[0].image->scale, 2.0f);
  EXPECT_EQ(only->figures[0].image->pixels[0], 0xb4);  // the dark grey
  // The new theme changes the pixels, while the stored SVG keeps its own colours for the next
  // redraw.
  EXPECT_EQ(only->figures[0].svg, svg);
  EXPECT_FALSE(only->figures[1].image);
}

// Figures asked for on a narrower canvas are planned again from their request on it.
TEST(Workers, RedrawPlansAgainOnAnotherCanvas) {
  const std::string request = R"({"key":"loan_payment","inputs":{"principal":200000,"annual_rate":0.06,"years":30}})";
  // The old "<svg/>" has no viewBox, so finding one 360 wide below shows that the figures were
  // made anew.
  const auto only = redrawn({{"a", "A", "", "<svg/>", nullptr}}, request, {false, 0.9f, 360});
  ASSERT_TRUE(only);
  ASSERT_FALSE(only->figures.empty());
  for (const RenderedFigure& figure : only->figures) {
    EXPECT_NE(figure.svg.find(R"(viewBox="0 0 360 340")"), std::string::npos) << figure.slug;
    EXPECT_EQ(figure.canvas_width, 360);
    ASSERT_TRUE(figure.image);
    EXPECT_EQ(figure.image->width, 324u);  // 360 x 0.9
  }
}

}  // namespace
}  // namespace orvane
