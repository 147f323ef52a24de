// Materials, shaders and renderers: property values by name and id, keywords, queues, passes and
// tags; instances that change independently of their source; shader detail levels.

#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Color;
using engine::Material;
using engine::MaterialPtr;
using engine::Shader;
using engine::Vector2;

// Tests write material state through one route and read it back through another: by name or by id,
// through a copy or its source, through a renderer or the shared material. Materials are plain
// locals, except where renderers hold them through shared pointers. The fixture registers its
// shader anew for each test, which works because registering a known name returns the existing
// shader. Shader registrations outlive an engine reset, so the names carry a prefix to keep them
// apart.
class MaterialTest : public kart::testing::EngineTest {
 protected:
  Shader* lit = Shader::Register("MaterialTest/Lit");
};

TEST_F(MaterialTest, PropertiesReadBackByNameAndByIdWithDefaultsWhenMissing) {
  Material m("Road", lit);
  EXPECT_FALSE(m.HasProperty("_Color"));
  // Reading a missing property is not an error: colours give transparent black, floats 0, textures
  // null, and texture scale (1, 1), so an unset texture is not squashed to nothing.
  EXPECT_EQ(m.color(), Color(0, 0, 0, 0));
  EXPECT_EQ(m.GetFloat("_Glossiness"), 0.0f);
  EXPECT_EQ(m.GetTextureScale("_MainTex"), Vector2(1, 1));
  EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);

  m.SetColor("_Color", Color(1, 0.5f, 0.25f, 1));
  m.SetInt("_SrcBlend", 5);
  // Names and ids address the same property, so values written one way are read the other way
  // below.
  m.SetFloat(Shader::PropertyToID("_Cutoff"), 0.3f);
  auto tex = std::make_shared<engine::Texture>("asphalt", 256, 256);
  m.set_mainTexture(tex);
  // Offset and scale can be set for a texture property that has no texture assigned.
  m.SetTextureOffset("_DetailTex", {0.25f, 0.5f});
  m.SetTextureScale("_DetailTex", {2, 2});

  EXPECT_TRUE(m.HasProperty("_Color"));
  EXPECT_TRUE(m.HasProperty(Shader::PropertyToID("_SrcBlend")));
  EXPECT_EQ(m.GetColor(Shader::PropertyToID("_Color")), Color(1, 0.5f, 0.25f, 1));
  EXPECT_EQ(m.GetInt("_SrcBlend"), 5);
  // An integer property can also be read as a float: 5 becomes 5.0.
  EXPECT_EQ(m.GetFloat("_SrcBlend"), 5.0f);
  EXPECT_FLOAT_EQ(m.GetFloat("_Cutoff"), 0.3f);
  EXPECT_EQ(m.GetTexture("_MainTex"), tex);
  EXPECT_EQ(m.GetTextureOffset(Shader::PropertyToID("_DetailTex")), Vector2(0.25f, 0.5f));
  EXPECT_EQ(m.GetTextureScale("_DetailTex"), Vector2(2, 2));
  // Only _DetailTex was shifted, so the main texture keeps its default offset.
  EXPECT_EQ(m.mainTextureOffset(), Vector2(0, 0));
  EXPECT_EQ(Shader::PropertyName(Shader::PropertyToID("_DetailTex")), "_DetailTex");
}

TEST_F(MaterialTest, KeywordsQueuePassesAndTagsOfATransparentSwitch) {
  Material m("Glass", lit);
  EXPECT_EQ(m.renderQueue(), 2000);  // the shader's queue until set
  m.EnableKeyword("_SURFACE_TYPE_TRANSPARENT");
  m.EnableKeyword("_ALPHAPREMULTIPLY_ON");
  // Enabling a keyword twice must not list it twice; the list keeps the order of first enabling.
  m.EnableKeyword("_SURFACE_TYPE_TRANSPARENT");
  m.set_renderQueue(3000);
  m.SetShaderPassEnabled("DepthOnly", false);
  m.SetShaderPassEnabled("SHADOWCASTER", true);
  m.SetOverrideTag("RenderType", "Transparent");

  EXPECT_EQ(m.shaderKeywords(),
            (std::vector<std::string>{"_SURFACE_TYPE_TRANSPARENT", "_ALPHAPREMULTIPLY_ON"}));
  EXPECT_TRUE(m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
  EXPECT_EQ(m.renderQueue(), 3000);
  EXPECT_FALSE(m.GetShaderPassEnabled("depthonly"));  // pass names ignore letter case
  EXPECT_TRUE(m.GetShaderPassEnabled("ShadowCaster"));
  EXPECT_EQ(m.GetTag("RenderType", false), "Transparent");
  // No such tag is found, so the third argument comes back as the default.
  EXPECT_EQ(m.GetTag("Queue", true, "Geometry"), "Geometry");

  m.DisableKeyword("_SURFACE_TYPE_TRANSPARENT");
  m.SetShaderPassEnabled("DepthOnly", true);
  EXPECT_FALSE(m.IsKeywordEnabled("_SURFACE_TYPE_TRANSPARENT"));
  EXPECT_TRUE(m.GetShaderPassEnabled("DepthOnly"));
}

TEST_F(MaterialTest, ACopyIsAnIndependentInstance) {
  Material source("Body", lit);
  source.set_color(Color(1, 0, 0, 1));
  source.EnableKeyword("_EMISSION");
  source.SetTextureOffset("_MainTex", {0.5f, 0});
  // The copy is taken after the source is set up, and from here on only the copy changes; the
  // checks on `source` would fail if the two shared any of this state.
  Material copy(source);
  copy.set_color(Color(0, 1, 0, 1));
  copy.DisableKeyword("_EMISSION");
  copy.SetTextureOffset("_MainTex", {0.75f, 0});

  // A direct copy keeps the plain name, unlike the instances a renderer makes, which gain "
  // (Instance)".
  EXPECT_EQ(copy.name(), "Body");
  EXPECT_EQ(copy.shader(), lit);
  EXPECT_NE(copy.GetInstanceID(), source.GetInstanceID());
  EXPECT_EQ(source.color(), Color(1, 0, 0, 1));
  EXPECT_TRUE(source.IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(source.mainTextureOffset(), Vector2(0.5f, 0));
}

TEST_F(MaterialTest, RendererGivesItselfInstancesOnFirstAccess) {
  auto shared = std::make_shared<Material>("Marker", lit);
  auto selected = std::make_shared<Material>("Marker_Selected", lit);
  auto* first = engine::GameObject::Create("a")->AddComponent<engine::MeshRenderer>();
  auto* second = engine::GameObject::Create("b")->AddComponent<engine::MeshRenderer>();
  first->set_sharedMaterials({shared, selected});
  second->set_sharedMaterial(shared);

  // Reading materials() replaces every slot with an instance of the renderer's own, so code that
  // only wants to look should use the shared getters.
  const std::vector<MaterialPtr> own = first->materials();
  ASSERT_EQ(own.size(), 2u);
  EXPECT_NE(own[0], shared);
  EXPECT_EQ(own[0]->name(), "Marker (Instance)");
  EXPECT_EQ(first->material(), own[0]);  // instanced once, then kept
  own[0]->set_color(Color(0, 0, 1, 1));
  EXPECT_EQ(second->sharedMaterial(), shared);
  // The blue went into the instance. The shared material never had a colour set and still reads as
  // the missing-property default.
  EXPECT_EQ(shared->color(), Color(0, 0, 0, 0));

  // Swapping the shared material drops the instance of that slot.
  first->set_sharedMaterial(selected);
  EXPECT_EQ(first->sharedMaterial(), selected);
  first->set_enabled(false);
  EXPECT_FALSE(first->enabled());
}

TEST_F(MaterialTest, ShadersAreFoundByNameAndResetTheirDetailLevel) {
  EXPECT_EQ(Shader::Find("MaterialTest/Missing"), nullptr);
  Shader* standard = Shader::Register("MaterialTest/Standard", 300);
  // Registering again without a level returns the same shader and keeps the 300 given first, which
  // the reset below restores.
  EXPECT_EQ(Shader::Register("MaterialTest/Standard"), standard);
  EXPECT_EQ(Shader::Find("MaterialTest/Standard"), standard);
  standard->set_maximumLOD(100);
  Shader::set_globalMaximumLOD(200);
  // The shader's own limit and the global one are stored apart: setting the global to 200 leaves
  // the 100 as it was.
  EXPECT_EQ(standard->maximumLOD(), 100);

  kart::testing::ResetEngine();
  EXPECT_EQ(Shader::Find("MaterialTest/Standard"), standard);
  EXPECT_EQ(standard->maximumLOD(), 300);
  EXPECT_EQ(Shader::globalMaximumLOD(), Shader::kUnlimitedLOD);
  // A name maps to one id however often it is asked for, so ids can be cached.
  EXPECT_EQ(Shader::PropertyToID("_Color"), Shader::PropertyToID("_Color"));
  EXPECT_NE(Shader::PropertyToID("_Color"), Shader::PropertyToID("_MainTex"));
}

}  // namespace
