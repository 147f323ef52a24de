/*
 * The isAvailabe flag guards the way back to the pool: OnSpawn sets it and Recycle clears it
 * before calling DestroyObject, so a repeated Recycle still invokes OnRecylable but queues
 * nothing.
 */
#include "gameplay/pool/RecycleObject.h"

#include "engine/core/Lifetime.h"
#include "gameplay/pool/PoolObjects.h"

namespace CustomExtension::Generic {

void RecycleObject::Start() { isAvailabe = true; }

void RecycleObject::OnSpawn() {
  isAvailabe = true;
  if (isAutoRecyle) StartRoutine(IEAutoRecyle());
}

void RecycleObject::Recycle() {
  if (OnRecylable) OnRecylable();
  if (IsNotSpawnObj) {
    engine::Destroy(gameObject());
    return;
  }
  if (isAvailabe) {
    isAvailabe = false;
    PoolObjects::Instant()->DestroyObject(this);
  }
}

engine::Routine RecycleObject::IEAutoRecyle() {
  co_await engine::WaitForSeconds(timeAutoRecyle);
  Recycle();
}

}  // namespace CustomExtension::Generic
