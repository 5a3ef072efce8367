// The game's notices in the browser (src/platform/web/web_notices.cpp): shown with the
// Notifications API while the game is away, at their moments by the page's own timers (a hidden
// tab runs no frames) or when the game's clock passes them. Each is shown once; a click brings
// the tab to the front. The permission is asked for only when the game asks (the player turned
// notices on), never at load.
mergeInto(LibraryManager.library, {
  $KpNotices: {
    planned: [],       // {id, at, title, body}, waiting for their moment
    timers: [],
    // (Plain objects: the library's values are written out as source, which a Set is not.)
    done: {},   // id -> true: shown or passed in this run
    shown: {},  // id -> Notification on screen
    inFront: true,
    tell: function (what, id) {
      Module.ccall('kp_web_notice_event', null, ['number', 'string'], [what, id]);
    },
    allowed: function () {
      return typeof Notification !== 'undefined' && Notification.permission === 'granted';
    },
    show: function (n) {
      if (KpNotices.done[n.id]) return;
      KpNotices.done[n.id] = true;
      if (KpNotices.inFront || !KpNotices.allowed()) return;
      let shown;
      try {
        // The tag makes a later notice of the same kind take the place of the one on screen.
        shown = new Notification(n.title, { body: n.body, tag: 'kurupon-' + n.kind, lang: 'ja' });
      } catch (e) {
        console.error('notices: ' + e);
        return;
      }
      for (const id of Object.keys(KpNotices.shown)) {
        if (KpNotices.shown[id].kpKind === n.kind) delete KpNotices.shown[id];
      }
      shown.kpKind = n.kind;
      KpNotices.shown[n.id] = shown;
      shown.onclick = function () {
        window.focus();
        shown.close();
        delete KpNotices.shown[n.id];
        KpNotices.tell(1, n.id);
      };
      shown.onclose = function () { delete KpNotices.shown[n.id]; };
      KpNotices.tell(0, n.id);
    },
    due: function (now) {
      const due = KpNotices.planned.filter((n) => n.at <= now);
      KpNotices.planned = KpNotices.planned.filter((n) => n.at > now);
      for (const n of due) KpNotices.show(n);
    },
    stopTimers: function () {
      for (const t of KpNotices.timers) clearTimeout(t);
      KpNotices.timers = [];
    },
    closeShown: function () {
      for (const id of Object.keys(KpNotices.shown)) KpNotices.shown[id].close();
      KpNotices.shown = {};
    },
  },

  kp_js_notices_plan__deps: ['$KpNotices'],
  kp_js_notices_plan: function (json, now) {
    KpNotices.stopTimers();
    KpNotices.planned = JSON.parse(UTF8ToString(json)).filter((n) => !KpNotices.done[n.id]);
    // The game's clock may not be the page's (a script's clock): the timers count from now on it.
    // A hidden tab runs no frames: nothing but these timers tells the time then.
    const planned = performance.now();
    for (const n of KpNotices.planned) {
      const wait = Math.max(0, (n.at - now) * 1000);
      KpNotices.timers.push(setTimeout(function () {
        KpNotices.due(now + (performance.now() - planned) / 1000 + 0.001);
      }, wait));
    }
  },

  kp_js_notices_clear__deps: ['$KpNotices'],
  kp_js_notices_clear: function () {
    KpNotices.stopTimers();
    KpNotices.planned = [];
    KpNotices.closeShown();
  },

  kp_js_notices_tick__deps: ['$KpNotices'],
  kp_js_notices_tick: function (now, inFront) {
    KpNotices.inFront = inFront !== 0;
    if (KpNotices.inFront) {
      // What the notices told is on the screen itself now.
      KpNotices.closeShown();
      for (const n of KpNotices.planned) if (n.at <= now) KpNotices.done[n.id] = true;
    }
    KpNotices.due(now);
  },

  kp_js_notices_permission__deps: ['$KpNotices'],
  kp_js_notices_permission: function () { return KpNotices.allowed() ? 1 : 0; },

  kp_js_notices_ask__deps: ['$KpNotices'],
  kp_js_notices_ask: function () {
    if (Module.page && Module.page.askNotify) Module.page.askNotify();
    if (typeof Notification === 'undefined') {
      setTimeout(function () { KpNotices.tell(3, ''); }, 0);
      return;
    }
    Promise.resolve(Notification.requestPermission())
      .then(function (answer) { KpNotices.tell(answer === 'granted' ? 2 : 3, ''); })
      .catch(function () { KpNotices.tell(3, ''); });
  },
});
