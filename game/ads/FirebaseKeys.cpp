/*
 * Generates one accessor per entry of KART_FIREBASE_KEYS, each handing its own name to Read.
 */
#include "game/ads/FirebaseKeys.h"

#include <string>

#include "sdk/FireBaseBridge.h"

RemoteKeyValue FirebaseKeys::Read(std::string_view key) {
  std::string name(key);
  Brix::ZebConfigValue value = Brix::FireBaseBridge::GetValueRemote(name);
  // The name is moved only now, after the lookup has used it.
  return RemoteKeyValue(std::move(name), std::move(value));
}

#define KART_FIREBASE_KEY_DEFINITION(name) \
  RemoteKeyValue FirebaseKeys::name() { return Read(#name); }
KART_FIREBASE_KEYS(KART_FIREBASE_KEY_DEFINITION)
#undef KART_FIREBASE_KEY_DEFINITION
