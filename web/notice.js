// Runs inside the game's module before main: notes the game shows over the page (an option
// of the address it refused), one line each, until tapped or for 20 seconds.
Module.hhNotice = function (text) {
  var box = document.getElementById('notice');
  if (!box) {
    box = document.createElement('div');
    box.id = 'notice';
    box.setAttribute('role', 'status');
    box.style.cssText = 'position:fixed;left:8px;right:8px;top:8px;z-index:10;padding:8px 12px;' +
      'background:rgba(0,0,0,0.75);color:#f2b33d;font:14px sans-serif;border-radius:4px;' +
      'white-space:pre-wrap';
    box.addEventListener('click', function () { box.remove(); });
    document.body.appendChild(box);
  }
  var line = document.createElement('div');
  line.textContent = text;
  box.appendChild(line);
  setTimeout(function () {
    line.remove();
    if (!box.firstChild) box.remove();
  }, 20000);
};
