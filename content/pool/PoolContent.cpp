// The pooled effects (a short particle burst each, recycled a moment after it is spawned), their
// live template objects, and the pool template with its prewarm entries.

#include "content/pool/PoolContent.h"

#include <map>
#include <string>

#include "content/ContentParts.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeModules.h"
#include "engine/core/Template.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/pool/PoolObjects.h"
#include "gameplay/pool/RecycleObject.h"

namespace content {
namespace {

using CustomExtension::Generic::PoolObjects;
using CustomExtension::Generic::RecycleObject;

// Entries are keyed by the full template name, "FX/ContactVFX" say. The transparent comparator
// std::less<> lets a string_view be looked up without making a string first.
struct HeldTemplates {
  engine::Ref<engine::GameObject> holder;
  std::map<std::string, engine::Ref<RecycleObject>, std::less<>> objects;
};

// Dropped with the engine's objects on a reset, so the next run builds its own.
HeldTemplates& Held() {
  static HeldTemplates held;
  return held;
}

// An empty holder reference means a new holder, on first use or after a reset. It is deactivated
// before anything is put under it, so a template built there starts out inactive.
engine::GameObject* Holder() {
  HeldTemplates& held = Held();
  if (!held.holder) {
    engine::GameObject* holder = engine::GameObject::Create("PooledTemplates");
    holder->SetActive(false);
    engine::DontDestroyOnLoad(holder);
    held.holder = holder;
  }
  return held.holder.Get();
}

// Gives null when nothing could be instantiated or the root has no RecycleObject. In the second
// case the object is destroyed at once, so no half-made template stays under the holder.
RecycleObject* Build(const engine::Template& source) {
  engine::GameObject* object = engine::Instantiate(source, Holder()->transform());
  if (!object) return nullptr;
  object->set_name(source.rootName());
  auto* recycle = object->GetComponent<RecycleObject>();
  if (!recycle) {
    engine::Debug::LogError("PooledTemplate: '" + source.name() +
                            "' has no RecycleObject on its root");
    engine::DestroyImmediate(object);
  }
  return recycle;
}

// Emission lasts burstSeconds and a particle lives as long again, so the last one is gone after
// twice that time. Contact: 0.5 + 0.5 = 1.0 s, respawn: 1 + 1 = 2 s, just the recycle times passed
// in. Lengthen a burst and its recycle time must grow with it, or the effect is cut short.
void BuildEffect(engine::GameObject& root, float burstSeconds, float recycleSeconds) {
  root.AddComponent<RecycleObject>([&](RecycleObject& recycle) {
    recycle.isAutoRecyle = true;
    recycle.timeAutoRecyle = recycleSeconds;
  });
  root.AddComponent<engine::ParticleSystem>([&](engine::ParticleSystem& particles) {
    particles.set_loop(false);
    particles.set_duration(burstSeconds);
    particles.set_startLifetime(burstSeconds);
  });
}

void BuildPool(engine::GameObject& root) {
  root.AddComponent<PoolObjects>([](PoolObjects& pool) {
    // These lookups run when the pool is built, not when it is registered, so both effects must be
    // registered by then.
    pool.PrepareObjs = {{PooledTemplate(kContactVFXTemplate), kContactVFXPrepared},
                        {PooledTemplate(kRespawnVFXTemplate), kRespawnVFXPrepared}};
  });
}

}  // namespace

RecycleObject* PooledTemplate(std::string_view templateName) {
  HeldTemplates& held = Held();
  auto found = held.objects.find(templateName);
  // An entry whose object is gone falls through here and is built again.
  if (found != held.objects.end() && found->second) return found->second.Get();
  const engine::Template* source = engine::Templates::Find(templateName);
  if (!source) {
    engine::Debug::LogError("PooledTemplate: no template '" + std::string(templateName) + "'");
    return nullptr;
  }
  RecycleObject* built = Build(*source);
  // A failed build is not stored, so the next call tries again and logs again.
  if (built) held.objects.insert_or_assign(std::string(templateName), built);
  return built;
}

void detail::RegisterPoolContent() {
  engine::Templates::Register(kContactVFXTemplate, [](engine::GameObject& root) {
    BuildEffect(root, 0.5f, kContactVFXRecycleTime);
  });
  engine::Templates::Register(kRespawnVFXTemplate, [](engine::GameObject& root) {
    BuildEffect(root, 1.0f, kRespawnVFXRecycleTime);
  });
  engine::Templates::Register(kPoolObjectsTemplate, BuildPool);
  engine::RuntimeModules::AddResetHandler({[](void*) { Held() = HeldTemplates{}; }});
}

}  // namespace content
