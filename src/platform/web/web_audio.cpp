#include "platform/web/web_audio.h"

#include "platform/web/web_js.h"

namespace kp::platform {

Channel WebAudio::playSound(const std::string& asset, int repeats, float volume) {
  const Channel c = book_.playSound(asset, repeats, volume);
  // A start that joined the same sound's start on its channel only sets the level there.
  if (c >= 0 && book_.lastJoined())
    kp_js_sound_volume(c, heard(c, book_.volume(c)));
  else if (c >= 0)
    kp_js_sound_play(c, asset.c_str(), repeats, heard(c, volume));
  return c;
}

Channel WebAudio::playStream(Stream stream, float volume) {
  const Channel c = book_.playStream(stream, volume);
  // A stream loops forever.
  if (c >= 0) kp_js_sound_play(c, book_.channelAsset(c).c_str(), -1, heard(c, volume));
  return c;
}

void WebAudio::closeStream(Stream stream) {
  // The stream's channel is known only while it plays: stop whichever channel goes quiet.
  std::vector<Channel> before;
  for (Channel c = 0; c < kStreamChannels; ++c) {
    if (book_.isPlaying(c)) before.push_back(c);
  }
  // Closing may silence a channel without naming it, so the channels playing before are compared
  // with those still playing after.
  book_.closeStream(stream);
  for (const Channel c : before) {
    if (!book_.isPlaying(c)) kp_js_sound_stop(c);
  }
}

void WebAudio::setVolume(Channel channel, float volume) {
  book_.setVolume(channel, volume);
  kp_js_sound_volume(channel, heard(channel, book_.volume(channel)));
}

float WebAudio::heard(Channel channel, float volume) const {
  const AudioLevels l = book_.levels();
  return volume * (HeadlessAudio::isStreamChannel(channel) ? l.music : l.effects);
}

void WebAudio::setLevels(AudioLevels levels) {
  book_.setLevels(levels);
  for (Channel c = 0; c < kAudioChannels; ++c) {
    if (book_.isPlaying(c)) kp_js_sound_volume(c, book_.heard(c));
  }
}

void WebAudio::stop(Channel channel) {
  book_.stop(channel);
  kp_js_sound_stop(channel);
}

}  // namespace kp::platform
