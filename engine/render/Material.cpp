/*
 * Stores a material's values in small vectors that are searched linearly. Overloads that take a
 * property name turn it into an id through Shader::PropertyToID and forward to the id overloads,
 * which read through Find and write through FindOrAdd. One property record can hold a colour, a
 * float and a texture at once, with a flag for each kind, so setting one kind leaves the others
 * alone. Keywords, disabled passes and override tags are separate lists keyed by text.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/render/Shader.h"

namespace engine {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // The lambda takes unsigned char because tolower is undefined for negative values, which a plain
  // char can hold.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes are compared first, since this form of std::equal reads as many characters from b as
  // a has.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

}  // namespace

Material::Material(Shader* shader) : shader_(shader) {}

Material::Material(std::string name, Shader* shader) : name_(std::move(name)), shader_(shader) {}

// The Object base is built afresh instead of being copied from the source; only the material's own
// values carry over. Both materials point to the same shader.
Material::Material(const Material& source)
    : Object(),
      name_(source.name_),
      shader_(source.shader_),
      properties_(source.properties_),
      keywords_(source.keywords_),
      disabledPasses_(source.disabledPasses_),
      tags_(source.tags_),
      renderQueue_(source.renderQueue_) {}

void Material::CopyPropertiesFromMaterial(const Material& source) {
  if (&source == this) return;
  properties_ = source.properties_;
  keywords_ = source.keywords_;
  disabledPasses_ = source.disabledPasses_;
  tags_ = source.tags_;
  renderQueue_ = source.renderQueue_;
}

int Material::ColorId() {
  // Looked up on the first call only. The id can be kept for the whole run because the shader
  // registry keeps its names through a reset.
  static const int id = Shader::PropertyToID("_Color");
  return id;
}

int Material::MainTexId() {
  static const int id = Shader::PropertyToID("_MainTex");
  return id;
}

const Material::Property* Material::Find(int id) const {
  for (const Property& p : properties_) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

// The returned reference holds only until the next property is added, because growing the vector
// may move its elements. The setters therefore use it at once and don't keep it.
Material::Property& Material::FindOrAdd(int id) {
  for (Property& p : properties_) {
    if (p.id == id) return p;
  }
  Property& added = properties_.emplace_back();
  added.id = id;
  return added;
}

bool Material::HasProperty(std::string_view name) const {
  return HasProperty(Shader::PropertyToID(name));
}

bool Material::HasProperty(int id) const {
  const Property* p = Find(id);
  // A record alone is not enough: one of its kinds must have been set.
  return p && (p->hasColor || p->hasFloat || p->hasTexture);
}

void Material::SetColor(std::string_view name, const Color& value) {
  SetColor(Shader::PropertyToID(name), value);
}

void Material::SetColor(int id, const Color& value) {
  Property& p = FindOrAdd(id);
  p.color = value;
  p.hasColor = true;
}

Color Material::GetColor(std::string_view name) const {
  return GetColor(Shader::PropertyToID(name));
}

Color Material::GetColor(int id) const {
  const Property* p = Find(id);
  // A property that was given only a float or a texture still reads as the default colour here.
  return p && p->hasColor ? p->color : Color();
}

void Material::SetFloat(std::string_view name, float value) {
  SetFloat(Shader::PropertyToID(name), value);
}

void Material::SetFloat(int id, float value) {
  Property& p = FindOrAdd(id);
  p.value = value;
  p.hasFloat = true;
}

float Material::GetFloat(std::string_view name) const {
  return GetFloat(Shader::PropertyToID(name));
}

float Material::GetFloat(int id) const {
  const Property* p = Find(id);
  return p && p->hasFloat ? p->value : 0.0f;
}

void Material::SetInt(std::string_view name, int value) {
  SetFloat(name, static_cast<float>(value));
}

// A float holds whole numbers exactly only up to 16777216, so 16777217 reads back as 16777216.
void Material::SetInt(int id, int value) { SetFloat(id, static_cast<float>(value)); }

int Material::GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }

int Material::GetInt(int id) const { return static_cast<int>(GetFloat(id)); }

void Material::SetTexture(std::string_view name, TexturePtr texture) {
  SetTexture(Shader::PropertyToID(name), std::move(texture));
}

void Material::SetTexture(int id, TexturePtr texture) {
  Property& p = FindOrAdd(id);
  p.texture = std::move(texture);
  p.hasTexture = true;
}

TexturePtr Material::GetTexture(std::string_view name) const {
  return GetTexture(Shader::PropertyToID(name));
}

TexturePtr Material::GetTexture(int id) const {
  const Property* p = Find(id);
  // No flag test is needed: a record whose texture was never set still holds the null it started
  // with.
  return p ? p->texture : nullptr;
}

void Material::SetTextureOffset(std::string_view name, const Vector2& offset) {
  SetTextureOffset(Shader::PropertyToID(name), offset);
}

void Material::SetTextureOffset(int id, const Vector2& offset) {
  Property& p = FindOrAdd(id);
  p.offset = offset;
  // An offset or scale alone makes the property exist, so HasProperty is then true while
  // GetTexture may still return null.
  p.hasTexture = true;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
  return GetTextureOffset(Shader::PropertyToID(name));
}

Vector2 Material::GetTextureOffset(int id) const {
  const Property* p = Find(id);
  return p ? p->offset : Vector2::zero();
}

void Material::SetTextureScale(std::string_view name, const Vector2& scale) {
  SetTextureScale(Shader::PropertyToID(name), scale);
}

void Material::SetTextureScale(int id, const Vector2& scale) {
  Property& p = FindOrAdd(id);
  p.scale = scale;
  p.hasTexture = true;
}

Vector2 Material::GetTextureScale(std::string_view name) const {
  return GetTextureScale(Shader::PropertyToID(name));
}

Vector2 Material::GetTextureScale(int id) const {
  const Property* p = Find(id);
  return p ? p->scale : Vector2::one();
}

void Material::EnableKeyword(std::string_view keyword) {
  // Enabling a keyword twice keeps its first position and adds no duplicate.
  if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
  std::erase_if(keywords_, [&](const std::string& k) { return k == keyword; });
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

void Material::set_shaderKeywords(std::vector<std::string> keywords) {
  keywords_.clear();
  // Going through EnableKeyword drops repeats: A, B, A is stored as A, B.
  for (const std::string& k : keywords) EnableKeyword(k);
}

int Material::renderQueue() const {
  // Only -1 defers to the shader; every other value, 0 included, is used as given.
  if (renderQueue_ != kQueueFromShader) return renderQueue_;
  return shader_ ? shader_->renderQueue() : Shader::kGeometryQueue;
}

void Material::SetShaderPassEnabled(std::string_view passName, bool enabled) {
  const std::string key = Lower(passName);
  // Removing the name first keeps at most one entry per pass, so disabling it twice and enabling
  // it once leaves it enabled. The exact comparison works because names are stored in lower case.
  std::erase(disabledPasses_, key);
  if (!enabled) disabledPasses_.push_back(key);
}

bool Material::GetShaderPassEnabled(std::string_view passName) const {
  // Compares in place, so a query builds no lower-case copy of the name.
  return std::none_of(disabledPasses_.begin(), disabledPasses_.end(),
                      [&](const std::string& p) { return SameIgnoringCase(p, passName); });
}

void Material::SetOverrideTag(std::string_view tag, std::string_view value) {
  for (Tag& t : tags_) {
    // Tag names match by exact case, unlike pass names. A repeated tag overwrites its value.
    if (t.name == tag) {
      t.value = value;
      return;
    }
  }
  tags_.push_back({std::string(tag), std::string(value)});
}

std::string Material::GetTag(std::string_view tag, bool /*searchFallbacks*/,
                             std::string_view defaultValue) const {
  for (const Tag& t : tags_) {
    if (t.name == tag) return t.value;
  }
  return std::string(defaultValue);
}

}  // namespace engine
