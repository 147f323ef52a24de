/*
 * Turns a set cancellation flag into an exception with a fixed message; an unset flag does
 * nothing.
 */
#include "engine/core/CancellationToken.h"

namespace engine {

const char* OperationCanceledException::what() const noexcept {
  return "The operation was canceled.";
}

void CancellationToken::ThrowIfCancellationRequested() const {
  if (IsCancellationRequested()) throw OperationCanceledException();
}

}  // namespace engine
