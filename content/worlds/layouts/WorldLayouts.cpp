// The sample world layouts. Both are built by one builder from a course description: ground
// slabs (static box colliders), flags in course order along +z (a trigger, red and green display
// objects, a particle effect and the arrow marker a car put on the flag faces), death boxes
// (trigger volumes) and way-direction markers between the flags (a trigger across the track
// facing the way the course runs), under a root that carries the world's flag list and its
// WorldManager. The ground is on the ground layer, which the cars' ground probes look for.
// Meadow is a straight run loaded as a scene; Canyon winds between walls, with a gap to jump
// from a ramp, and is loaded as an object template. Death boxes lie just below the ground
// wherever the car can leave it (beside and beyond the slabs, in and under a gap), so a fall is
// caught within a fraction of a second; the kill plane far below is the last resort.

#include "content/worlds/layouts/WorldLayouts.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/ContentParts.h"
#include "content/physics/GroundLayer.h"
#include "content/worlds/layouts/ObstacleWorld.h"
#include "content/worlds/missions/WorldMissions.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "gameplay/vehicles/MapWayDirection.h"
#include "gameplay/world/CheckPoint.h"
#include "gameplay/world/CheckPointManager.h"
#include "gameplay/world/GateToWorld.h"
#include "gameplay/world/RespawnBox.h"
#include "gameplay/world/WorldManager.h"

namespace content {
namespace {

using engine::CreateChild;
using engine::GameObject;
using engine::Vector3;

struct Volume {
  Vector3 center;
  Vector3 size;
};

struct NamedVolume {
  const char* name;
  Volume volume;
  // Tilt about the x axis in degrees; negative raises the +z end.
  float pitch = 0.0f;
};

// One death box may hold several trigger volumes.
struct DeathBox {
  const char* name;
  std::vector<Volume> volumes;
};

struct Course {
  // Width of the drivable track, which the way markers span.
  float trackWidth;
  std::vector<Vector3> flags;
  std::vector<NamedVolume> ground;
  std::vector<DeathBox> deathBoxes;
};

// The flag trigger spans the track and stands above it; the arrow marker sits just ahead of
// the flag, facing along the course.
constexpr Vector3 kFlagTriggerCenter{0, 2, 0};
constexpr Vector3 kFlagTriggerSize{16, 4, 1};
constexpr Vector3 kArrowOffset{0, 0.5f, 3};
constexpr float kDisplayHalfWidth = 7.5f;
// A way marker is a thin wall across the track, as high as a flag's trigger.
constexpr float kMarkerHeight = 4.0f;
constexpr float kMarkerDepth = 1.0f;
// Below everything: whatever falls off the course and past its death boxes dies here.
constexpr Volume kKillPlane{{0, -20, 100}, {400, 2, 600}};
// Death boxes that catch falls start this far below the ground's top (the slabs are 1 m thick)
// and reach down to kFallBottom.
constexpr float kFallTop = -1.3f;
constexpr float kFallBottom = -8.0f;
constexpr float kRampThickness = 0.6f;

// A fall-catching volume spanning x and z between the given bounds, below the ground.
Volume FallVolume(float xMin, float xMax, float zMin, float zMax) {
  return {{(xMin + xMax) / 2, (kFallTop + kFallBottom) / 2, (zMin + zMax) / 2},
          {xMax - xMin, kFallTop - kFallBottom, zMax - zMin}};
}

// A ramp slab whose top rises from the ground at zStart to `height` at zEnd, centred on x.
NamedVolume Ramp(const char* name, float x, float width, float zStart, float zEnd, float height) {
  const float run = zEnd - zStart;
  const float angle = std::atan2(height, run);
  const float length = std::sqrt(run * run + height * height);
  // The top's middle, moved half a thickness along the top's normal (up and back).
  const Vector3 center{x, height / 2 - kRampThickness / 2 * std::cos(angle),
                       (zStart + zEnd) / 2 + kRampThickness / 2 * std::sin(angle)};
  return {name, {center, {width, kRampThickness, length}}, -angle * 57.2957795f};
}

void AddBox(GameObject& go, const Vector3& size, bool trigger, const Vector3& center = {}) {
  go.AddComponent<engine::BoxCollider>([&](engine::BoxCollider& c) {
    c.set_center(center);
    c.set_size(size);
    c.set_isTrigger(trigger);
  });
}

// Flag i faces the next flag; the last one faces on along the last stretch.
engine::Quaternion FlagFacing(const std::vector<Vector3>& flags, size_t i) {
  const size_t from = i + 1 < flags.size() ? i : i - 1;
  Vector3 along = flags[from + 1] - flags[from];
  along.y = 0;
  return engine::Quaternion::LookRotation(along);
}

Gameplay::Elements::CheckPoint* AddFlag(GameObject& parent, const std::vector<Vector3>& flags,
                                        size_t i) {
  GameObject* flag = CreateChild(parent, "CheckPoint_" + std::to_string(i), flags[i]);
  flag->transform()->set_localRotation(FlagFacing(flags, i));
  AddBox(*flag, kFlagTriggerSize, true, kFlagTriggerCenter);
  GameObject* red = CreateChild(*flag, "Flag_Red", {-kDisplayHalfWidth, 0, 0});
  GameObject* green = CreateChild(*flag, "Flag_Green", {kDisplayHalfWidth, 0, 0});
  auto* effect = CreateChild(*flag, "Effect", kFlagTriggerCenter)
                     ->AddComponent<engine::ParticleSystem>([](engine::ParticleSystem& p) {
                       p.set_playOnAwake(false);
                       p.set_loop(false);
                       p.set_duration(1.0f);
                       p.set_startLifetime(1.0f);
                     });
  GameObject* arrow = CreateChild(*flag, "ArrowDirection", kArrowOffset);
  return flag->AddComponent<Gameplay::Elements::CheckPoint>([&](Gameplay::Elements::CheckPoint& c) {
    c.roundId = static_cast<int32_t>(i);
    c.redFlag = red;
    c.greenFlag = green;
    c.checkPointEffect = effect;
    c._tfArrowDirection = arrow->transform();
  });
}

void AddGround(GameObject& root, const Course& course) {
  GameObject* ground = CreateChild(root, "Ground");
  for (const NamedVolume& slab : course.ground) {
    GameObject* go = CreateChild(*ground, slab.name, slab.volume.center);
    if (slab.pitch != 0.0f)
      go->transform()->set_localRotation(engine::Quaternion::Euler(slab.pitch, 0, 0));
    go->set_layer(kGroundLayer);
    AddBox(*go, slab.volume.size, false);
  }
}

void AddDeathBoxes(GameObject& root, const Course& course) {
  GameObject* container = CreateChild(root, "DeathBoxes");
  GameObject* killPlane = CreateChild(*container, "RespawnBox_KillPlane", kKillPlane.center);
  AddBox(*killPlane, kKillPlane.size, true);
  killPlane->AddComponent<Gameplay::InGameHelper::RespawnBox>();
  for (const DeathBox& box : course.deathBoxes) {
    GameObject* go = CreateChild(*container, box.name);
    for (const Volume& v : box.volumes) AddBox(*go, v.size, true, v.center);
    go->AddComponent<Gameplay::InGameHelper::RespawnBox>();
  }
}

// Way markers halfway between consecutive flags, facing the next flag: a trigger across the
// track and a mesh that shows (in debug mode only) which marker the car reached last.
void AddWayDirections(GameObject& root, const Course& course) {
  GameObject* container = CreateChild(root, "WayDirections");
  const auto normal = std::make_shared<engine::Material>("MapWayDirection_Normal", nullptr);
  const auto selected = std::make_shared<engine::Material>("MapWayDirection_Selected", nullptr);
  const Vector3 size{course.trackWidth, kMarkerHeight, kMarkerDepth};
  for (size_t i = 0; i + 1 < course.flags.size(); ++i) {
    const Vector3 middle = (course.flags[i] + course.flags[i + 1]) * 0.5f;
    GameObject* marker = CreateChild(*container, "MapWayDirection_" + std::to_string(i), middle);
    marker->transform()->set_localRotation(FlagFacing(course.flags, i));
    AddBox(*marker, size, true, {0, kMarkerHeight / 2, 0});
    marker->AddComponent<engine::MeshRenderer>(
        [&](engine::MeshRenderer& r) { r.set_sharedMaterial(normal); });
    marker->AddComponent<MapWayDirection>([&](MapWayDirection& m) {
      m._bDebugMode = false;
      m._matNormal = normal;
      m._matSelected = selected;
    });
  }
}

void BuildWorld(GameObject& root, const Course& course, const std::vector<MissionEntry>& missions) {
  AddGround(root, course);
  GameObject* flagParent = CreateChild(root, "CheckPoints");
  std::vector<engine::Ref<Gameplay::Elements::CheckPoint>> flags;
  for (size_t i = 0; i < course.flags.size(); ++i)
    flags.push_back(AddFlag(*flagParent, course.flags, i));
  AddDeathBoxes(root, course);
  AddWayDirections(root, course);
  auto* flagList = root.AddComponent<World::Component::CheckPointManager>(
      [&](World::Component::CheckPointManager& m) { m.ListCheckPoint = flags; });
  root.AddComponent<Gameplay::Elements::Gate::WorldManager>(
      [&](Gameplay::Elements::Gate::WorldManager& m) {
        m.checkPointManager = flagList;
        m.arrMissionBase = AddWorldMissions(root, missions);
      });
}

// A straight run of five flags 40 m apart over one long slab (x -15..15, z -20..180), a pond
// beside the track and a spike strip on the right half of the track between the third and
// fourth flag (x 2..7: a car on the centre line passes it, one keeping right does not); falls
// off the slab's sides and ends land in the edge boxes around it (they leave out the pond,
// which reaches as deep).
const Course& MeadowCourse() {
  static const Course course{
      30,
      {{0, 0, 0}, {0, 0, 40}, {0, 0, 80}, {0, 0, 120}, {0, 0, 160}},
      {{"Ground_Track", {{0, -0.5f, 80}, {30, 1, 200}}}},
      {
          {"RespawnBox_Pond", {{{23.5f, -4, 100}, {17, 8, 30}}}},
          {"RespawnBox_Spikes", {{{4.5f, 0.5f, 100}, {5, 1, 3}}}},
          {"RespawnBox_Edges",
           {FallVolume(-65, -15, -120, 280), FallVolume(15, 65, -120, 85),
            FallVolume(15, 65, 115, 280), FallVolume(32, 65, 85, 115),
            FallVolume(-15, 15, -120, -20), FallVolume(-15, 15, 180, 280)}},
      },
  };
  return course;
}

// Six flags winding between canyon walls; a ramp on the racing line before the gap between the
// third and fourth flag (z 90..96) lifts the car over it. The gap's death box fills the gap
// below the ground and reaches under both slabs, so a car that drops in at speed is caught
// before it can pass under the far slab; the edge boxes lie beyond both ends.
const Course& CanyonCourse() {
  static const Course course{
      40,
      {{0, 0, 0}, {6, 0, 35}, {-4, 0, 70}, {6, 0, 115}, {0, 0, 150}, {-2, 0, 190}},
      {
          {"Ground_Start", {{0, -0.5f, 40}, {40, 1, 100}}},
          {"Ground_Finish", {{0, -0.5f, 150.5f}, {40, 1, 109}}},
          Ramp("Ramp_Gap", 1, 20, 82, 90, 2.0f),
          {"Wall_Left", {{-21, 5, 100}, {2, 12, 220}}},
          {"Wall_Right", {{21, 5, 100}, {2, 12, 220}}},
      },
      {
          {"RespawnBox_Gap", {FallVolume(-20, 20, 85, 121)}},
          // Two spike strips on the last stretches.
          {"RespawnBox_Spikes", {{{-10, 0.5f, 130}, {8, 1, 3}}, {{10, 0.5f, 170}, {8, 1, 3}}}},
          {"RespawnBox_Edges", {FallVolume(-22, 22, -60, -10), FallVolume(-22, 22, 205, 255)}},
      },
  };
  return course;
}

// The obstacle world: a straight run of five flags 40 m apart on a wide slab, its obstacles
// placed by AddWorldObstacles; edge boxes all round.
const Course& ObstacleCourse() {
  static const Course course{
      30,
      {{0, 0, 0}, {0, 0, 40}, {0, 0, 80}, {0, 0, 120}, {0, 0, 160}},
      {{"Ground_Track", {{0, -0.5f, 80}, {40, 1, 200}}}},
      {
          {"RespawnBox_Edges",
           {FallVolume(-70, -20, -120, 280), FallVolume(20, 70, -120, 280),
            FallVolume(-20, 20, -120, -20), FallVolume(-20, 20, 180, 280)}},
      },
  };
  return course;
}

// ---- the gate hub

// A flat square: the start flag, a second flag 20 m on, and the gates 20 m further in a row
// across the slab, 14 m apart, their fronts facing the start.
const Course& HubCourse() {
  static const Course course{
      50,
      {{0, 0, 0}, {0, 0, 20}},
      {{"Ground_Hub", {{0, -0.5f, 20}, {50, 1, 80}}}},
      {
          {"RespawnBox_Edges",
           {FallVolume(-75, -25, -70, 110), FallVolume(25, 75, -70, 110),
            FallVolume(-25, 25, -70, -20), FallVolume(-25, 25, 60, 110)}},
      },
  };
  return course;
}

constexpr float kHubGateRowZ = 40.0f;
constexpr float kHubGateSpacing = 14.0f;
constexpr Vector3 kGateSize{8, 5, 1};

// A solid gate to `worldId`: its collider, its looks (each with its own material) and its
// labels (a text each), all shown or hidden by the gate itself.
void AddGate(GameObject& parent, int worldId, const Vector3& at) {
  GameObject* go = CreateChild(parent, "Gate_World_" + std::to_string(worldId), at);
  AddBox(*go, kGateSize, false, {0, kGateSize.y / 2, 0});
  std::vector<engine::Ref<GameObject>> looks;
  std::vector<engine::Ref<GameObject>> labels;
  for (int i = 0; i < kHubGateLooks; ++i) {
    GameObject* look = CreateChild(*go, "Look_" + std::to_string(i), {0, kGateSize.y / 2, 0});
    const auto material =
        std::make_shared<engine::Material>("Gate_Look_" + std::to_string(i), nullptr);
    look->AddComponent<engine::MeshRenderer>(
        [&](engine::MeshRenderer& r) { r.set_sharedMaterial(material); });
    looks.push_back(look);
    GameObject* label = CreateChild(*go, "Label_" + std::to_string(i), {0, kGateSize.y + 0.5f, 0});
    label->AddComponent<engine::Text>([](engine::Text& t) { t.raycastTarget = false; });
    labels.push_back(label);
  }
  go->AddComponent<Gameplay::Elements::Gate::GateToWorld>(
      [&](Gameplay::Elements::Gate::GateToWorld& gate) {
        gate.worldId = worldId;
        gate.gateVfxList = looks;
        gate.worldNameTxtList = labels;
      });
}

void BuildHub(GameObject& root) {
  BuildWorld(root, HubCourse(), MeadowMissions());
  GameObject* gates = CreateChild(root, "Gates");
  const int count = static_cast<int>(std::size(kHubGateWorlds));
  for (int i = 0; i < count; ++i) {
    const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * kHubGateSpacing;
    AddGate(*gates, kHubGateWorlds[i], {x, 0, kHubGateRowZ});
  }
}

}  // namespace

void detail::RegisterWorldLayouts() {
  engine::Templates::Register(kWorldHubTemplate, [](GameObject& root) { BuildHub(root); });
  engine::SceneManager::Register(kWorldMeadowScene, kWorldMeadowSceneIndex, [] {
    BuildWorld(*GameObject::Create(kWorldMeadowScene), MeadowCourse(), MeadowMissions());
  });
  engine::Templates::Register(kWorldCanyonTemplate, [](GameObject& root) {
    BuildWorld(root, CanyonCourse(), CanyonMissions());
  });
  RegisterObstacleTemplates();
  engine::Templates::Register(kWorldObstaclesTemplate, [](GameObject& root) {
    BuildWorld(root, ObstacleCourse(), MeadowMissions());
    AddWorldObstacles(root);
  });
}

}  // namespace content
