#pragma once
// A monkey that plays the game through the headless driver, as a careless player with a flaky
// phone would: it taps the active buttons it finds in the dumps and random points, swipes,
// drags, presses back, suspends, resumes, goes away, restarts, buys koban packs and answers the
// test store at random, and kills the process with a real SIGKILL at any moment. It checks what
// a player must be able to count on:
//  - after every step, every save file on disk parses;
//  - after every kill, the next start loads without a repair line (after a first run the kill
//    cut short, the keys it had not written yet and the marker are logged as missing);
//  - across every kill nothing appears or vanishes: the records the next game holds after its
//    start are exactly those the files held at the kill (the journal's unit finished), so money,
//    koban, seeds and the creatures in stock, at the stall and on the grill are the same;
//  - the player's money, koban, lv and exp are never negative on disk;
//  - koban come only from the game's own rewards (a level, a deroze level) or from a koban pack
//    the store sold: a transaction newly in `credited`, never twice, and a purchased
//    transaction the store no longer holds was credited.
// What the game had committed but its writer had not yet put on disk at a real SIGKILL is lost a
// whole unit at a time (each unit is all-or-nothing, see crash_points_test.cpp).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/save_store.h"
#include "platform/files.h"

namespace kp::reliability {

struct MonkeyFigures {
  long events = 0, kills = 0, scriptedKills = 0, restarts = 0, starts = 0, checks = 0;
  // The store: touches on a koban pack, the answers to a waiting purchase, the kills while one
  // waited or just after a purchase was answered, forbid/allow toggles, and the transactions
  // credited (and their koban) on disk.
  long purchasesAsked = 0, purchased = 0, cancelled = 0, failed = 0, pendingKills = 0,
       answerKills = 0, storeToggles = 0, credits = 0, creditedKoban = 0;
  std::vector<std::string> failures;   // each names the seed and the step
  std::map<std::string, long> places;  // scene (and game state) -> steps spent there
};

class Monkey {
 public:
  Monkey(std::filesystem::path dir, std::uint32_t seed)
      : dir_(std::move(dir)), rng_(seed), seed_(seed) {
    std::filesystem::create_directories(dir_ / "data");
  }
  ~Monkey() { stop(SIGKILL); }
  Monkey(const Monkey&) = delete;
  Monkey& operator=(const Monkey&) = delete;

  // Plays `steps` events; returns the figures. A rich start begins on a save past the tutorial
  // with money, koban, seeds, stock and an open stall, so that sales and purchases happen.
  MonkeyFigures run(long steps, bool rich = false) {
    ::signal(SIGPIPE, SIG_IGN);  // a killed game's end of the pipe
    if (rich) richSave();
    rich_ = rich;
    account(saveFiles(), clock_);
    start();
    for (step_ = 0; step_ < steps && figures_.failures.size() < 5; ++step_) {
      if (!event()) continue;
      ++figures_.events;
      if (!sync()) continue;
      checkFiles();
    }
    stop(SIGKILL);
    account(saveFiles(), clock_);
    return figures_;
  }

 private:
  using json = nlohmann::json;
  static constexpr const char* kLedger = "teststore.txt";  // the test store's, not the save's

  static int kobanOfProduct(const std::string& product) {
    if (product == "jp.kurupon.koban1") return 1;
    if (product == "jp.kurupon.koban6") return 6;
    if (product == "jp.kurupon.koban30") return 30;
    return 0;
  }

  void fail(const std::string& what) {
    figures_.failures.push_back("seed " + std::to_string(seed_) + " step " + std::to_string(step_) +
                                ": " + what);
  }
  std::uint32_t roll(std::uint32_t n) {
    return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(rng_);
  }
  float coord(float max) { return std::uniform_real_distribution<float>(0, max)(rng_); }

  void start() {
    ++figures_.starts;
    const std::string log =
        (dir_ / ("stderr-" + std::to_string(figures_.starts) + ".txt")).string();
    logFile_ = log;
    int in[2];
    if (::pipe(in) != 0) return fail("pipe");
    const std::string binary = KP_BINARY;
    const std::string data = (dir_ / "data").string();
    const std::string gameSeed =
        std::to_string(seed_ * 1000u + static_cast<unsigned>(figures_.starts));
    const std::string clock = std::to_string(clock_);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      const int err = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int out = ::open("/dev/null", O_WRONLY);
      ::dup2(err, 2);
      ::dup2(out, 1);
      ::close(in[1]);
      ::setenv("SDL_VIDEODRIVER", "dummy", 1);
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      ::execl(binary.c_str(), binary.c_str(), "--headless", "--data", data.c_str(), "--seed",
              gameSeed.c_str(), "--clock", clock.c_str(), "--script", "-",
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(in[0]);
    toGame_ = in[1];
    ::fcntl(toGame_, F_SETFD, FD_CLOEXEC);
  }

  void richSave() {
    start();
    send("wait 500");
    send("quit");
    stop(0);
    auto edit = [&](const char* key, const std::function<void(json&)>& change) {
      const auto path = dir_ / "data" / key;
      json j = json::parse(read(path), nullptr, false);
      if (j.is_discarded()) return fail(std::string("the first run's ") + key + " does not parse");
      change(j);
      std::ofstream(path) << j.dump();
    };
    edit("player", [](json& p) {
      p["state"] = 3;
      p["money"] = 50000;
      p["koban"] = 40;
      p["lv"] = 12;
      p["stockNum"] = 10;
      p["stock"] = json::array({json::array({1, 1, 12}), json::array({3, 2, 4})});
    });
    edit("moto", [](json& m) {
      m = json::parse(R"({"1":{"type":1,"num":20},"3":{"type":3,"num":8},"4":{"type":4,"num":5}})");
    });
    edit("item", [](json& i) { i = json::array({2, 2, 2, 2, 2}); });
    edit("flags", [](json& f) { f[3] = true; });  // the shop's first talk, before the packs
    edit("yatai", [&](json& y) {
      y["state"] = 1;
      y["nTime"] = clock_ + 5;
      y["kurupon"] = json::array({json::array({1, 2, 5}), nullptr, json::array({4, 1, 3})});
    });
  }

  // Ends the game process; true when it was still running.
  bool stop(int signal) {
    if (pid_ <= 0) return false;
    if (signal != 0) ::kill(pid_, signal);
    ::close(toGame_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    lastStatus_ = status;
    return true;
  }

  bool send(const std::string& line) {
    const std::string text = line + "\n";
    return ::write(toGame_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  }

  // Waits for the game to have run every command sent so far and reads its dump.
  bool sync() {
    const auto file = dir_ / "dump.json";
    const auto done = dir_ / "dump.done";
    std::filesystem::remove(done);
    if (!send("dump " + file.string()) || !send("dump " + done.string())) {
      return died("the game stopped reading commands");
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(done)) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        ::close(toGame_);
        lastStatus_ = status;
        return died("the game ended by itself");
      }
      if (std::chrono::steady_clock::now() > until) {
        fail("the game hangs");
        stop(SIGKILL);
        start();
        return false;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    std::ifstream in(file);
    dump_ = json::parse(in, nullptr, false);
    if (dump_.is_discarded()) return fail("the dump does not parse"), false;
    if (dump_["clock"].is_number_integer()) clock_ = dump_["clock"].get<std::int64_t>();
    if (dump_["store"].is_object()) {
      for (const auto& t : dump_["store"]["unfinished"]) note(t["id"], t["product"], t["state"]);
    }
    std::string place = dump_["scene"].is_string() ? dump_["scene"].get<std::string>() : "none";
    if (dump_.contains("game")) place += "/" + dump_["game"]["state"].dump();
    ++figures_.places[place];
    return true;
  }

  bool died(const std::string& what) {
    const int s = lastStatus_;
    fail(what +
         (WIFSIGNALED(s) ? " (signal " + std::to_string(WTERMSIG(s)) + ")"
                         : " (status " + std::to_string(WEXITSTATUS(s)) + ")") +
         ": " + tail(logFile_));
    start();
    return false;
  }

  static std::string read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::string tail(const std::string& path) {
    const std::string text = read(path);
    return text.size() > 400 ? text.substr(text.size() - 400) : text;
  }

  std::map<std::string, std::string> saveFiles() const {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir_ / "data")) {
      if (!e.is_regular_file()) continue;
      // A file may go between the listing and the reading (the journal, once its unit is done).
      std::ifstream in(e.path(), std::ios::binary);
      if (!in.is_open()) continue;
      std::stringstream text;
      text << in.rdbuf();
      files[e.path().filename().string()] = text.str();
    }
    return files;
  }

  // Every key file and the journal parse; no count is negative.
  void checkFiles() {
    ++figures_.checks;
    for (const auto& [name, text] : saveFiles()) {
      if (name == data::kMarkerFile || name == kLedger || name.ends_with(".tmp") ||
          name.find(".bad") != std::string::npos)
        continue;
      const json j = json::parse(text, nullptr, false);
      if (j.is_discarded()) {
        fail(name + " does not parse: " + text.substr(0, 80));
        continue;
      }
      if (name == "player") {
        for (const char* field : {"money", "koban", "exp", "lv"}) {
          if (j.contains(field) && j[field].is_number() && j[field].get<double>() < 0)
            fail(std::string("player.") + field + " is negative");
        }
      }
    }
  }

  // The records a start on these files holds.
  static data::SaveData load(const std::map<std::string, std::string>& files, std::int64_t now) {
    platform::MemFiles mem;
    mem.docs = files;
    data::SaveStore store(mem, [](std::string_view) {});
    store.traceSaves = false;
    store.startUp(now);
    return store.data;
  }

  // A transaction the store told of, in a dump or in its file.
  void note(const json& id, const json& product, const json& state) {
    if (!id.is_string() || !product.is_string()) return;
    products_[id.get<std::string>()] = product.get<std::string>();
    if (state == "purchased") purchasedIds_.insert(id.get<std::string>());
  }

  // Koban on files no game is writing (at a kill, at the ends of a run), against the previous
  // such files: a rise is paid for by the levels gained and the packs newly in `credited`; no
  // transaction is credited twice; one the store finished (gone from its file) was credited.
  void account(const std::map<std::string, std::string>& files, std::int64_t now) {
    std::set<std::string> ledger;
    if (files.contains(kLedger)) {
      std::istringstream lines(files.at(kLedger));
      for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string id, product, state;
        if (!std::getline(fields, id, '\t') || !std::getline(fields, product, '\t')) continue;
        std::getline(fields, state);
        note(id, product, state);
        ledger.insert(id);
      }
    }
    const data::SaveData d = load(files, now);
    const std::set<std::string> credited(d.credited.begin(), d.credited.end());
    if (credited.size() != d.credited.size()) fail("an identifier is twice in credited");
    if (accounted_) {
      std::int64_t paid =
          std::max(0, d.player.lv - lastLv_) + std::max(0, d.player.derozeLv - lastDerozeLv_);
      for (const auto& id : credited) {
        if (lastCredited_.contains(id)) continue;
        if (everCredited_.contains(id)) fail("transaction " + id + " is credited a second time");
        const auto product = products_.find(id);
        if (product == products_.end() || !purchasedIds_.contains(id)) {
          fail("credited " + id + ", which the store never sold");
          continue;
        }
        const int koban = kobanOfProduct(product->second);
        paid += koban;
        ++figures_.credits;
        figures_.creditedKoban += koban;
      }
      if (d.player.koban - lastKoban_ > paid) {
        fail("koban rose from " + std::to_string(lastKoban_) + " to " +
             std::to_string(d.player.koban) + " with " + std::to_string(paid) + " paid for");
      }
    }
    everCredited_.insert(credited.begin(), credited.end());
    for (const auto& id : purchasedIds_) {
      if (!ledger.contains(id) && !everCredited_.contains(id))
        fail("the store finished " + id + " but its koban were never credited");
    }
    accounted_ = true;
    lastKoban_ = d.player.koban;
    lastLv_ = d.player.lv;
    lastDerozeLv_ = d.player.derozeLv;
    lastCredited_ = credited;
  }

  // The process dies; the next start must find the files as the kill left them.
  void killAndRestart(bool scripted) {
    if (dump_.is_object() && dump_["store"].is_object() && !dump_["store"]["pending"].is_null())
      ++figures_.pendingKills;
    if (scripted) {
      send("kill");
      stop(0);
      ++figures_.scriptedKills;
    } else {
      // Now, or after the game had a moment to run what was sent: mid-frame, mid-write.
      if (roll(2) == 0) std::this_thread::sleep_for(std::chrono::microseconds(roll(3000)));
      stop(SIGKILL);
    }
    ++figures_.kills;
    const auto atKill = saveFiles();
    const bool firstRunDone = atKill.contains(std::string(data::kMarkerFile)) &&
                              atKill.at(std::string(data::kMarkerFile)) == "OK";
    clock_ += roll(4) == 0 ? roll(7200) : 0;
    const std::int64_t now = clock_;
    start();
    if (!sync()) return;
    const data::SaveData expected = load(atKill, now);
    account(atKill, now);
    const std::string log = read(logFile_);
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
      if (!line.starts_with("load ") && line.find("journal") == std::string::npos) continue;
      // A first run the kill cut short: the keys it had not written and the marker are missing.
      if (!firstRunDone && line.find(": file missing") != std::string::npos) continue;
      fail("the start after a kill logs: " + line);
    }
    if (atKill.contains("savedata.txt") || atKill.contains("player")) {
      // Loaded by the game itself, then its files read back: the same records as the kill left.
      if (!(load(saveFiles(), now) == expected)) fail("the save changed across the kill");
    }
    checkFiles();
  }

  bool event() {
    const auto& buttons = dump_.is_object() ? dump_["buttons"] : json::array();
    if (dump_.is_object() && !dump_["alerts"].empty()) {
      const auto n = dump_["alerts"].back()["buttons"].size();
      return send("alert " + std::to_string(1 + roll(static_cast<std::uint32_t>(
                                                    std::max<std::size_t>(n, 1)))));
    }
    if (dump_.is_object() && dump_["webview"].is_object() && roll(3) == 0) return send("web close");
    if (const auto store = storeEvent()) return *store;
    const std::uint32_t r = roll(1000);
    if (r < 450) {
      std::vector<const json*> active;
      for (const auto& b : buttons) {
        if (b["active"] == true && b["visible"] == true) active.push_back(&b);
      }
      if (!active.empty()) {
        const json& b = *active[roll(static_cast<std::uint32_t>(active.size()))];
        return send("tap " + std::to_string(b["x"].get<double>()) + " " +
                    std::to_string(b["y"].get<double>())) &&
               send("frames " + std::to_string(roll(40)));
      }
      return send("frames " + std::to_string(1 + roll(90)));
    }
    if (r < 600)
      return send("tap " + std::to_string(coord(320)) + " " + std::to_string(coord(480)));
    if (r < 680) {
      return send("swipe " + std::to_string(coord(320)) + " " + std::to_string(coord(480)) + " " +
                  std::to_string(coord(320)) + " " + std::to_string(coord(480)) + " " +
                  std::to_string(1 + roll(12)));
    }
    if (r < 730) {
      // A drag that stops and goes on, as a finger moving a creature does.
      std::string script =
          "touch began " + std::to_string(coord(320)) + " " + std::to_string(coord(480));
      bool ok = send(script) && send("frames 1");
      for (std::uint32_t i = 0, n = 1 + roll(6); i < n && ok; ++i) {
        ok = send("touch moved " + std::to_string(coord(320)) + " " + std::to_string(coord(480))) &&
             send("frames " + std::to_string(1 + roll(20)));
      }
      return ok &&
             send("touch ended " + std::to_string(coord(320)) + " " + std::to_string(coord(480))) &&
             send("frames 1");
    }
    if (r < 850) return send("frames " + std::to_string(1 + roll(600)));
    if (r < 880) return send("key back") && send("frames 2");
    if (r < 910)
      return send("suspend") && send("frames " + std::to_string(roll(30))) && send("resume");
    if (r < 940) return send("away " + std::to_string(roll(5) == 0 ? roll(200000) : roll(900)));
    if (r < 955) {
      ++figures_.restarts;
      return send("restart");
    }
    if (r < 975) {
      killAndRestart(false);
      return true;
    }
    if (r < 985) {
      killAndRestart(true);
      return true;
    }
    return send("frames " + std::to_string(1 + roll(60)));
  }

  // The store's part: a waiting purchase answered at random (or left waiting, even across a
  // kill), the packs reached and touched on a rich save, purchases forbidden and allowed again.
  std::optional<bool> storeEvent() {
    const json& store = dump_.is_object() ? dump_["store"] : json();
    if (!store.is_object()) return std::nullopt;
    if (!store["pending"].is_null()) {
      const std::uint32_t r = roll(10);
      if (r < 6) {
        static constexpr const char* kAnswers[] = {"purchased", "cancelled", "failed"};
        const std::uint32_t a = roll(3);
        ++(a == 0 ? figures_.purchased : a == 1 ? figures_.cancelled : figures_.failed);
        if (!send(std::string("store ") + kAnswers[a])) return false;
        // A kill between the answer and the credit, or between the credit and the finish.
        if (a == 0 && roll(3) == 0) {
          ++figures_.answerKills;
          if (roll(2) == 0) send("frames 1");
          killAndRestart(roll(2) == 0);
        }
        return true;
      }
      if (r == 6) {
        killAndRestart(roll(2) == 0);
        return true;
      }
      return std::nullopt;
    }
    if (roll(400) == 0) {
      ++figures_.storeToggles;
      return send(store["purchases"] == true ? "store forbid" : "store allow");
    }
    if (!rich_) return std::nullopt;
    for (const auto& image : dump_["images"]) {
      const json& asset = image["asset"];
      if (!asset.is_string() || !asset.get<std::string>().starts_with("image/shop/8/")) continue;
      if (roll(3) != 0) return std::nullopt;
      ++figures_.purchasesAsked;
      return send("tap " + std::to_string(image["x"].get<double>()) + " " +
                  std::to_string(image["y"].get<double>())) &&
             send("frames 2");
    }
    // The right of the bottom strip leads from the title and the money bar's right half from
    // the grill to the packs.
    const bool strip = dump_["scene"] == "mode_top" || dump_.contains("game");
    if (strip && roll(20) == 0) return send("tap 260 465") && send("frames 60");
    return std::nullopt;
  }

  std::filesystem::path dir_;
  std::mt19937 rng_;
  std::uint32_t seed_;
  long step_ = 0;
  pid_t pid_ = -1;
  int toGame_ = -1;
  int lastStatus_ = 0;
  std::string logFile_;
  std::int64_t clock_ = 1'800'000'000;
  json dump_;
  MonkeyFigures figures_;
  bool rich_ = false;
  // What the store told: each transaction's product, and those it sold.
  std::map<std::string, std::string> products_;
  std::set<std::string> purchasedIds_;
  // The koban accounting across files at rest.
  bool accounted_ = false;
  std::int64_t lastKoban_ = 0;
  int lastLv_ = 0, lastDerozeLv_ = 0;
  std::set<std::string> lastCredited_, everCredited_;
};

}  // namespace kp::reliability
