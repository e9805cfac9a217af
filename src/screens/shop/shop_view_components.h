#pragma once
// Lets the layouts of the shop and the special offer name their components: "ShopView",
// "ShopItem", "SpecialOfferView", "GameTip", and "ExchangeCodePopup" with the names of its
// parts ("copy", "close", "code").
namespace fw {

// Registers the types with the view loader; calling it again changes nothing.
void RegisterShopViewComponents();

}  // namespace fw
