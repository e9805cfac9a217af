/*
 * Writes a plate's amount into a text mesh and blanks the text at start unless an amount has
 * already arrived.
 */
#include "finish/plates/finish_plate_num.h"

#include "contracts/game/number_patterns.h"
#include "platform/game_object.h"
#include "platform/render/text_mesh.h"

namespace fw {

void FinishPlateNum::Awake() {
    if (!text) text = GetComponent<render::TextMesh>();
}

void FinishPlateNum::Start() {
    if (isSet) return;
    if (auto* t = text.Get()) t->SetText("");
}

void FinishPlateNum::Set(std::int64_t number) {
    isSet = true;
    // Set may run before Awake has filled the reference, so the text is looked up here as well.
    if (!text) text = GetComponent<render::TextMesh>();
    if (auto* t = text.Get()) t->SetText(NumberPatterns::ZeroCommaZero(number));
}

}  // namespace fw
