#pragma once
// The page's side of the web backend (web/kurupon_lib.js): the canvas, the web font, WebAudio
// and the pop-up's frame. Transforms are content coordinates; the page adds the letterbox.
#include <cstdint>

extern "C" {
// Fetches a picture's pixels from file, drawn as a picture of width x height (a larger copy's
// pixels are scaled into the picture's own size).
void kp_js_image(std::uint32_t id, const char* file, int width, int height);
int kp_js_image_ready(std::uint32_t id);
void kp_js_begin_frame();
void kp_js_draw_image(std::uint32_t id, float a, float b, float c, float d, float tx, float ty,
                      float sx, float sy, float w, float h, float alpha);
void kp_js_draw_rect(float a, float b, float c, float d, float tx, float ty, float w, float h,
                     float r, float g, float bl, float alpha);
void kp_js_draw_text(float a, float b, float c, float d, float tx, float ty, const char* line,
                     float x, float y, int pixels, float r, float g, float bl, float alpha);
int kp_js_measure(int pixels, const char* text);
int kp_js_line_skip(int pixels);

void kp_js_sound_play(int channel, const char* asset, int loops, float volume);
void kp_js_sound_volume(int channel, float volume);
void kp_js_sound_stop(int channel);

void kp_js_web_open(const char* url);
void kp_js_web_close();
// Places the pop-up's top edge y content points below the content area's top.
void kp_js_web_move(float y);

// Offers `length` bytes at `text` as a download named `name`; 0 when the page cannot.
int kp_js_download(const char* name, const char* text, int length);
// Shows the page's file picker; the page answers with kp_web_chosen.
void kp_js_pick_file();
}
