/*
 * Runs the headless store and the test store with its drawn dialog through whole purchases. A
 * purchase waits for an answer, the resulting transaction reaches the listener only at deliver(),
 * and it stays in the ledger until finish(). Several stores opened on the same MemFiles and ledger
 * name act as successive sessions, so what one leaves unfinished the next delivers again.
 */
#include "platform/headless/headless_store.h"

#include <gtest/gtest.h>

#include "platform/desktop/test_store.h"
#include "support/fake_platform.h"

namespace kp::platform {
namespace {

// The agent decides which store kind is available: Android sells through google, iOS through
// apple, and the simulator through neither.
StoreSettings packs(const std::string& agent = "Android") {
  StoreSettings s;
  s.agent = agent;
  s.products = {{"k1", "小判1枚", "85円"}, {"k6", "小判6枚", "450円"}};
  return s;
}

// Collects what the listener is told. The listener captures this, so a Told must stay in place as
// long as its store may deliver.
struct Told {
  std::vector<Transaction> list;
  HeadlessStore::TransactionListener listener() {
    return [this](const Transaction& t) { list.push_back(t); };
  }
};

// A purchase as a phone store runs it: answered later, delivered after the answer returned, kept
// on file until finished and delivered again by the next session's store until then.
TEST(HeadlessStore, ATransactionStaysUnfinishedAndComesAgainUntilFinished) {
  MemFiles files;
  Scope scope;
  Told told;
  HeadlessStore store(files, "ledger", packs());
  store.init(StoreKind::google, scope, told.listener());
  store.purchase("k6");
  store.purchase("k1");  // overlapping: fails
  EXPECT_EQ(store.pending(), "k6");
  ASSERT_TRUE(store.answer(PurchaseState::purchased));
  // The first answer used up the pending purchase, so there is nothing left to answer.
  EXPECT_FALSE(store.answer(PurchaseState::purchased));
  EXPECT_TRUE(told.list.empty());  // never inside the call
  store.deliver();
  ASSERT_EQ(told.list.size(), 2u);
  // The overlapping purchase failed at once, while k6 waited for its answer, so k1 is delivered
  // first.
  EXPECT_EQ(told.list[0].productId, "k1");
  EXPECT_EQ(told.list[0].state, PurchaseState::failed);
  const Transaction bought = told.list[1];
  EXPECT_EQ(bought.productId, "k6");
  EXPECT_EQ(bought.state, PurchaseState::purchased);
  EXPECT_NE(bought.id, told.list[0].id);

  // The next session: the failed one was finished, the purchase was not.
  store.finish(told.list[0].id);
  Told again;
  HeadlessStore next(files, "ledger", packs());
  next.init(StoreKind::google, scope, again.listener());
  next.deliver();
  // Only the unfinished purchase returns, under the same id, which lets a caller recognise one it
  // has already seen.
  ASSERT_EQ(again.list.size(), 1u);
  EXPECT_EQ(again.list[0].id, bought.id);
  EXPECT_EQ(again.list[0].state, PurchaseState::purchased);
  next.finish(bought.id);
  next.purchase("k1");
  next.answer(PurchaseState::cancelled);
  next.deliver();
  // Identifiers never repeat across sessions.
  EXPECT_NE(again.list.back().id, bought.id);

  Told third;
  HeadlessStore last(files, "ledger", packs());
  last.init(StoreKind::google, scope, third.listener());
  last.deliver();
  ASSERT_EQ(third.list.size(), 1u);
  // A cancelled transaction needs finishing too: this one was delivered in the session before but
  // never finished, so it comes again, while the finished purchase does not.
  EXPECT_EQ(third.list[0].state, PurchaseState::cancelled);
}

TEST(HeadlessStore, OffersTheDevicesStoreSellsItsTableAndObeysTheDevice) {
  MemFiles files;
  HeadlessStore ios(files, "ledger", packs("iOS"));
  EXPECT_TRUE(ios.available(StoreKind::apple));
  EXPECT_FALSE(ios.available(StoreKind::google));
  HeadlessStore sim(files, "ledger", packs("simulator"));
  EXPECT_FALSE(sim.available(StoreKind::apple));
  EXPECT_FALSE(sim.available(StoreKind::google));

  Scope scope;
  Told told;
  ios.init(StoreKind::apple, scope, told.listener());
  EXPECT_TRUE(ios.canLoadProducts());
  ProductList got;
  // The answer also waits for deliver(), so got must outlive that call. Known products keep the
  // order asked for, here k1 then k6, and unknown ones are listed as invalid.
  ios.loadProducts({"k1", "nope", "k6"}, scope, [&](const ProductList& l) { got = l; });
  ios.deliver();
  ASSERT_EQ(got.valid.size(), 2u);
  EXPECT_EQ(got.valid[1].price, "450円");
  EXPECT_EQ(got.invalid, std::vector<std::string>{"nope"});

  ios.purchase("nope");  // not sold: fails
  ios.setPurchasesAllowed(false);
  EXPECT_FALSE(ios.canMakePurchases());
  ios.purchase("k1");  // forbidden: fails
  ios.deliver();
  // Neither refused purchase waits for an answer; both go straight to the listener as failed.
  EXPECT_FALSE(ios.pending());
  ASSERT_EQ(told.list.size(), 2u);
  for (const auto& t : told.list) EXPECT_EQ(t.state, PurchaseState::failed);
}

TEST(HeadlessStore, ADamagedLedgerLosesOnlyItsBadLines) {
  MemFiles files;
  // Only the line with id 7 is whole: the others lack fields, carry an unknown state or have an
  // empty id. The counter line survives, so the next purchase gets id 9.
  files.docs["ledger"] = "next 9\n7\tk6\tpurchased\ngarbage\n8\tk1\tnot-a-state\n\tk1\tfailed\n";
  Scope scope;
  Told told;
  HeadlessStore store(files, "ledger", packs());
  store.init(StoreKind::google, scope, told.listener());
  store.deliver();
  ASSERT_EQ(told.list.size(), 1u);
  EXPECT_EQ(told.list[0].id, "7");
  store.purchase("k1");
  store.answer(PurchaseState::purchased);
  store.deliver();
  EXPECT_EQ(told.list.back().id, "9");
}

TEST(TestStore, ItsDialogShowsTheProductTakesEveryTouchAndAnswersWithItsButtons) {
  test::TestPlatform t;
  MemFiles files;
  Scope scope;
  Told told;
  TestStore store(files, "ledger", packs());
  store.attach(&t.stage);
  store.init(StoreKind::google, scope, told.listener());
  // With no dialog up, the touch is not taken.
  EXPECT_FALSE(store.touch({TouchPhase::ended, 160, 240}));
  store.purchase("k6");
  ASSERT_TRUE(store.dialogShown());
  std::vector<DrawItem> items;
  t.stage.collect(items);
  std::vector<std::string> texts;
  for (const auto& i : items)
    if (i.text != nullptr) texts.push_back(i.text->text);
  ASSERT_FALSE(texts.empty());
  // The product's name and price stand in the message, at index 1, and the three button labels
  // follow in order.
  EXPECT_NE(texts[1].find("小判6枚"), std::string::npos) << texts[1];
  EXPECT_NE(texts[1].find("450円"), std::string::npos);
  EXPECT_EQ(texts[2], "購入する");
  EXPECT_EQ(texts[3], "キャンセル");
  EXPECT_EQ(texts[4], "失敗させる");

  // Off the buttons: taken, nothing answered. On the cancel button: cancelled.
  EXPECT_TRUE(store.touch({TouchPhase::ended, 5, 5}));
  EXPECT_TRUE(store.pending());
  // Read while the dialog is still up, because the items point at its objects. The centre of the
  // label serves as a point on its button.
  Bounds cancel{};
  for (const auto& i : items)
    if (i.text != nullptr && i.text->text == "キャンセル") cancel = i.object->contentBounds();
  const float x = (cancel.xMin + cancel.xMax) / 2, y = (cancel.yMin + cancel.yMax) / 2;
  EXPECT_TRUE(store.touch({TouchPhase::began, x, y}));
  // Pressing alone answers nothing; lifting the finger on the button does.
  EXPECT_TRUE(store.pending());
  EXPECT_TRUE(store.touch({TouchPhase::ended, x, y}));
  EXPECT_FALSE(store.dialogShown());
  store.deliver();
  ASSERT_EQ(told.list.size(), 1u);
  EXPECT_EQ(told.list[0].state, PurchaseState::cancelled);
  items.clear();
  t.stage.collect(items);
  EXPECT_TRUE(items.empty());

  // A dialog goes with its stage before the stage goes.
  store.purchase("k1");
  EXPECT_TRUE(store.dialogShown());
  // Detaching closes the dialog even though the purchase was never answered, and leaves nothing on
  // the overlay.
  store.attach(nullptr);
  EXPECT_FALSE(store.dialogShown());
  EXPECT_TRUE(t.stage.overlay().children().empty());
}

}  // namespace
}  // namespace kp::platform
