#include "halvorn/animations/jingle.h"

#include "halvorn/core/pomvik.h"

namespace Halvorn::Animations {

void Jingle::Play() {
    // The intro's animation and sound join later; until then it ends as soon as it starts.
    if (auto* root = Core::Pomvik::Instance()) root->LoadNextScene();
}

}  // namespace Halvorn::Animations
