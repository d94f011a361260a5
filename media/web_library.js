// web_library.js - the browser side of media/web.cpp (linked with
// --js-library on the web build only).
//
// Owns: the saved files' copy in the browser's storage: IndexedDB through
// emscripten's IDBFS, mounted at /zoz-saved, where a file saved at /P is
// kept as /zoz-saved/P. Module.zozSyncing counts writes to the storage
// still under way, Module.zozSaves those finished (the page waits on the
// first before reloading; the test reads the second).
// Needs: emscripten's FS and IDBFS; the page's Module.zozDownload and
// Module.zozEnded (tools/web/shell.html).
mergeInto(LibraryManager.library, {
  // SDL's audio needs autoResumeAudioContext (it resumes the browser's audio
  // context on the first input) and dynCall, which this emscripten does not
  // pull in by itself; they ride along with a function always linked.
  zoz_restore_saved_files__deps: ['$FS', '$IDBFS', '$autoResumeAudioContext', '$dynCall'],
  zoz_restore_saved_files: function() {
    Module.zozRestored = false;
    try {
      if (!FS.analyzePath('/zoz-saved').exists) FS.mkdir('/zoz-saved');
      FS.mount(IDBFS, {}, '/zoz-saved');
    } catch (e) {
      console.warn('saved files: cannot open the browser storage: ' + e);
      Module.zozRestored = true;
      return;
    }
    FS.syncfs(true, function(error) {
      if (error) console.warn('saved files: cannot read the browser storage: ' + error);
      const copy = function(from, to) {
        for (const name of FS.readdir(from)) {
          if (name === '.' || name === '..') continue;
          const source = from + '/' + name;
          const target = to + '/' + name;
          if (FS.isDir(FS.stat(source).mode)) {
            if (!FS.analyzePath(target).exists) FS.mkdir(target);
            copy(source, target);
          } else {
            FS.writeFile(target, FS.readFile(source));
          }
        }
      };
      try {
        copy('/zoz-saved', '');
      } catch (e) {
        console.warn('saved files: cannot restore: ' + e);
      }
      Module.zozRestored = true;
    });
  },

  zoz_saved_files_restored: function() {
    return Module.zozRestored ? 1 : 0;
  },

  zoz_keep_saved_file__deps: ['$FS'],
  zoz_keep_saved_file: function(pathPointer) {
    const path = UTF8ToString(pathPointer);
    try {
      let folder = '/zoz-saved';
      const parts = path.split('/').filter(function(p) { return p.length > 0; });
      for (let i = 0; i + 1 < parts.length; ++i) {
        folder += '/' + parts[i];
        if (!FS.analyzePath(folder).exists) FS.mkdir(folder);
      }
      FS.writeFile('/zoz-saved' + path, FS.readFile(path));
    } catch (e) {
      console.warn('saved files: cannot keep ' + path + ': ' + e);
      return;
    }
    Module.zozSyncing = (Module.zozSyncing || 0) + 1;
    FS.syncfs(false, function(error) {
      if (error) console.warn('saved files: cannot write the browser storage: ' + error);
      Module.zozSyncing -= 1;
      Module.zozSaves = (Module.zozSaves || 0) + 1;
    });
  },

  zoz_offer_download__deps: ['$FS'],
  zoz_offer_download: function(pathPointer, namePointer) {
    if (Module.zozDownload)
      Module.zozDownload(FS.readFile(UTF8ToString(pathPointer)), UTF8ToString(namePointer));
  },

  // The smallest step of performance.now() over a short sample (browsers
  // coarsen it against timing attacks, some to 100 ms), measured once; and
  // whether the page has been hidden since the last call.
  zoz_frame_timing_reliable: function() {
    if (Module.zozTimerStep === undefined) {
      let step = Infinity, last = performance.now();
      const until = last + 20;
      for (let now = last; now < until && step > 0.05; now = performance.now()) {
        if (now > last) {
          step = Math.min(step, now - last);
          last = now;
        }
      }
      Module.zozTimerStep = step;
      Module.zozWasHidden = document.hidden;
      document.addEventListener('visibilitychange', function() {
        if (document.hidden) Module.zozWasHidden = true;
      });
    }
    const reliable = Module.zozTimerStep <= 1 && !Module.zozWasHidden && !document.hidden;
    Module.zozWasHidden = document.hidden;
    return reliable ? 1 : 0;
  },

  zoz_program_ended: function(code) {
    if (Module.zozEnded) Module.zozEnded(code);
  },
});
