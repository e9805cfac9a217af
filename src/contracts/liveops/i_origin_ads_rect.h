#pragma once
// A native advert's slot as a panel reaches it: each panel that shows a native advert has a slot
// of its own in its layout and shows the advert there, so the advert appears in that panel's
// place and goes with it.
namespace fw {

class IOriginAdsRect {
public:
    virtual ~IOriginAdsRect() = default;

    // Draws the native advert into this slot (moving it from any other slot).
    virtual void ShowAds() = 0;
    // Closes the native advert if this slot holds it; one shown elsewhere stays.
    virtual void CloseAds() = 0;
    // Whether the native advert was last shown here and not closed since.
    virtual bool HoldsAds() const = 0;
    // Fits the advert's rectangle to the slot again, after the slot's size changed.
    virtual void Refit() = 0;
};

}  // namespace fw
