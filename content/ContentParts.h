#pragma once
// The content library's parts, each registering its templates, scenes, shaders or reset
// handlers. Called once each by RegisterContentLibrary, in this order.

namespace content::detail {

void RegisterGameAudioMixer();
void RegisterSoundContent();
void RegisterPoolContent();
void RegisterCameraRigContent();
void RegisterHudContent();
void RegisterHudWidgetsContent();
void RegisterGameCanvasContent();
void RegisterGarageContent();
void RegisterPrometheusCarContent();
// The kart car template.
void RegisterKartCarContent();
void RegisterWorldShaders();
void RegisterWorldLayouts();
void RegisterGameScenes();
void RegisterAdTemplates();
void RegisterNoAdContent();
void RegisterStartScenes();

}  // namespace content::detail
