#pragma once
// The store's settings: the product identifiers of the three koban packs, for the packs of 1, 6
// and 30 koban in this order, as registered with each store.
#include <array>
#include <string_view>

namespace kp::store_settings {

inline constexpr std::array<std::string_view, 3> kAppleProductList{
    "jp.kurupon.koban1", "jp.kurupon.koban6", "jp.kurupon.koban30"};
inline constexpr std::array<std::string_view, 3> kGoogleProductList{
    "jp.kurupon.koban1", "jp.kurupon.koban6", "jp.kurupon.koban30"};
// What each pack gives, in the same order.
inline constexpr std::array<int, 3> kPackKoban{1, 6, 30};

}  // namespace kp::store_settings
