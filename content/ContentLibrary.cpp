/*
 * Brings the whole program's registrations up in a single call: the six library registrations run
 * first, then the resource root is set, and the sample content's own parts come last. Content is
 * therefore added only after the engine and game code it builds on has registered. Repeated calls
 * do nothing.
 */
#include "content/ContentLibrary.h"

#include "content/ContentParts.h"
#include "drivemodels/DriveModelsLibrary.h"
#include "engine/EngineLibrary.h"
#include "engine/core/Resources.h"
#include "game/GameLibrary.h"
#include "sdk/SdkLibrary.h"
#include "services/ServicesLibrary.h"
#include "util/UtilLibrary.h"

namespace content {

void RegisterContentLibrary() {
  static bool registered = false;
  if (registered) return;
  // Set before the work starts, so a call made from inside one of the registrations below returns
  // at once instead of recursing.
  registered = true;
  engine::RegisterEngineLibrary();
  services::RegisterServicesLibrary();
  kart::RegisterDriveModelsLibrary();
  kart::RegisterUtilLibrary();
  Brix::RegisterSdkLibrary();
  kart::RegisterGameLibrary();
  // The data assets shipped with the sample content.
  engine::Resources::SetRoot(KART_RESOURCES_DIR);
  detail::RegisterGameAudioMixer();
  detail::RegisterSoundContent();
  detail::RegisterPoolContent();
  detail::RegisterCameraRigContent();
  detail::RegisterHudContent();
  detail::RegisterHudWidgetsContent();
  detail::RegisterGameCanvasContent();
  detail::RegisterGarageContent();
  detail::RegisterPrometheusCarContent();
  detail::RegisterKartCarContent();
  detail::RegisterWorldShaders();
  detail::RegisterWorldLayouts();
  detail::RegisterGameScenes();
  detail::RegisterAdTemplates();
  detail::RegisterNoAdContent();
  detail::RegisterStartScenes();
}

}  // namespace content
