/*
 * Simulates an app store: a purchase waits until answer() decides it, and the outcome becomes a
 * transaction in a ledger file until finish() removes it. Callbacks are queued in the outbox and
 * run only from deliver(), never inside the call that caused them. init() comes first, since
 * purchase() is ignored before it, and it queues each unfinished transaction from the ledger
 * again.
 */
#include "platform/headless/headless_store.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "platform/log.h"

namespace kp::platform {

namespace {

// stateNamed searches this list, so a state left out of it could be written to the ledger but not
// read back.
constexpr PurchaseState kStates[] = {PurchaseState::purchased, PurchaseState::restored,
                                     PurchaseState::refunded, PurchaseState::cancelled,
                                     PurchaseState::failed};

// One field of a ledger line: no tab and no line break, which would split it.
bool plainField(const std::string& s) {
  return !s.empty() && s.find_first_of("\t\r\n") == std::string::npos;
}

}  // namespace

// These words are the ledger's file format; changing one makes lines already on disk unreadable.
const char* stateName(PurchaseState state) {
  switch (state) {
    case PurchaseState::purchased:
      return "purchased";
    case PurchaseState::restored:
      return "restored";
    case PurchaseState::refunded:
      return "refunded";
    case PurchaseState::cancelled:
      return "cancelled";
    case PurchaseState::failed:
      return "failed";
  }
  return "";
}

std::optional<PurchaseState> stateNamed(const std::string& name) {
  for (PurchaseState s : kStates)
    if (name == stateName(s)) return s;
  return std::nullopt;
}

HeadlessStore::HeadlessStore(Files& files, std::string ledger, StoreSettings settings)
    : files_(files), ledgerName_(std::move(ledger)), settings_(std::move(settings)) {}

bool HeadlessStore::available(StoreKind kind) const {
  if (kind == StoreKind::apple) return settings_.agent == "iOS";
  return settings_.agent == "Android";
}

// The ledger: a line "next N", then one line per unfinished transaction, "id<TAB>product<TAB>
// state". A line that does not read so is skipped: a damaged ledger loses at most that line.
void HeadlessStore::load() {
  ledger_.clear();
  next_ = 1;
  // Without a readable file the ledger stays empty and numbering starts at 1.
  const auto text = files_.read(Dir::documents, ledgerName_);
  if (!text) return;
  std::istringstream in(*text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("next ", 0) == 0) {
      long long n = 0;
      const char* first = line.data() + 5;
      const char* last = line.data() + line.size();
      // The whole rest of the line must be a positive number: "next 12" sets 12, while "next 12x"
      // is ignored. Taking the maximum means that a second such line cannot move the counter back.
      if (auto [p, ec] = std::from_chars(first, last, n); ec == std::errc() && p == last && n > 0)
        next_ = std::max(next_, n);
      continue;
    }
    std::istringstream fields(line);
    std::string id, product, state;
    // The third read takes the rest of the line, so an extra tab ends up in the state, which then
    // matches no name.
    if (!std::getline(fields, id, '\t') || !std::getline(fields, product, '\t') ||
        !std::getline(fields, state)) {
      continue;
    }
    const auto s = stateNamed(state);
    if (!s || !plainField(id) || !plainField(product)) continue;
    ledger_.push_back({id, product, *s});
  }
}

// Rewrites the whole ledger each time, so removed transactions vanish from the file without
// separate handling.
bool HeadlessStore::store() {
  std::string text = "next " + std::to_string(next_) + "\n";
  for (const auto& t : ledger_)
    text += t.id + "\t" + t.productId + "\t" + stateName(t.state) + "\n";
  if (files_.write(Dir::documents, ledgerName_, text)) return true;
  logLine("store: cannot write " + ledgerName_);
  return false;
}

void HeadlessStore::init(StoreKind kind, const Scope& scope, TransactionListener listener) {
  kind_ = kind;
  connected_ = true;
  listener_ = {scope, std::move(listener)};
  pending_.reset();
  // Deliveries still queued from an earlier init are dropped, or those transactions would arrive
  // twice, once from the queue and once from the ledger.
  outbox_.clear();
  load();
  // Each closure holds its own copy, because the listener may call finish() and erase the ledger
  // entry during delivery.
  for (const auto& t : ledger_) outbox_.push_back([this, t] { listener_(t); });
}

void HeadlessStore::loadProducts(const std::vector<std::string>& ids, const Scope& scope,
                                 std::function<void(const ProductList&)> done) {
  ProductList list;
  for (const auto& id : ids) {
    if (const Product* p = product(id)) {
      list.valid.push_back(*p);
    } else {
      list.invalid.push_back(id);
    }
  }
  // The lists are filled at the time of the call, but the answer waits for deliver().
  outbox_.push_back(
      [answer = Scoped<std::function<void(const ProductList&)>>(scope, std::move(done)), list] {
        answer(list);
      });
}

// The pointer leads into the settings' product list and is valid only while that list is
// unchanged.
const Product* HeadlessStore::product(const std::string& id) const {
  auto it = std::find_if(settings_.products.begin(), settings_.products.end(),
                         [&](const Product& p) { return p.id == id; });
  return it == settings_.products.end() ? nullptr : &*it;
}

void HeadlessStore::record(Transaction t) {
  // Copied here because t is moved into the closure below.
  ledger_.push_back(t);
  // On file before the game hears of it: a kill from here on delivers it again.
  store();
  outbox_.push_back([this, t = std::move(t)] { listener_(t); });
}

void HeadlessStore::purchase(const std::string& productId) {
  if (!connected_) return;
  // A purchase made while another is pending fails on its own and leaves the pending one waiting
  // for its answer.
  if (pending_ || product(productId) == nullptr || !settings_.purchasesAllowed) {
    // The counter moves on before record() saves it: if next_ is 5, the transaction gets id "5"
    // and the file says "next 6", so a restart does not reuse the id.
    record({std::to_string(next_++), productId, PurchaseState::failed});
    return;
  }
  pending_ = productId;
}

bool HeadlessStore::answer(PurchaseState state) {
  if (!pending_) return false;
  const std::string id = *pending_;
  // Cleared first, so the same purchase cannot be answered twice.
  pending_.reset();
  record({std::to_string(next_++), id, state});
  return true;
}

void HeadlessStore::finish(const std::string& transactionId) {
  const auto it = std::find_if(ledger_.begin(), ledger_.end(),
                               [&](const Transaction& t) { return t.id == transactionId; });
  // An unknown or already finished id changes nothing and writes no file.
  if (it == ledger_.end()) return;
  ledger_.erase(it);
  store();
}

void HeadlessStore::deliver() {
  // What a delivery causes (a failed overlapping purchase) comes at the next call.
  auto now = std::move(outbox_);
  // A moved-from vector has no guaranteed content, so it is cleared before callbacks add to it.
  outbox_.clear();
  for (auto& f : now) f();
}

}  // namespace kp::platform
