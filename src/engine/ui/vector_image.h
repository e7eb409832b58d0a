#pragma once
#include "engine/ui/graphic.h"

#include <string>
#include <string_view>

namespace engine {

// A picture drawn from the vector art, picked by name. The drawings are rendered to pictures when
// the program is built (art/opener_open.svg becomes the asset "art/opener_open"), so drawing one
// is drawing that picture, in its own proportions by default, tinted by `color`.
class VectorImage : public Image {
public:
    VectorImage();

    // The drawing to show, by asset name; loaded when the image wakes, or at once by SetSprite.
    std::string spriteName;

    // Shows the named drawing. False, with an error line in the log, when there is no such
    // picture; the image then draws nothing (never a stale picture under a new name).
    bool SetSprite(std::string_view name);
    // Shows a picture already loaded (its name is then empty).
    void SetSprite(const Sprite& picture);
    void SetColor(Color c) { color = c; }
    Color GetColor() const { return color; }
    const std::string& SpriteName() const { return spriteName; }

    void Awake() override;
    void Draw(UiDrawContext& context) override;

private:
    std::string loaded_;  // the name `sprite` was loaded for
};

}  // namespace engine
