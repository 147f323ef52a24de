#include "engine/core/Lifetime.h"

namespace engine {

void Destroy(Object* object, float delay) { Runtime::Get().Destroy(object, delay); }
void DestroyImmediate(Object* object) { Runtime::Get().DestroyImmediate(object); }
void DontDestroyOnLoad(Object* object) { Runtime::Get().DontDestroyOnLoad(object); }

}  // namespace engine
