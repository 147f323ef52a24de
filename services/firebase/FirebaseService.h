#pragma once
// The process's remote-configuration and analytics client: a default in-process backend until
// tests or the app install one of their own. Install before the SDK's bridge comes up; the bridge
// keeps the client it found.

#include <memory>

#include "services/firebase/FirebaseClient.h"

namespace services::firebase {

class FirebaseService {
 public:
  static std::shared_ptr<FirebaseClient> Client();
  // Null goes back to a fresh default backend on the next Client().
  static void Install(std::shared_ptr<FirebaseClient> client);
};

}  // namespace services::firebase
