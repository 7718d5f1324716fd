// Runs inside the game's module before main: the player's progress lives in the browser's
// IndexedDB, mounted at /data and read before the game opens its store; each save the store
// reports is copied back (one copy at a time; a save during a copy is copied after it). The
// game's sound starts on the page's first touch, click or key, as browsers require.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('hillhaul-storage');
  FS.syncfs(true, function (err) {
    if (err) console.warn('hillhaul: saved progress could not be read: ' + err);
    Module.hhStorageReady = true;
    removeRunDependency('hillhaul-storage');
  });
});

(function () {
  var copying = false, again = false;
  Module.hhPersist = function () {
    if (copying) { again = true; return; }
    copying = true;
    FS.syncfs(false, function (err) {
      copying = false;
      if (err) console.warn('hillhaul: progress could not be saved: ' + err);
      if (again) { again = false; Module.hhPersist(); }
    });
  };
})();

(function () {
  function resumeSound() {
    if (typeof AL === 'undefined' || !AL.contexts) return;
    for (var id in AL.contexts) {
      var c = AL.contexts[id];
      if (c && c.audioCtx && c.audioCtx.state === 'suspended') c.audioCtx.resume();
    }
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function (name) {
    window.addEventListener(name, resumeSound, true);
  });
})();
