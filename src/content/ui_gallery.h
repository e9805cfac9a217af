#pragma once
// The widget gallery (`freewheel --ui-gallery`): one screen with every kind of widget the game's
// screens are made of, and a line of text in each of the game's twelve languages, to check the
// toolkit and the fonts by eye and in tests.
#include <string>
#include <vector>

namespace fw::engine {
class GameObject;
class SceneRegistry;
}  // namespace fw::engine

namespace fw::content {

inline constexpr const char* kUiGalleryScene = "UIGallery";

struct GallerySample {
    const char* language;  // as the game names it ("Simplified Chinese")
    const char* tag;       // language tag handed to the shaper ("zh-Hans")
    const char* text;
};
// The twelve samples, in the game's language order; label i is named "Lang_<language>" with
// spaces removed.
const std::vector<GallerySample>& UiGallerySamples();
std::string GalleryLabelName(const GallerySample& sample);

// Builds the gallery under a new "UI Root" in the scene being built (or the active one) and
// returns the root object.
engine::GameObject* BuildUiGallery();
// Registers the gallery as a scene of its own (no build index).
void RegisterUiGalleryScene(engine::SceneRegistry& registry);

}  // namespace fw::content
