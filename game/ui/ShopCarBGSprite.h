#pragma once
// The card background of one car quality, authored on the card template.

#include "engine/render/Texture.h"
#include "game/data/GameEnums.h"

struct ShopCarBGSprite {
  EShopItemQuality quality = EShopItemQuality::Common;
  engine::TexturePtr sprite;
};
