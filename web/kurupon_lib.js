// The program's imports: each hands its call to the page (web/kurupon_page.js), which owns the
// canvas, the sounds and the pop-up's frame.
mergeInto(LibraryManager.library, {
  kp_js_image: function (id, file, width, height) {
    Module.page.image(id, UTF8ToString(file), width, height);
  },
  kp_js_image_ready: function (id) { return Module.page.imageReady(id) ? 1 : 0; },
  kp_js_begin_frame: function () { Module.page.beginFrame(); },
  kp_js_draw_image: function (id, a, b, c, d, tx, ty, sx, sy, w, h, alpha) {
    Module.page.drawImage(id, a, b, c, d, tx, ty, sx, sy, w, h, alpha);
  },
  kp_js_draw_rect: function (a, b, c, d, tx, ty, w, h, r, g, bl, alpha) {
    Module.page.drawRect(a, b, c, d, tx, ty, w, h, r, g, bl, alpha);
  },
  kp_js_draw_text: function (a, b, c, d, tx, ty, line, x, y, pixels, r, g, bl, alpha) {
    Module.page.drawText(a, b, c, d, tx, ty, UTF8ToString(line), x, y, pixels, r, g, bl, alpha);
  },
  kp_js_measure: function (pixels, text) { return Module.page.measure(pixels, UTF8ToString(text)); },
  kp_js_line_skip: function (pixels) { return Module.page.lineSkip(pixels); },
  kp_js_sound_play: function (channel, asset, loops, volume) {
    Module.page.soundPlay(channel, UTF8ToString(asset), loops, volume);
  },
  kp_js_sound_volume: function (channel, volume) { Module.page.soundVolume(channel, volume); },
  kp_js_sound_stop: function (channel) { Module.page.soundStop(channel); },
  kp_js_web_open: function (url) { Module.page.webOpen(UTF8ToString(url)); },
  kp_js_web_close: function () { Module.page.webClose(); },
  kp_js_web_move: function (y) { Module.page.webMove(y); },
  kp_js_download: function (name, text, length) {
    return Module.page.download(UTF8ToString(name), HEAPU8.slice(text, text + length)) ? 1 : 0;
  },
  kp_js_pick_file: function () { Module.page.pickFile(); },
  kp_js_shot: function (path) { return Module.page.shot(UTF8ToString(path)) ? 1 : 0; },
});
