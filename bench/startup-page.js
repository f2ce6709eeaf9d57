// Run in the shell by the start-up benchmark: notes when the first screen (sign-in, on a fresh
// profile) can be used, then ends the program.
(function wait() {
  const s = document.getElementById('owner-email');
  if (!s || s.getBoundingClientRect().height === 0) return requestAnimationFrame(wait);
  const at = Math.round(performance.timeOrigin + performance.now());
  const I = window.__KESTROVA_INTERNALS__;
  const data = Array.from(new TextEncoder().encode(String(at)));
  I.invoke('plugin:fs|write_file', { path: 'startup-ready.txt', data, options: { baseDir: 'Temp' } }).then(() =>
    I.invoke('plugin:process|exit', { code: 0 }),
  );
})();
