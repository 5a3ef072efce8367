#pragma once
// What the test store sells and where it keeps its transactions: the game's three koban packs at
// the prices their pictures show, in a file of the store's own beside the save.
#include <string>

#include "platform/headless/headless_store.h"
#include "services/store_settings.h"

namespace kp {

// The test store's file in the documents directory; no save key has this name.
inline constexpr const char* kTestStoreLedger = "teststore.txt";

inline platform::StoreSettings testStoreSettings(const std::string& agent, bool allowed) {
  platform::StoreSettings s;
  s.agent = agent;
  s.purchasesAllowed = allowed;
  static constexpr const char* kTitles[] = {"小判1枚", "小判6枚", "小判30枚"};
  static constexpr const char* kPrices[] = {"85円", "450円", "2000円"};
  // The apple store sells what was registered with it; so does the google one.
  const auto& ids =
      agent == "iOS" ? store_settings::kAppleProductList : store_settings::kGoogleProductList;
  for (std::size_t i = 0; i < ids.size(); ++i)
    s.products.push_back({std::string(ids[i]), kTitles[i], kPrices[i]});
  return s;
}

}  // namespace kp
