// Runs inside the game's module: the page's full screen. Browsers enter full screen only
// inside the handler of a touch, click or key, so the game's request for it
// (Module.hhRequestFullScreen, from the window's resolution request) waits for the next one;
// and on a touch screen the first touch enters it anyway. Once in full screen the screen is
// held in landscape where the browser offers that. Refusals (iPhone Safari has no full
// screen for pages; desktop browsers do not lock the orientation) are ignored.
(function () {
  var wanted = false, touched = false;

  function inFullScreen() {
    return !!(document.fullscreenElement || document.webkitFullscreenElement);
  }

  function holdLandscape() {
    var o = screen.orientation;
    if (!o || !o.lock) return;
    try {
      var p = o.lock('landscape');
      if (p && p.catch) p.catch(function () {});
    } catch (e) {}
  }

  function enterFullScreen() {
    if (inFullScreen()) return;
    var page = document.documentElement;
    var request = page.requestFullscreen || page.webkitRequestFullscreen;
    if (!request) return;
    try {
      var p = request.call(page, { navigationUI: 'hide' });
      if (p && p.catch) p.catch(function () {});
    } catch (e) {}
  }

  Module.hhRequestFullScreen = function () { wanted = true; };

  // The events that let a page enter full screen: a touch's end, a mouse button, a key.
  function gesture(event) {
    var touch = event.type === 'touchend';
    if (!wanted && !(touch && !touched)) return;
    // An event the browser does not count as the player's (the end of a scroll, say) would
    // only be refused: the next one asks.
    if (navigator.userActivation && !navigator.userActivation.isActive) return;
    if (touch) touched = true;
    wanted = false;
    enterFullScreen();
  }
  ['touchend', 'mousedown', 'keydown'].forEach(function (name) {
    window.addEventListener(name, gesture, true);
  });
  ['fullscreenchange', 'webkitfullscreenchange'].forEach(function (name) {
    document.addEventListener(name, function () { if (inFullScreen()) holdLandscape(); });
  });
})();
