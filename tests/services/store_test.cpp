// The koban purchase: the store wrapper over the platform's purchase service, and the game
// screen's shade and alerts around it.
#include "services/extension_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "data/save_store.h"
#include "game/game_state.h"
#include "services/store_settings.h"
#include "support/store_fixture.h"

namespace kp {
namespace {

using platform::PurchaseState;

constexpr const char* kAgeNotice =
    "年齢制限などにより、購入が禁止されている可能性がございます。20歳未満の方はご両親の許可の下、"
    "購入頂きますようお願い申し上げます。";

std::string product(int pack) {
  return std::string(store_settings::kGoogleProductList[static_cast<std::size_t>(pack - 1)]);
}

struct PackFixture : test::StoreFixture {
  explicit PackFixture(platform::StoreSettings settings = testStoreSettings("Android", true))
      : StoreFixture(std::move(settings)) {
    for (int pack = 1; pack <= 3; ++pack)
      t.textures.sizes["image/shop/8/" + std::to_string(pack) + ".png"] = {180, 180};
    data().flags.at1(4) = true;
    make().initDraw(GameState::shop, ShopEntry::packs);
    files.writes.clear();
  }
  // A touch ending on the picture of pack 1..3 of the shop's koban page.
  void tapPack(int pack) {
    const float x = metrics::W / 2 + 0.3f * metrics::W * static_cast<float>(pack - 2);
    tap(x, 330 * metrics::s);
  }
  nlohmann::json disk(const std::string& key) {
    return nlohmann::json::parse(files.docs[key], nullptr, false);
  }
  bool shade() { return controller().purchaseShadeShown(); }
  // The open alert as title / message / buttons.
  std::string alert() {
    const auto* a = alerts.open();
    if (a == nullptr) return "";
    std::string s = a->title + " / " + a->message + " /";
    for (const auto& b : a->buttons) s += " " + b;
    return s;
  }
};

TEST(StorePurchase, TheSixPackCreditsSixTogetherWithItsTransactionBeforeItsAlert) {
  PackFixture f;
  const auto koban = f.player().koban;
  f.tapPack(2);
  EXPECT_TRUE(f.shade());
  // In front of every picture the screen shows.
  std::vector<platform::DrawItem> items;
  f.t.stage.collect(items);
  const auto shade = std::find_if(items.begin(), items.end(), [](const platform::DrawItem& i) {
    return i.type == platform::DrawItem::Type::rect && std::abs(i.alpha - 200.0f / 255.0f) < 1e-6f;
  });
  ASSERT_NE(shade, items.end());
  EXPECT_TRUE(std::none_of(shade, items.end(), [](const platform::DrawItem& i) {
    return i.type == platform::DrawItem::Type::texture;
  }));
  ASSERT_EQ(f.service->pending(), product(2));
  ASSERT_TRUE(f.service->answer(PurchaseState::purchased));
  const std::string id = f.service->unfinished().at(0).id;
  EXPECT_EQ(f.player().koban, koban);  // nothing before the store's answer arrives

  f.files.keepStates = true;
  f.deliver();
  EXPECT_EQ(f.player().koban, koban + 6);
  EXPECT_EQ(f.disk("player")["koban"], koban + 6);
  EXPECT_EQ(f.disk("credited"), nlohmann::json::array({id}));
  // Whatever moment a kill picks, the disk holds the koban and the identifier, or neither (with
  // the journal on disk, the next start finishes the unit).
  for (const auto& state : f.files.states) {
    if (state.contains(std::string(data::SaveWriter::kJournal))) continue;
    const auto player = nlohmann::json::parse(state.at("player"), nullptr, false);
    const auto credited = nlohmann::json::parse(state.at("credited"), nullptr, false);
    EXPECT_EQ(player["koban"] == koban + 6, credited == nlohmann::json::array({id}));
  }
  // Finished once that unit is on disk, at a frame after the one of its commit.
  EXPECT_EQ(f.service->unfinished().size(), 1u);
  f.deliver();
  EXPECT_TRUE(f.service->unfinished().empty());
  EXPECT_TRUE(f.controller().kobanRolling());
  EXPECT_EQ(f.alert(), "購入完了 / 小判6枚を購入しました / ＯＫ");
  EXPECT_TRUE(f.shade());
  ASSERT_TRUE(f.alerts.answer(1));
  EXPECT_FALSE(f.shade());
  EXPECT_FALSE(f.store().allIsProc());
}

TEST(StorePurchase, CancelledAndFailedCreditNothingAndTheScreenAnswersAgainAfterTheAlert) {
  struct Case {
    PurchaseState state;
    const char* alert;
  };
  for (const Case& c :
       {Case{PurchaseState::cancelled, "購入キャンセル / 購入をキャンセルしました / ＯＫ"},
        Case{PurchaseState::failed, "購入処理失敗 / 購入処理に失敗しました / ＯＫ"}}) {
    PackFixture f;
    const auto koban = f.player().koban;
    f.tapPack(1);
    ASSERT_TRUE(f.service->answer(c.state));
    f.deliver();
    EXPECT_EQ(f.player().koban, koban);
    EXPECT_EQ(f.files.count("player"), 0);
    EXPECT_EQ(f.alert(), c.alert);
    EXPECT_TRUE(f.service->unfinished().empty());
    // Behind the shade nothing answers; once the alert is closed, the screen does.
    ASSERT_TRUE(f.press("bt_yakihe"));
    f.frame();
    EXPECT_EQ(f.controller().state(), GameState::shop);
    ASSERT_TRUE(f.alerts.answer(1));
    EXPECT_FALSE(f.shade());
    ASSERT_TRUE(f.press("bt_yakihe"));
    f.frame();
    EXPECT_EQ(f.controller().state(), GameState::yaki);
  }
}

// The shade keeps the screen's touches away; the wrapper itself also takes no second purchase
// while one runs, or while the products are still loading.
TEST(StorePurchase, APackTouchWhileTheStoreIsBusyDoesNothing) {
  test::StoreFixture f(testStoreSettings("iOS", true));
  auto picture = f.t.stage.newRect(&f.t.stage.root(), 100, 100, 50, 50);
  int starts = 0;
  PurchaseCallbacks counting;
  counting.start = [&] { ++starts; };
  platform::Scope owner;
  auto pack = f.store().extendPurchaseButtonMethod(picture, 3, counting, owner);
  auto other = f.store().extendPurchaseButtonMethod(picture, 1, counting, owner);
  const platform::TouchEvent ended{platform::TouchPhase::ended, 100, 100};
  EXPECT_FALSE(pack->touchFunction({platform::TouchPhase::ended, 10, 10}));
  EXPECT_FALSE(pack->touchFunction({platform::TouchPhase::began, 100, 100}));

  // Products still loading: the apple store has not answered yet.
  f.store().updateValidProduct();
  EXPECT_TRUE(f.store().allIsProc());
  EXPECT_TRUE(pack->touchFunction(ended));
  EXPECT_EQ(starts, 0);
  f.deliver();
  EXPECT_FALSE(f.store().allIsProc());
  ASSERT_EQ(f.store().validProductList.size(), 3u);

  EXPECT_TRUE(pack->touchFunction(ended));
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(f.service->pending(), product(3));
  EXPECT_TRUE(pack->touchFunction(ended));
  EXPECT_TRUE(other->touchFunction(ended));
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(f.service->pending(), product(3));
  f.deliver();
  EXPECT_TRUE(f.service->unfinished().empty());  // no overlapping purchase was asked for
}

TEST(StorePurchase, AForbiddingDeviceShowsTheFailureThenTheAgeNoticeAndStartsNothing) {
  PackFixture f;
  f.service->setPurchasesAllowed(false);
  f.tapPack(2);
  EXPECT_FALSE(f.service->pending());
  EXPECT_FALSE(f.store().allIsProc());
  EXPECT_EQ(f.alert(), "購入処理失敗 / 購入処理に失敗しました / ＯＫ");
  EXPECT_TRUE(f.shade());
  ASSERT_TRUE(f.alerts.answer(1));
  EXPECT_FALSE(f.shade());
  EXPECT_EQ(f.alert(), std::string("お知らせ / ") + kAgeNotice + " / OK");
  ASSERT_TRUE(f.alerts.answer(1));
  EXPECT_FALSE(f.alerts.isOpen());
}

// The apple store buys only what it told; with no product at the pack's place, or with no store
// on the device, the touch fails at once and the shade does not stay.
TEST(StorePurchase, WithNoProductToBuyAPackTouchFailsAndTheShadeGoes) {
  struct Case {
    const char* agent;
    std::size_t sold;  // products the store knows
  };
  for (const Case& c : {Case{"iOS", 1}, Case{"simulator", 3}}) {
    SCOPED_TRACE(c.agent);
    auto settings = testStoreSettings(c.agent, true);
    settings.products.resize(c.sold);
    PackFixture f(settings);
    f.tapPack(2);
    EXPECT_FALSE(f.service->pending());
    EXPECT_FALSE(f.store().allIsProc());
    EXPECT_EQ(f.alert(), "購入処理失敗 / 購入処理に失敗しました / ＯＫ");
    ASSERT_TRUE(f.alerts.answer(1));
    EXPECT_FALSE(f.shade());
    EXPECT_FALSE(f.alerts.isOpen());
  }
}

TEST(StorePurchase, ATransactionDeliveredAgainIsCreditedOnceAndOneCutShortBeforeItsCreditIsNot) {
  test::StoreFixture f;
  const auto koban = f.player().koban;
  // A session killed between the store's answer and the game's credit left this behind.
  f.ledger.docs["ledger"] = "next 8\n7\t" + product(3) + "\tpurchased\n";
  f.connect(testStoreSettings("Android", true));
  f.deliver();
  EXPECT_EQ(f.player().koban, koban + 30);
  EXPECT_EQ(f.data().credited, data::Credited{"7"});
  EXPECT_TRUE(f.service->unfinished().empty());
  ASSERT_NE(f.alerts.open(), nullptr);
  EXPECT_EQ(f.alerts.open()->message, "小判30枚を購入しました");

  // Killed after the credit but before the finish: it comes again and is only finished.
  f.ledger.docs["ledger"] = "next 8\n7\t" + product(3) + "\tpurchased\n";
  f.connect(testStoreSettings("Android", true));
  f.deliver();
  EXPECT_EQ(f.player().koban, koban + 30);
  EXPECT_TRUE(f.service->unfinished().empty());

  // One that arrives before the save is loaded waits for it.
  auto save = std::move(f.gm->saveStore);
  f.ledger.docs["ledger"] = "next 9\n8\t" + product(1) + "\tpurchased\n";
  f.connect(testStoreSettings("Android", true));
  EXPECT_EQ(f.service->unfinished().size(), 1u);
  f.gm->saveStore = std::move(save);
  f.settle();
  EXPECT_EQ(f.player().koban, koban + 31);
  EXPECT_TRUE(f.service->unfinished().empty());
}

TEST(StorePurchase, KobanDeliveredAgainWhileTheScreenIsShownRollInOnItsCounter) {
  PackFixture f;
  const auto koban = f.player().koban;
  f.ledger.docs["ledger"] = "next 5\n4\t" + product(2) + "\tpurchased\n";
  f.store().initProduct();  // the store connects again and delivers what is unfinished
  f.settle();
  EXPECT_EQ(f.player().koban, koban + 6);
  EXPECT_TRUE(f.controller().kobanRolling());
  EXPECT_FALSE(f.shade());
  EXPECT_TRUE(f.service->unfinished().empty());
}

TEST(StorePurchase, ATransactionIsFinishedOnlyOnceItsCreditIsOnDisk) {
  PackFixture f;
  const auto koban = f.player().koban;
  f.tapPack(1);
  f.files.refuse = true;
  ASSERT_TRUE(f.service->answer(PurchaseState::purchased));
  f.deliver();
  EXPECT_EQ(f.player().koban, koban + 1);
  f.deliver();
  EXPECT_EQ(f.service->unfinished().size(), 1u);  // a kill now delivers it again next start

  f.files.refuse = false;
  f.gm->saveStore->commit({});  // the writer's next try
  f.settle();
  EXPECT_TRUE(f.service->unfinished().empty());
  EXPECT_EQ(f.disk("player")["koban"], koban + 1);
}

TEST(StorePurchase, ATransactionOfAProductTheGameDoesNotSellCreditsNothingAndIsFinished) {
  test::StoreFixture f;
  const auto koban = f.player().koban;
  f.ledger.docs["ledger"] = "next 3\n1\told.product\tpurchased\n2\t" + product(2) + "\trefunded\n";
  f.connect(testStoreSettings("Android", true));
  f.deliver();
  EXPECT_EQ(f.player().koban, koban);
  EXPECT_TRUE(f.data().credited.empty());
  EXPECT_TRUE(f.service->unfinished().empty());
  EXPECT_FALSE(f.alerts.isOpen());
}

}  // namespace
}  // namespace kp
