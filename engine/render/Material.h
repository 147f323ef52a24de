#pragma once
// Material: a shader with its property values as the headless renderer keeps them: colours,
// floats (ints are kept as floats, as the usual renderer does), textures with their offsets and
// scales, keywords, render queue, shader-pass switches and override tags. Shared through
// std::shared_ptr; copying one makes an independent instance (what a renderer does on first
// access to its own material).
//
// A property "exists" (HasProperty) once a value of any kind was given to it, by authoring or by
// code; reading one that does not exist gives the kind's default (clear colour, 0, no texture,
// offset (0, 0), scale (1, 1)).

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

class Shader;

class Material final : public Object {
 public:
  // Renders in its shader's queue.
  static constexpr int kQueueFromShader = -1;

  explicit Material(Shader* shader);
  Material(std::string name, Shader* shader);
  // An instance with every value of `source`, under the same name.
  Material(const Material& source);
  Material& operator=(const Material&) = delete;
  // Takes every value of `source`, keeping this material's name and shader.
  void CopyPropertiesFromMaterial(const Material& source);

  const std::string& name() const override { return name_; }
  void set_name(std::string name) override { name_ = std::move(name); }
  Shader* shader() const { return shader_; }
  void set_shader(Shader* shader) { shader_ = shader; }

  // "_Color" and "_MainTex", the main colour and texture.
  Color color() const { return GetColor(ColorId()); }
  void set_color(const Color& value) { SetColor(ColorId(), value); }
  TexturePtr mainTexture() const { return GetTexture(MainTexId()); }
  void set_mainTexture(TexturePtr texture) { SetTexture(MainTexId(), std::move(texture)); }
  Vector2 mainTextureOffset() const { return GetTextureOffset(MainTexId()); }
  void set_mainTextureOffset(const Vector2& offset) { SetTextureOffset(MainTexId(), offset); }
  Vector2 mainTextureScale() const { return GetTextureScale(MainTexId()); }
  void set_mainTextureScale(const Vector2& scale) { SetTextureScale(MainTexId(), scale); }

  bool HasProperty(std::string_view name) const;
  bool HasProperty(int id) const;

  void SetColor(std::string_view name, const Color& value);
  void SetColor(int id, const Color& value);
  Color GetColor(std::string_view name) const;
  Color GetColor(int id) const;

  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) const;
  float GetFloat(int id) const;
  void SetInt(std::string_view name, int value);
  void SetInt(int id, int value);
  // The float value truncated toward zero.
  int GetInt(std::string_view name) const;
  int GetInt(int id) const;

  void SetTexture(std::string_view name, TexturePtr texture);
  void SetTexture(int id, TexturePtr texture);
  TexturePtr GetTexture(std::string_view name) const;
  TexturePtr GetTexture(int id) const;
  void SetTextureOffset(std::string_view name, const Vector2& offset);
  void SetTextureOffset(int id, const Vector2& offset);
  Vector2 GetTextureOffset(std::string_view name) const;
  Vector2 GetTextureOffset(int id) const;
  void SetTextureScale(std::string_view name, const Vector2& scale);
  void SetTextureScale(int id, const Vector2& scale);
  Vector2 GetTextureScale(std::string_view name) const;
  Vector2 GetTextureScale(int id) const;

  // Keywords, kept in the order they were first enabled.
  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::vector<std::string>& shaderKeywords() const { return keywords_; }
  void set_shaderKeywords(std::vector<std::string> keywords);

  // The queue it draws in: its own when set, else its shader's (2000 without a shader).
  int renderQueue() const;
  void set_renderQueue(int queue) { renderQueue_ = queue; }

  // Passes by their light-mode name, letters' case ignored; all enabled at first.
  void SetShaderPassEnabled(std::string_view passName, bool enabled);
  bool GetShaderPassEnabled(std::string_view passName) const;

  void SetOverrideTag(std::string_view tag, std::string_view value);
  // The override of `tag`, else `defaultValue` (shaders carry no tags here, so fallbacks add
  // nothing).
  std::string GetTag(std::string_view tag, bool searchFallbacks,
                     std::string_view defaultValue = {}) const;

 private:
  struct Property {
    int id = 0;
    bool hasColor = false;
    bool hasFloat = false;
    bool hasTexture = false;
    Color color;
    float value = 0.0f;
    TexturePtr texture;
    Vector2 offset = Vector2::zero();
    Vector2 scale = Vector2::one();
  };
  struct Tag {
    std::string name;
    std::string value;
  };

  static int ColorId();
  static int MainTexId();
  const Property* Find(int id) const;
  Property& FindOrAdd(int id);

  std::string name_;
  Shader* shader_ = nullptr;
  std::vector<Property> properties_;
  std::vector<std::string> keywords_;
  std::vector<std::string> disabledPasses_;  // lower case
  std::vector<Tag> tags_;
  int renderQueue_ = kQueueFromShader;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
