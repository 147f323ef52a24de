#pragma once
// Cooperative cancellation for tasks: a source owns a shared flag, tokens read it. Copying a token
// copies a shared pointer; a default token is never cancelled.

#include <atomic>
#include <exception>
#include <memory>
#include <utility>

namespace engine {

// Thrown by a task's wait when its token is cancelled; ends a task quietly (never logged).
class OperationCanceledException : public std::exception {
 public:
  const char* what() const noexcept override;
};

class CancellationToken {
 public:
  CancellationToken() = default;

  bool IsCancellationRequested() const { return state_ && state_->load(std::memory_order_acquire); }
  bool CanBeCanceled() const { return static_cast<bool>(state_); }
  void ThrowIfCancellationRequested() const;

 private:
  friend class CancellationTokenSource;
  explicit CancellationToken(std::shared_ptr<const std::atomic<bool>> state)
      : state_(std::move(state)) {}

  std::shared_ptr<const std::atomic<bool>> state_;
};

class CancellationTokenSource {
 public:
  CancellationTokenSource() : state_(std::make_shared<std::atomic<bool>>(false)) {}

  CancellationToken Token() const { return CancellationToken(state_); }
  void Cancel() { state_->store(true, std::memory_order_release); }
  bool IsCancellationRequested() const { return state_->load(std::memory_order_acquire); }

 private:
  std::shared_ptr<std::atomic<bool>> state_;
};

}  // namespace engine
