#include "engine/ui/vector_image.h"

namespace engine {

VectorImage::VectorImage() { preserveAspect = true; }

void VectorImage::Awake() {
    if (!spriteName.empty() && loaded_ != spriteName) SetSprite(std::string(spriteName));
}

bool VectorImage::SetSprite(std::string_view name) {
    spriteName = std::string(name);
    loaded_ = spriteName;
    // Kept for the run: an opener switches among a few drawings, again and again.
    sprite = Sprite::Load(name);
    return sprite.has_value();
}

void VectorImage::Draw(UiDrawContext& context) {
    // Without its drawing an image would fill its rect with the tint.
    if (sprite) Image::Draw(context);
}

void VectorImage::SetSprite(const Sprite& picture) {
    sprite = picture;
    spriteName.clear();
    loaded_.clear();
}

}  // namespace engine
