/*
 * Forwards lifetime and lookup calls to the Runtime that Get() returns, so the header's templates
 * build on these functions without including Runtime.h.
 */
#include "engine/core/Lifetime.h"

#include "engine/core/Runtime.h"

namespace engine {

void Destroy(Object* object, float delay) { Runtime::Get().Destroy(object, delay); }
void DestroyImmediate(Object* object) { Runtime::Get().DestroyImmediate(object); }
void DontDestroyOnLoad(Object* object) { Runtime::Get().DontDestroyOnLoad(object); }

void ForEachLoadedObject(const std::function<bool(GameObject*)>& visit, bool includeInactive) {
  Runtime::Get().ForEachObject(visit, includeInactive);
}

}  // namespace engine
