// Runs inside the game's module before main: the phone's tilt for the game. SDL reads no
// accelerometer in a browser, so each `devicemotion` reading goes to the game's
// hh_web_tilt with the screen's orientation angle (the game turns it into g in the screen's
// axes, as on a phone). The readings are taken as the W3C convention has them, which
// Chrome and Firefox on Android follow: m/s² in the device's axes, the reaction to gravity
// (lying flat face up reads +9.81 on z). Safari on iOS asks the player first
// (DeviceMotionEvent.requestPermission, only inside a gesture) and sends nothing until
// allowed: the game asks on the first touch or click (Chromium has the call too and grants
// at once); a refusal stops the readings and says so once on the console.
(function () {
  function screenAngle() {
    if (screen.orientation && typeof screen.orientation.angle === 'number')
      return screen.orientation.angle;
    return typeof window.orientation === 'number' ? window.orientation : 0;
  }
  function onMotion(e) {
    var a = e.accelerationIncludingGravity;
    // Desktop browsers fire the event with no reading at all.
    if (!a || typeof a.x !== 'number' || typeof a.y !== 'number' || typeof a.z !== 'number')
      return;
    if (Module.calledRun && Module._hh_web_tilt) Module._hh_web_tilt(a.x, a.y, a.z, screenAngle());
  }
  window.addEventListener('devicemotion', onMotion);

  if (typeof DeviceMotionEvent === 'undefined' ||
      typeof DeviceMotionEvent.requestPermission !== 'function')
    return;
  var gestures = ['pointerdown', 'touchend', 'click'];
  function refused(why) {
    window.removeEventListener('devicemotion', onMotion);
    console.log('hillhaul: motion sensor not allowed (' + why + '): tilt steering is off');
  }
  function askOnce() {
    gestures.forEach(function (name) { window.removeEventListener(name, askOnce, true); });
    DeviceMotionEvent.requestPermission().then(function (answer) {
      if (answer !== 'granted') refused(answer);
    }, refused);
  }
  gestures.forEach(function (name) { window.addEventListener(name, askOnce, true); });
})();
