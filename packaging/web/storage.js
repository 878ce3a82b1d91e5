// The player's folder in the browser. The game runs in /dockvolt, which is
// kept in the browser's IndexedDB (emscripten's IDBFS): what the game saves
// there (highscores.dkv, the campaign's progress) is read back before the
// game starts and written out after every save (Module.keepSavedFiles).
// media/ and levels/ in it are links to the page's data in /game, which the
// folder's copy leaves out.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/dockvolt';

  // IDBFS's own walk follows links and would copy the whole of /game into
  // the database; this one keeps only the folder's own files and folders.
  IDBFS.getLocalSet = function (mount, callback) {
    var entries = {};
    var check = [mount.mountpoint];
    while (check.length) {
      var path = check.pop();
      var names = FS.readdir(path).filter(function (name) { return name !== '.' && name !== '..'; });
      for (var i = 0; i < names.length; i++) {
        var child = PATH.join2(path, names[i]);
        var stat;
        try {
          stat = FS.lstat(child);
        } catch (e) {
          return callback(e);
        }
        if (FS.isLink(stat.mode)) continue;
        if (FS.isDir(stat.mode)) check.push(child);
        entries[child] = { timestamp: stat.mtime };
      }
    }
    callback(null, { type: 'local', entries: entries });
  };

  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('dockvolt-saved-files');
  FS.syncfs(true, function (error) {
    if (error) console.warn('Dockvolt: saved files could not be read back (' + error + '); playing without them');
    ['media', 'levels'].forEach(function (name) {
      try { FS.unlink(folder + '/' + name); } catch (e) { /* not there yet */ }
      FS.symlink('/game/' + name, folder + '/' + name);
    });
    FS.chdir(folder);
    removeRunDependency('dockvolt-saved-files');
  });

  // The browser decoded the pictures under their names in /game; the game
  // opens them through the links in its folder.
  addOnPreMain(function () {
    Object.keys(Module.preloadedImages).forEach(function (name) {
      if (name.indexOf('/game/') === 0) Module.preloadedImages[folder + name.slice(5)] = Module.preloadedImages[name];
    });
  });
});

// Called by the game after each safe save. Saves that come while one is
// being written are taken along by one more write after it.
Module.keepSavedFiles = (function () {
  var writing = false;
  var again = false;
  function write() {
    writing = true;
    again = false;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) console.warn('Dockvolt: saved files could not be kept in the browser (' + error + ')');
      if (again) write();
      else if (Module.onSavedFilesKept) Module.onSavedFilesKept();
    });
  }
  return function () {
    if (writing) again = true;
    else write();
  };
})();
