/*
 * Gives a rival its name tag and outfit and relays its bicycle's contact events. Awake draws the
 * name record and then the body type; OnEnable finds the bicycle, subscribes to it and applies
 * that same body type again. OnDisable drops the subscriptions, so contacts are passed on only
 * while the rival is enabled. Two file-local helpers support this: one measures nicknames for
 * placing the flag, the other shares one dictionary lookup among the rivals.
 */
#include "race/rivals/new_enemy.h"

#include "contracts/race/i_enemy_bicycle.h"
#include "contracts/race/i_enemy_titles_dictionary.h"
#include "contracts/ride/i_body_skin_selector.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render/sprite_billboard.h"
#include "platform/render/text_mesh.h"
#include "platform/transform.h"

#include <string_view>

namespace fw {

namespace {

// Awake casts a number below this straight to BodyType without a check, so 0 to 2 must all be real
// outfits.
constexpr int kBodyTypeCount = 3;

// Length of UTF-8 text in UTF-16 code units: characters beyond the basic plane take two. A byte
// that starts no valid sequence counts as one unit.
int Utf16Length(std::string_view utf8) {
    int units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t bytes = 1;
        if (lead >= 0xF0 && lead < 0xF8)
            bytes = 4;
        else if (lead >= 0xE0)
            bytes = 3;
        else if (lead >= 0xC0)
            bytes = 2;
        // A lead byte of 0xF8 or more, a stray continuation byte or a sequence cut off by the end
        // of the text is stepped over as a single byte, so i never passes the end.
        if (lead >= 0xF8 || (lead >= 0x80 && lead < 0xC0) || i + bytes > utf8.size()) bytes = 1;
        // For example, the bytes C3 A9 make one unit, while the four bytes F0 9F 98 80 make two.
        units += bytes == 4 ? 2 : 1;
        i += bytes;
    }
    return units;
}

// The name records of the loaded track, which holds exactly one dictionary. A track's hundred
// rivals wake one after another and would each walk the whole loaded world for it; the one found
// is kept while that walk would still find it (alive, active, not being destroyed).
const IEnemyTitlesDictionary* TitlesDictionary() {
    static engine::Ref<IEnemyTitlesDictionary> cached;
    if (const IEnemyTitlesDictionary* dictionary = cached.Get()) {
        // The interface does not offer the liveness checks, so a cross-cast reaches the component
        // behind it; if that fails, the search below runs again.
        const auto* component = dynamic_cast<const engine::Component*>(dictionary);
        if (component && !component->IsDestroyRequested() &&
            component->gameObject()->activeInHierarchy())
            return dictionary;
    }
    cached = engine::FindObjectOfType<IEnemyTitlesDictionary>();
    return cached.Get();
}

}  // namespace

void NewEnemy::Awake() {
    const auto* dictionary = TitlesDictionary();
    const IEnemyTitle* title = dictionary ? dictionary->GetRandomTitle() : nullptr;
    if (title)
        UpdatePlayerTitle(*title);
    else
        engine::Log::Error("[NewEnemy] no name record for the rival '{}'", gameObject()->name());
    bodyType = static_cast<fw::BodyType>(engine::Random::Range(0, kBodyTypeCount));
    if (auto* go = bodySkinSelectorGameobject.Get())
        if (auto* selector = go->GetComponent<IBodySkinSelector>()) selector->SelectSkin(bodyType);
}

void NewEnemy::OnEnable() {
    auto* bike = bicycleGameobject.Get();
    bicycle = bike ? bike->GetComponent<IEnemyBicycle>() : nullptr;
    if (auto* b = bicycle.Get()) {
        subscriptions.Add(b->ContactWithPlayer(), this, &NewEnemy::Bicycle_ContactWithPlayer);
        subscriptions.Add(b->ContactWithDied(), this, &NewEnemy::Bicycle_ContactWithDied);
        subscriptions.Add(b->ContactWithDanger(), this, &NewEnemy::Bicycle_ContactWithDanger);
    }
    // This may be a different selector from the one dressed in Awake. bodyType is drawn once, so
    // enabling the rival again keeps its outfit.
    skinSelector = GetComponentInChildren<IBodySkinSelector>(true);
    if (auto* s = skinSelector.Get()) s->SelectSkin(bodyType);
}

void NewEnemy::OnDisable() {
    subscriptions.Clear();
}

void NewEnemy::UpdatePlayerTitle(const IEnemyTitle& title) {
    render::SpriteBillboard* picture = nameLabel.Get();
    render::TextMesh* text = picture ? nullptr : nameText.Get();
    render::SpriteBillboard* flag = nameImage.Get();
    if (text) text->SetText(title.Nickname());
    if (picture) {
        const TagPicture name = title.NamePicture();
        picture->texture = name.texture;
        picture->uvRect = name.uvRect;
        // Without the interface's fonts there is no picture; a blank quad would be worse.
        picture->SetEnabled(picture->texture != nullptr);
        const auto& t = picture->texture;
        // The name may fill only part of its texture, so its own size goes before the texture's. A
        // 200 by 50 name at label height 0.4 becomes 1.6 wide; a zero height leaves the old size
        // and avoids dividing by zero.
        const int w = name.width > 0 ? name.width : t ? t->Width() : 0;
        const int h = name.height > 0 ? name.height : t ? t->Height() : 0;
        if (h > 0)
            picture->size = {nameLabelHeight * static_cast<float>(w) / static_cast<float>(h),
                             nameLabelHeight};
    }
    if (flag) {
        flag->texture = title.FlagImage().texture;
        flag->uvRect = title.FlagImage().uvRect;
    }
    engine::Transform* label = picture ? picture->transform() : text ? text->transform() : nullptr;
    if (!label || !flag) return;
    const int length = Utf16Length(title.Nickname());
    // Five units shift the flag by 5 * 0.5 * -0.18 = -0.45, ten by 10 * 0.5 * -0.14 = -0.7. The
    // shift starts from the label and not from the flag's last place, so repeated calls do not add
    // up.
    const float factor = length < kLongNameLength ? kShortNameFlagFactor : kLongNameFlagFactor;
    const engine::Vector3 anchor = label->localPosition();
    engine::Transform* flagTransform = flag->transform();
    flagTransform->SetLocalPosition({anchor.x + static_cast<float>(length) * 0.5f * factor,
                                     anchor.y + kFlagRise, flagTransform->localPosition().z});
}

// Reads the scene reference and not the bicycle found in OnEnable, so it also works before the
// rival is first enabled.
engine::Transform* NewEnemy::VehicleTransform() const {
    auto* bike = bicycleGameobject.Get();
    return bike ? bike->transform() : nullptr;
}

void NewEnemy::RotateWheels() {
    if (auto* b = bicycle.Get()) b->RotateWheels();
}

// Only the sender changes; the arguments still carry the rider that the bicycle put into them.
void NewEnemy::Bicycle_ContactWithPlayer(void*, const ContactWithPlayerArgs& e) {
    contactWithPlayer.Invoke(this, e);
}

void NewEnemy::Bicycle_ContactWithDied(void*, const ContactWithPlayerArgs& e) {
    contactWithDied.Invoke(this, e);
}

void NewEnemy::Bicycle_ContactWithDanger(void*, const ContactWithPlayerArgs& e) {
    contactWithDanger.Invoke(this, e);
}

}  // namespace fw
