// The shop and the special offer in the real main scene with the shipped catalogue: the list of
// every bicycle with its lock under a title in the player's language, the exact exchange code,
// the centring of the picked row, the tip's fade in real time, odd text in the code field, and
// the offer's claim (with its sparks) and decline.
#include "contracts/progression/i_bicycles_collection.h"
#include "contracts/progression/i_bicycles_dictionary.h"
#include "contracts/screens/i_text_loader.h"
#include "contracts/shell/i_game.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "platform/ui/ui_module.h"
#include "platform/ui/view_layout.h"
#include "screens/coordinator/ui_coordinator.h"
#include "screens/lobby/lobby_controller.h"
#include "screens/localization/utf8.h"
#include "screens/shop/exchange_code_popup.h"
#include "screens/shop/game_tip.h"
#include "screens/shop/offer_controller.h"
#include "screens/shop/shop_controller.h"
#include "screens/shop/shop_item.h"
#include "testkit/screen_fakes.h"
#include "testkit/startup_fixture.h"

#include <cmath>
#include <string>

namespace fw {
namespace {

class ShopTest : public testing::StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        BootMainScene();
        // The coordinator hands the game's services to the screens on the first ready track;
        // the stand-ins below are handed over after that.
        for (int i = 0; i < 600; ++i) {
            auto* coordinator = engine::FindObjectOfType<UICoordinator>();
            if (!coordinator || !coordinator->IsFirstLevelControllerReady()) break;
            Frames(1);
        }
        // The real lobby makes way for a stand-in that records.
        testing::SetAside<LobbyController>(*GetMenu());
        lobby = GetMenu()->Create<testing::FakeLobby>();
        shop = GetMenu()->GetController<ShopController>();
        offer = GetMenu()->GetController<SpecialOfferController>();
        ASSERT_NE(shop, nullptr);
        ASSERT_NE(offer, nullptr);
        dictionary = engine::FindObjectOfType<IBicyclesDictionary>();
        collection = engine::FindObjectOfType<IBicyclesCollection>();
        ASSERT_NE(dictionary, nullptr);
        ASSERT_NE(collection, nullptr);
        // These are the placements with an advert on offer. rvUnlock is not among them, so the
        // test that presses that button adds it.
        ads.available = {IKXAdsManager::dj_mfzs, IKXAdsManager::exchange};
        shop->SetAdsManager(&ads);
        offer->SetAdsManager(&ads);
        // The offer works on the same dictionary the tests read, so a change of the current
        // bicycle can be checked directly.
        offer->SetBicyclesDictionary(dictionary);
        offer->SetLevelController(&level);
        level.bonus = false;
    }
    // Rounding up keeps a wait from falling short of the time asked for: 2.45 s is 147 frames at
    // 60 a second, and a part frame would count as a whole one.
    void Seconds(float s) { Frames(static_cast<int>(std::ceil(s * 60.0f))); }
    ShopView* OpenShop() {
        shop->ShowView();
        return shop->GetView();
    }
    // Rows are searched in list order and the lock is read at the time of the call, so a bicycle
    // unlocked earlier in a test is passed over. The result is null when no row of that kind is
    // still locked.
    ShopItem* FirstLocked(ShopView* view, BicycleUnlockType type) {
        for (ShopItem* item : view->Items())
            if (item->data.bicycleUnlockType == type && item->IsLocked()) return item;
        return nullptr;
    }
    // Without a tip object this gives an empty string, so a comparison fails as a normal check
    // instead of following a null pointer.
    std::string Tip() { return GameTip::instance ? GameTip::instance->infoText->Text() : ""; }

    // The controllers are given pointers to these two, so they live in the fixture and last
    // through the whole test body.
    testing::FakeAds ads;
    testing::FakeScreenLevel level;
    testing::FakeLobby* lobby = nullptr;
    ShopController* shop = nullptr;
    SpecialOfferController* offer = nullptr;
    IBicyclesDictionary* dictionary = nullptr;
    IBicyclesCollection* collection = nullptr;
};

TEST_F(ShopTest, ListsEveryBicycleOnceWithItsIconAndItsLock) {
    ShopView* view = OpenShop();
    const auto& list = dictionary->GetBicyclesList();
    // The shipped catalogue's size is fixed here on purpose of the check: adding or removing a
    // bicycle means changing this number too.
    ASSERT_EQ(list.size(), 35u);
    ASSERT_EQ(view->Items().size(), list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        ShopItem* item = view->Items()[i];
        // A row's id is its index in the catalogue, which lets later tests pick rows by number.
        EXPECT_EQ(item->id, static_cast<int>(i));
        EXPECT_EQ(item->icon->SpriteName(), list[i].bicycleIconName);
        EXPECT_NE(item->icon->GetSpriteData(), nullptr) << list[i].bicycleIconName;
        EXPECT_EQ(item->mask->activeSelf(), !collection->IsBicycleUnlock(list[i]));
    }
    EXPECT_FALSE(view->Items()[0]->mask->activeSelf());  // the first bicycle is everyone's
    // Built once: a second opening keeps the same rows.
    shop->HideView();
    // Rows added again on opening would double the count, from 35 to 70.
    OpenShop();
    EXPECT_EQ(view->Items().size(), list.size());
    // The title is the shop's header in the player's language.
    auto* title = view->GetComponent<ui::ViewLayout>()->Find<ui::Label>("Title");
    ASSERT_NE(title, nullptr);
    ITextLoader* texts = engine::FindObjectOfType<IGame>()->TextLoader();
    EXPECT_EQ(title->Text(), "Bike shop");
    // The shop stays open during the switch, so the title has to follow the language by itself.
    // English is put back at the end because it was the language at the start.
    texts->SetLanguage(LanguageId::Russian);
    EXPECT_EQ(title->Text(), "Веломагазин");
    texts->SetLanguage(LanguageId::English);
}

TEST_F(ShopTest, OnlyTheExactCodeUnlocksItsBicycleForGood) {
    ShopView* view = OpenShop();
    ShopItem* item = FirstLocked(view, BicycleUnlockType::ExchangeUnlock);
    ASSERT_NE(item, nullptr);
    view->PickItem(item);
    EXPECT_TRUE(view->exchangeContainer->activeSelf());
    const std::string code = item->data.exchangeCode;
    // Each entry comes close to the code without matching it: a space after or before, the first
    // character missing, nothing at all, and the code twice. Trimming the input or accepting a
    // partial match would let one of them through.
    const std::string typed[] = {code + " ", " " + code, code.substr(1), "", code + code};
    for (const std::string& t : typed) {
        SCOPED_TRACE("typed '" + t + "'");
        view->input->SetValue(t);
        view->btnExchange->OnClick();
        EXPECT_EQ(Tip(), ShopView::kWrongCode);
        EXPECT_TRUE(item->IsLocked());
        // A refused code empties the field, so the next attempt does not start with old text in
        // it.
        EXPECT_EQ(view->input->Value(), "");
    }
    // Five refusals must leave no trace in the saved unlocks, not just keep the row locked on
    // screen.
    EXPECT_EQ(engine::PlayerPrefs::GetString("ExchangeUnlock"), "");
    view->input->SetValue(code);
    view->btnExchange->OnClick();
    EXPECT_EQ(Tip(), ShopView::kExchanged);
    EXPECT_FALSE(item->IsLocked());
    EXPECT_FALSE(item->mask->activeSelf());
    EXPECT_FALSE(view->exchangeContainer->activeSelf());
    // The saved record is checked as well as the row, because that is what can outlast the
    // session. It holds the bicycle's name between slashes.
    EXPECT_EQ(engine::PlayerPrefs::GetString("ExchangeUnlock"),
              "/" + std::string(CycleIdName(item->data.BicycleType)) + "/");
}

TEST_F(ShopTest, RevealedCodeIsCopiedToTheClipboard) {
    ShopView* view = OpenShop();
    ShopItem* item = FirstLocked(view, BicycleUnlockType::ExchangeUnlock);
    view->PickItem(item);
    view->btnExchangeRV->OnClick();
    // The press alone only asks for an advert; the popup with the code is expected after the
    // watched answer below.
    ASSERT_EQ(ads.rewarded.back(), IKXAdsManager::exchange);
    ads.Answer(true);
    ASSERT_TRUE(view->codePopup->gameObject()->activeSelf());
    EXPECT_EQ(view->codePopup->code->Text(), item->data.exchangeCode);
    view->codePopup->btnCopyCode->OnClick();
    EXPECT_EQ(ui::UIModule::Get().Clipboard().GetText(), item->data.exchangeCode);
    EXPECT_EQ(Tip(), ExchangeCodePopup::kCopied);
}

TEST_F(ShopTest, AdvertButtonsCountTowardsAnAdvertBicycleAndStartATryOutRace) {
    ads.available.insert(IKXAdsManager::rvUnlock);
    ShopView* view = OpenShop();
    ShopItem* advert = FirstLocked(view, BicycleUnlockType::RVUnlock);
    ASSERT_NE(advert, nullptr);
    view->PickItem(advert);
    ASSERT_TRUE(view->rvUnlockContainer->activeSelf());
    // With needRVTime at 3, the first advert gives 1/3, the second is closed and then repeated for
    // 2/3, and the third unlocks the bicycle.
    for (int watched = 1; watched <= advert->data.needRVTime; ++watched) {
        view->btnRVUnlock->OnClick();
        ads.Answer(watched != 2);  // the second advert is closed early and counts nothing
        // The repeat keeps watched equal to the number of adverts that counted, which the label
        // check below relies on.
        if (watched == 2) {
            view->btnRVUnlock->OnClick();
            ads.Answer(true);
        }
        const bool done = watched == advert->data.needRVTime;
        EXPECT_EQ(advert->IsLocked(), !done) << watched;
        // The progress text is checked only while adverts are still missing; the last one is
        // judged by the lock alone.
        if (!done) {
            EXPECT_EQ(view->rvBtnLabel->Text(), std::string(ShopView::kRVUnlockPrefix) +
                                                    std::to_string(watched) + "/" +
                                                    std::to_string(advert->data.needRVTime));
        }
    }
    EXPECT_FALSE(advert->mask->activeSelf());

    ShopItem* track = FirstLocked(view, BicycleUnlockType::LevelUnlock);
    ASSERT_NE(track, nullptr);
    view->PickItem(track);
    ASSERT_TRUE(view->tryContainer->activeSelf());
    view->btnTry->OnClick();
    // The closed advert comes first so that the single TryPlay expected at the end can only stem
    // from the watched one.
    ads.Answer(false);
    EXPECT_TRUE(view->gameObject()->activeSelf());  // a closed advert changes nothing
    EXPECT_TRUE(lobby->calls.empty());
    view->btnTry->OnClick();
    ads.Answer(true);
    EXPECT_FALSE(view->gameObject()->activeSelf());
    EXPECT_EQ(lobby->calls, std::vector<std::string>{"TryPlay"});
}

TEST_F(ShopTest, FourthRowAndLaterAreCentredTheFirstThreeAreNot) {
    ShopView* view = OpenShop();
    Frames(2);
    engine::Transform* content = view->scrollView->Content();
    // The starting position is the measure for all checks below, including those after row 20, so
    // it is read once, before a row is picked.
    const engine::Vector3 start = content->localPosition();
    for (int id : {0, 1, 2}) {
        view->PickItem(view->Items()[static_cast<std::size_t>(id)]);
        // Half a second gives an unwanted scroll time to show; comparing at once could miss it.
        Seconds(0.5f);
        EXPECT_FALSE(view->centerOnChild->enabled()) << id;
        EXPECT_FLOAT_EQ(content->localPosition().y, start.y) << id;
    }
    for (int id : {3, 20}) {
        view->PickItem(view->Items()[static_cast<std::size_t>(id)]);
        // Centring is switched on and given its target within PickItem, while the list itself
        // takes frames to move. The position is therefore checked a second later, and a larger y
        // means the content has moved up.
        EXPECT_TRUE(view->centerOnChild->enabled()) << id;
        EXPECT_EQ(view->centerOnChild->CenteredObject(),
                  view->Items()[static_cast<std::size_t>(id)]->transform())
            << id;
        Seconds(1.0f);
        EXPECT_GT(content->localPosition().y, start.y) << id;
    }
}

TEST_F(ShopTest, TipFadesOutInTwoSecondsWhateverTheTimeScale) {
    OpenShop();
    ASSERT_NE(GameTip::instance, nullptr);
    ui::Label* text = GameTip::instance->infoText.Get();
    // A scale of 0 stops game time altogether, so a fade tied to it would stay at full alpha; 0.25
    // would stretch two seconds to eight.
    for (float scale : {1.0f, 0.0f, 0.25f}) {
        SCOPED_TRACE(scale);
        engine::Time::SetTimeScale(scale);
        GameTip::instance->ShowTip("tip");
        EXPECT_FLOAT_EQ(text->Alpha(), 1.0f);
        Seconds(1.0f);
        // Halfway through two seconds the alpha is 0.5. The tolerance of 0.06 allows about seven
        // frames either way.
        EXPECT_NEAR(text->Alpha(), 0.5f, 0.06f);
        // Together with the first second this makes 2.1 s, just past the end of the fade.
        Seconds(1.1f);
        EXPECT_FLOAT_EQ(text->Alpha(), 0.0f);
    }
    // The loop leaves the scale at 0.25, so normal speed is put back.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(ShopTest, OddTextInTheCodeFieldStaysShortWellFormedAndPrintable) {
    ShopView* view = OpenShop();
    ShopItem* item = FirstLocked(view, BicycleUnlockType::ExchangeUnlock);
    view->PickItem(item);
    const std::string huge(100 * 1024, 'A');
    // The explicit length of 5 keeps the characters after the NUL, where a plain C string would
    // end. The fourth entry contains the real code behind other characters and must still be
    // refused.
    const std::string odd[] = {
        std::string("AB\0CD", 5),    // a NUL inside
        "\x1b[2J\x07\x7f",           // escape sequence, bell, delete
        "\xff\xfe\xc3\x28\xe2\x82",  // invalid UTF-8
        "兑换码كود🚲" + item->data.exchangeCode,
        huge,
    };
    for (const std::string& text : odd) {
        // Typing and pasting enter the field by different calls, so both have to hold to the same
        // limits.
        for (bool paste : {false, true}) {
            view->ClearExchangeCodeInputField();
            if (paste) {
                ui::UIModule::Get().Clipboard().SetText(text);
                view->input->Paste();
            } else {
                view->input->Insert(text);
            }
            // The value is examined before the exchange button is pressed, because a refused code
            // clears the field.
            const std::string& value = view->input->Value();
            EXPECT_LE(view->input->Length(), ShopView::kCodeMaxLength);
            EXPECT_TRUE(IsValidUtf8(value));
            // The unsigned type matters: bytes of characters beyond ASCII are 0x80 and up, and as
            // signed values they would be negative and fail the lower bound.
            for (unsigned char c : value) EXPECT_TRUE(c >= 0x20 && c != 0x7f) << int(c);
            Frames(1);  // the field's label lays the text out
            view->btnExchange->OnClick();
            EXPECT_EQ(Tip(), ShopView::kWrongCode);
        }
    }
    EXPECT_TRUE(item->IsLocked());
    EXPECT_EQ(engine::PlayerPrefs::GetString("ExchangeUnlock"), "");
}

// The offer of the first locked bicycle of a kind that has a preview.
const BicycleUnlock* Offerable(IBicyclesDictionary* d, IBicyclesCollection* c,
                               BicycleUnlockType type) {
    // The choice goes by kind and lock alone, in catalogue order. The pointer leads to the list's
    // entry rather than a copy, and is null when that kind is fully unlocked.
    for (const BicycleUnlock& e : d->GetBicyclesList())
        if (e.bicycleUnlockType == type && !c->IsBicycleUnlock(e)) return &e;
    return nullptr;
}

TEST_F(ShopTest, OfferShowsNoThanksAfterTwoAndAHalfSecondsAndDeclineRestoresTheBicycle) {
    const CycleId before = dictionary->GetCurrentBicycle().BicycleType;
    // This sets the bicycle that declining goes back to, since showing the offer already swaps the
    // current one.
    dictionary->SetBicycleTypeAtTrackStart(before);
    const BicycleUnlock* entry = Offerable(dictionary, collection, BicycleUnlockType::LevelUnlock);
    ASSERT_NE(entry, nullptr);
    offer->ShowOffer(entry->BicycleType);
    SpecialOfferView* view = offer->GetView();
    EXPECT_EQ(dictionary->GetCurrentBicycle().BicycleType, entry->BicycleType);
    EXPECT_EQ(view->lblClaimBtn->Text(), SpecialOfferView::kTry);
    EXPECT_NE(view->lblSpecialOffer->Text(), SpecialOfferView::kUnlock);
    EXPECT_TRUE(view->btnClaimRef->gameObject()->activeSelf());
    // The button is due at 2.5 s, or frame 150. The checks stand on either side of it, at frames
    // 147 and 153.
    Seconds(2.45f);
    EXPECT_FALSE(view->btnNoThanksRef->gameObject()->activeSelf());
    Seconds(0.1f);
    EXPECT_TRUE(view->btnNoThanksRef->gameObject()->activeSelf());
    view->btnNoThanksRef->OnClick();
    EXPECT_EQ(dictionary->GetCurrentBicycle().BicycleType, before);
    // Declining does three things that are checked here: it restores the bicycle, counts one
    // cancel for the session and brings the lobby back.
    EXPECT_EQ(offer->CancelSessionCounter(), 1);
    EXPECT_EQ(lobby->calls, std::vector<std::string>{"ShowView"});
    Seconds(0.6f);
    EXPECT_FALSE(view->gameObject()->activeSelf());
}

TEST_F(ShopTest, ClaimUnlocksAnExchangeBicycleForGoodAndATrackBicycleForOneRace) {
    for (BicycleUnlockType type :
         {BicycleUnlockType::ExchangeUnlock, BicycleUnlockType::LevelUnlock}) {
        const bool exchange = type == BicycleUnlockType::ExchangeUnlock;
        SCOPED_TRACE(exchange ? "exchange" : "track");
        const BicycleUnlock* entry = Offerable(dictionary, collection, type);
        ASSERT_NE(entry, nullptr);
        // A copy is taken because the entry is needed again after the claim and after
        // Reinitialize, when the pointer into the list may no longer show what was offered.
        const BicycleUnlock offered = *entry;
        lobby->calls.clear();
        offer->ShowOffer(offered.BicycleType);
        SpecialOfferView* view = offer->GetView();
        EXPECT_EQ(view->lblClaimBtn->Text(),
                  exchange ? SpecialOfferView::kUnlock : SpecialOfferView::kTry);
        ASSERT_TRUE(view->effectRef);
        EXPECT_EQ(view->effectRef->particleCount(), 0);
        view->btnClaimRef->OnClick();
        EXPECT_EQ(ads.rewarded.back(),
                  exchange ? IKXAdsManager::exchange_special_popip : IKXAdsManager::dj_mfzs);
        // The sparks belong to the press, not to the reward: they must be flying while the advert
        // is still unanswered.
        Frames(2);
        EXPECT_GT(view->effectRef->particleCount(), 0) << "the claim's sparks";
        ads.Answer(true);
        EXPECT_EQ(lobby->calls, std::vector<std::string>{"TryPlay"});
        // Both kinds may be ridden right after the claim, but only the exchange bicycle enters the
        // collection. The track bicycle is lent, which is why it can no longer be played after
        // Reinitialize.
        EXPECT_EQ(collection->IsBicycleUnlock(offered), exchange);
        EXPECT_TRUE(dictionary->IsCurrentBicycleCanPlay());
        // The next lobby visit ends a try-out.
        dictionary->Reinitialize();
        EXPECT_EQ(dictionary->IsCurrentBicycleCanPlay(), exchange);
        Seconds(0.6f);
    }
    // Claims do not count as cancels, even after two offers.
    EXPECT_EQ(offer->CancelSessionCounter(), 0);
}

}  // namespace
}  // namespace fw
