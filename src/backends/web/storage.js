// The player's data folder lives in the browser's IndexedDB (emscripten's IDBFS): read in
// before the game's main runs, written back after every save and when the page is hidden.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('tambrel-storage');
  FS.syncfs(true, function (error) {
    if (error) console.error('tambrel: the stored data could not be read: ' + error);
    removeRunDependency('tambrel-storage');
  });
});

Module['tambrelStorage'] = {
  busy: false,
  again: false,
  // Writes the folder back; a write asked for while one runs waits for it and then goes once.
  flush: function () {
    var storage = Module['tambrelStorage'];
    if (storage.busy) {
      storage.again = true;
      return;
    }
    storage.busy = true;
    FS.syncfs(false, function (error) {
      storage.busy = false;
      if (error) console.error('tambrel: the data could not be stored: ' + error);
      if (storage.again) {
        storage.again = false;
        storage.flush();
      }
    });
  },
  // True while data is still on its way to IndexedDB.
  pending: function () {
    var storage = Module['tambrelStorage'];
    return storage.busy || storage.again;
  },
};

addEventListener('pagehide', function () {
  Module['tambrelStorage'].flush();
});
