// Runs before the game's main: reads the progress kept in the browser's storage into the save
// folder, and takes the few start options a page may set (window.platformerOptions, set by a
// script before this page loads; an address alone never changes what the game does).
(function () {
  var options = (typeof window !== 'undefined' && window.platformerOptions) || {};
  var args = ['--save-dir', '/save'];
  if (Array.isArray(options.arguments)) args = args.concat(options.arguments.map(String));
  if (typeof options.storeInit === 'string') args.push('--store-init', '/store-init.json');
  Module['arguments'] = args;

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    if (typeof options.storeInit === 'string') FS.writeFile('/store-init.json', options.storeInit);
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    addRunDependency('platformer-save');
    FS.syncfs(true, function (error) {
      if (error) {
        // Copying an empty folder back would erase what is kept there: this session's
        // progress stays in memory instead.
        FS.unmount('/save');
        err("error: store: cannot read the progress kept in the browser's storage (" + error +
            "); this session's progress is not kept");
      }
      removeRunDependency('platformer-save');
    });
  });
})();
