#pragma once
// The customers walking past the stall, as plain state: arriving, walking, queueing, giving up,
// deciding at the stall, waiting and buying, and the crowd that gathers when three or more stand
// in line. The stall screen gives every customer a sprite and plays its effects.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/records.h"
#include "stall/yatai_rules.h"

namespace kp::stall {

inline constexpr int kCustomerSlots = 20;
inline constexpr int kStallPosition = 600;  // in front of the stall
inline constexpr int kStreetEnd = 1300;     // off the right edge

// Who walks by: seven townsfolk, and the four story visitors once their request is done.
enum class Look { folk1, folk2, folk3, folk4, folk5, folk6, folk7, shokunin, onesan, gari, dancer };
const char* lookSheet(Look look);
// The look for a draw d: 1..1000 at place 1 (five townsfolk), 1..1400 elsewhere.
Look customerLook(int d, const data::Flags& flags);
int lookDrawTop(int place);

struct Customer {
  std::uint32_t serial = 0;  // tells a delayed effect whether its customer is still this one
  Look look = Look::folk1;
  int position = 0;  // 0 just off the left edge .. 600 at the stall .. 1300 off the right edge
  int speed = 4;     // 4 arriving (6 with the megaphone), 5 resuming, 0 standing, -5 going back
  int wait = -1;     // -1 until decided; then frames left at the stall; 0 once the check is done
  bool facingLeft = false;
};

// One sale check of a customer at the stall.
struct StallSale {
  int slot = 0;
  std::uint32_t serial = 0;
  std::optional<Sale> sale;  // nothing when the stall had closed meanwhile
  bool sold() const { return sale && sale->sold; }
};

// What one frame of the street did, for the screen to show. Reused from frame to frame.
struct StreetFrame {
  std::optional<CatchUp> catchUp;
  int evicted = 0;         // slot whose customer was still on the street when the next one came
  int arrived = 0;         // slot of the customer who arrived this frame
  bool saveYatai = false;  // the arrival changed what a restart needs of the stall record
  bool megaphoneEnded = false;
  std::vector<int> gaveUp;
  std::vector<StallSale> sales;
  std::vector<int> removed;  // slots whose customer left the street
  int queue = 0;             // customers standing in line or waiting at the stall
  void clear();
};

class Street {
 public:
  // A new visit of the stall screen starts with an empty street; the crowd level stays.
  void clear();
  Customer* at1(int slot);
  const Customer* at1(int slot) const;
  int humanNum() const { return humanNum_; }
  int count() const;
  // Puts a customer straight into a slot, as if it had walked there (benchmarks and tests).
  Customer& put(int slot, Customer c);

  // The stall screen's frame step: an arrival (with the catch-up of a long backlog), then every
  // customer's walk, then the crowd.
  void step(StallRefs& s, const data::Flags& flags, std::int64_t now, const Draw& draw,
            StreetFrame& out);
  // A customer who bought turns back once its hop is over; false when that customer is gone.
  bool leave(int slot, std::uint32_t serial);

  double yataiAlpha = 0;  // the crowd level, from 0 upward
  float crowdOpacity() const;

 private:
  std::optional<Customer>& slot1(int slot);
  std::array<std::optional<Customer>, kCustomerSlots> slots_;
  int humanNum_ = 1;
  std::uint32_t nextSerial_ = 1;
};

// Where a customer stands on screen: x from its position (drawnWidth is the frame width at
// scale), and y bobbing with x while it walks.
float customerX(int position, float drawnWidth, float screenW);
float customerY(float x, float baseY);

}  // namespace kp::stall
