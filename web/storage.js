// Runs inside the game's module before main: the player's progress lives in the browser's
// IndexedDB, mounted at /data and read before the game opens its store. After the frame in
// which the store saved, the files of /data are copied back whole (Module.hhPersist, called
// by each save), and again when the page is hidden or left while a copy has not landed.
//
// A copy is one snapshot of every file, read in one go and written in one IndexedDB
// transaction, with the files no longer there deleted in it. The store writes only inside the
// game's frames, so a snapshot taken between them holds the database and its write-ahead log
// as of one moment; IndexedDB commits a transaction whole or not at all, so a tab closed
// mid-copy leaves the last copy that landed. (FS.syncfs(false) lists the files, then reads
// them after an asynchronous look at IndexedDB, during which the game may run frames: the
// database could then land without the log it goes with.) The layout is IDBFS's own, which
// reads it back at the start.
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
  var root = '/data';
  var scheduled = false;
  var saved = 0, landed = 0; // saves seen, and the last save whose copy has landed

  // Every file and folder under /data as IDBFS keeps them, read now.
  function snapshot() {
    var entries = {};
    (function walk(dir) {
      FS.readdir(dir).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = dir + '/' + name;
        var stat = FS.stat(path);
        if (FS.isDir(stat.mode)) {
          entries[path] = { timestamp: stat.mtime, mode: stat.mode };
          walk(path);
        } else if (FS.isFile(stat.mode)) {
          entries[path] = { timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path) };
        }
      });
    })(root);
    return entries;
  }

  function copy() {
    scheduled = false;
    var upTo = saved;
    var entries;
    try {
      entries = snapshot();
    } catch (e) {
      console.warn('hillhaul: progress could not be saved: ' + e);
      return;
    }
    IDBFS.getDB(root, function (err, db) {
      if (err) return console.warn('hillhaul: progress could not be saved: ' + err);
      var transaction;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      } catch (e) {
        return console.warn('hillhaul: progress could not be saved: ' + e);
      }
      transaction.oncomplete = function () { landed = Math.max(landed, upTo); };
      transaction.onabort = function () {
        console.warn('hillhaul: progress could not be saved: ' +
          (transaction.error || 'the copy was cut short'));
      };
      try {
        var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
        Object.keys(entries).forEach(function (path) { store.put(entries[path], path); });
        store.getAllKeys().onsuccess = function (e) {
          e.target.result.forEach(function (path) {
            if (!(path in entries)) store.delete(path);
          });
        };
      } catch (e) {
        // Nothing of a copy refused half-way lands: the transaction goes as a whole.
        try { transaction.abort(); } catch (ignored) { /* already ended */ }
      }
    });
  }

  // Called by each save, from inside a frame: the copy is taken once the frame is over.
  Module.hhPersist = function () {
    ++saved;
    if (scheduled) return;
    scheduled = true;
    Promise.resolve().then(copy);
  };

  function flush() {
    if (landed < saved && !scheduled) copy();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') flush();
  });
  window.addEventListener('pagehide', flush);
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
