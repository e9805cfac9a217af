// The coin balance: loaded as stored, changed only through its operations, written and
// announced at every change, and never spent below what it holds.
#include "shell/profile/wallet.h"
#include "platform/prefs.h"
#include "testkit/engine_fixture.h"

#include <limits>
#include <optional>
#include <vector>

namespace fw {
namespace {

// Checks a Wallet against the preference store and its own change event. MakeWallet seeds the
// store, brings up a wallet and hooks a recorder to it; the tests then change the balance and
// compare three views of it: what Money() returns, what is stored, and what was announced. The two
// vectors grow in step, one entry per announcement, so equal vectors mean the store was already up
// to date each time.
class WalletTest : public testing::EngineTest {
protected:
    Wallet* MakeWallet(std::optional<int> stored) {
        // Without a value the store is left as it is, so a fresh store shows the balance of a
        // player who has none saved.
        if (stored) app->prefs().SetInt(Wallet::playerPrefsKey, *stored);
        auto* go = Make("Wallet");
        // The object is inactive while the component is added, so the wallet wakes only at
        // SetActive(true), with the stored balance already in place.
        go->SetActive(false);
        auto* w = go->AddComponent<Wallet>();
        go->SetActive(true);
        connection = w->ChangeAmount().Add([this](void*, const WalletArgs& e) {
            announced.push_back(e.Amount());
            // Read inside the handler, to catch what is stored at the moment of the announcement;
            // -999 stands out from the balances used here if the key is missing.
            storedWhenAnnounced.push_back(app->prefs().GetInt(Wallet::playerPrefsKey, -999));
        });
        return w;
    }
    std::vector<int> announced;
    std::vector<int> storedWhenAnnounced;
    engine::ScopedConnection connection;
};

TEST_F(WalletTest, BalanceIsLoadedAsStoredWithoutAnnouncement) {
    EXPECT_EQ(MakeWallet(std::nullopt)->Money(), 0);
    EXPECT_EQ(MakeWallet(250)->Money(), 250);
    // A negative balance is kept, not corrected.
    EXPECT_EQ(MakeWallet(-40)->Money(), -40);
    EXPECT_TRUE(announced.empty());
}

TEST_F(WalletTest, SpendingFollowsTheBalance) {
    struct Case {
        const char* what;
        int balance;
        int spend;
        bool spent;
        int after;
    };
    // A spend goes through only if it is no larger than the balance, so spending 0 works at 100
    // but is refused at -40.
    const Case cases[] = {
        {"exactly the balance", 100, 100, true, 0},
        {"one more than the balance", 99, 100, false, 99},
        {"part of the balance", 100, 30, true, 70},
        {"nothing", 100, 0, true, 100},
        {"nothing from a negative balance", -40, 0, false, -40},
        {"from a negative balance", -40, 10, false, -40},
        {"from an empty wallet", 0, 1, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one application, so the store and both records are emptied before the
        // next wallet is made.
        app->prefs().DeleteAll();
        announced.clear();
        storedWhenAnnounced.clear();
        auto* w = MakeWallet(c.balance);
        EXPECT_EQ(w->SpendMoney(c.spend), c.spent);
        EXPECT_EQ(w->Money(), c.after);
        EXPECT_EQ(app->prefs().GetInt(Wallet::playerPrefsKey), c.after);
        if (c.spent) {
            // Exactly one announcement is expected, even for a spend of 0, which announces the
            // unchanged 100.
            EXPECT_EQ(announced, std::vector<int>{c.after});
        } else {
            EXPECT_TRUE(announced.empty()) << "a refused spend is silent";
        }
    }
}

TEST_F(WalletTest, EveryChangeIsStoredBeforeItIsAnnounced) {
    auto* w = MakeWallet(std::nullopt);
    w->AddMoney(120);
    w->SpendMoney(20);
    w->SetMoney(7);
    w->AddMoney(-10);
    // From 0: +120 gives 120, -20 gives 100, the set gives 7, and adding -10 gives -3. Unlike
    // SpendMoney, AddMoney may take the balance below zero.
    EXPECT_EQ(announced, (std::vector<int>{120, 100, 7, -3}));
    EXPECT_EQ(storedWhenAnnounced, announced);
}

TEST_F(WalletTest, BalanceStopsAtTheEndsOfItsRange) {
    constexpr int kMax = std::numeric_limits<int>::max();
    auto* w = MakeWallet(kMax - 5);
    // The sum would pass the maximum by 95; it has to stop there instead of wrapping to a negative
    // balance.
    w->AddMoney(100);
    EXPECT_EQ(w->Money(), kMax);
    w->SetMoney(std::numeric_limits<int>::min() + 1);
    w->AddMoney(-100);
    EXPECT_EQ(w->Money(), std::numeric_limits<int>::min());
    EXPECT_EQ(app->prefs().GetInt(Wallet::playerPrefsKey), std::numeric_limits<int>::min());
}

TEST_F(WalletTest, CheatMoneyGoesToTheLoadedWallet) {
    testing::LogCapture log;
    // No wallet exists yet, so this call only logs; its 50 is not kept for later, which is why the
    // balance below is 60 and not 110.
    Wallet::AddCheatsMoney(50);
    EXPECT_TRUE(log.Contains("[Wallet]"));
    auto* w = MakeWallet(10);
    Wallet::AddCheatsMoney(50);
    EXPECT_EQ(w->Money(), 60);
    EXPECT_EQ(announced, std::vector<int>{60});
}

}  // namespace
}  // namespace fw
