#pragma once
// A rival rider: the part of a rival template that carries the live rival (its bicycle part and
// name tag lie below it, so deactivating this object on a knock-off hides the whole rival). It
// has no movement of its own; the path mover poses it. When it is created it draws a name record
// and an outfit from the shared generator (name first); it passes its bicycle's contact reports
// on with itself as the sender.
//
// The name tag holds the nickname label and the flag picture (nameImage) side by side: the
// flag's local position is set from the label's, left of it by an amount that grows with the
// nickname's length. The label is a text mesh (nameText, the built-in pixel font: Latin only) or
// a camera-facing picture of the text shaped with the interface's fonts (nameLabel), which reads
// in every script the nicknames use; nameLabel wins when both are set.
#include "contracts/race/i_new_enemy.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

namespace fw {

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace render {
class SpriteBillboard;
class TextMesh;
}  // namespace render

class IBodySkinSelector;
class IEnemyBicycle;
class IEnemyTitle;

class NewEnemy : public engine::Behaviour, public INewEnemy {
public:
    // Flag offset per UTF-16 unit of the nickname, by half its length: short names (below
    // kLongNameLength units) and long ones; and how far the flag sits above the label.
    static constexpr int kLongNameLength = 6;
    static constexpr float kShortNameFlagFactor = -0.18f;
    static constexpr float kLongNameFlagFactor = -0.14f;
    static constexpr float kFlagRise = 0.015f;

    // Scene data.
    fw::VehicleType vehicleType = fw::VehicleType::Gorod;
    engine::Ref<engine::GameObject> bicycleGameobject;
    engine::Ref<engine::Transform> nameTransform;
    engine::Ref<engine::Transform> bodyTransform;
    engine::Ref<engine::Transform> bicycleCenter;
    engine::Ref<render::TextMesh> nameText;
    engine::Ref<render::SpriteBillboard> nameImage;
    engine::Ref<render::SpriteBillboard> nameLabel;
    // Height of nameLabel's picture, world units; its width follows the text.
    float nameLabelHeight = 0.4f;
    // The object with the outfit switch dressed at creation.
    engine::Ref<engine::GameObject> bodySkinSelectorGameobject;

    // Drawn at creation.
    fw::BodyType bodyType = fw::BodyType::Casual;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Shows the record's nickname and flag on the name tag.
    void UpdatePlayerTitle(const IEnemyTitle& title);

    engine::Event<ContactWithPlayerArgs>& ContactWithPlayer() override { return contactWithPlayer; }
    engine::Event<ContactWithPlayerArgs>& ContactWithDied() override { return contactWithDied; }
    engine::Event<ContactWithPlayerArgs>& ContactWithDanger() override { return contactWithDanger; }
    fw::VehicleType VehicleType() const override { return vehicleType; }
    fw::BodyType BodyType() const override { return bodyType; }
    engine::GameObject* RootObject() const override { return gameObject(); }
    engine::Transform* NameTransform() const override { return nameTransform.Get(); }
    engine::Transform* VehicleTransform() const override;
    engine::Transform* BodyTransform() const override { return bodyTransform.Get(); }
    engine::Transform* BicycleCenter() const override { return bicycleCenter.Get(); }
    void RotateWheels() override;

private:
    void Bicycle_ContactWithPlayer(void* sender, const ContactWithPlayerArgs& e);
    void Bicycle_ContactWithDied(void* sender, const ContactWithPlayerArgs& e);
    void Bicycle_ContactWithDanger(void* sender, const ContactWithPlayerArgs& e);

    engine::Ref<IBodySkinSelector> skinSelector;
    engine::Ref<IEnemyBicycle> bicycle;
    engine::Subscriptions subscriptions;
    engine::Event<ContactWithPlayerArgs> contactWithPlayer;
    engine::Event<ContactWithPlayerArgs> contactWithDied;
    engine::Event<ContactWithPlayerArgs> contactWithDanger;
};

}  // namespace fw
