#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace eng {

class Behaviour;

// Identifies a started routine; reads as finished once the routine has ended or been stopped.
struct RoutineId {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool operator==(const RoutineId&) const = default;
};

namespace detail {

// What a suspended routine is waiting for. The scheduler reads it to decide when to resume.
enum class WaitKind : uint8_t {
  None,
  Seconds,
  RealSeconds,
  Frame,
  EndOfFrame,
  FixedStep,
  Until,
  Routine
};

struct Wait {
  WaitKind kind = WaitKind::None;
  double until = 0;    // Seconds / RealSeconds: resume when the clock reaches this
  uint64_t frame = 0;  // the frame in which the wait began (Frame, Until) or ends (EndOfFrame)
  bool (*test)(void*) = nullptr;  // Until: the condition, called with `context`
  void* context = nullptr;
  RoutineId routine;  // Routine: the routine waited on
};

// Routine frames come from a pool of fixed-size blocks, so routines started every frame do not
// touch the heap once the pool has warmed up.
void* allocateFrame(std::size_t size);
void releaseFrame(void* block, std::size_t size);

}  // namespace detail

// A timed routine: a C++20 coroutine owned by a behaviour and resumed by the engine's scheduler.
// Write it as a member function returning Routine that uses co_await on the waits below, and
// start it with Behaviour::start(). Its first step runs at once inside start().
class Routine {
 public:
  struct promise_type {
    detail::Wait wait;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() { std::terminate(); }
    static void* operator new(std::size_t size) { return detail::allocateFrame(size); }
    static void operator delete(void* block, std::size_t size) {
      detail::releaseFrame(block, size);
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine over to the scheduler.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

namespace detail {

// Common part of every wait: records the wait in the suspended routine's promise.
struct WaitAwaitable {
  Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;  // stamps the frame and stores the wait
  void await_resume() const noexcept {}
};

template <class F>
struct UntilAwaitable {
  F condition;
  bool await_ready() { return condition(); }
  void await_suspend(Routine::Handle h) noexcept {
    WaitAwaitable inner;
    inner.wait.kind = WaitKind::Until;
    inner.wait.test = [](void* c) { return (*static_cast<F*>(c))(); };
    inner.wait.context = &condition;  // lives in the coroutine frame while suspended
    inner.await_suspend(h);
  }
  void await_resume() const noexcept {}
};

}  // namespace detail

// Waits for this many seconds of scaled game time (frozen while the time scale is 0).
detail::WaitAwaitable waitSeconds(double seconds);
// Waits for this many seconds of the unscaled clock.
detail::WaitAwaitable waitRealSeconds(double seconds);
// Resumes in the next frame, after the per-frame steps.
detail::WaitAwaitable nextFrame();
// Resumes at the end of the current frame, after drawing.
detail::WaitAwaitable endOfFrame();
// Resumes after the next fixed physics step.
detail::WaitAwaitable nextFixedStep();
// Resumes once the routine is finished (for a routine started from another routine).
detail::WaitAwaitable waitFor(RoutineId routine);
// Resumes on the first frame in which the condition holds (checked once a frame).
template <class F>
detail::UntilAwaitable<F> waitUntil(F condition) {
  return {std::move(condition)};
}

}  // namespace eng
