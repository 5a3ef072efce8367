/*
 * Draws the settings page and carries out what its buttons ask. start builds all rows once; from
 * then on refresh repaints them from the platform's settings store, so the scene keeps no copy of
 * a setting. touch turns a button's identifier into a change in the store and refreshes again.
 * Export and import leave the page waiting on the file chooser, and waiting_ makes refresh switch
 * the page's buttons off meanwhile. An import runs from importSave through chosenForImport and
 * askToReplace to answerReplace, with the checked text held in toImport_ until the player answers.
 */
#include "settings/mode_settings.h"

#include <algorithm>

#include "data/save_file.h"
#include "data/save_store.h"
#include "game/to_game.h"
#include "notify/notice_planner.h"
#include "toolkit/text_styles.h"

namespace kp {

namespace page = settings_page;
using platform::kContentHeight;
using platform::kContentWidth;
using platform::NoticeKind;
using platform::Settings;

// drawRows names the kinds' buttons with this and changeSetting compares against it, so the two
// cannot drift apart.
std::string settings_page::kindId(NoticeKind kind) {
  return "bt_set_kind_" + std::string(platform::noticeKindName(kind));
}

// Works on a copy and swaps each line break for one space, so "a\nb" becomes "a b" and the length
// stays the same.
std::string settings_page::flowed(std::string_view text) {
  std::string out(text);
  std::replace(out.begin(), out.end(), '\n', ' ');
  return out;
}

namespace {

constexpr float W = kContentWidth, H = kContentHeight;
constexpr float s = W / 640;  // pictures are authored at twice the content size

// The rows on the paper sheet, top to bottom.
constexpr float kMusicY = 86, kEffectsY = 124, kMuteY = 162, kNotifyY = 200, kKindsY = 236,
                kReportY = 278, kSaveY = 318;
constexpr float kLabelX = 22;
constexpr float kSwitchX = 272;
// With ten steps the last pip stands at 164 + 9 * 11.5 = 267.5, between the first pip and the plus
// key at 289.
constexpr float kDownX = 144, kFirstStepX = 164, kStepGap = 11.5f, kUpX = 289;
// The kinds' switches share one row, at 55, 125, 195 and 265.
constexpr float kKindX = 55, kKindGap = 70;
constexpr float kExportX = 190, kImportX = 270;
constexpr float kQuestionY = 358, kYesX = 110, kNoX = 210;
// deroze on the counter below, her words in the bubble at her right.
constexpr float kNaviScale = 0.42f;
// Half the scaled frame is 255 * 0.42 / 2 = 53.55, so y is H - 45.55: placed by its middle, the
// sprite's last 8 points fall below the page's bottom edge.
constexpr float kNaviX = 44, kNaviY = H - 255 * kNaviScale / 2 + 8;
constexpr float kBubbleX = 192, kBubbleY = 429;
constexpr float kSpeechX = 98;
using page::kLabelSize;
using page::kSpeechSize;
using page::kSpeechWidth;

constexpr const char* kMusic = "sound/bgm.wav";
constexpr const char* kSelect = "sound/select.wav";

// Indexed by the numeric value of NoticeKind, so the order here must follow that enum; a new kind
// needs its picture name added.
const char* const kKindPicture[] = {"best", "burning", "soldOut", "request"};

}  // namespace

void ModeSettings::start(const ToSettings& entry) {
  // These are set before anything is drawn because refresh, called below, reads waiting_ to decide
  // which buttons answer.
  entry_ = entry;
  waiting_ = false;
  toImport_.clear();
  auto& stage = gm.stage();
  group_ = stage.newGroup(&camera());
  auto bg = stage.newImage(group_.get(), "image/settings/bgimage.png");
  bg->setScale(s);
  bg->x = W / 2;
  bg->y = H / 2;
  drawRows();
  back_ = newButton({.normal = "image/home/close.png",
                     .id = std::string(page::kBack),
                     .w = 85 * s,
                     .h = 83 * s,
                     .x = W * 0.92f,
                     .y = H * 0.05f},
                    group_.get());
  drawDeroze();
  // Has to follow drawRows: refresh uses the pips, switches and step keys without checking that
  // they exist.
  refresh();
  // The browser's answer to its permission comes later: the switches follow the settings.
  if (gm.pf.settings != nullptr)
    gm.pf.settings->listen(scope(), [this](const platform::Settings&) { refresh(); });
  say(page::say::hello);
  // The game's melody plays while the page is open, so that its volume is heard as it changes.
  bgm().load(kMusic);
  bgm().play(60);
}

void ModeSettings::label(const page::Label& row, float y) {
  auto t = gm.stage().newText(group_.get(), text_style::balloon(gm.font, kLabelSize, row.text));
  // Anchored at the left edge, so that labels of different lengths all begin at kLabelX.
  t->anchorX = 0;
  t->x = kLabelX;
  t->y = y;
}

ModeSettings::Steps ModeSettings::drawSteps(float y, std::string_view down, std::string_view up) {
  Steps row;
  auto& stage = gm.stage();
  for (int i = 0; i < Settings::kVolumeSteps; ++i) {
    const float x = kFirstStepX + static_cast<float>(i) * kStepGap;
    // A dark and a lit pip lie on the same spot; refresh shows one of the two, so no picture is
    // changed when the volume moves.
    for (auto* pip : {&row.dark[i], &row.lit[i]}) {
      *pip = stage.newImage(group_.get(), pip == &row.lit[i] ? "image/settings/pip_on.png"
                                                             : "image/settings/pip_off.png");
      (*pip)->setScale(s);
      (*pip)->x = x;
      (*pip)->y = y;
    }
  }
  const float k = 64 * s;
  row.down = newButton({.normal = "image/settings/minus.png",
                        .id = std::string(down),
                        .w = k,
                        .h = k,
                        .x = kDownX,
                        .y = y},
                       group_.get());
  row.up = newButton({.normal = "image/settings/plus.png",
                      .id = std::string(up),
                      .w = k,
                      .h = k,
                      .x = kUpX,
                      .y = y},
                     group_.get());
  return row;
}

// Makes two buttons in one place under one identifier. refresh lets at most one of them answer, so
// touch handles the switch without knowing which look was pressed.
ModeSettings::Switch ModeSettings::drawSwitch(float x, float y, const std::string& id,
                                              const std::string& onPicture,
                                              const std::string& offPicture) {
  auto& stage = gm.stage();
  // The touch area comes from the picture's own size, because the same code serves the on/off
  // switches and the kinds, whose pictures need not be equally large.
  const auto size = [&](const std::string& picture) {
    const auto info = stage.textures().texture(picture);
    return std::pair{static_cast<float>(info.width) * s, static_cast<float>(info.height) * s};
  };
  Switch sw;
  for (auto* b : {&sw.off, &sw.on}) {
    const std::string& picture = b == &sw.on ? onPicture : offPicture;
    const auto [w, h] = size(picture);
    *b = newButton({.normal = picture, .id = id, .w = w, .h = h, .x = x, .y = y}, group_.get());
  }
  return sw;
}

void ModeSettings::drawRows() {
  label(page::label::music, kMusicY);
  music_ = drawSteps(kMusicY, page::kMusicDown, page::kMusicUp);
  label(page::label::effects, kEffectsY);
  effects_ = drawSteps(kEffectsY, page::kEffectsDown, page::kEffectsUp);
  const std::string on = "image/settings/on.png", off = "image/settings/off.png";
  label(page::label::mute, kMuteY);
  mute_ = drawSwitch(kSwitchX, kMuteY, std::string(page::kMute), on, off);
  label(page::label::notifications, kNotifyY);
  notifications_ = drawSwitch(kSwitchX, kNotifyY, std::string(page::kNotifications), on, off);
  // The kind's value picks the picture name, the column and the slot in kinds_; refresh finds the
  // slot again by the same value.
  for (NoticeKind kind : platform::kAllNoticeKinds) {
    const auto i = static_cast<std::size_t>(kind);
    const std::string base = std::string("image/settings/kind_") + kKindPicture[i];
    kinds_[i] = drawSwitch(kKindX + static_cast<float>(i) * kKindGap, kKindsY, page::kindId(kind),
                           base + "_on.png", base + "_off.png");
  }
  label(page::label::report, kReportY);
  report_ = drawSwitch(kSwitchX, kReportY, std::string(page::kReport), on, off);
  label(page::label::save, kSaveY);
  const float w = 150 * s, h = 64 * s;
  export_ = newButton({.normal = "image/settings/export.png",
                       .id = std::string(page::kExport),
                       .w = w,
                       .h = h,
                       .x = kExportX,
                       .y = kSaveY},
                      group_.get());
  import_ = newButton({.normal = "image/settings/import.png",
                       .id = std::string(page::kImport),
                       .w = w,
                       .h = h,
                       .x = kImportX,
                       .y = kSaveY},
                      group_.get());
}

void ModeSettings::drawDeroze() {
  auto& stage = gm.stage();
  auto& sprites = sprite();
  // The sheet is registered first, cut into frames of 170 by 255, since the sprite on the next
  // line is made from it by name.
  sprites.newSpriteSet("image/ui/navi/navi_ss.png", 170, 255, 1, 3);
  deroze_ = sprites.newSprite("image/ui/navi/navi_ss.png", "navi", 1, 3, 1000, 0);
  if (deroze_) {
    deroze_->setScale(kNaviScale);
    deroze_->x = kNaviX;
    deroze_->y = kNaviY;
    group_->insert(deroze_);
  }
  auto bubble = stage.newImage(group_.get(), "image/settings/fuki.png");
  bubble->setScale(s);
  bubble->x = kBubbleX;
  bubble->y = kBubbleY;
  // Starts empty; start fills it with the greeting once everything is drawn.
  speech_ = stage.newText(group_.get(), text_style::speech(gm.font, kSpeechSize, kSpeechWidth, ""));
  speech_->anchorX = 0;
  speech_->x = kSpeechX;
  speech_->y = kBubbleY;
}

void ModeSettings::refresh() {
  // Without a settings store the page still draws, showing the default values.
  const Settings shown = gm.pf.settings != nullptr ? gm.pf.settings->get() : Settings{};
  const auto steps = [](Steps& row, int n) {
    // A volume of 3 shows lit pips 0 to 2 and dark pips from 3 on; 0 shows them all dark.
    for (int i = 0; i < Settings::kVolumeSteps; ++i) {
      row.lit[i]->isVisible = i < n;
      row.dark[i]->isVisible = i >= n;
    }
  };
  steps(music_, shown.music);
  steps(effects_, shown.effects);
  const bool answering = !waiting_;
  const auto show = [answering](Switch& sw, bool on, bool usable) {
    // With the setting off, sw.on gives true == false and hides, while sw.off gives false == false
    // and shows. The hidden look is also made inactive, and an unusable switch is dimmed to half
    // but keeps showing its choice.
    for (auto* b : {&sw.on, &sw.off}) {
      const bool shownLook = (b == &sw.on) == on;
      (*b)->isVisible = shownLook;
      (*b)->active(shownLook && usable && answering);
      (*b)->alpha = usable ? 1.0f : 0.5f;
    }
  };
  show(mute_, shown.muted, true);
  show(notifications_, shown.notifications, true);
  // The kinds matter only while notices are on; they stay as chosen meanwhile.
  for (NoticeKind kind : platform::kAllNoticeKinds) {
    const auto i = static_cast<std::size_t>(kind);
    show(kinds_[i], shown.notify[i], shown.notifications);
  }
  show(report_, shown.reportOnReturn, true);
  for (Steps* row : {&music_, &effects_}) {
    row->down->active(answering);
    row->up->active(answering);
  }
  // The yes and no buttons are left out on purpose of this list: they have to answer while
  // waiting_ holds the others back.
  for (const ButtonPtr& b : {back_, export_, import_}) {
    if (b) b->active(answering);
  }
}

// Keeps the state in waiting_ rather than switching buttons directly, so a refresh caused by the
// settings listener in the meantime does not wake them.
void ModeSettings::setButtonsActive(bool active) {
  waiting_ = !active;
  refresh();
}

void ModeSettings::say(const settings_page::Line& line) {
  say(line.frame, line.text);
}

void ModeSettings::say(int frame, const std::string& text) {
  if (deroze_) deroze_->setFrame(frame);
  if (speech_) speech_->setText(text);
}

void ModeSettings::touch(const platform::TouchEvent& event) {
  const std::string id = bt().check(platform::phaseName(event.phase), event.x, event.y);
  if (id.empty()) return;
  se().play(kSelect);
  // The answers, the way back and the two file buttons come before the check for a settings store,
  // as they work without one.
  if (id == page::kYes || id == page::kNo) return answerReplace(id == page::kYes);
  if (id == page::kBack) return leave();
  if (id == page::kExport) return exportSave();
  if (id == page::kImport) return importSave();
  if (gm.pf.settings == nullptr) return;
  changeSetting(*gm.pf.settings, id);
  refresh();
}

void ModeSettings::answerReplace(bool yes) {
  // Taken out before the question is closed, so the text belongs to this call alone; on a no it is
  // simply dropped here.
  const std::string text = std::move(toImport_);
  endQuestion();
  if (!yes) {
    say(page::say::cancelled);
  } else if (gm.pf.replaceSave) {
    // The game starts again on the new save once this touch has returned.
    gm.pf.replaceSave(text);
  }
}

void ModeSettings::changeSetting(platform::SettingsStore& store, const std::string& id) {
  // A copy from before the change. The lines below rely on it: after setMuted, now.muted still
  // holds the old value, so true there means the sound has just come back.
  const Settings now = store.get();
  if (id == page::kMusicDown || id == page::kMusicUp) {
    // At volume 4 the plus key asks for 5 and the minus key for 3.
    store.setMusic(now.music + (id == page::kMusicUp ? 1 : -1));
  } else if (id == page::kEffectsDown || id == page::kEffectsUp) {
    store.setEffects(now.effects + (id == page::kEffectsUp ? 1 : -1));
    // The tock played above went at the old level: one more at the new.
    se().play(kSelect);
  } else if (id == page::kMute) {
    store.setMuted(!now.muted);
    say(now.muted ? page::say::unmuted : page::say::muted);
  } else if (id == page::kNotifications) {
    // Through the planner, which asks the browser's permission first where it must.
    gm.notices->setOn(!now.notifications);
    say(now.notifications ? page::say::notifyOff : page::say::notifyOn);
  } else if (id == page::kReport) {
    store.setReportOnReturn(!now.reportOnReturn);
    say(now.reportOnReturn ? page::say::reportOff : page::say::reportOn);
  } else {
    // What is left can only be a kind's switch; an identifier that matches none of them changes
    // nothing.
    for (NoticeKind kind : platform::kAllNoticeKinds) {
      if (id == page::kindId(kind)) store.setNotify(kind, !store.notifyKind(kind));
    }
  }
}

// Goes back to the game state the home page lay over when one was handed in, otherwise to the
// title.
void ModeSettings::leave() {
  bgm().stop(30);
  if (entry_.back) {
    gm.setView(ToGame{.first = *entry_.back});
  } else {
    gm.setView(scene::top);
  }
}

void ModeSettings::exportSave() {
  platform::FileChooser* chooser = gm.pf.chooser;
  if (chooser == nullptr || !chooser->available()) return say(page::say::noChooser);
  data::SaveFileResult why;
  // Without a save store the export is not tried and why stays unfilled, so the refusal is set by
  // hand below to give the player a message.
  const auto text = gm.saveStore ? data::exportSave(*gm.saveStore, &why) : std::nullopt;
  if (!text) {
    if (!gm.saveStore) why.refusal = data::SaveFileRefusal::noSave;
    platform::logLine("settings: " + why.log);
    return say(3, page::flowed(why.message()));
  }
  say(page::say::choosing);
  // Must come before the chooser is called: its answer switches the buttons on again, and in the
  // other order an immediate answer would leave the page blocked.
  setButtonsActive(false);
  chooser->saveFile(std::string(page::kExportName), *text, scope(),
                    [this](const platform::ChosenFile& chosen) {
                      // First in the callback, so that done, cancelled and failed alike end the
                      // waiting.
                      setButtonsActive(true);
                      using Outcome = platform::ChosenFile::Outcome;
                      if (chosen.outcome == Outcome::done) {
                        platform::logLine("settings: exported the save to " + chosen.where);
                        say(page::say::exported);
                      } else if (chosen.outcome == Outcome::cancelled) {
                        say(page::say::cancelled);
                      } else {
                        platform::logLine("settings: cannot export to " + chosen.where + " (" +
                                          chosen.error + ")");
                        say(page::say::exportFailed);
                      }
                    });
}

void ModeSettings::importSave() {
  platform::FileChooser* chooser = gm.pf.chooser;
  // Also asks for replaceSave, since a chosen file would be of no use without a way to put it in
  // place.
  if (chooser == nullptr || !chooser->available() || !gm.pf.replaceSave)
    return say(page::say::noChooser);
  say(page::say::choosing);
  setButtonsActive(false);
  chooser->openFile(scope(),
                    [this](const platform::ChosenFile& chosen) { chosenForImport(chosen); });
}

void ModeSettings::chosenForImport(const platform::ChosenFile& chosen) {
  // Frees the page for each early return below; askToReplace blocks it again if the file passes.
  setButtonsActive(true);
  using Outcome = platform::ChosenFile::Outcome;
  if (chosen.outcome == Outcome::cancelled) return say(page::say::cancelled);
  data::SaveFileResult result;
  // A failed read is dressed as a refusal, so that it shares the logging and the message with a
  // file that was read but not accepted.
  if (chosen.outcome == Outcome::failed) {
    result.refusal = data::SaveFileRefusal::unreadable;
    result.log = "cannot read " + chosen.where + " (" + chosen.error + ")";
  } else {
    // Checked here with the game's own loaders, so a refusal is told before anything stops.
    result = data::readSaveFile(chosen.text).result;
  }
  if (!result.ok()) {
    platform::logLine("save file: refused " + chosen.where + ": " + result.log);
    return say(3, page::flowed(result.message()));
  }
  askToReplace(chosen.text);
}

void ModeSettings::askToReplace(std::string text) {
  // Only text that readSaveFile accepted gets here, and answerReplace hands on this same text
  // without checking it again.
  toImport_ = std::move(text);
  say(page::say::confirmImport);
  setButtonsActive(false);
  const YesNo q =
      yesNoButtons(std::string(page::kYes), std::string(page::kNo), kYesX, kNoX, kQuestionY);
  yes_ = newButton(q.yes, group_.get());
  no_ = newButton(q.no, group_.get());
}

// Takes the question down whatever the answer was. Buttons that were never made are skipped, and
// the reset handles keep final from holding removed ones.
void ModeSettings::endQuestion() {
  for (ButtonPtr* b : {&yes_, &no_}) {
    if (*b) {
      (*b)->active(false);
      (*b)->removeSelf();
    }
    b->reset();
  }
  setButtonsActive(true);
}

// Removes the group everything was drawn into, then lets go of the handles. The music is not
// stopped here but in leave.
void ModeSettings::final() {
  if (group_) group_->removeSelf();
  group_.reset();
  music_ = {};
  effects_ = {};
  mute_ = notifications_ = report_ = {};
  kinds_ = {};
  back_ = export_ = import_ = yes_ = no_ = nullptr;
  deroze_.reset();
  speech_.reset();
  toImport_.clear();
}

}  // namespace kp
